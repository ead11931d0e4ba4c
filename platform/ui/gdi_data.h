#pragma once
// What the drawing objects hold, in Qt terms. Only platform/ui sources include this header.

#include "platform/base/geometry.h"
#include "platform/ui/gdi_constants.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QRegion>

#include <memory>
#include <optional>

// A pixel image that contexts draw into: a window's backing image or a bitmap. window is the owning
// window (kNoWindow for bitmaps); drawing into a window's image tells its peer to repaint.
struct CSurface {
    QImage image;
    HWND window = kNoWindow;
};

struct CPenData {
    int style = PS_SOLID;
    int width = 1;
    COLORREF color = 0;
};

struct CBrushData {
    enum class EKind { Solid, Null, Hatch, Pattern };
    EKind kind = EKind::Solid;
    COLORREF color = 0;
    int hatch = 0;
    QImage pattern;
};

struct CRgnData {
    QRegion region;
};

struct CFontData {
    LOGFONT logFont;
    // The Qt font, made at first use (it needs the Qt application).
    const QFont& GetQFont() const;

private:
    mutable std::optional<QFont> m_font;
};

// A new 32-bit image of that size, filled with black.
QImage MakeSurfaceImage(int width, int height);

inline QRgb ToQRgb(COLORREF c) {
    return qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
}
inline QColor ToQColor(COLORREF c) {
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}
inline COLORREF FromQRgb(QRgb c) {
    return RGB(qRed(c), qGreen(c), qBlue(c));
}
inline QRect ToQRect(const RECT& r) {
    return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}
inline CRect FromQRect(const QRect& r) {
    return CRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
}

// NULLREGION, SIMPLEREGION or COMPLEXREGION.
int RegionKind(const QRegion& region);

// Tells the window owning the surface that a device rectangle of its image changed (window layer).
void NotifySurfaceChanged(const CSurface& surface, const QRect& deviceRect);
