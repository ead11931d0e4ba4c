/*
 * A small label window for one modulation slot, which opens a menu of sources when clicked.
 * ShowMenu records the selector in a global before the menu opens; the chosen command goes to the
 * page view, and OnPopupCommand passes it to the recorded selector. Source and command are two
 * forms of one state and are set together. Both the destructor and OnDestroy clear the global if
 * it points to this selector.
 */
#include "ui/pages/synth/modulation_selector.h"

#include "model/timbre.h"
#include "platform/ui/menu.h"
#include "platform/ui/paint_dc.h"
#include "resources/bitmaps.h"
#include "ui/pages/synth/modulation_menus.h"
#include "ui/pages/synth/synth_ids.h"

IMPLEMENT_DYNAMIC(CModulation, CStatic)

CModulation* g_pPopupModulation = nullptr;
// Keeps its value when a selector is destroyed; the pointer alone tells whether there is one.
int g_nPopupModulationId = 0;

namespace {

constexpr int kControllerMenus = 8;
// Counted in the order of BuildSources: None, 3 LFOs, 3 envelopes and 4 performance sources make
// 11 items, and 4 separators bring it to 15.
constexpr int kFirstControllerMenu = 15; // position of "Control 0...15" in menu 176

} // namespace

CModulation::CModulation() : m_nCommand(kCmdModulationNone) {
    m_labels.Load(IDB_MODULATION_LABELS);
}

CModulation::~CModulation() {
    if (g_pPopupModulation == this)
        g_pPopupModulation = nullptr;
    // The window is destroyed while the object is still a CModulation, so its own OnDestroy can
    // still run.
    if (GetSafeHwnd() != kNoWindow)
        DestroyWindow();
}

bool CModulation::Create(CWnd* pParent, int nPanelId, int nSubId, int x, int y, bool bEnvelopesOnly) {
    m_nPanelId = nPanelId;
    m_bEnvelopesOnly = bEnvelopesOnly;
    m_nSource = 0;
    m_nCommand = kCmdModulationNone;
    // SS_NOTIFY: without it a static lets clicks through to the panel beneath, and the menu never opens.
    return CStatic::Create("", WS_CHILD | WS_VISIBLE | SS_NOTIFY, CRect(x, y, x + kWidth, y + kHeight),
                           pParent, static_cast<UINT>(nSubId)) != FALSE;
}

void CModulation::SetSource(int nCode) {
    if (nCode == m_nSource)
        return;
    // The command is derived from the corrected source, so a code such as 200 stores source 0
    // together with 50900.
    m_nSource = nCode >= 0 && nCode <= kMaxModulationSource ? nCode : kModulationNone;
    m_nCommand = ModulationCommandOfSource(m_nSource);
    Repaint();
}

bool CModulation::SetCommand(unsigned nCommand) {
    if (nCommand == m_nCommand)
        return false;
    // An id without a source, such as 51004, is replaced by source 0 and its command rather than
    // stored. The result is true in that case as well.
    const int nSource = ModulationSourceOfCommand(nCommand);
    m_nSource = nSource >= 0 ? nSource : kModulationNone;
    m_nCommand = ModulationCommandOfSource(m_nSource);
    Repaint();
    return true;
}

bool CModulation::OnPopupCommand(unsigned nCommand) {
    return g_pPopupModulation != nullptr && g_pPopupModulation->SetCommand(nCommand);
}

void CModulation::Repaint() {
    if (GetSafeHwnd() == kNoWindow)
        return;
    Invalidate(FALSE);
    UpdateWindow();
}

void CModulation::ShowMenu() {
    // Both globals are set before the menu is shown and not reset afterwards, so a command that
    // arrives once the menu has closed still finds its selector.
    g_nPopupModulationId = GetDlgCtrlID();
    g_pPopupModulation = this;
    RegisterSynthMenuResources();
    CMenu menu;
    if (!menu.LoadMenu(m_bEnvelopesOnly ? kMenuEnvelopeSources : kMenuModulationSources))
        return;
    CMenu* pPopup = menu.GetSubMenu(0);
    if (pPopup == nullptr)
        return;
    pPopup->SetDefaultItem(m_nCommand);
    if (!m_bEnvelopesOnly) {
        // The current command may lie in one of the controller sub-menus, so it is offered to each
        // of them instead of working out which.
        for (int i = 0; i < kControllerMenus; ++i)
            if (CMenu* pControllers = pPopup->GetSubMenu(kFirstControllerMenu + i))
                pControllers->SetDefaultItem(m_nCommand);
    }
    // The menu's position is given in screen coordinates, hence the window rectangle; its lower
    // left corner puts the menu directly under the label.
    CRect rect;
    GetWindowRect(&rect);
    pPopup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, rect.left, rect.bottom, MenuOwnerOf(this));
}

void CModulation::OnPaint() {
    CPaintDC dc(this);
    // The labels are stacked by source code: source 5 is drawn from rows 45 to 54. SetSource and
    // SetCommand keep the code in range, so the strip is not overrun.
    m_labels.DrawPart(&dc, 0, 0, CRect(0, m_nSource * kHeight, kWidth, (m_nSource + 1) * kHeight));
}

BOOL CModulation::OnEraseBkgnd(CDC*) {
    return TRUE; // the label covers the window
}

void CModulation::OnLButtonDown(UINT, CPoint) {
    ShowMenu();
}

void CModulation::OnRButtonDown(UINT, CPoint) {
    ShowMenu();
}

void CModulation::OnDestroy() {
    // Needed besides the destructor, because a window can be destroyed while its object lives on.
    if (g_pPopupModulation == this)
        g_pPopupModulation = nullptr;
    CStatic::OnDestroy();
}
