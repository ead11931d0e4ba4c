/*
 * Draws each part's timbre name in its cell and opens the timbre menu when a cell is clicked with
 * either button. Drawing, hovering and clicking share the cell geometry of TimbreCellRect and
 * TimbreCellAt, so the picture and the hit test agree. Without a current performance the cells are
 * blank, and the menu also needs the timbre bank and a parent. OpenMenu does not apply a timbre
 * itself: it records the part in g_nTimbreMenuPart and tracks the menu with the page as owner.
 */
#include "ui/pages/mixer/timbre_panel.h"

#include "framework/app/framework_messages.h"
#include "framework/app/menu_ex.h"
#include "model/performance_bank.h"
#include "model/timbre_bank.h"
#include "platform/ui/dc.h"
#include "platform/ui/menu.h"
#include "resources/bitmaps.h"
#include "ui/app/window_messages.h"
#include "ui/pages/mixer/mixer_ids.h"
#include "ui/pages/mixer/timbre_menu.h"

namespace {

constexpr COLORREF kNameColor = RGB(0xFF, 0xE0, 0xE0);
constexpr int kFontPoints = 7;
constexpr int kNameInset = 2;

// TPM_RETURNCMD is not among the flags, so the choice reaches pOwner as a command message.
void TrackMenu(HMENU hMenu, int x, int y, CWnd* pOwner) {
    TrackPopupMenu(hMenu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON, x, y, pOwner);
}

// One tracker serves all timbre panels; SetMenuTracker with null puts TrackMenu back.
CPanelTimbre::MenuTracker s_pfnTracker = TrackMenu;

} // namespace

CPanelTimbre::CPanelTimbre() {
    LoadBackground(IDB_PANEL_TIMBRE);
    m_font.Create("Tahoma", kFontPoints, false, false, false, 0);
}

int CPanelTimbre::Initialize() {
    return CPanel::Initialize();
}

void CPanelTimbre::SetBanks(CPerformanceBank* pPerformances, CTimbreBank* pTimbres) {
    m_pPerformances = pPerformances;
    m_pTimbres = pTimbres;
}

void CPanelTimbre::SetMenuTracker(MenuTracker pfnTracker) {
    s_pfnTracker = pfnTracker != nullptr ? pfnTracker : TrackMenu;
}

CString CPanelTimbre::GetCellText(int nPart) const {
    const CPerformance* pPerformance =
        m_pPerformances != nullptr ? m_pPerformances->GetCurrentPerformance() : nullptr;
    if (pPerformance == nullptr)
        return CString();
    const CTimbre* pTimbre = pPerformance->GetPart(nPart)->GetTimbre();
    return pTimbre != nullptr ? pTimbre->GetName() : CString();
}

void CPanelTimbre::OnDrawBackground(CDC* pDC) {
    CPanel::OnDrawBackground(pDC);
    // Without a font the names are drawn in the one the DC already has, and nothing is put back at
    // the end.
    CFont* pOldFont = m_font.GetFont() != nullptr ? pDC->SelectObject(m_font.GetFont()) : nullptr;
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(kNameColor);
    for (int i = 0; i < kPartCount; ++i) {
        CRect cell = TimbreCellRect(i);
        cell.DeflateRect(kNameInset, 0);
        pDC->DrawText(GetCellText(i), &cell,
                      DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    }
    if (pOldFont != nullptr)
        pDC->SelectObject(pOldFont);
}

void CPanelTimbre::Refresh() {
    for (int i = 0; i < kPartCount; ++i)
        InvalidateControl(TimbreCellRect(i));
}

void CPanelTimbre::OnMouseMove(UINT nFlags, CPoint point) {
    CPanel::OnMouseMove(nFlags, point);
    const int nPart = TimbreCellAt(point.x, point.y);
    if (IsCapturing() || nPart < 0)
        return;
    // The page gets the channel strip's panel id with the timbre code, as if the cell belonged to
    // that strip.
    if (CWnd* pParent = GetParent())
        pParent->SendMessage(UWM_CONTROL_HOVER, MakePair(kIdFirstChannel + nPart, kSubChannelTimbre), 0);
}

void CPanelTimbre::OnLButtonDown(UINT nFlags, CPoint point) {
    CPanel::OnLButtonDown(nFlags, point);
    const int nPart = TimbreCellAt(point.x, point.y);
    if (nPart >= 0)
        OpenMenu(nPart);
}

void CPanelTimbre::OnRButtonDown(UINT nFlags, CPoint point) {
    CPanel::OnRButtonDown(nFlags, point);
    const int nPart = TimbreCellAt(point.x, point.y);
    if (nPart >= 0)
        OpenMenu(nPart);
}

void CPanelTimbre::OpenMenu(int nPart) {
    CPerformance* pPerformance =
        m_pPerformances != nullptr ? m_pPerformances->GetCurrentPerformance() : nullptr;
    CWnd* pPage = GetParent();
    if (pPerformance == nullptr || m_pTimbres == nullptr || pPage == nullptr)
        return;
    // The part is selected before the menu is loaded, so it stays current even if nothing is
    // chosen.
    pPerformance->SelectPart(nPart);
    pPage->PostMessage(UWM_PART_CHANGED);
    // Must be set before tracking, because ApplyTimbreCommand takes its part from here.
    g_nTimbreMenuPart = nPart;
    CMenu menu;
    if (!menu.LoadMenu(kTimbreMenuId))
        return;
    const HMENU hPopup = GetSubMenu(menu.GetSafeHmenu(), 0);
    if (!FillTimbreMenu(hPopup, *m_pTimbres, pPerformance->GetPart(nPart)->GetTimbreIndex()))
        return;
    const CRect cell = TimbreCellRect(nPart);
    // The menu opens at the cell's lower left corner, turned into screen coordinates for the
    // tracker.
    CPoint corner(cell.left, cell.bottom);
    ClientToScreen(&corner);
    // The timbre list is long; it shows without the command symbols' column.
    const bool bSymbols = CMenuEx::IsMenuSymbols();
    CMenuEx::SetMenuSymbols(false);
    s_pfnTracker(hPopup, corner.x, corner.y, pPage);
    // The setting is static in CMenuEx, so the earlier value goes back for other menus.
    CMenuEx::SetMenuSymbols(bSymbols);
}
