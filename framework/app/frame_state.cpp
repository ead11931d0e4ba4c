/*
 * Restores the main frame's settings from the application profile, saves them again, and gives the
 * program access to the frame, its view and its document. The first CFrameState registers itself
 * as the global one and routes modified flags and view updates to the active document; while it
 * lives, further ones take no part in this. PreCreateWindow comes before the window exists,
 * OnCreate sets the frame that later calls need, and SaveState has to run while the frame and its
 * toolbars still exist.
 */
#include "framework/app/frame_state.h"

#include "framework/app/edit_key_forwarding.h"
#include "framework/app/menu_ex.h"
#include "framework/app/tool_bar_ex.h"
#include "framework/app/toolbar_list.h"
#include "framework/base/document_link.h"
#include "platform/ui/app.h"
#include "platform/ui/document.h"
#include "platform/ui/frame_wnd.h"
#include "platform/ui/tool_bar.h"

namespace {

CFrameState* g_pFrameState = nullptr;

// What the data objects report reaches the active document of the main frame.
class CActiveDocumentLink : public IDocumentLink {
public:
    // The document is looked up at each call, so the link holds no pointer that could outlive it;
    // with no active document the report is dropped.
    void SetModifiedFlag(bool bModified) override {
        if (CDocument* doc = GetActiveDocument())
            doc->SetModifiedFlag(bModified ? TRUE : FALSE);
    }
    void UpdateAllViews(LPARAM lHint, CObject* pHint) override {
        if (CDocument* doc = GetActiveDocument())
            doc->UpdateAllViews(nullptr, lHint, pHint);
    }
};

CActiveDocumentLink g_activeDocumentLink;
IDocumentLink* g_pLinkBefore = nullptr;

int ReadSetting(const char* pszKey, int nDefault) {
    CWinApp* app = AfxGetApp();
    return app ? app->GetProfileInt(kFrameStateSection, pszKey, nDefault) : nDefault;
}

void WriteSetting(const char* pszKey, bool bValue) {
    if (CWinApp* app = AfxGetApp())
        app->WriteProfileInt(kFrameStateSection, pszKey, bValue ? 1 : 0);
}

} // namespace

CFrameState::CFrameState() {
    // A second instance leaves the globals alone, as does its destructor, so the link saved by the
    // first is not overwritten.
    if (g_pFrameState)
        return;
    g_pFrameState = this;
    g_pLinkBefore = GetDocumentLink();
    SetDocumentLink(&g_activeDocumentLink);
}

CFrameState::~CFrameState() {
    if (g_pFrameState != this)
        return;
    g_pFrameState = nullptr;
    SetDocumentLink(g_pLinkBefore);
    g_pLinkBefore = nullptr;
}

bool CFrameState::IsGlobal() const {
    return g_pFrameState == this;
}

BOOL CFrameState::PreCreateWindow(CREATESTRUCT& cs) {
    if (IsGlobal() && ReadSetting(kKeyFrameMaximized, 0) != 0) {
        // The style is replaced whole, not merged, and the application's show command is set to
        // match.
        cs.style = kMaximizedFrameStyle;
        if (CWinApp* app = AfxGetApp())
            app->m_nCmdShow = SW_SHOWMAXIMIZED;
    }
    return TRUE;
}

int CFrameState::OnCreate(CFrameWnd* pFrame) {
    // Set before the status bar is shown, because GetStatusBar finds the bar through this frame.
    m_pFrame = pFrame;
    if (!IsGlobal())
        return 0;
    if (!CreateStatusBar(pFrame, kFrameIndicators))
        return -1;
    ShowStatusBar(ReadSetting(kKeyFrameStatusBar, 1) != 0);
    SetToolTips(ReadSetting(kKeyFrameToolTips, 1) != 0);
    SetKeys(ReadSetting(kKeyFrameKeys, 1) != 0);
    CMenuEx::SetExtendedMenus(ReadSetting(kKeyFrameExtendedMenus, 1) != 0);
    CMenuEx::SetMenuSymbols(ReadSetting(kKeyFrameMenuSymbols, 1) != 0);
    return 0;
}

bool CFrameState::PreTranslateMessage(MSG* pMsg) {
    return IsGlobal() && m_pFrame && ForwardEditKey(m_pFrame, pMsg);
}

void CFrameState::SaveState() {
    if (!IsGlobal())
        return;
    WriteSetting(kKeyFrameMaximized, m_pFrame && m_pFrame->IsZoomed());
    WriteSetting(kKeyFrameToolTips, AreToolTipsOn());
    WriteSetting(kKeyFrameKeys, IsKeysOn());
    WriteSetting(kKeyFrameStatusBar, m_bStatusBar);
    WriteSetting(kKeyFrameExtendedMenus, CMenuEx::IsExtendedMenus());
    WriteSetting(kKeyFrameMenuSymbols, CMenuEx::IsMenuSymbols());
    // Each toolbar leaves the list as it goes (and may delete itself): the loop runs over a copy of
    // their handles.
    std::vector<HWND> toolBars;
    for (CWnd* toolBar : GetToolBarList())
        toolBars.push_back(toolBar->m_hWnd);
    for (HWND hToolBar : toolBars) {
        // A handle whose window object is already gone is passed over.
        if (CWnd* toolBar = CWnd::FromHandlePermanent(hToolBar))
            toolBar->DestroyWindow();
    }
}

void CFrameState::ShowStatusBar(bool bShow) {
    // Kept even when there is no bar, since SaveState stores this flag and not the window's
    // visibility.
    m_bStatusBar = bShow;
    CWnd* bar = GetStatusBar();
    if (!bar)
        return;
    if (auto* statusBar = dynamic_cast<CStatusBarEx*>(bar)) {
        statusBar->Show(bShow);
        return;
    }
    if (m_pFrame)
        m_pFrame->ShowControlBar(bar, bShow);
}

bool CFrameState::AreToolTipsOn() const {
    // The :: reaches the global function; without it the member would call itself without end.
    return ::AreToolTipsOn();
}

void CFrameState::SetToolTips(bool bOn) {
    ApplyToolTips(bOn);
}

bool CFrameState::IsKeysOn() const {
    return IsShowKeys();
}

void CFrameState::SetKeys(bool bOn) {
    SetShowKeys(bOn);
}

CToolBarEx* CFrameState::AddToolBar(const char* pszTitle, UINT nIDResource, UINT nID, BOOL bVisible,
                                    BOOL bDock) {
    if (!m_pFrame || m_pFrame->GetSafeHwnd() == kNoWindow)
        return nullptr;
    auto* toolBar = new CToolBarEx;
    if (!toolBar->Create(m_pFrame, pszTitle, nIDResource, nID, bVisible)) {
        delete toolBar;
        return nullptr;
    }
    // From here the bar frees itself with its window, so callers must not delete the returned
    // pointer; the failure path above still deletes it by hand.
    toolBar->SetAutoDelete(true);
    if (bDock) {
        // Both the bar and the frame must allow docking before DockControlBar can place the bar.
        toolBar->EnableDocking(CBRS_ALIGN_ANY);
        m_pFrame->EnableDocking(CBRS_ALIGN_ANY);
        m_pFrame->DockControlBar(toolBar);
    }
    CMenuEx::AddToolBarImages(toolBar->GetBitmapId(), toolBar->GetButtonIds());
    m_pFrame->RecalcLayout();
    return toolBar;
}

bool CFrameState::CreateStatusBar(CFrameWnd* pFrame, std::span<const UINT> indicators) {
    return m_wndStatusBar.Create(pFrame, indicators) != FALSE;
}

CWnd* CFrameState::GetStatusBar() const {
    return m_pFrame ? m_pFrame->GetDlgItem(static_cast<int>(AFX_IDW_STATUS_BAR)) : nullptr;
}

// SetToolTips of this class calls this method, so without the :: the two would call each other
// without end.
void CFrameState::ApplyToolTips(bool bOn) {
    ::SetToolTips(bOn);
}

CFrameState* GetFrameState() {
    return g_pFrameState;
}

CFrameWnd* GetMainFrame() {
    return g_pFrameState ? g_pFrameState->GetFrame() : nullptr;
}

CView* GetActiveFrameView() {
    CFrameWnd* frame = GetMainFrame();
    return frame ? frame->GetActiveView() : nullptr;
}

CDocument* GetActiveDocument() {
    if (!g_pFrameState)
        return nullptr;
    CWinApp* app = AfxGetApp();
    // The application's main window comes first; the registered frame serves when that is null or
    // not a CFrameWnd. Without a global CFrameState the result is null even if the application has
    // a frame.
    auto* frame = dynamic_cast<CFrameWnd*>(app ? app->m_pMainWnd : nullptr);
    if (!frame)
        frame = g_pFrameState->GetFrame();
    return frame ? frame->GetActiveDocument() : nullptr;
}
