#pragma once
// CDisplayCtrl: the character display of the pages, a few lines of fixed-width text drawn entirely
// from a glyph bitmap of 7 rows of 32 glyphs (character codes 32..255). Text arrives as UTF-8 and is
// shown one Windows-1252 byte per cell.

#include "framework/graphics/shared_bitmap.h"
#include "platform/ui/static_wnd.h"

#include <vector>

class CDisplayCtrl : public CStatic {
    DECLARE_DYNAMIC(CDisplayCtrl)
public:
    CDisplayCtrl() = default;
    ~CDisplayCtrl() override;

    // An empty child window at (x, y); SetLayout with bResize gives it its size.
    bool Create(CWnd* pParent, int x, int y, UINT nId);
    // Glyph id 0 clears the layout. Otherwise shares the glyphs (false when they cannot be shared or
    // have no room for one pixel per glyph); rows and columns are at least 1; the text starts empty.
    bool SetLayout(int nGlyphId, int nRows, int nColumns, bool bResize);
    // The row's cells take the text's first characters and blanks after its end; false for a row
    // outside the display. Shown at the next paint.
    bool SetText(int nRow, const CString& text);

    int GetRows() const { return m_nRows; }
    int GetColumns() const { return m_nColumns; }
    int GetGlyphWidth() const { return m_nGlyphWidth; }
    int GetGlyphHeight() const { return m_nGlyphHeight; }
    // The byte in a cell (0 for a cell never written); -1 outside the display.
    int GetCell(int nRow, int nColumn) const;
    // Where the glyph of a character code sits in the glyph bitmap; codes below 32 use the blank.
    static CPoint GlyphCell(unsigned char code);

protected:
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* pDC) override;

private:
    CSharedBitmap m_glyphs;
    int m_nRows = 0;
    int m_nColumns = 0;
    int m_nGlyphWidth = 0;
    int m_nGlyphHeight = 0;
    std::vector<unsigned char> m_text;
};
