#pragma once
// CBitmapEx: a bitmap resource with its description and palette, drawn whole, stretched or tiled.
// The splash window draws its picture with it.

#include "platform/ui/bitmap.h"
#include "platform/ui/gdi_objects.h"

class CDC;

class CBitmapEx : public CBitmap {
public:
    CBitmapEx() = default;
    ~CBitmapEx() override;

    // Loads the bitmap resource of that deliverable (null: the current one). False, and the object
    // unchanged, when there is no such resource or its description cannot be read.
    bool Load(const char* pszDeliverable, UINT nIDResource);

    // The bitmap's colour table as a palette: its own entries for a bitmap with a colour table, a
    // halftone palette for a true-colour one (every bitmap of ours).
    bool CreatePalette(CPalette& palette) const;
    // Copies up to nCount entries of the colour table; returns how many were copied.
    int GetColorTable(PALETTEENTRY* pEntries, int nCount) const;

    // Draws the source rectangle (null: the whole bitmap) into the destination (null: the source's
    // size at the context's origin), stretched when the sizes differ, or, tiled, the whole bitmap
    // repeated from the destination's top-left corner. The palette argument (null: the bitmap's own)
    // is selected for the call. bUseDrawingLibrary is kept for the callers' signature: there is one
    // drawing path. Returns false without a bitmap or when a copy fails.
    bool Draw(CDC* pDC, const CRect* pDest, const CRect* pSource, bool bUseDrawingLibrary, CPalette* pPalette,
              bool bForeground, bool bTile);

    const BITMAP& GetDescription() const { return m_description; }
    CPalette& GetPalette() { return m_palette; }

private:
    void ReleaseAll();

    BITMAP m_description{};
    CPalette m_palette;
};

// Copies the source rectangle of the bitmap (null: all of it) to the destination (null: the source's
// rectangle), stretching nearest-pixel when the sizes differ.
bool BlitBitmap(CDC* pDC, CBitmap* pBitmap, const CRect* pDest, const CRect* pSource);
