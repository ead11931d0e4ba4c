/*
 * Ties the platform frame and the frame state into one main window. Each creation hook calls the
 * platform first and goes on to the frame state only if that worked; destruction and key handling
 * ask the frame state first. Menu messages are offered to CMenuEx, and whatever it declines falls
 * back to the platform frame. The View commands keep no state here: they read the current state
 * from the bars or switches and set the opposite.
 */
#include "framework/app/sdi_frame.h"

#include "framework/app/dlg_toolbars.h"
#include "framework/app/menu_ex.h"
#include "framework/app/toolbar_list.h"
#include "platform/ui/cmd_ui.h"
#include "platform/ui/owner_draw.h"
#include "platform/ui/view.h"

IMPLEMENT_DYNCREATE(CSDIFrame, CFrameWnd)

namespace {

// Tells menu items from owner-drawn controls, which send the same two messages. Any message other
// than WM_DRAWITEM is read as a MEASUREITEMSTRUCT, so callers must pass only these two.
bool IsMenuItemMessage(UINT message, LPARAM lParam) {
    if (lParam == 0)
        return false;
    if (message == WM_DRAWITEM)
        return reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->CtlType == ODT_MENU;
    return reinterpret_cast<const MEASUREITEMSTRUCT*>(lParam)->CtlType == ODT_MENU;
}

} // namespace

CSDIFrame::CSDIFrame() = default;

CSDIFrame::~CSDIFrame() {
    // The window goes while the frame state still exists: its destruction stores the settings.
    DestroyWindowFromDestructor();
}

BOOL CSDIFrame::PreCreateWindow(CREATESTRUCT& cs) {
    if (!CFrameWnd::PreCreateWindow(cs))
        return FALSE;
    return CFrameState::PreCreateWindow(cs);
}

int CSDIFrame::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // Runs second because the frame state is handed this frame and needs its window to exist; a
    // result of -1 makes the window creation fail.
    return CFrameState::OnCreate(this);
}

void CSDIFrame::OnDestroy() {
    // Must come before the platform's handling: at WM_DESTROY the child windows still exist, so
    // the state of the bars can still be read.
    SaveState();
    CFrameWnd::OnDestroy();
}

BOOL CSDIFrame::PreTranslateMessage(MSG* pMsg) {
    if (CFrameState::PreTranslateMessage(pMsg))
        return TRUE;
    return CFrameWnd::PreTranslateMessage(pMsg);
}

LRESULT CSDIFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_DRAWITEM:
        if (IsMenuItemMessage(message, lParam) &&
            CMenuEx::OnDrawItem(reinterpret_cast<DRAWITEMSTRUCT*>(lParam)))
            return TRUE;
        break;
    case WM_MEASUREITEM:
        if (IsMenuItemMessage(message, lParam) &&
            CMenuEx::OnMeasureItem(reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)))
            return TRUE;
        break;
    case WM_UNINITMENUPOPUP:
        // Answered here, so the platform frame's WindowProc does not get this message.
        return 0;
    default:
        break;
    }
    return CFrameWnd::WindowProc(message, wParam, lParam);
}

void CSDIFrame::OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu) {
    CFrameWnd::OnInitMenuPopup(pPopupMenu, nIndex, bSysMenu);
    // The system menu's items belong to Windows, so it is not handed to CMenuEx.
    if (!bSysMenu)
        CMenuEx::OnInitMenuPopup(pPopupMenu);
}

void CSDIFrame::OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu) {
    CFrameWnd::OnMenuSelect(nItemID, nFlags, hSysMenu);
    CMenuEx::OnMenuSelect(nFlags);
}

bool CSDIFrame::SwitchView(const CRuntimeClass* pViewClass) {
    CView* old = GetActiveView();
    CCreateContext context;
    context.m_pNewViewClass = pViewClass;
    context.m_pCurrentDoc = ::GetActiveDocument();
    context.m_pCurrentFrame = this;
    context.m_pLastView = old;
    // The new view takes over the id of the old one, so it fills the same place in the frame's
    // layout; the first view gets the standard pane id.
    const UINT nID = old ? static_cast<UINT>(old->GetDlgCtrlID()) : AFX_IDW_PANE_FIRST;
    CView* view = CView::CreateFromClass(pViewClass, this, nID, WS_CHILD | WS_BORDER, &context);
    // Nothing has been changed up to here, so a failure leaves the old view active and visible.
    if (!view)
        return false;
    view->OnInitialUpdate();
    // The frame is switched to the new view before the old window is destroyed, so it is not left
    // with a dying view as its active one.
    SetActiveView(view);
    view->ShowWindow(SW_SHOW);
    if (old)
        old->DestroyWindow();
    // Has to wait until the old view is gone, because until then two child windows share one id.
    RecalcLayout();
    return true;
}

// --- Commands ---

const CCmdMap* CSDIFrame::GetCmdMap() const {
    static const CCmdEntry kEntries[] = {
        CmdEntry::Command(ID_VIEW_STATUS_BAR, &CSDIFrame::OnViewStatusBar),
        CmdEntry::UpdateUI(ID_VIEW_STATUS_BAR, &CSDIFrame::OnUpdateViewStatusBar),
        CmdEntry::Command(ID_VIEW_TOOLBARS, &CSDIFrame::OnViewToolbars),
        CmdEntry::Command(ID_VIEW_QUICK_INFO, &CSDIFrame::OnViewQuickInfo),
        CmdEntry::UpdateUI(ID_VIEW_QUICK_INFO, &CSDIFrame::OnUpdateViewQuickInfo),
        CmdEntry::Command(ID_VIEW_KEYS, &CSDIFrame::OnViewKeys),
        CmdEntry::UpdateUI(ID_VIEW_KEYS, &CSDIFrame::OnUpdateViewKeys),
        CmdEntry::CommandRange(ID_VIEW_TOOLBAR_FIRST, ID_VIEW_TOOLBAR_LAST, &CSDIFrame::OnViewToolBar),
    };
    // Chained to the platform frame's map, so that its commands stay reachable. The qualified call
    // is needed: a plain GetCmdMap() would call this method again.
    static const CCmdMap kMap{CFrameWnd::GetCmdMap(), kEntries};
    return &kMap;
}

void CSDIFrame::OnViewStatusBar() {
    const CWnd* bar = GetStatusBar();
    // A visible bar gives false; a hidden or missing one gives true.
    ShowStatusBar(!(bar && (bar->GetStyle() & WS_VISIBLE)));
}

void CSDIFrame::OnUpdateViewStatusBar(CCmdUI* pCmdUI) {
    const CWnd* bar = GetStatusBar();
    if (!bar) {
        // Without a bar there is no state to show, so the item is left to the next handler in the
        // route.
        pCmdUI->ContinueRouting();
        return;
    }
    pCmdUI->SetCheck(bar->GetStyle() & WS_VISIBLE ? 1 : 0);
}

void CSDIFrame::OnViewToolbars() {
    CDlgToolbars dialog(this);
    dialog.DoModal();
}

void CSDIFrame::OnViewQuickInfo() {
    SetToolTips(!AreToolTipsOn());
}

void CSDIFrame::OnUpdateViewQuickInfo(CCmdUI* pCmdUI) {
    pCmdUI->SetCheck(AreToolTipsOn() ? 1 : 0);
}

void CSDIFrame::OnViewKeys() {
    SetKeys(!IsKeysOn());
}

void CSDIFrame::OnUpdateViewKeys(CCmdUI* pCmdUI) {
    pCmdUI->SetCheck(IsKeysOn() ? 1 : 0);
}

void CSDIFrame::OnViewToolBar(UINT nID) {
    const std::vector<CWnd*> toolBars = GetToolBarList();
    // The id holds the list position: 30352 - 30350 = 2, the third toolbar. The subtraction is
    // unsigned, so an id below the range would wrap to a huge number and fail the check below, as
    // does an id past the last toolbar.
    const std::size_t nIndex = nID - ID_VIEW_TOOLBAR_FIRST;
    if (nIndex >= toolBars.size())
        return;
    CWnd* toolBar = toolBars[nIndex];
    // Tests the bar's own style bit, which stays set while the frame itself is hidden or
    // minimized.
    ShowControlBar(toolBar, (toolBar->GetStyle() & WS_VISIBLE) ? FALSE : TRUE);
}
