#pragma once
// CSharedBitmap: a handle to one bitmap resource shared by every control that draws from it. The first
// handle that loads an id makes the bitmap, later ones take a reference, the last release deletes it.
// It also carries the drawing operations all controls use.

#include "platform/base/geometry.h"

class CBitmap;
class CDC;

class CSharedBitmap {
public:
    CSharedBitmap() = default;
    // Releases the share. A destructor cannot report a failure, so it never throws.
    virtual ~CSharedBitmap();
    CSharedBitmap(const CSharedBitmap&) = delete;
    CSharedBitmap& operator=(const CSharedBitmap&) = delete;

    // Releases the current share, then shares (or makes) the bitmap of that resource id. An id the
    // resources do not hold gives a share without an image, 0 x 0 pixels, that draws nothing.
    bool Load(int nResourceId);
    // Leaves the share; true for a handle that shares nothing. False only when the shared entry is
    // missing from the list, which means the lists were damaged.
    virtual bool Release();

    bool IsAttached() const { return m_pEntry != nullptr; }
    int GetResourceId() const { return m_nResourceId; }
    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }
    CBitmap* GetBitmap() const;

    // Each returns false and draws nothing without an image; copies are plain (SRCCOPY).
    bool Draw(CDC* pDC, int x, int y) const;
    // Frame nIndex of a horizontal strip of frames nFrameWidth wide, full height.
    bool DrawFrame(CDC* pDC, int x, int y, int nFrameWidth, int nIndex) const;
    bool DrawPart(CDC* pDC, int x, int y, const CRect& source) const;
    // The whole bitmap repeated over the rectangle from its top-left corner, cut at its edges.
    bool Tile(CDC* pDC, const CRect& rect) const;
    // Without tiling the common size of both rectangles is copied from the source's top-left to the
    // destination's; with tiling the source is repeated over the destination.
    bool DrawRect(CDC* pDC, const CRect& dest, const CRect& source, bool bTile) const;

    // The number of handles sharing the entry of that id; 0 when no entry exists (for tests).
    static int GetShareCount(int nResourceId);

    struct CEntry;

private:
    bool Blit(CDC* pDC, int x, int y, int nWidth, int nHeight, int xSource, int ySource) const;

    CEntry* m_pEntry = nullptr;
    int m_nResourceId = 0;
    int m_nWidth = 0;
    int m_nHeight = 0;
};
