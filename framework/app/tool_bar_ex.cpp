/*
 * Builds toolbars and holds the settings they share: a running count and the tooltip and key
 * switches. A bar joins the toolbar list while its window is being created and leaves it while the
 * window is being destroyed. The tooltip switch acts on both sides: Create reads it for new bars,
 * and SetToolTips restyles the listed ones.
 */
#include "framework/app/tool_bar_ex.h"

#include "framework/app/app_globals.h"
#include "framework/app/frame_state.h"
#include "framework/app/toolbar_list.h"
#include "platform/ui/app.h"
#include "platform/ui/dock_site.h"
#include "platform/ui/frame_wnd.h"

IMPLEMENT_DYNAMIC(CToolBarEx, CToolBar)

namespace {

constexpr const char* kDefaultTitle = "Symbolleiste %d";

struct tagToolBarGlobals {
    int count = 0;
    bool toolTips = true;
    bool showKeys = true;
};

// A local static is set up at first use, so the order in which source files are initialized does
// not matter.
tagToolBarGlobals& Globals() {
    static tagToolBarGlobals s_globals;
    return s_globals;
}

} // namespace

CString DefaultToolBarTitle(int nCount) {
    CString title;
    title.Format(kDefaultTitle, nCount);
    return title;
}

int GetToolBarCount() {
    return Globals().count;
}

void SetToolTips(bool bOn) {
    Globals().toolTips = bOn;
    for (CWnd* wnd : GetToolBarList()) {
        // The list holds plain windows; entries that are not control bars have no bar style to
        // change.
        auto* bar = dynamic_cast<CControlBar*>(wnd);
        if (!bar)
            continue;
        const DWORD style = bar->GetBarStyle();
        bar->SetBarStyle(bOn ? (style | CBRS_TOOLTIPS) : (style & ~CBRS_TOOLTIPS));
    }
}

bool AreToolTipsOn() {
    return Globals().toolTips;
}

void SetShowKeys(bool bOn) {
    Globals().showKeys = bOn;
}

bool IsShowKeys() {
    return Globals().showKeys;
}

CToolBarEx::CToolBarEx(bool bAutoDelete) : m_bAutoDelete(bAutoDelete) {}

CToolBarEx::~CToolBarEx() {
    m_bAutoDelete = false; // deleted by its owner: the window's end must not delete it again
    DestroyWindow();
}

BOOL CToolBarEx::Create(CWnd* pFrame, const char* pszTitle, UINT nIDResource, UINT nID, BOOL bVisible) {
    if (!pFrame)
        return FALSE;
    // Must be set before CreateEx, because OnCreate runs inside that call and compares it with the
    // main frame.
    m_pFrame = pFrame;
    DWORD style = WS_CHILD | CBRS_GRIPPER | CBRS_TOP | CBRS_FLYBY | CBRS_SIZE_DYNAMIC;
    if (bVisible)
        style |= WS_VISIBLE;
    if (AreToolTipsOn())
        style |= CBRS_TOOLTIPS;
    if (!CreateEx(pFrame, TBSTYLE_FLAT | TBSTYLE_TRANSPARENT, style, CRect(2, 2, 2, 2), nID))
        return FALSE;
    ModifyStyleEx(0, WS_EX_TRANSPARENT);
    // Counts every window made, titled or not, and is not lowered when a bar goes: after one
    // titled bar, the next untitled one is "Symbolleiste 2".
    const int count = ++Globals().count;
    SetWindowText(pszTitle && *pszTitle ? CString(pszTitle) : DefaultToolBarTitle(count));
    return LoadToolBar(nIDResource);
}

int CToolBarEx::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CToolBar::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (m_pFrame && (m_pFrame == GetMainFrame() || m_pFrame == AfxGetMainWnd())) {
        AddToToolBarList(this);
        m_bListed = true;
    }
    return 0;
}

void CToolBarEx::OnDestroy() {
    if (m_bListed) {
        // Done while the window handle is still set, since the list finds its entries by handle.
        RemoveFromToolBarList(this);
        m_bListed = false;
    }
    CToolBar::OnDestroy();
}

void CToolBarEx::PostNcDestroy() {
    m_pFrame = nullptr;
    CToolBar::PostNcDestroy();
    // Has to stay the last step, as no member may be touched afterwards.
    if (m_bAutoDelete)
        delete this;
}

void CToolBarEx::Show(BOOL bShow) {
    if (CDockSite* site = CDockSite::Of(GetDockingFrame())) {
        site->ShowControlBar(this, bShow);
        return;
    }
    ShowWindow(bShow ? SW_SHOWNA : SW_HIDE);
}
