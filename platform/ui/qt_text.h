#pragma once
// Texts between our strings (UTF-8) and Qt's. Only platform/ui sources include this header.

#include "platform/base/cstring.h"

#include <QByteArray>
#include <QString>

inline QString ToQString(const CString& text) {
    return QString::fromUtf8(text.GetString(), text.GetLength());
}

inline QString ToQString(const char* text) {
    return text ? QString::fromUtf8(text) : QString();
}

inline CString FromQString(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    return CString(bytes.constData(), static_cast<int>(bytes.size()));
}
