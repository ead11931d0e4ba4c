/*
 * Draws the drum pads as a one-row button grid and writes two label lines over each pad from the
 * current drumkit. The kit is only pointed to and is read again at each draw, so it must outlive
 * its use here or be replaced through SetDrumkit first.
 */
#include "ui/pages/base/drum_pads.h"

#include "model/drumkit.h"
#include "platform/ui/dc.h"
#include "platform/ui/font.h"
#include "resources/bitmaps.h"
#include "ui/pages/base/page_ids.h"

IMPLEMENT_DYNAMIC(CDrumPads, CButtonCtrl)

namespace {
constexpr COLORREF kLabelColour = RGB(0xE3, 0xE3, 0xB5);
constexpr int kLabelFontPoints = 7;
constexpr int kShiftLabelDrop = 11; // the label of the definition Shift plays stands this much lower
// DT_NOPREFIX keeps an ampersand in a label as a plain character, and DT_END_ELLIPSIS shortens a
// label too long for its pad.
constexpr UINT kLabelFormat = DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;
} // namespace

CDrumPads::CDrumPads() {
    m_font.Create("Tahoma", kLabelFontPoints, false, false, false, 0);
}

bool CDrumPads::Create(CWnd* pParent, int x, int y) {
    return CButtonCtrl::Create(pParent, kIdDrumPads, x, y, kDrumPadCount, 1, IDB_DRUM_PADS,
                               IDB_DRUM_PADS_PRESSED, -1);
}

void CDrumPads::SetDrumkit(const CDrumkit* pDrumkit) {
    m_pDrumkit = pDrumkit;
    // The kit may be set before the window exists; then only the pointer is stored.
    if (GetSafeHwnd() != kNoWindow)
        Invalidate(TRUE);
}

CRect CDrumPads::LabelRect(int nPad) const {
    const CRect& grid = CVirtualButtons::GetClientRect();
    // Whole-pixel division: a grid 400 wide gives 40 per pad, so pad 2 has its text from x = 84 to
    // 118.
    const int nWidth = grid.Width() / kDrumPadCount;
    return CRect(grid.left + nPad * nWidth + 4, grid.top + 3, grid.left + (nPad + 1) * nWidth - 2,
                 grid.bottom - 1);
}

void CDrumPads::OnDraw(CDC* pDC) {
    // The pads come first, since the labels are drawn transparently on top of them.
    CVirtualButtons::OnDraw(pDC);
    if (m_pDrumkit == nullptr)
        return;
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(kLabelColour);
    CFont* pOldFont = m_font.GetFont() != nullptr ? pDC->SelectObject(m_font.GetFont()) : nullptr;
    for (int nPad = 0; nPad < kDrumPadCount; ++nPad) {
        CRect rect = LabelRect(nPad);
        pDC->DrawText(m_pDrumkit->GetPadLabel(nPad), &rect, kLabelFormat);
        rect.top += kShiftLabelDrop;
        pDC->DrawText(m_pDrumkit->GetPadLabel(nPad + kDrumPadCount), &rect, kLabelFormat);
    }
    // The font belongs to m_font, so it must not stay selected in the caller's device context.
    if (pOldFont != nullptr)
        pDC->SelectObject(pOldFont);
}
