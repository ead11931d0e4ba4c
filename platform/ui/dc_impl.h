#pragma once
// The inside of CDC, shared by its source files (state and clipping, shapes, blits, text).

#include "platform/ui/dc.h"
#include "platform/ui/gdi_data.h"

#include <QPainter>

#include <optional>
#include <vector>

struct CDC::CState {
    CPen* pPen = nullptr;
    std::shared_ptr<const CPenData> pen;
    CBrush* pBrush = nullptr;
    std::shared_ptr<const CBrushData> brush;
    CFont* pFont = nullptr;
    std::shared_ptr<const CFontData> font;
    CBitmap* pBitmap = nullptr;
    std::shared_ptr<CSurface> bitmapSurface; // memory contexts: the selected bitmap's pixels
    CPalette* pPalette = nullptr;
    COLORREF textColor = 0;
    COLORREF bkColor = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    UINT textAlign = TA_LEFT | TA_TOP;
    int rop2 = R2_COPYPEN;
    int stretchMode = BLACKONWHITE;
    QPoint viewportOrg;
    QPoint windowOrg;
    QPoint brushOrg;
    QPoint position;             // logical
    std::optional<QRegion> clip; // device coordinates; none = no clip of the context's own
};

struct CDC::CImpl {
    std::shared_ptr<CSurface> windowSurface; // window contexts
    bool memory = false;
    std::optional<QRegion> systemClip; // device coordinates
    CState state;
    std::vector<CState> saved;

    CSurface* Surface() const;
    QPoint Offset() const { return state.viewportOrg - state.windowOrg; }
    QPoint ToDevice(int x, int y) const { return QPoint(x, y) + Offset(); }
    // A logical rectangle as a normalised device rectangle.
    QRect ToDevice(const RECT& r) const;
    // What can be drawn now: the surface, the system clip and the context's clip, in device pixels.
    QRegion Drawable() const;
    void Changed(const QRect& deviceRect) const;
    // Opens a painter with the clip set in device coordinates and the logical origin applied; false
    // when there is nothing to draw on.
    bool Begin(QPainter& painter, const QRegion& clip) const;
    // The pattern pixel of the selected brush at a device point; false for a null brush or a
    // transparent hatch pixel.
    bool PatternAt(int x, int y, QRgb& rgb) const;
    // Calls fn(x, y, pixel) for every drawable pixel of a device rectangle.
    template <class F> void ForEachPixel(const QRect& deviceRect, F fn) const;
};

template <class F> void CDC::CImpl::ForEachPixel(const QRect& deviceRect, F fn) const {
    CSurface* surface = Surface();
    if (!surface || surface->image.isNull())
        return;
    const QRegion region = Drawable().intersected(deviceRect);
    for (const QRect& r : region) {
        for (int y = r.top(); y <= r.bottom(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(surface->image.scanLine(y));
            for (int x = r.left(); x <= r.right(); ++x)
                fn(x, y, row[x]);
        }
    }
    if (!region.isEmpty())
        Changed(region.boundingRect());
}

// Result of a ternary raster operation on pattern, source and destination pixels.
QRgb ApplyRop3(DWORD rop, QRgb pattern, QRgb source, QRgb destination);
// Result of a binary raster operation of a pen on a destination pixel.
QRgb ApplyRop2(int rop2, QRgb pen, QRgb destination);
