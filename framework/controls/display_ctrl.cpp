/*
 * Keeps one byte per cell in m_text, row after row, and paints each cell by copying the matching
 * part of a glyph bitmap. SetLayout has to come before any text: it fixes the grid and the glyph
 * size, and until it has succeeded every row is out of range for SetText and GetCell. SetText
 * changes the bytes and marks the row's pixels as stale; OnPaint later turns the bytes into pixels
 * through GlyphCell.
 */
#include "framework/controls/display_ctrl.h"

#include "platform/base/codepage.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/paint_dc.h"

#include <algorithm>
#include <string>

IMPLEMENT_DYNAMIC(CDisplayCtrl, CStatic)

namespace {

constexpr int kGlyphColumns = 32;
constexpr int kGlyphRows = 7;

} // namespace

CDisplayCtrl::~CDisplayCtrl() {
    if (GetSafeHwnd() != kNoWindow) {
        // The window goes while the glyphs and the text still exist; a control whose window was
        // never made skips this.
        DestroyWindow();
    }
}

bool CDisplayCtrl::Create(CWnd* pParent, int x, int y, UINT nId) {
    return CStatic::Create("", WS_CHILD | WS_VISIBLE, CRect(x, y, x, y), pParent, nId) != FALSE;
}

bool CDisplayCtrl::SetLayout(int nGlyphId, int nRows, int nColumns, bool bResize) {
    if (nGlyphId == 0) {
        m_glyphs.Release();
        m_nRows = m_nColumns = m_nGlyphWidth = m_nGlyphHeight = 0;
        m_text.clear();
        return true;
    }
    // A local bitmap tests the size first, so one under 32 pixels wide or 7 high is refused with
    // the present layout untouched. Either glyph side would otherwise come out as 0.
    CSharedBitmap glyphs;
    if (!glyphs.Load(nGlyphId) || glyphs.GetWidth() < kGlyphColumns || glyphs.GetHeight() < kGlyphRows) {
        return false;
    }
    if (!m_glyphs.Load(nGlyphId)) {
        return false;
    }
    m_nRows = std::max(nRows, 1);
    m_nColumns = std::max(nColumns, 1);
    // Whole division: a bitmap 170 pixels wide gives glyphs of 5 pixels, and its last 10 pixel
    // columns go unused.
    m_nGlyphWidth = m_glyphs.GetWidth() / kGlyphColumns;
    m_nGlyphHeight = m_glyphs.GetHeight() / kGlyphRows;
    // A 0 draws as the blank glyph, like a space, but GetCell can still tell it from a space that
    // was written.
    m_text.assign(static_cast<std::size_t>(m_nRows) * static_cast<std::size_t>(m_nColumns), 0);

    if (GetSafeHwnd() == kNoWindow) {
        return true;
    }
    Invalidate();
    if (bResize) {
        CRect rect;
        GetWindowRect(&rect);
        // GetWindowRect answers in screen coordinates, while MoveWindow places a child in its
        // parent's client coordinates.
        if (CWnd* pParent = GetParent()) {
            pParent->ScreenToClient(&rect);
        }
        MoveWindow(rect.left, rect.top, m_nColumns * m_nGlyphWidth, m_nRows * m_nGlyphHeight, TRUE);
        Invalidate();
    }
    return true;
}

bool CDisplayCtrl::SetText(int nRow, const CString& text) {
    if (nRow < 0 || nRow >= m_nRows) {
        return false;
    }
    std::string bytes;
    Utf8ToWindows1252(text.ToStringView(), bytes); // characters without a byte show as '?'
    unsigned char* pRow = m_text.data() + static_cast<std::size_t>(nRow) * m_nColumns;
    // Running over the columns, not the bytes, cuts a long text at the row's end and wipes what a
    // longer earlier text left.
    for (int i = 0; i < m_nColumns; ++i) {
        pRow[i] = i < static_cast<int>(bytes.size()) ? static_cast<unsigned char>(bytes[i]) : ' ';
    }
    if (GetSafeHwnd() != kNoWindow) {
        CRect client;
        GetClientRect(&client);
        const CRect rowRect(client.left, client.top + nRow * m_nGlyphHeight,
                            client.left + m_nColumns * m_nGlyphWidth,
                            client.top + (nRow + 1) * m_nGlyphHeight);
        InvalidateRect(&rowRect, FALSE);
    }
    return true;
}

int CDisplayCtrl::GetCell(int nRow, int nColumn) const {
    if (nRow < 0 || nRow >= m_nRows || nColumn < 0 || nColumn >= m_nColumns) {
        return -1;
    }
    return m_text[static_cast<std::size_t>(nRow) * m_nColumns + nColumn];
}

CPoint CDisplayCtrl::GlyphCell(unsigned char code) {
    // 'A' is 65, so index 33: column 1 of row 1. Code 255 gives 223: column 31 of row 6, the last
    // glyph.
    const int nIndex = code < 32 ? 0 : code - 32;
    return CPoint(nIndex % kGlyphColumns, nIndex / kGlyphColumns);
}

BOOL CDisplayCtrl::OnEraseBkgnd(CDC* pDC) {
    if (m_glyphs.IsAttached()) {
        return TRUE; // the glyphs cover every cell
    }
    return CStatic::OnEraseBkgnd(pDC);
}

void CDisplayCtrl::OnPaint() {
    // Made before the early return, because constructing it validates the window; without that,
    // paint messages would keep coming.
    CPaintDC dc(this);
    if (!m_glyphs.IsAttached()) {
        return;
    }
    CRect client;
    GetClientRect(&client);
    const int nCells = m_nRows * m_nColumns;
    for (int i = 0; i < nCells; ++i) {
        const CPoint glyph = GlyphCell(m_text[static_cast<std::size_t>(i)]);
        const int x = client.left + (i % m_nColumns) * m_nGlyphWidth;
        const int y = client.top + (i / m_nColumns) * m_nGlyphHeight;
        m_glyphs.DrawPart(&dc, x, y,
                          CRect(glyph.x * m_nGlyphWidth, glyph.y * m_nGlyphHeight,
                                (glyph.x + 1) * m_nGlyphWidth, (glyph.y + 1) * m_nGlyphHeight));
    }
}
