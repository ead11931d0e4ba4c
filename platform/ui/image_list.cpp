/*
 * Keeps a row of equally sized images and draws them by index. Every source, whether a strip with
 * a mask colour, a strip with a mask bitmap or an icon, is turned into ARGB cells when added, so
 * transparency lives in the alpha channel and no separate mask is stored. Create must succeed
 * before anything can be added; until then the Add functions return -1 and Draw returns FALSE.
 * Draw works on a copy, so its blend styles leave the stored image unchanged.
 */
#include "platform/ui/image_list.h"

#include "platform/ui/bitmap.h"
#include "platform/ui/dc.h"
#include "platform/ui/gdi_data.h"
#include "platform/ui/icon_data.h"
#include "platform/ui/masked_image.h"
#include "platform/ui/sys_colors.h"

#include <QPainter>

#include <vector>

struct CImageList::CImages {
    std::vector<QImage> images; // ARGB: alpha 0 marks the transparent pixels
};

namespace {

// Mixes each visible pixel with the colour and keeps its alpha, so the outline stays the same. At
// 25 percent, a channel of 200 mixed with 0 gives (200 * 75 + 0 * 25) / 100 = 150.
QImage Blend(const QImage& image, COLORREF colour, int percent) {
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb with = ToQRgb(colour);
    for (int y = 0; y < out.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            if (qAlpha(row[x]) == 0)
                continue;
            auto mix = [&](int a, int b) { return (a * (100 - percent) + b * percent) / 100; };
            row[x] = qRgba(mix(qRed(row[x]), qRed(with)), mix(qGreen(row[x]), qGreen(with)),
                           mix(qBlue(row[x]), qBlue(with)), qAlpha(row[x]));
        }
    }
    return out;
}

// One image of a strip: the cell at index, cut (or padded with transparent pixels) to the size.
QImage CellOf(const QImage& strip, int index, QSize size) {
    QImage cell(size, QImage::Format_ARGB32);
    cell.fill(Qt::transparent);
    QPainter painter(&cell);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // For index 2 and a width of 16 this copies the columns 32 to 47. A strip lower than the cell
    // leaves the rest transparent from the fill above.
    painter.drawImage(QPoint(0, 0), strip, QRect(index * size.width(), 0, size.width(), size.height()));
    return cell;
}

} // namespace

CImageList::CImageList() = default;

CImageList::~CImageList() = default;

// Starts an empty list and drops the images of an earlier one, but a size that is not positive
// leaves the old list untouched. The last two arguments are ignored, as the vector grows by
// itself.
BOOL CImageList::Create(int cx, int cy, UINT nFlags, int, int) {
    if (cx <= 0 || cy <= 0)
        return FALSE;
    m_images = std::make_unique<CImages>();
    m_size = CSize(cx, cy);
    m_nFlags = nFlags;
    m_crBack = CLR_NONE;
    return TRUE;
}

// The bitmap's height becomes the image height and cx cuts it into images. If nothing can be
// added, the half-made list is deleted, so failure leaves no empty list behind.
BOOL CImageList::Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask) {
    CBitmap bitmap;
    if (!bitmap.LoadBitmap(nBitmapID) || !Create(cx, bitmap.GetSize().cy, ILC_MASK | ILC_COLORDDB, 0, nGrow))
        return FALSE;
    if (Add(&bitmap, crMask) < 0) {
        DeleteImageList();
        return FALSE;
    }
    return TRUE;
}

BOOL CImageList::DeleteImageList() {
    if (!m_images)
        return FALSE;
    m_images.reset();
    m_size = CSize();
    return TRUE;
}

const void* CImageList::GetSafeHandle() const {
    return m_images.get();
}

int CImageList::GetImageCount() const {
    return m_images ? static_cast<int>(m_images->images.size()) : 0;
}

CSize CImageList::GetImageSize() const {
    return m_size;
}

// Returns the index of the first image added, or -1. Only whole cells count: a strip 50 pixels
// wide with 16-pixel images adds three and ignores the last 2 pixels.
int CImageList::Add(CBitmap* pbmImage, COLORREF crMask) {
    if (!m_images || !pbmImage)
        return -1;
    QImage strip = BitmapImage(*pbmImage);
    if (strip.isNull() || strip.width() < m_size.cx)
        return -1;
    // The mask colour counts only in a list made with ILC_MASK; otherwise its pixels stay as they
    // are.
    strip = (m_nFlags & ILC_MASK) && crMask != CLR_NONE ? MaskColour(strip, crMask)
                                                        : strip.convertToFormat(QImage::Format_ARGB32);
    const int first = GetImageCount();
    for (int i = 0; i < strip.width() / m_size.cx; ++i)
        m_images->images.push_back(CellOf(strip, i, QSize(m_size.cx, m_size.cy)));
    return first;
}

int CImageList::Add(CBitmap* pbmImage, CBitmap* pbmMask) {
    if (!m_images || !pbmImage)
        return -1;
    QImage strip = BitmapImage(*pbmImage).convertToFormat(QImage::Format_ARGB32);
    if (strip.isNull() || strip.width() < m_size.cx)
        return -1;
    const QImage mask = pbmMask ? BitmapImage(*pbmMask) : QImage();
    if ((m_nFlags & ILC_MASK) && !mask.isNull()) {
        for (int y = 0; y < strip.height() && y < mask.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(strip.scanLine(y));
            const auto* m = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
            for (int x = 0; x < strip.width() && x < mask.width(); ++x) {
                // Light mask pixels, of grey 128 or more, become fully transparent. Strip pixels
                // beyond the mask's edges keep their own alpha.
                if (qGray(m[x]) >= 128)
                    row[x] = 0;
            }
        }
    }
    const int first = GetImageCount();
    for (int i = 0; i < strip.width() / m_size.cx; ++i)
        m_images->images.push_back(CellOf(strip, i, QSize(m_size.cx, m_size.cy)));
    return first;
}

// An icon of another size is stretched to the cell without keeping its proportions, since every
// stored image must have the list's size.
int CImageList::Add(HICON hIcon) {
    if (!m_images || !hIcon || hIcon->image.isNull())
        return -1;
    QImage image = hIcon->image.convertToFormat(QImage::Format_ARGB32);
    if (image.size() != QSize(m_size.cx, m_size.cy))
        image = image.scaled(m_size.cx, m_size.cy, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    m_images->images.push_back(image);
    return GetImageCount() - 1;
}

// -1 empties the list but keeps it usable. Removing one image moves the later ones down, so after
// Remove(1) the former image 2 is image 1, and indices held elsewhere must be adjusted.
BOOL CImageList::Remove(int nImage) {
    if (!m_images)
        return FALSE;
    if (nImage == -1) {
        m_images->images.clear();
        return TRUE;
    }
    if (nImage < 0 || nImage >= GetImageCount())
        return FALSE;
    m_images->images.erase(m_images->images.begin() + nImage);
    return TRUE;
}

COLORREF CImageList::SetBkColor(COLORREF cr) {
    const COLORREF old = m_crBack;
    m_crBack = cr;
    return old;
}

BOOL CImageList::Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle) const {
    if (!pDC || !m_images || nImage < 0 || nImage >= GetImageCount())
        return FALSE;
    QImage image = m_images->images[static_cast<std::size_t>(nImage)];
    // The mask style draws white where the image is transparent and black elsewhere, and returns
    // before the blend styles and the background colour are looked at.
    if (nStyle & ILD_MASK) {
        QImage mask(image.size(), QImage::Format_ARGB32);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                mask.setPixel(x, y, qAlpha(image.pixel(x, y)) == 0 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
        DrawMaskedImage(*pDC, pt.x, pt.y, mask);
        return TRUE;
    }
    if (nStyle & ILD_BLEND50)
        image = Blend(image, GetSysColor(COLOR_HIGHLIGHT), 50);
    else if (nStyle & ILD_BLEND25)
        image = Blend(image, GetSysColor(COLOR_HIGHLIGHT), 25);
    // The background fills the whole cell before the image is drawn, so it shows through the
    // transparent pixels. ILD_TRANSPARENT or a background of CLR_NONE leaves what was there.
    if (!(nStyle & ILD_TRANSPARENT) && m_crBack != CLR_NONE)
        pDC->FillSolidRect(pt.x, pt.y, m_size.cx, m_size.cy, m_crBack);
    DrawMaskedImage(*pDC, pt.x, pt.y, image);
    return TRUE;
}
