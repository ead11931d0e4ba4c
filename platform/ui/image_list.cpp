#include "platform/ui/image_list.h"

#include "platform/ui/bitmap.h"
#include "platform/ui/dc.h"

struct CImageList::CImages {
    // One bitmap per image, and the colour its transparent pixels have (CLR_INVALID: none).
    std::vector<std::unique_ptr<CBitmap>> images;
    COLORREF transparent = CLR_INVALID;
};

CImageList::CImageList() = default;
CImageList::~CImageList() = default;

BOOL CImageList::Create(int cx, int cy, UINT nFlags, int, int) {
    if (cx <= 0 || cy <= 0)
        return FALSE;
    m_images = std::make_unique<CImages>();
    m_size = CSize(cx, cy);
    m_nFlags = nFlags;
    return TRUE;
}

BOOL CImageList::Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask) {
    CBitmap bitmap;
    if (!bitmap.LoadBitmap(nBitmapID))
        return FALSE;
    if (!Create(cx, bitmap.GetSize().cy, ILC_MASK, 0, nGrow))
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

int CImageList::Add(CBitmap* pbmImage, COLORREF crMask) {
    if (!m_images || !pbmImage || pbmImage->GetSize().cx < m_size.cx)
        return -1;
    if (m_nFlags & ILC_MASK)
        m_images->transparent = crMask;
    const int first = GetImageCount();
    CDC source;
    source.CreateCompatibleDC(nullptr);
    CBitmap* old = source.SelectObject(pbmImage);
    for (int x = 0; x + m_size.cx <= pbmImage->GetSize().cx; x += m_size.cx) {
        auto image = std::make_unique<CBitmap>();
        image->CreateBitmap(m_size.cx, m_size.cy, 1, 32, nullptr);
        CDC target;
        target.CreateCompatibleDC(nullptr);
        CBitmap* previous = target.SelectObject(image.get());
        target.BitBlt(0, 0, m_size.cx, m_size.cy, &source, x, 0, SRCCOPY);
        target.SelectObject(previous);
        m_images->images.push_back(std::move(image));
    }
    source.SelectObject(old);
    return first;
}

BOOL CImageList::Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle) const {
    if (!pDC || nImage < 0 || nImage >= GetImageCount())
        return FALSE;
    CDC source;
    source.CreateCompatibleDC(pDC);
    CBitmap* old = source.SelectObject(m_images->images[static_cast<std::size_t>(nImage)].get());
    const bool transparent = (nStyle & ILD_TRANSPARENT) && m_images->transparent != CLR_INVALID;
    if (transparent)
        pDC->TransparentBlt(pt.x, pt.y, m_size.cx, m_size.cy, &source, 0, 0, m_size.cx, m_size.cy,
                            m_images->transparent);
    else
        pDC->BitBlt(pt.x, pt.y, m_size.cx, m_size.cy, &source, 0, 0, SRCCOPY);
    source.SelectObject(old);
    return TRUE;
}
