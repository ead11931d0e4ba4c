#pragma once
// CBitmap: a 32-bit image (never a screen pixmap, so bitmaps can be made before the application
// object exists). Bitmaps come from the resource registry (PNG data embedded in the program), from PNG
// bytes, or are made blank to be drawn into through a memory device context.

#include "platform/base/cstring.h"
#include "platform/ui/gdi_objects.h"

#include <cstddef>

struct CSurface;

class CBitmap : public CGdiObject {
public:
    CBitmap() : CGdiObject(EKind::Bitmap) {}
    ~CBitmap() override;

    // The bitmap resource of that id of the current resource deliverable (see resources.h).
    // False, and the object unchanged, when there is no such resource or it cannot be decoded.
    BOOL LoadBitmap(UINT nIDResource);
    BOOL LoadBitmap(const char* deliverable, UINT nIDResource);
    // A PNG (or any format Qt reads) from memory.
    BOOL LoadImageData(const void* data, std::size_t size);
    // A black bitmap of that size, compatible with every context; false for a width or height <= 0.
    BOOL CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight);
    // 32 bits per pixel only: rows top-down of blue, green, red and an unused byte, as stored in
    // memory; lpBits may be null (black).
    BOOL CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits);

    // The description; bmBits points at the pixels. Returns the record's size, 0 without a bitmap.
    int GetBitmap(BITMAP* pBitMap) const;
    CSize GetSize() const; // (0, 0) without a bitmap
    // CLR_INVALID outside the bitmap or without one.
    COLORREF GetPixel(int x, int y) const;
    // Writes the bitmap as a PNG file; false without a bitmap or when the file cannot be written.
    bool SavePng(const char* path) const;
    // A separate copy of the pixels of src (detached from any context that has src selected).
    BOOL CopyFrom(const CBitmap& src);

    const void* GetSafeHandle() const override { return m_surface.get(); }
    BOOL DeleteObject() override;

    const std::shared_ptr<CSurface>& GetSurface() const { return m_surface; }
    void SetSurface(std::shared_ptr<CSurface> surface) { m_surface = std::move(surface); }

private:
    std::shared_ptr<CSurface> m_surface;
};
