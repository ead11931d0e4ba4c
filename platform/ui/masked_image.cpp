/*
 * Moves pictures between QImage and CBitmap and draws those with transparent pixels using raster
 * operations alone. DrawMaskedImage splits the picture into a mask and a colour part, wraps both
 * with SetBitmapImage and blits them one after the other. MaskColour prepares pictures that mark
 * transparency with a key colour.
 */
#include "platform/ui/masked_image.h"

#include "platform/ui/bitmap.h"
#include "platform/ui/dc.h"
#include "platform/ui/gdi_data.h"

namespace {

// There is no blending: alpha 127 leaves the destination as it is, 128 covers it fully.
bool IsTransparent(QRgb pixel) {
    return qAlpha(pixel) < 128;
}

} // namespace

void SetBitmapImage(CBitmap& bitmap, const QImage& image) {
    auto surface = std::make_shared<CSurface>();
    surface->image = image.convertToFormat(QImage::Format_RGB32);
    bitmap.SetSurface(std::move(surface));
}

QImage BitmapImage(const CBitmap& bitmap) {
    const auto& surface = bitmap.GetSurface();
    return surface ? surface->image : QImage();
}

QImage MaskColour(const QImage& image, unsigned int colour) {
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    // The key is compared without alpha. Red given as 0x000000FF becomes 0xFF0000 in Qt's order,
    // and matching pixels turn to 0, fully transparent.
    const QRgb key = ToQRgb(colour) & 0x00FFFFFF;
    for (int y = 0; y < out.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            if ((row[x] & 0x00FFFFFF) == key)
                row[x] = 0;
        }
    }
    return out;
}

void DrawMaskedImage(CDC& dc, int x, int y, const QImage& image, int width, int height) {
    if (image.isNull())
        return;
    QImage source = image.convertToFormat(QImage::Format_ARGB32);
    // Both sizes must be positive to scale; 32 by 0 draws at the picture's own size. Scaling comes
    // before the split, so mask and picture agree at the edges.
    if (width > 0 && height > 0 && (width != source.width() || height != source.height()))
        source = source.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QImage mask(source.size(), QImage::Format_RGB32);
    QImage picture(source.size(), QImage::Format_RGB32);
    bool anyTransparent = false;
    for (int row = 0; row < source.height(); ++row) {
        const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(row));
        auto* m = reinterpret_cast<QRgb*>(mask.scanLine(row));
        auto* p = reinterpret_cast<QRgb*>(picture.scanLine(row));
        for (int col = 0; col < source.width(); ++col) {
            const bool clear = IsTransparent(in[col]);
            anyTransparent = anyTransparent || clear;
            m[col] = clear ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
            p[col] = clear ? qRgb(0, 0, 0) : (in[col] | 0xFF000000);
        }
    }
    CBitmap maskBitmap;
    CBitmap pictureBitmap;
    SetBitmapImage(maskBitmap, mask);
    SetBitmapImage(pictureBitmap, picture);
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    if (!anyTransparent) {
        CBitmap* old = memory.SelectObject(&pictureBitmap);
        dc.BitBlt(x, y, source.width(), source.height(), &memory, 0, 0, SRCCOPY);
        memory.SelectObject(old);
        return;
    }
    CBitmap* old = memory.SelectObject(&maskBitmap);
    // The AND must come first. For a destination byte 0x5A, an opaque pixel clears it to 0 and the
    // OR then sets 0x30; a transparent one keeps 0x5A through both steps. In reverse order the
    // mask would black out the picture.
    dc.BitBlt(x, y, source.width(), source.height(), &memory, 0, 0, SRCAND);
    memory.SelectObject(&pictureBitmap);
    dc.BitBlt(x, y, source.width(), source.height(), &memory, 0, 0, SRCPAINT);
    memory.SelectObject(old);
}
