// CFrameWnd: creation from resources, the active view, layout, title, status line, menus, dropped
// files and closing.

#include "platform/ui/frame_wnd.h"

#include "platform/base/window_table.h"
#include "platform/ui/app.h"
#include "platform/ui/cmd_ui.h"
#include "platform/ui/control_bar.h"
#include "platform/ui/doc_manager.h"
#include "platform/ui/doc_template.h"
#include "platform/ui/dock_site.h"
#include "platform/ui/document.h"
#include "platform/ui/document_texts.h"
#include "platform/ui/drop_files.h"
#include "platform/ui/frame_host.h"
#include "platform/ui/menu.h"
#include "platform/ui/resources.h"
#include "platform/ui/sys_colors.h"
#include "platform/ui/view.h"

#include <vector>

// Runs a top-level frame window from resource loading to deletion. Creation stores the menu, then
// WM_CREATE installs it, builds the CFrameHost that owns the Qt layout, creates the view and lays
// the frame out. After that, changes of size, bars or active view lead to RecalcLayout, which
// measures the bars, lets the host divide the client area and puts bars and view in their places.
// Title, prompts, commands and closing go by the active view and its document. Closing may destroy
// the window in the middle of a handler, so deletion of the object is deferred until the running
// calls are done.
IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

const CRect CFrameWnd::rectDefault(0, 0, 640, 480);

CFrameWnd::CFrameWnd() : m_pDockSite(std::make_unique<CDockSite>(this)) {
    // The dock site asks for a new layout through this handler. A call before OnCreate has built
    // the host does nothing, as RecalcLayout returns without one.
    m_pDockSite->SetLayoutHandler([this] { RecalcLayout(); });
}

CFrameWnd::~CFrameWnd() {
    DestroyWindowFromDestructor();
}

// The flag must be set before DestroyWindow, because PostNcDestroy reads it to tell an object
// already being deleted from one that has to delete itself. In the destructor, virtual calls reach
// the overrides of CFrameWnd at most; those of a derived class are already gone.
void CFrameWnd::DestroyWindowFromDestructor() {
    m_bInDestructor = true;
    if (m_hWnd != kNoWindow)
        DestroyWindow();
}

// --- Creation ---

CFrameWnd* CFrameWnd::CreateFromClass(const CRuntimeClass* pFrameClass, UINT nIDResource,
                                      CCreateContext* pContext) {
    return CreateSelfDeleting<CFrameWnd>(pFrameClass, [&](CFrameWnd& frame) {
        return frame.LoadFrame(nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, pContext) != FALSE;
    });
}

BOOL CFrameWnd::Create(const char* lpszClassName, const char* lpszWindowName, DWORD dwStyle, const RECT& rect,
                       CWnd* pParentWnd, UINT nMenuID, DWORD dwExStyle, CCreateContext* pContext) {
    m_strTitle = lpszWindowName ? lpszWindowName : "";
    // The menu bar goes in when WM_CREATE arrives: the window needs its peer for it.
    m_hPendingMenu = nMenuID != 0 && FindResource(GetResourceDeliverable(), EResourceKind::Menu, nMenuID).data
                         ? LoadMenu(nMenuID)
                         : kNoMenu;
    // CreateEx runs OnCreate before it returns, and OnCreate clears m_hPendingMenu when it takes
    // the menu. A handle still set afterwards therefore belongs to nobody.
    const BOOL bCreated =
        CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, 0, pContext);
    if (m_hPendingMenu != kNoMenu) {
        // WM_CREATE never took it.
        DestroyMenu(m_hPendingMenu);
        m_hPendingMenu = kNoMenu;
    }
    return bCreated;
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                          CCreateContext* pContext) {
    // One resource id serves for the title string, the accelerator table and the menu. The title
    // is the string up to its first line break: "Editor\nText" gives "Editor", and a string
    // without a break is used whole.
    CString strFull;
    LoadResourceString(nIDResource, strFull);
    const int nBreak = strFull.Find('\n');
    const CString strTitle = nBreak < 0 ? strFull : strFull.Left(nBreak);
    m_hAccelTable = LoadAccelerators(nIDResource);
    return Create(nullptr, strTitle, dwDefaultStyle, rectDefault, pParentWnd, nIDResource, 0, pContext);
}

// Only a frame that names no window class gets this default one, with double clicks, the arrow
// cursor and the button-face background.
BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs) {
    if (!cs.lpszClass)
        cs.lpszClass =
            AfxRegisterWndClass(CS_DBLCLKS, LoadStandardCursor(IDC_ARROW), GetSysColorBrush(COLOR_BTNFACE));
    return CWnd::PreCreateWindow(cs);
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    // The order matters: the host needs the peer of the created window, and the view must exist
    // before the first layout. Returning -1 makes the creation of the window fail.
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (const HMENU hMenu = m_hPendingMenu; hMenu != kNoMenu) {
        // Cleared before the menu is set, so that Create does not destroy a menu now in use.
        m_hPendingMenu = kNoMenu;
        SetMenu(CMenu::FromHandle(hMenu));
    }
    m_pHost = std::make_unique<CFrameHost>(m_hWnd);
    auto* context = static_cast<CCreateContext*>(lpCreateStruct->lpCreateParams);
    // A context without a view class is no error, the frame then starts empty; a view that was
    // asked for and cannot be made is one.
    if (context && context->m_pNewViewClass && !CreateView(context, AFX_IDW_PANE_FIRST))
        return -1;
    RecalcLayout();
    return 0;
}

CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID) {
    if (!pContext)
        return nullptr;
    return CView::CreateFromClass(pContext->m_pNewViewClass, this, nID, WS_CHILD | WS_VISIBLE, pContext);
}

// --- View and document ---

void CFrameWnd::SetActiveView(CView* pViewNew, BOOL bNotify) {
    // The new view is stored before the old one is notified, so a handler that asks the frame
    // already finds the new one. The layout runs between the two notices: the new view has its
    // place when it hears that it is active. Null is allowed and leaves the frame without an
    // active view.
    CView* pViewOld = m_pViewActive;
    if (pViewNew == pViewOld)
        return;
    m_pViewActive = pViewNew;
    if (bNotify && pViewOld)
        pViewOld->OnActivateView(FALSE, pViewNew, pViewOld);
    RecalcLayout();
    if (bNotify && pViewNew)
        pViewNew->OnActivateView(TRUE, pViewNew, pViewOld);
}

CDocument* CFrameWnd::GetActiveDocument() {
    return m_pViewActive ? m_pViewActive->GetDocument() : nullptr;
}

void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible) {
    // Without an active view the first child that is a view becomes it. It is not notified here;
    // that follows below, once the frame is shown.
    if (!m_pViewActive) {
        for (CWnd* child = GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT)) {
            if (auto* view = dynamic_cast<CView*>(child)) {
                SetActiveView(view, FALSE);
                break;
            }
        }
    }
    if (bMakeVisible) {
        // Every view of the frame is told that it starts.
        std::vector<HWND> views;
        for (CWnd* child = GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT)) {
            if (dynamic_cast<CView*>(child))
                views.push_back(child->m_hWnd);
        }
        // The handles are collected first and looked up again here, because OnInitialUpdate may
        // create or destroy windows. A view that has gone in the meantime is skipped.
        for (HWND hView : views) {
            if (auto* view = dynamic_cast<CView*>(CWnd::FromHandlePermanent(hView)))
                view->OnInitialUpdate();
        }
        int nCmdShow = -1;
        if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd == this) {
            // The application's show command counts for the main frame's first show only.
            nCmdShow = app->m_nCmdShow;
            // With -1 left behind, later calls let ActivateFrame choose the command itself.
            app->m_nCmdShow = -1;
        }
        ActivateFrame(nCmdShow);
        if (m_pViewActive)
            m_pViewActive->OnActivateView(TRUE, m_pViewActive, m_pViewActive);
    }
    if (pDoc || GetActiveDocument())
        OnUpdateFrameTitle(TRUE);
}

void CFrameWnd::ActivateFrame(int nCmdShow) {
    // -1 means no particular command: a minimized frame is restored, another one is simply shown.
    if (nCmdShow == -1)
        nCmdShow = IsIconic() ? SW_RESTORE : SW_SHOW;
    ShowWindow(nCmdShow);
}

// --- Layout ---

void CFrameWnd::AddControlBar(CWnd* pBar, EFrameBarArea area) {
    // Removing first keeps each bar in the list once; adding it again moves it to the end and
    // gives it the new area. The list order is the order in which bars are placed.
    RemoveControlBar(pBar);
    if (pBar && pBar->m_hWnd != kNoWindow)
        m_bars.emplace_back(pBar->m_hWnd, area);
}

void CFrameWnd::RemoveControlBar(CWnd* pBar) {
    // Bars are matched by window handle, so this has to be called while the bar still has its
    // window. Entries of destroyed windows are swept out by RecalcLayout.
    if (pBar)
        std::erase_if(m_bars, [pBar](const auto& bar) { return bar.first == pBar->m_hWnd; });
}

void CFrameWnd::EnableDocking(DWORD dwDockStyle) {
    m_pDockSite->EnableDocking(dwDockStyle);
}

void CFrameWnd::DockControlBar(CControlBar* pBar, DWORD dwEdge) {
    // Top is only a fallback here: BarPlace goes by the bar's own alignment style and looks at the
    // listed area when no edge is set.
    if (pBar && pBar->GetSafeHwnd())
        AddControlBar(pBar, EFrameBarArea::Top); // after the bars already there
    m_pDockSite->DockControlBar(pBar, dwEdge);
}

void CFrameWnd::FloatControlBar(CControlBar* pBar, CPoint screenPoint) {
    m_pDockSite->FloatControlBar(pBar, screenPoint);
}

void CFrameWnd::ShowControlBar(CWnd* pBar, BOOL bShow) {
    // Control bars are left to the dock site, which also knows the floating ones. Other windows
    // are shown without being activated, and the layout follows because a hidden bar takes no
    // room.
    if (auto* bar = dynamic_cast<CControlBar*>(pBar)) {
        m_pDockSite->ShowControlBar(bar, bShow);
        return;
    }
    if (!pBar || !pBar->GetSafeHwnd())
        return;
    pBar->ShowWindow(bShow ? SW_SHOWNA : SW_HIDE);
    RecalcLayout();
}

namespace {

// The places bars take: bands across the top and the bottom, strips down the sides of the view.
enum EBarPlace { kPlaceTop, kPlaceBottom, kPlaceLeft, kPlaceRight, kPlaceCount };

// Where a visible bar of the frame lies and how thick it is there; false for a bar outside the layout
// (floating, or lying in another window).
bool BarPlace(CWnd* pFrame, CWnd* pBar, EFrameBarArea area, EBarPlace& rPlace, int& rThickness) {
    // A plain window has no docking style, so it can only lie at the top or bottom, and it keeps
    // the height it has now.
    auto* bar = dynamic_cast<CControlBar*>(pBar);
    if (!bar) {
        CRect rect;
        pBar->GetClientRect(&rect);
        rPlace = area == EFrameBarArea::Top ? kPlaceTop : kPlaceBottom;
        rThickness = rect.Height();
        return true;
    }
    if (bar->IsFloating() || bar->GetParent() != pFrame)
        return false;
    const DWORD edge = bar->GetBarStyle() & CBRS_ALIGN_ANY;
    if (edge & CBRS_ORIENT_VERT) {
        rPlace = (edge & CBRS_ALIGN_LEFT) ? kPlaceLeft : kPlaceRight;
        rThickness = bar->CalcFixedLayout(TRUE, FALSE).cx;
        return true;
    }
    // The style wins over the listed area: a bar listed at the bottom but aligned to the top goes
    // to the top, while one with no edge bit goes where it was listed.
    const bool bBottom = (edge & CBRS_ALIGN_BOTTOM) || (edge == 0 && area == EFrameBarArea::Bottom);
    rPlace = bBottom ? kPlaceBottom : kPlaceTop;
    rThickness = bar->CalcFixedLayout(TRUE, TRUE).cy;
    return true;
}

// The window rectangle comes in screen coordinates and is turned into the parent's before it is
// compared. A bar already in place is not touched, which spares it needless move and size
// handling.
void PlaceBar(CWnd* pBar, const CRect& place) {
    CRect current;
    pBar->GetWindowRect(&current);
    if (CWnd* parent = pBar->GetParent())
        parent->ScreenToClient(&current);
    if (current != place)
        pBar->SetWindowPos(nullptr, place.left, place.top, place.Width(), place.Height(),
                           SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace

void CFrameWnd::RecalcLayout(BOOL) {
    // Moving windows during a layout can bring further calls, for example from OnSize or from the
    // host's FollowQtLayout; the flag makes those return at once. The BOOL argument is not used.
    if (m_bInRecalcLayout || !m_pHost || m_hWnd == kNoWindow)
        return;
    m_bInRecalcLayout = true;
    // This sweep must come first, since the loop below uses the window of each entry without a
    // null check.
    std::erase_if(m_bars, [](const auto& bar) { return !CWnd::FromHandle(bar.first); });
    // The visible bars of each place with their thickness there.
    std::vector<std::pair<CWnd*, int>> places[kPlaceCount];
    int nThickness[kPlaceCount] = {0, 0, 0, 0};
    for (const auto& [hBar, area] : m_bars) {
        CWnd* bar = CWnd::FromHandle(hBar);
        EBarPlace place = kPlaceTop;
        int nBar = 0;
        if (!(bar->GetStyle() & WS_VISIBLE) || !BarPlace(this, bar, area, place, nBar))
            continue;
        places[place].emplace_back(bar, nBar);
        nThickness[place] += nBar;
    }
    // The host needs the summed thickness of every place before any bar can be positioned, and it
    // returns where the strips and the view ended up.
    const CFrameHost::tagLayout layout =
        m_pHost->Layout(m_pViewActive ? m_pViewActive->m_hWnd : kNoWindow, nThickness[kPlaceTop],
                        nThickness[kPlaceBottom], nThickness[kPlaceLeft], nThickness[kPlaceRight]);
    CRect client;
    GetClientRect(&client);
    // Top bars are stacked downwards in list order across the full client width. With the strip
    // starting at 20, bars of 26 and 30 take 20 to 46 and 46 to 76.
    int y = layout.topArea.top;
    for (const auto& [bar, nHeight] : places[kPlaceTop]) {
        PlaceBar(bar, CRect(0, y, client.Width(), y + nHeight));
        y += nHeight;
    }
    y = layout.bottomArea.top;
    for (const auto& [bar, nHeight] : places[kPlaceBottom]) {
        PlaceBar(bar, CRect(0, y, client.Width(), y + nHeight));
        y += nHeight;
    }
    // Bars docked along the sides lie beside the view, outermost first.
    const CRect view = layout.view;
    // The view is already narrowed by the side strips, so the outer edge is found by going back.
    // With view.left 50 and left bars of 20 and 30, x starts at 0 and the bars take 0 to 20 and 20
    // to 50. The right side mirrors this, from the outer edge inwards.
    int x = view.left - nThickness[kPlaceLeft];
    for (const auto& [bar, nWidth] : places[kPlaceLeft]) {
        PlaceBar(bar, CRect(x, view.top, x + nWidth, view.bottom));
        x += nWidth;
    }
    x = view.right + nThickness[kPlaceRight];
    for (const auto& [bar, nWidth] : places[kPlaceRight]) {
        PlaceBar(bar, CRect(x - nWidth, view.top, x, view.bottom));
        x -= nWidth;
    }
    m_viewRect = view;
    // The host has already set the geometry of the view's widget; this gives the view's window the
    // same rectangle.
    if (m_pViewActive)
        m_pViewActive->SetWindowPos(nullptr, view.left, view.top, view.Width(), view.Height(),
                                    SWP_NOZORDER | SWP_NOACTIVATE);
    m_bInRecalcLayout = false;
}

// --- Title and status line ---

void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
    // A frame titled "Editor" showing "Notes" gets "Editor - Notes"; with an empty title of its
    // own it shows the document's title alone. Without FWS_ADDTOTITLE or an active document the
    // frame's title stands by itself.
    CString title = m_strTitle;
    CDocument* doc = GetActiveDocument();
    if (bAddToTitle && (GetStyle() & FWS_ADDTOTITLE) && doc) {
        if (!title.IsEmpty())
            title += " - ";
        title += doc->GetTitle();
    }
    CString current;
    GetWindowText(current);
    if (current != title)
        SetWindowText(title);
}

void CFrameWnd::SetMessageText(const char* lpszText) {
    // The status bar is looked up by its child id on each call, so a frame without one just drops
    // the text.
    if (CWnd* bar = GetDlgItem(static_cast<int>(AFX_IDW_STATUS_BAR)))
        bar->SetWindowText(lpszText);
}

void CFrameWnd::GetMessageString(UINT nID, CString& rMessage) const {
    LoadCommandPrompt(nID, rMessage);
}

// --- Dropped files ---

void CFrameWnd::DragAcceptFiles(BOOL bAccept) {
    ModifyStyleEx(bAccept ? 0 : WS_EX_ACCEPTFILES, bAccept ? WS_EX_ACCEPTFILES : 0);
    if (m_pHost)
        m_pHost->SetAcceptDrops(bAccept != FALSE);
}

bool CFrameWnd::IsDroppedFileAccepted(const char* lpszPathName) {
    // With no document manager or no templates there is nothing to match against, and every file
    // is accepted. The host asks the same question while files are dragged over the frame, so drag
    // feedback and drop agree.
    CWinApp* app = AfxGetApp();
    CDocManager* manager = app ? app->GetDocManager() : nullptr;
    if (!manager || manager->GetTemplates().empty())
        return true;
    for (CDocTemplate* docTemplate : manager->GetTemplates()) {
        if (docTemplate->MatchesFileExtension(lpszPathName))
            return true;
    }
    return false;
}

void CFrameWnd::OnDropFiles(HDROP hDropInfo) {
    // The index 0xFFFFFFFF asks for the number of files. The handle points to a structure the host
    // keeps on its stack while it sends WM_DROPFILES, so it must not be kept beyond this message.
    const UINT nFiles = DragQueryFile(hDropInfo, 0xFFFFFFFF);
    for (UINT i = 0; i < nFiles; ++i) {
        CString path;
        DragQueryFile(hDropInfo, i, &path);
        if (!IsDroppedFileAccepted(path))
            continue;
        // One document at a time: the first file that fits.
        if (CWinApp* app = AfxGetApp())
            app->OpenDocumentFile(path);
        break;
    }
    DragFinish(hDropInfo);
}

// --- Messages ---

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg) {
    return TranslateFrameMessage(this, m_hAccelTable, pMsg);
}

LRESULT CFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Handling a message can destroy the window, as OnClose does, and PostNcDestroy then asks for
    // deletion. The scope marks the call as still running, so the object is not deleted under its
    // own code.
    const CDeferredDelete::CScope scope(m_deferredDelete, this);
    switch (message) {
    case WM_INITMENUPOPUP:
        OnInitMenuPopup(CMenu::FromHandle(static_cast<HMENU>(wParam)), LOWORD(static_cast<WPARAM>(lParam)),
                        HIWORD(static_cast<WPARAM>(lParam)));
        return 0;
    case WM_MENUSELECT:
        OnMenuSelect(LOWORD(wParam), HIWORD(wParam), static_cast<HMENU>(lParam));
        return 0;
    case WM_DROPFILES:
        OnDropFiles(reinterpret_cast<HDROP>(wParam));
        return 0;
    case WM_IDLEUPDATECMDUI:
        OnIdleUpdateCmdUI();
        return 0;
    default:
        return CWnd::WindowProc(message, wParam, lParam);
    }
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, CCmdHandlerInfo* pHandlerInfo) {
    // A command can close the frame too, so command routing holds the same kind of scope.
    const CDeferredDelete::CScope scope(m_deferredDelete, this);
    return CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CFrameWnd::OnInitMenuPopup(CMenu* pPopupMenu, UINT, BOOL bSysMenu) {
    // The system menu does not hold the program's commands, so only other popups have their items
    // updated before they appear.
    if (!bSysMenu)
        UpdateMenuPopupCmdUI(pPopupMenu, this, TRUE);
}

void CFrameWnd::OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu) {
    // Flags of 0xFFFF with no menu are the signal that the menu has closed, and the idle text
    // comes back.
    if (nFlags == 0xFFFF && hSysMenu == kNoMenu) {
        SetMessageText(kIdleMessage);
        return;
    }
    CString prompt;
    // Separators, submenus and id 0 have no prompt; the empty string then clears the previous one
    // from the status line.
    if (nItemID != 0 && !(nFlags & (MF_SEPARATOR | MF_POPUP)))
        GetMessageString(nItemID, prompt);
    SetMessageText(prompt);
}

void CFrameWnd::OnIdleUpdateCmdUI() {
    // Floating bars lie in tool windows of their own, outside the frame's window tree.
    m_pDockSite->SendIdleUpdateToFloatingBars(TRUE);
    // The title is refreshed at idle time, so several requests between two idle passes cost one
    // update.
    if (!m_bTitlePending)
        return;
    m_bTitlePending = false;
    OnUpdateFrameTitle(TRUE);
}

CCmdTarget* CFrameWnd::GetCmdRouteFirst() const {
    return m_pViewActive;
}

CCmdTarget* CFrameWnd::GetCmdRouteNext() const {
    return AfxGetApp();
}

void CFrameWnd::OnSize(UINT nType, int cx, int cy) {
    CWnd::OnSize(nType, cx, cy);
    // A minimized frame has no useful client size, so the last layout is kept until it is
    // restored.
    if (nType != SIZE_MINIMIZED)
        RecalcLayout();
}

void CFrameWnd::OnSetFocus(CWnd* pOldWnd) {
    // The frame passes the focus on, so that keys reach the active view.
    if (m_pViewActive)
        m_pViewActive->SetFocus();
    else
        CWnd::OnSetFocus(pOldWnd);
}

void CFrameWnd::OnClose() {
    CDocument* doc = GetActiveDocument();
    if (doc && !doc->CanCloseFrame(this))
        return;
    // Closing documents can destroy this window, which resets m_hWnd. The copied handle lets each
    // step check whether the frame is still there before going on.
    const HWND self = m_hWnd;
    if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd == this) {
        // The main frame goes with every document; without one, the other documents are asked.
        if (!doc && !app->SaveAllModified())
            return;
        app->CloseAllDocuments(FALSE);
        if (!::IsWindow(self))
            return;
    }
    // The document's last frame closes the document, which takes the frame with it.
    if (doc && doc->m_bAutoDelete) {
        doc->OnCloseDocument();
        if (!::IsWindow(self))
            return;
    }
    // Reached only if closing the documents has not already taken the window away.
    DestroyWindow();
}

void CFrameWnd::OnDestroy() {
    m_bInRecalcLayout = true; // nothing is laid out while the windows go
    CWnd::OnDestroy();
}

void CFrameWnd::OnNcDestroy() {
    if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd == this) {
        // The program ends with its main window.
        app->m_pMainWnd = nullptr;
        PostQuitMessage(0);
    }
    CWnd::OnNcDestroy();
}

void CFrameWnd::PostNcDestroy() {
    // A frame whose window is destroyed by other means than its destructor deletes itself, so it
    // must have been made with new. From the destructor a second deletion must not be requested.
    if (!m_bInDestructor)
        m_deferredDelete.DeleteWhenDone(this);
}
