#pragma once
// What the generator's tests share (art_test_support.cpp also makes the application object that text
// drawing needs, for the whole run): rectangles of the table as Qt rectangles, and writing a picture to
// QV7_DUMP_DIR for a person to look at.

#include "tools/make_bitmaps/artwork_table.h"

#include <QImage>
#include <QRectF>
#include <cstdlib>
#include <string>

namespace art::testing {

inline QRectF ToRectF(const ArtRect& rect) {
    return QRectF(rect.x, rect.y, rect.w, rect.h);
}

// <QV7_DUMP_DIR>/<name>.png when the variable names a folder; true when written.
inline bool DumpImage(const QImage& image, const std::string& name) {
    const char* folder = std::getenv("QV7_DUMP_DIR");
    if (folder == nullptr || *folder == '\0') {
        return false;
    }
    return image.save(QString::fromLocal8Bit(folder) + "/" + QString::fromStdString(name) + ".png", "PNG");
}

} // namespace art::testing
