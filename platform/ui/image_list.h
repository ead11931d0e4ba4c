#pragma once
// CImageList: a row of images of one size, drawn with their transparent pixels left out. Masked lists
// (ILC_MASK) take a transparent colour when a bitmap is added (light grey 0xC0C0C0 for the program's
// artwork) or a mask bitmap (white = transparent); icons bring their own transparency. A bitmap wider
// than one image adds one image per image width, left to right.

#include "platform/base/geometry.h"
#include "platform/base/types.h"
#include "platform/ui/cursor.h"
#include "platform/ui/gdi_constants.h"

#include <memory>

class CBitmap;
class CDC;

constexpr UINT ILC_MASK = 0x0001;
constexpr UINT ILC_COLOR = 0x0000;
constexpr UINT ILC_COLORDDB = 0x00FE;
constexpr UINT ILC_COLOR4 = 0x0004;
constexpr UINT ILC_COLOR8 = 0x0008;
constexpr UINT ILC_COLOR16 = 0x0010;
constexpr UINT ILC_COLOR24 = 0x0018;
constexpr UINT ILC_COLOR32 = 0x0020;

constexpr UINT ILD_NORMAL = 0x0000;      // the background colour (if any) under transparent pixels
constexpr UINT ILD_TRANSPARENT = 0x0001; // transparent pixels show what lies beneath, whatever the background
constexpr UINT ILD_BLEND25 = 0x0002;     // a quarter mixed with the highlight colour
constexpr UINT ILD_FOCUS = ILD_BLEND25;
constexpr UINT ILD_BLEND50 = 0x0004; // half mixed with the highlight colour
constexpr UINT ILD_SELECTED = ILD_BLEND50;
constexpr UINT ILD_MASK = 0x0010; // the mask only: black where the image is opaque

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
    // the index of the first new image, -1 when the list takes none (no list, no bitmap, a bitmap
    // narrower than one image).
    int Add(CBitmap* pbmImage, COLORREF crMask);
    int Add(CBitmap* pbmImage, CBitmap* pbmMask);
    // Adds an icon, scaled to the list's size.
    int Add(HICON hIcon);
    // Removes one image, or all for -1.
    BOOL Remove(int nImage);

    BOOL Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle) const;
    COLORREF SetBkColor(COLORREF cr);
    COLORREF GetBkColor() const { return m_crBack; }

private:
    struct CImages;
    std::unique_ptr<CImages> m_images;
    CSize m_size;
    UINT m_nFlags = 0;
    COLORREF m_crBack = CLR_NONE;
};
