// Block transfers of CDC: BitBlt, StretchBlt, PatBlt and the colour-keyed TransparentBlt. All of them
// are clipped by the destination's drawable region; the source's clip does not apply.

#include "platform/ui/dc.h"

#include "platform/ui/dc_impl.h"

namespace {

// The operation code keeps its truth table in bits 16 to 23, with the source as bit 1 of the table
// index. Comparing the entries with that bit set against those without it shows whether the source
// matters: 0xCC (SRCCOPY) gives 0x33 against 0, so true; 0xF0 (PATCOPY) gives 0x30 twice, so
// false.
bool UsesSource(DWORD rop) {
    const unsigned table = (rop >> 16) & 0xFF;
    return ((table >> 2) & 0x33) != (table & 0x33);
}

// The same test for the pattern, which is bit 2 of the index, so the upper four entries are
// compared with the lower four: 0xF0 gives 15 against 0, 0xCC gives 12 twice.
bool UsesPattern(DWORD rop) {
    const unsigned table = (rop >> 16) & 0xFF;
    return ((table >> 4) & 0x0F) != (table & 0x0F);
}

// The source pixels of a device rectangle of a context (outside its surface: black).
QImage SourcePixels(const CDC& source, const QRect& deviceRect) {
    const std::shared_ptr<CSurface> surface = source.GetSurface();
    if (!surface || surface->image.isNull())
        return QImage();
    // A direct copy needs the rectangle wholly inside the surface. Otherwise the overlap is
    // painted into a new image of the full size, so that callers can index the result without a
    // range check.
    if (surface->image.rect().contains(deviceRect))
        return surface->image.copy(deviceRect);
    QImage pixels = MakeSurfaceImage(deviceRect.width(), deviceRect.height());
    QPainter painter(&pixels);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPoint(0, 0), surface->image, deviceRect);
    return pixels;
}

} // namespace

BOOL CDC::PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop) {
    // ToDevice normalises the rectangle, so a negative extent works too: x 10 with width -4 covers
    // columns 6 to 9.
    CRect r(x, y, x + nWidth, y + nHeight);
    const QRect device = m_impl->ToDevice(r);
    if (device.isEmpty())
        return TRUE;
    const bool pattern = UsesPattern(dwRop);
    m_impl->ForEachPixel(device, [&](int px, int py, QRgb& pixel) {
        QRgb p = 0;
        // A null brush or a transparent hatch pixel enters the operation as 0.
        if (pattern && !m_impl->PatternAt(px, py, p))
            p = 0;
        pixel = ApplyRop3(dwRop, p, 0, pixel);
    });
    return TRUE;
}

BOOL CDC::BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop) {
    // An operation without a source goes ahead even when pSrcDC is null.
    if (!UsesSource(dwRop))
        return PatBlt(x, y, nWidth, nHeight, dwRop);
    // A missing source fails, but an empty or negative size counts as success with nothing drawn;
    // mirroring is left to StretchBlt.
    if (!pSrcDC || nWidth <= 0 || nHeight <= 0)
        return pSrcDC != nullptr;
    const QPoint destination = m_impl->ToDevice(x, y);
    const QPoint sourceOrigin = pSrcDC->m_impl->ToDevice(xSrc, ySrc);
    // A copy first: source and destination may be the same surface.
    const QImage source = SourcePixels(*pSrcDC, QRect(sourceOrigin, QSize(nWidth, nHeight)));
    if (source.isNull())
        return FALSE;
    const QRect target(destination, QSize(nWidth, nHeight));
    if (dwRop == SRCCOPY) {
        QPainter painter;
        const QRegion clip = m_impl->Drawable().intersected(target);
        if (!m_impl->Begin(painter, clip))
            return TRUE;
        // Begin applied the logical origin, but destination is already in device pixels; without
        // the reset the offset would count twice.
        painter.resetTransform();
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(destination, source);
        painter.end();
        m_impl->Changed(clip.boundingRect());
        return TRUE;
    }
    const bool pattern = UsesPattern(dwRop);
    m_impl->ForEachPixel(target, [&](int px, int py, QRgb& pixel) {
        QRgb p = 0;
        if (pattern && !m_impl->PatternAt(px, py, p))
            p = 0;
        // The copy starts at the destination corner: with destination.x() 10, device column 12
        // reads source column 2.
        const QRgb s = source.pixel(px - destination.x(), py - destination.y());
        pixel = ApplyRop3(dwRop, p, s, pixel);
    });
    return TRUE;
}

namespace {

// The source part, mirrored and scaled to the destination size.
QImage ScaledSource(const CDC& source, const QRect& sourceDevice, bool mirrorX, bool mirrorY, QSize size,
                    bool smooth) {
    QImage pixels = SourcePixels(source, sourceDevice);
    if (pixels.isNull())
        return pixels;
    if (mirrorX || mirrorY)
        pixels = pixels.mirrored(mirrorX, mirrorY);
    if (pixels.size() != size)
        pixels = pixels.scaled(size, Qt::IgnoreAspectRatio,
                               smooth ? Qt::SmoothTransformation : Qt::FastTransformation);
    return pixels.convertToFormat(QImage::Format_RGB32);
}

// Makes a negative extent positive; true when it was mirrored. A negative extent runs from the origin
// pixel backwards: origin 5, extent -2 covers pixels 4 and 5.
bool Normalise(int& origin, int& extent) {
    if (extent >= 0)
        return false;
    // Must come before the sign change, as it needs the negative extent.
    origin += extent + 1;
    extent = -extent;
    return true;
}

} // namespace

BOOL CDC::StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, int nSrcWidth,
                     int nSrcHeight, DWORD dwRop) {
    if (!UsesSource(dwRop))
        return PatBlt(x, y, nWidth, nHeight, dwRop);
    if (!pSrcDC)
        return FALSE;
    // Mirroring on both sides cancels out, so the image is flipped where just one of the two
    // extents was negative. The calls also correct the origins and extents used from here on.
    const bool flipX = Normalise(x, nWidth) != Normalise(xSrc, nSrcWidth);
    const bool flipY = Normalise(y, nHeight) != Normalise(ySrc, nSrcHeight);
    if (nWidth == 0 || nHeight == 0 || nSrcWidth == 0 || nSrcHeight == 0)
        return TRUE;
    // Equal sizes need no scaling, so BitBlt takes over, with its direct path for SRCCOPY.
    if (!flipX && !flipY && nWidth == nSrcWidth && nHeight == nSrcHeight)
        return BitBlt(x, y, nWidth, nHeight, pSrcDC, xSrc, ySrc, dwRop);
    const QPoint sourceOrigin = pSrcDC->m_impl->ToDevice(xSrc, ySrc);
    // The stretch mode is the destination's: HALFTONE smooths, other modes pick the nearest pixel.
    const QImage source = ScaledSource(*pSrcDC, QRect(sourceOrigin, QSize(nSrcWidth, nSrcHeight)), flipX,
                                       flipY, QSize(nWidth, nHeight), m_impl->state.stretchMode == HALFTONE);
    if (source.isNull())
        return FALSE;
    const QPoint destination = m_impl->ToDevice(x, y);
    const bool pattern = UsesPattern(dwRop);
    m_impl->ForEachPixel(QRect(destination, QSize(nWidth, nHeight)), [&](int px, int py, QRgb& pixel) {
        QRgb p = 0;
        if (pattern && !m_impl->PatternAt(px, py, p))
            p = 0;
        pixel = ApplyRop3(dwRop, p, source.pixel(px - destination.x(), py - destination.y()), pixel);
    });
    return TRUE;
}

BOOL CDC::TransparentBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
                         int nSrcWidth, int nSrcHeight, UINT crTransparent) {
    if (!pSrcDC || nWidth <= 0 || nHeight <= 0 || nSrcWidth <= 0 || nSrcHeight <= 0)
        return FALSE;
    const QPoint sourceOrigin = pSrcDC->m_impl->ToDevice(xSrc, ySrc);
    // Scaled without smoothing: blended edge pixels would no longer equal the key colour and would
    // show as a fringe.
    const QImage source = ScaledSource(*pSrcDC, QRect(sourceOrigin, QSize(nSrcWidth, nSrcHeight)), false,
                                       false, QSize(nWidth, nHeight), false);
    if (source.isNull())
        return FALSE;
    // The top byte is masked off here and in the comparison, so that alpha cannot spoil a match.
    const QRgb key = ToQRgb(crTransparent) & 0xFFFFFF;
    const QPoint destination = m_impl->ToDevice(x, y);
    m_impl->ForEachPixel(QRect(destination, QSize(nWidth, nHeight)), [&](int px, int py, QRgb& pixel) {
        const QRgb s = source.pixel(px - destination.x(), py - destination.y());
        if ((s & 0xFFFFFF) != key)
            pixel = 0xFF000000u | s;
    });
    return TRUE;
}
