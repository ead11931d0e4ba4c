/*
 * Makes, reads and saves 32-bit images held in a shared surface. Each way of making one, from a
 * resource, encoded bytes, raw rows, a blank size or another bitmap, builds a new surface
 * completely and then puts it in m_surface, so a failed call leaves the previous image in place.
 * The resource loads find their bytes and pass them to LoadImageData for decoding. Because the
 * surface is shared, another holder keeps the old image alive after this object replaces or drops
 * it.
 */
#include "platform/ui/bitmap.h"

#include "platform/ui/gdi_data.h"
#include "platform/ui/resources.h"

#include <cstring>

CBitmap::~CBitmap() = default;

BOOL CBitmap::LoadBitmap(UINT nIDResource) {
    return LoadBitmap(GetResourceDeliverable(), nIDResource);
}

BOOL CBitmap::LoadBitmap(const char* deliverable, UINT nIDResource) {
    const CResourceBytes bytes = FindResource(deliverable, EResourceKind::Bitmap, nIDResource);
    if (!bytes.data)
        return FALSE;
    return LoadImageData(bytes.data, bytes.size);
}

BOOL CBitmap::LoadImageData(const void* data, std::size_t size) {
    // Qt takes the length as an int here, so larger sizes are refused before the cast could change
    // their value.
    if (!data || size == 0 || size > static_cast<std::size_t>(INT32_MAX))
        return FALSE;
    QImage image;
    if (!image.loadFromData(static_cast<const uchar*>(data), static_cast<int>(size)))
        return FALSE;
    auto surface = std::make_shared<CSurface>();
    // Whatever format was decoded, the surface gets 32 bits per pixel without an alpha channel,
    // which is what GetBitmap reports.
    surface->image = image.convertToFormat(QImage::Format_RGB32);
    m_surface = std::move(surface);
    return TRUE;
}

BOOL CBitmap::CreateCompatibleBitmap(CDC*, int nWidth, int nHeight) {
    if (nWidth <= 0 || nHeight <= 0)
        return FALSE;
    auto surface = std::make_shared<CSurface>();
    surface->image = MakeSurfaceImage(nWidth, nHeight);
    if (surface->image.isNull())
        return FALSE;
    m_surface = std::move(surface);
    return TRUE;
}

BOOL CBitmap::CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits) {
    if (nWidth <= 0 || nHeight <= 0 || nPlanes != 1 || nBitcount != 32)
        return FALSE;
    auto surface = std::make_shared<CSurface>();
    surface->image = MakeSurfaceImage(nWidth, nHeight);
    if (surface->image.isNull())
        return FALSE;
    if (lpBits) {
        const auto* source = static_cast<const uchar*>(lpBits);
        // Source rows are packed without padding: a width of 3 gives 12 bytes, so row 2 starts at
        // byte 24. The target row comes from scanLine, which knows the image's own row length.
        const std::size_t rowBytes = static_cast<std::size_t>(nWidth) * 4;
        for (int y = 0; y < nHeight; ++y) {
            uchar* row = surface->image.scanLine(y);
            std::memcpy(row, source + rowBytes * static_cast<std::size_t>(y), rowBytes);
            for (int x = 0; x < nWidth; ++x)
                row[x * 4 + 3] = 0xFF; // the unused byte reads as opaque
        }
    }
    m_surface = std::move(surface);
    return TRUE;
}

int CBitmap::GetBitmap(BITMAP* pBitMap) const {
    if (!pBitMap || !m_surface || m_surface->image.isNull())
        return 0;
    // The reference is not const so that bits() gives writable pixels. The pointer belongs to the
    // surface and must not be used after that is gone.
    QImage& image = m_surface->image;
    pBitMap->bmType = 0;
    pBitMap->bmWidth = image.width();
    pBitMap->bmHeight = image.height();
    pBitMap->bmWidthBytes = static_cast<LONG>(image.bytesPerLine());
    pBitMap->bmPlanes = 1;
    pBitMap->bmBitsPixel = 32;
    pBitMap->bmBits = image.bits();
    return static_cast<int>(sizeof(BITMAP));
}

CSize CBitmap::GetSize() const {
    if (!m_surface)
        return CSize();
    return CSize(m_surface->image.width(), m_surface->image.height());
}

COLORREF CBitmap::GetPixel(int x, int y) const {
    // valid() also turns away negative coordinates.
    if (!m_surface || !m_surface->image.valid(x, y))
        return CLR_INVALID;
    return FromQRgb(m_surface->image.pixel(x, y));
}

bool CBitmap::SavePng(const char* path) const {
    if (!m_surface || m_surface->image.isNull() || !path)
        return false;
    return m_surface->image.save(QString::fromUtf8(path), "PNG");
}

BOOL CBitmap::CopyFrom(const CBitmap& src) {
    if (!src.m_surface || src.m_surface->image.isNull())
        return FALSE;
    auto surface = std::make_shared<CSurface>();
    // copy() duplicates the pixels at once; a plain assignment would share them until one side is
    // written.
    surface->image = src.m_surface->image.copy();
    m_surface = std::move(surface);
    return TRUE;
}

BOOL CBitmap::DeleteObject() {
    const bool had = m_surface != nullptr;
    // This gives up just this object's share of the surface. A second call finds none and returns
    // FALSE.
    m_surface.reset();
    return had;
}
