/*
 * Creates the bar and switches its visibility, keeping the requested state in m_bShown apart from
 * the window's own style.
 */
#include "framework/app/status_bar_ex.h"

#include "platform/ui/dock_site.h"

IMPLEMENT_DYNAMIC(CStatusBarEx, CStatusBar)

CStatusBarEx::~CStatusBarEx() {
    DestroyWindow();
}

BOOL CStatusBarEx::Create(CWnd* pFrame, std::span<const UINT> indicators) {
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | CBRS_BOTTOM;
    if (!CStatusBar::Create(pFrame, style, kStatusBarId))
        return FALSE;
    m_bShown = true;
    SetIndicators(indicators.data(), static_cast<int>(indicators.size()));
    SetWindowText(kBarIdleMessage);
    return TRUE;
}

void CStatusBarEx::Show(BOOL bShow) {
    m_bShown = bShow != FALSE;
    // A docking site, when there is one, does the showing so that the layout follows; otherwise
    // the window is switched directly, without activating it.
    if (CDockSite* site = CDockSite::Of(GetDockingFrame())) {
        site->ShowControlBar(this, bShow);
        return;
    }
    ShowWindow(bShow ? SW_SHOWNA : SW_HIDE);
}
