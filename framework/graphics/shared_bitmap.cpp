/*
 * Keeps one process-wide list of bitmaps keyed by resource id and lets handles share its entries
 * by count. Load drops the handle's old share, finds or makes the entry, then copies its id and
 * size into the handle; Release counts down and deletes the entry with its last share. Drawing
 * ends in Blit, which copies through a temporary memory DC, while DrawRect works out the pieces to
 * ask for.
 */
#include "framework/graphics/shared_bitmap.h"

#include "framework/base/array_ex.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/dc.h"

#include <algorithm>
#include <cassert>

struct CSharedBitmap::CEntry {
    int nCount = 0;
    int nResourceId = 0;
    int nWidth = 0;
    int nHeight = 0;
    CBitmap bitmap;
};

namespace {

// The list lives until the process ends: handles in global objects may release after other globals
// are gone.
CArrayEx<CSharedBitmap::CEntry*>& Entries() {
    static auto* pEntries = new CArrayEx<CSharedBitmap::CEntry*>(64, false);
    return *pEntries;
}

CSharedBitmap::CEntry* FindEntry(int nResourceId) {
    for (CSharedBitmap::CEntry* pEntry : Entries()) {
        if (pEntry->nResourceId == nResourceId) {
            return pEntry;
        }
    }
    return nullptr;
}

// A rectangle given as left 30, right 10 becomes left 10, right 30, so its width is 20 and not
// -20.
CRect Normalized(const CRect& rect) {
    return CRect(std::min(rect.left, rect.right), std::min(rect.top, rect.bottom),
                 std::max(rect.left, rect.right), std::max(rect.top, rect.bottom));
}

} // namespace

CSharedBitmap::~CSharedBitmap() {
    // During destruction a virtual call stops at this class, so an override of Release in a
    // derived class does not run here.
    const bool bReleased = Release();
    assert(bReleased && "shared bitmap entry missing from its list");
    (void)bReleased;
}

bool CSharedBitmap::Load(int nResourceId) {
    // The old share goes first, so reloading an id through its only handle deletes the bitmap and
    // loads it again.
    if (!Release()) {
        return false;
    }
    CEntry* pEntry = FindEntry(nResourceId);
    if (pEntry == nullptr) {
        pEntry = new CEntry;
        pEntry->nResourceId = nResourceId;
        // When this fails the entry still joins the list at 0 x 0, so later handles for the id
        // share it instead of trying again.
        if (pEntry->bitmap.LoadBitmap(static_cast<UINT>(nResourceId))) {
            const CSize size = pEntry->bitmap.GetSize();
            pEntry->nWidth = size.cx;
            pEntry->nHeight = size.cy;
        }
        if (Entries().Add(pEntry) < 0) {
            delete pEntry;
            return false;
        }
    }
    ++pEntry->nCount;
    m_pEntry = pEntry;
    m_nResourceId = pEntry->nResourceId;
    m_nWidth = pEntry->nWidth;
    m_nHeight = pEntry->nHeight;
    return true;
}

bool CSharedBitmap::Release() {
    if (m_pEntry == nullptr) {
        return true;
    }
    CEntry* pEntry = m_pEntry;
    // Clearing the handle before counting down means a second Release finds no entry and cannot
    // count the same share twice.
    m_pEntry = nullptr;
    m_nResourceId = 0;
    m_nWidth = 0;
    m_nHeight = 0;
    if (--pEntry->nCount > 0) {
        return true;
    }
    const int nIndex = Entries().Find(pEntry);
    if (nIndex < 0) {
        return false;
    }
    Entries().RemoveAt(nIndex); // a failed shrink of the block still removes the entry
    delete pEntry;
    return true;
}

CBitmap* CSharedBitmap::GetBitmap() const {
    return m_pEntry != nullptr ? &m_pEntry->bitmap : nullptr;
}

int CSharedBitmap::GetShareCount(int nResourceId) {
    const CEntry* pEntry = FindEntry(nResourceId);
    return pEntry != nullptr ? pEntry->nCount : 0;
}

bool CSharedBitmap::Blit(CDC* pDC, int x, int y, int nWidth, int nHeight, int xSource, int ySource) const {
    if (pDC == nullptr || m_pEntry == nullptr || m_pEntry->bitmap.GetSafeHandle() == nullptr) {
        return false;
    }
    CDC memory;
    memory.CreateCompatibleDC(pDC);
    CBitmap* pOld = memory.SelectObject(&m_pEntry->bitmap);
    const BOOL bResult = pDC->BitBlt(x, y, nWidth, nHeight, &memory, xSource, ySource, SRCCOPY);
    // GDI lets a bitmap be selected into only one DC at a time, so it must leave this one before
    // the next draw.
    memory.SelectObject(pOld);
    return bResult != FALSE;
}

bool CSharedBitmap::Draw(CDC* pDC, int x, int y) const {
    return Blit(pDC, x, y, m_nWidth, m_nHeight, 0, 0);
}

// Frames count from 0: with frames 16 wide, index 3 copies from x = 48.
bool CSharedBitmap::DrawFrame(CDC* pDC, int x, int y, int nFrameWidth, int nIndex) const {
    return Blit(pDC, x, y, nFrameWidth, m_nHeight, nIndex * nFrameWidth, 0);
}

bool CSharedBitmap::DrawPart(CDC* pDC, int x, int y, const CRect& source) const {
    const CRect part = Normalized(source);
    return Blit(pDC, x, y, part.Width(), part.Height(), part.left, part.top);
}

bool CSharedBitmap::Tile(CDC* pDC, const CRect& rect) const {
    return DrawRect(pDC, rect, CRect(0, 0, m_nWidth, m_nHeight), true);
}

bool CSharedBitmap::DrawRect(CDC* pDC, const CRect& dest, const CRect& source, bool bTile) const {
    if (m_pEntry == nullptr || m_pEntry->bitmap.GetSafeHandle() == nullptr) {
        return false;
    }
    const CRect to = Normalized(dest);
    const CRect from = Normalized(source);
    if (!bTile) {
        return Blit(pDC, to.left, to.top, std::min(to.Width(), from.Width()),
                    std::min(to.Height(), from.Height()), from.left, from.top);
    }
    // A source without width or height would never advance the loops below.
    if (from.Width() <= 0 || from.Height() <= 0 || to.Height() <= 0) {
        return true;
    }
    bool bResult = true;
    for (int y = to.top; y < to.bottom; y += from.Height()) {
        const int nHeight = std::min(from.Height(), to.bottom - y);
        for (int x = to.left; x < to.right; x += from.Width()) {
            // A 70 wide destination and a 32 wide source give tiles of 32, 32 and 6.
            const int nWidth = std::min(from.Width(), to.right - x);
            // Blit stands before the && so that the remaining tiles are still drawn after one
            // fails.
            bResult = Blit(pDC, x, y, nWidth, nHeight, from.left, from.top) && bResult;
        }
    }
    return bResult;
}
