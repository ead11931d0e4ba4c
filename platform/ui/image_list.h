#pragma once
// CImageList: a row of images of one size, drawn with their transparent pixels left out. A masked list
// (ILC_MASK) takes a transparent colour when a bitmap is added (light grey 0xC0C0C0 for the program's
// artwork); a bitmap wider than one image adds one image per image width, left to right. The list view
// draws the images of its small image list through Draw.
//
// The dialog layer brings the full image list (icons, mask bitmaps, blending); this one holds the part
// the list controls need, with the same interface.

#include "platform/base/geometry.h"
#include "platform/base/types.h"
#include "platform/ui/gdi_constants.h"

#include <memory>
#include <vector>

class CBitmap;
class CDC;

constexpr UINT ILC_MASK = 0x0001;
constexpr UINT ILC_COLOR = 0x0000;
constexpr UINT ILC_COLOR32 = 0x0020;

constexpr UINT ILD_NORMAL = 0x0000;      // the image as it is, transparent pixels included
constexpr UINT ILD_TRANSPARENT = 0x0001; // transparent pixels show what lies beneath

class CImageList {
public:
    CImageList();
    ~CImageList();
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;

    // An empty list of images of cx x cy pixels; nInitial and nGrow are accepted for the classic
    // signature (the list grows as needed). False for a size <= 0.
    BOOL Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow);
    // A masked list made from a bitmap resource of the current deliverable cut into images cx wide.
    BOOL Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask);
    BOOL DeleteImageList();
    // Non-null once created.
    const void* GetSafeHandle() const;

    int GetImageCount() const;
    CSize GetImageSize() const;
    // Adds the images the bitmap holds; pixels of crMask become transparent in a masked list. Returns
    // the index of the first new image, -1 when the list takes none.
    int Add(CBitmap* pbmImage, COLORREF crMask);

    BOOL Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle) const;

private:
    struct CImages;
    std::unique_ptr<CImages> m_images;
    CSize m_size;
    UINT m_nFlags = 0;
};
