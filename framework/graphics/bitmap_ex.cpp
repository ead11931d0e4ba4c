/*
 * Loads a bitmap resource with its description and a palette, and copies it to a device context
 * whole, stretched or tiled. Draw selects the palette, then tiles by itself or hands over to
 * BlitBitmap, which also works alone for bitmaps without a palette. Both select the bitmap into a
 * temporary memory context and take it out again before that context goes away.
 */
#include "framework/graphics/bitmap_ex.h"

#include "platform/ui/dc.h"

CBitmapEx::~CBitmapEx() {
    ReleaseAll();
}

void CBitmapEx::ReleaseAll() {
    m_palette.DeleteObject();
    m_description = BITMAP{};
    DeleteObject();
}

// Loading into a local bitmap and reading its description before ReleaseAll is what keeps the old
// picture when either step fails. A palette that cannot be made does not fail the load.
bool CBitmapEx::Load(const char* pszDeliverable, UINT nIDResource) {
    CBitmap loaded;
    const BOOL bLoaded = pszDeliverable != nullptr ? loaded.LoadBitmap(pszDeliverable, nIDResource)
                                                   : loaded.LoadBitmap(nIDResource);
    if (!bLoaded) {
        return false;
    }
    BITMAP description{};
    if (loaded.GetBitmap(&description) == 0) {
        return false;
    }
    ReleaseAll();
    SetSurface(loaded.GetSurface());
    GetBitmap(&m_description);
    CreatePalette(m_palette);
    return true;
}

bool CBitmapEx::CreatePalette(CPalette& palette) const {
    PALETTEENTRY entries[256];
    const int nCount = GetColorTable(entries, 256);
    palette.DeleteObject();
    if (nCount > 0) {
        return palette.CreatePalette(entries, nCount) != FALSE;
    }
    return palette.CreateHalftonePalette(nullptr) != FALSE;
}

// Our bitmaps are 32 bits per pixel and carry no colour table.
int CBitmapEx::GetColorTable(PALETTEENTRY* /*pEntries*/, int /*nCount*/) const {
    return 0;
}

bool CBitmapEx::Draw(CDC* pDC, const CRect* pDest, const CRect* pSource, bool /*bUseDrawingLibrary*/,
                     CPalette* pPalette, bool bForeground, bool bTile) {
    if (pDC == nullptr || GetSafeHandle() == nullptr) {
        return false;
    }
    // SelectPalette takes a force-background flag, the opposite of bForeground, hence the
    // negation.
    CPalette* pOldPalette = pDC->SelectPalette(pPalette != nullptr ? pPalette : &m_palette, !bForeground);
    pDC->RealizePalette();

    bool bResult = true;
    if (bTile) {
        const CSize size = GetSize();
        const CRect dest = pDest != nullptr ? *pDest : CRect(0, 0, size.cx, size.cy);
        CDC memory;
        memory.CreateCompatibleDC(pDC);
        CBitmap* pOld = memory.SelectObject(this);
        // Tiles are copied whole and pSource is not used: a width of 100 from 0 with tiles of 40
        // puts them at 0, 40 and 80, the last reaching 120 unless the context clips. The size
        // checks end the loops for an empty bitmap, whose step of 0 would never reach the edge.
        for (int y = dest.top; y < dest.bottom && size.cy > 0; y += size.cy) {
            for (int x = dest.left; x < dest.right && size.cx > 0; x += size.cx) {
                bResult = pDC->BitBlt(x, y, size.cx, size.cy, &memory, 0, 0, SRCCOPY) != FALSE;
            }
        }
        memory.SelectObject(pOld);
    } else {
        bResult = BlitBitmap(pDC, this, pDest, pSource);
    }

    if (pOldPalette != nullptr) {
        pDC->SelectPalette(pOldPalette, TRUE);
    }
    return bResult;
}

bool BlitBitmap(CDC* pDC, CBitmap* pBitmap, const CRect* pDest, const CRect* pSource) {
    if (pDC == nullptr || pBitmap == nullptr || pBitmap->GetSafeHandle() == nullptr) {
        return false;
    }
    const CSize size = pBitmap->GetSize();
    const CRect source = pSource != nullptr ? *pSource : CRect(0, 0, size.cx, size.cy);
    const CRect dest = pDest != nullptr ? *pDest : source;
    CDC memory;
    memory.CreateCompatibleDC(pDC);
    CBitmap* pOld = memory.SelectObject(pBitmap);
    BOOL bResult;
    if (dest.Width() == source.Width() && dest.Height() == source.Height()) {
        bResult = pDC->BitBlt(dest.left, dest.top, dest.Width(), dest.Height(), &memory, source.left,
                              source.top, SRCCOPY);
    } else {
        // COLORONCOLOR drops surplus rows and columns instead of combining their colours. The
        // context's own mode is put back afterwards.
        const int nOldMode = pDC->SetStretchBltMode(COLORONCOLOR);
        bResult = pDC->StretchBlt(dest.left, dest.top, dest.Width(), dest.Height(), &memory, source.left,
                                  source.top, source.Width(), source.Height(), SRCCOPY);
        pDC->SetStretchBltMode(nOldMode);
    }
    // A bitmap can be selected into only one memory context at a time, so it must be released for
    // the next draw.
    memory.SelectObject(pOld);
    return bResult != FALSE;
}
