/*
 * Keeps the main window, its page, menu bar and toolbar in step, and the page's client area at a
 * fixed size. A page change goes through ShowPage, which swaps the view and then calls
 * SetPageMenu; that replaces the menu, shows the matching toolbar and ends in FitWindow. Whatever
 * shows or hides a bar has to be followed by FitWindow, because bars take their space from the
 * view. Two first-time flags delay the initial fit until a view exists and the initial menu until
 * the window is shown.
 */
#include "ui/app/main_frame.h"

#include "framework/app/framework_messages.h"
#include "framework/app/menu_ex.h"
#include "framework/app/tool_bar_ex.h"
#include "framework/app/toolbar_list.h"
#include "platform/ui/app.h"
#include "platform/ui/cmd_ui.h"
#include "platform/ui/document.h"
#include "platform/ui/menu.h"
#include "platform/ui/view.h"
#include "resources/bitmaps.h"
#include "resources/command_resources.h"
#include "ui/app/devices_menu.h"
#include "ui/app/page_views.h"
#include "ui/app/workstation_globals.h"
#include "ui/settings/app_settings.h"

#include <algorithm>
#include <array>

IMPLEMENT_DYNCREATE(CMainFrame, CSDIFrame)

namespace {

constexpr int kPageToolBarHeight = 32;

// Copies the symbol table into a std::array at compile time; its size follows the table, so added
// commands need no change here.
constexpr auto kMenuSymbolIds = [] {
    std::array<UINT, std::size(g_MenuSymbolCommands)> ids{};
    std::copy(std::begin(g_MenuSymbolCommands), std::end(g_MenuSymbolCommands), ids.begin());
    return ids;
}();

} // namespace

// The starting page matches GetFirstPageViewClass, the view the template makes, so start-up needs
// no ShowPage call. The toolbar choice is read from the settings, which must therefore be ready
// before the frame is created.
CMainFrame::CMainFrame()
    : m_nCurrentPage(ID_PAGE_SYNTHESIZER), m_bShowToolBar(CAppSettings::GetShowToolBar()) {}

CMainFrame::~CMainFrame() {
    CAppSettings::SetShowToolBar(m_bShowToolBar);
    if (m_hPageMenu != kNoMenu)
        ::DestroyMenu(m_hPageMenu);
}

// Also null while the application has no main window, so callers have to test the result.
CMainFrame* GetWorkstationFrame() {
    CWnd* main = AfxGetMainWnd();
    return main != nullptr && main->IsKindOf(RUNTIME_CLASS(CMainFrame)) ? static_cast<CMainFrame*>(main)
                                                                        : nullptr;
}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs) {
    if (!CSDIFrame::PreCreateWindow(cs))
        return FALSE;
    // Cleared after the base class has run, so the bits are gone even if it set them.
    cs.style &= ~(WS_THICKFRAME | WS_MAXIMIZEBOX);
    return TRUE;
}

int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CSDIFrame::OnCreate(lpCreateStruct) == -1)
        return -1;
    // The three page toolbars, each shown and docked; the page menu set at the first show hides all
    // but its own.
    int nPages = 0;
    // The menu id doubles as the toolbar's control id; ShowPageToolBar later finds a page's
    // toolbar by comparing the two.
    const tagPageInfo* pages = GetPageInfos(&nPages);
    for (int i = 0; i < nPages; ++i)
        AddToolBar(pages[i].pszToolBarTitle, pages[i].nMenuId, pages[i].nMenuId, TRUE, TRUE);
    CMenuEx::AddBitmapImages(IDB_MENU_SYMBOLS, 16, kMenuSymbolIds);
    return 0;
}

void CMainFrame::OnShowWindow(BOOL bShow, UINT nStatus) {
    if (bShow && m_bFirstShow) {
        // Cleared before the call, because SetPageMenu lays out and resizes the window; a show
        // message arriving meanwhile must not load the menu again.
        m_bFirstShow = false;
        SetPageMenu(IDR_PAGE_SYNTHESIZER);
    }
    CSDIFrame::OnShowWindow(bShow, nStatus);
}

void CMainFrame::RecalcLayout(BOOL bNotify) {
    // The base layout goes first, since FitWindow measures the view it has placed. While there is
    // no view FitWindow returns false and the flag stays set for a later layout.
    CSDIFrame::RecalcLayout(bNotify);
    if (m_bFirstLayout && FitWindow()) {
        m_bFirstLayout = false;
        // Centred at its final size, not at the size it was made with.
        CenterWindow();
    }
}

// Ignores the argument and always builds the full title: a changed project "Song" gives the
// application's name followed by " - Song *".
void CMainFrame::OnUpdateFrameTitle(BOOL /*bAddToTitle*/) {
    CString title = kWorkstationAppName;
    if (CDocument* doc = GetActiveDocument()) {
        title += " - ";
        title += doc->GetTitle();
        if (doc->IsModified())
            title += " *";
    }
    CString old;
    GetWindowText(old);
    // Leaves an unchanged caption alone, which avoids needless redrawing on repeated updates.
    if (old != title)
        SetWindowText(title);
}

LRESULT CMainFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Enter and Esc in an edit field end there: Esc must not reach the accelerators (Panic).
    if (message == UWM_EDIT_RETURN || message == UWM_EDIT_ESCAPE)
        return 1;
    return CSDIFrame::WindowProc(message, wParam, lParam);
}

// --- Pages and menus ---

bool CMainFrame::ShowPage(UINT nPage) {
    const tagPageInfo* page = FindPage(nPage);
    if (page == nullptr)
        return false;
    // Nothing else has changed yet, so a failed switch leaves page number, menu and toolbar in
    // agreement.
    if (!SwitchView(page->pViewClass))
        return false;
    // The new page has named itself in g_nCurrentPage as it was made.
    m_nCurrentPage = nPage;
    // Comes after the view switch because it ends in FitWindow, which measures the active view.
    SetPageMenu(page->nMenuId);
    return true;
}

void CMainFrame::SetPageMenu(UINT nMenuId) {
    // Loaded before the old menu is touched, so a failed load keeps the present one.
    const HMENU hMenu = ::LoadMenu(nMenuId);
    if (hMenu == kNoMenu)
        return;
    const CMenu* old = GetMenu();
    const HMENU hOld = old != nullptr ? old->GetSafeHmenu() : kNoMenu;
    SetMenu(CMenu::FromHandle(hMenu));
    // SetMenu does not destroy the menu it replaces. The old one goes only after the window has
    // let go of it.
    if (hOld != kNoMenu)
        ::DestroyMenu(hOld);
    m_hPageMenu = hMenu;
    // The freshly loaded menu has an unfilled Devices menu, so the next opening must fill it.
    m_bDevicesMenuBuilt = false;
    ShowPageToolBar(nMenuId);
    FitWindow();
}

// At most one page toolbar stays visible. Windows in the list that are not CToolBarEx are left as
// they are. The layout changes the view's size, so both callers fit the window afterwards.
void CMainFrame::ShowPageToolBar(UINT nMenuId) {
    for (CWnd* wnd : GetToolBarList()) {
        auto* toolBar = dynamic_cast<CToolBarEx*>(wnd);
        if (toolBar == nullptr)
            continue;
        toolBar->SetHeight(kPageToolBarHeight);
        toolBar->Show(m_bShowToolBar && static_cast<UINT>(toolBar->GetDlgCtrlID()) == nMenuId);
    }
    RecalcLayout();
}

void CMainFrame::BuildDevicesMenu() {
    CMenu* menu = GetMenu();
    CMenu* devices = menu != nullptr ? menu->GetSubMenu(kDevicesMenuPosition) : nullptr;
    if (devices == nullptr)
        return;
    FillDevicesMenu(*devices, GetSystemDeviceLists());
    // Set only after filling; if the menu was not found, the next opening tries again.
    m_bDevicesMenuBuilt = true;
}

void CMainFrame::OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu) {
    if (!bSysMenu && !m_bDevicesMenuBuilt && pPopupMenu != nullptr) {
        CMenu* menu = GetMenu();
        CMenu* devices = menu != nullptr ? menu->GetSubMenu(kDevicesMenuPosition) : nullptr;
        // Compares handles, because two CMenu objects may wrap the same menu. Filling happens
        // before the base handler, so that its update pass already sees the device items.
        if (devices != nullptr && devices->GetSafeHmenu() == pPopupMenu->GetSafeHmenu())
            BuildDevicesMenu();
    }
    CSDIFrame::OnInitMenuPopup(pPopupMenu, nIndex, bSysMenu);
}

// Grows or shrinks the window by what the view's client area lacks, keeping the top left corner.
// With a view of 970 x 650 in a window of 990 x 740, the new size is 990 + 982 - 970 = 1002 by 740
// + 692 - 650 = 782.
bool CMainFrame::FitWindow() {
    CView* view = GetActiveView();
    if (view == nullptr)
        return false;
    CRect client;
    view->GetClientRect(&client);
    CRect window;
    GetWindowRect(&window);
    MoveWindow(window.left, window.top, window.Width() + kPageClientWidth - client.Width(),
               window.Height() + kPageClientHeight - client.Height());
    return true;
}

// --- Commands ---

const CCmdMap* CMainFrame::GetCmdMap() const {
    // The page range relies on the synthesizer, mixer and sequencer ids being consecutive.
    static const CCmdEntry kEntries[] = {
        CmdEntry::CommandRange(ID_PAGE_SYNTHESIZER, ID_PAGE_SEQUENCER, &CMainFrame::OnPage),
        CmdEntry::UpdateUIRange(ID_PAGE_SYNTHESIZER, ID_PAGE_SEQUENCER, &CMainFrame::OnUpdatePage),
        CmdEntry::Command(ID_OPTIMUM_WINDOW_SIZE, &CMainFrame::OnOptimumWindowSize),
        CmdEntry::UpdateUI(ID_OPTIMUM_WINDOW_SIZE, &CMainFrame::OnUpdateOptimumWindowSize),
        CmdEntry::Command(ID_VIEW_TOOLBAR, &CMainFrame::OnViewToolbar),
        CmdEntry::UpdateUI(ID_VIEW_TOOLBAR, &CMainFrame::OnUpdateViewToolbar),
        CmdEntry::Command(ID_VIEW_STATUS_BAR, &CMainFrame::OnViewStatusBarAndFit),
        CmdEntry::Command(ID_VIEW_TOOLBARS, &CMainFrame::OnToolbars),
        CmdEntry::Command(ID_VIEW_EXTENDED_MENU, &CMainFrame::OnExtendedMenu),
        CmdEntry::UpdateUI(ID_VIEW_EXTENDED_MENU, &CMainFrame::OnUpdateExtendedMenu),
        CmdEntry::Command(ID_VIEW_MENU_SYMBOLS, &CMainFrame::OnMenuSymbols),
        CmdEntry::UpdateUI(ID_VIEW_MENU_SYMBOLS, &CMainFrame::OnUpdateMenuSymbols),
    };
    static const CCmdMap kMap{CSDIFrame::GetCmdMap(), kEntries};
    return &kMap;
}

void CMainFrame::OnPage(UINT nID) {
    // Choosing the page already shown is ignored; ShowPage would replace its view with a new one.
    if (nID != m_nCurrentPage)
        ShowPage(nID);
}

void CMainFrame::OnUpdatePage(CCmdUI* pCmdUI) {
    pCmdUI->Enable(pCmdUI->m_nID != m_nCurrentPage);
}

void CMainFrame::OnOptimumWindowSize() {
    FitWindow();
}

void CMainFrame::OnUpdateOptimumWindowSize(CCmdUI* pCmdUI) {
    pCmdUI->Enable(!IsZoomed());
}

// Only the current page's toolbar comes back when toolbars are turned on. The choice is stored
// when the frame is destroyed.
void CMainFrame::OnViewToolbar() {
    m_bShowToolBar = !m_bShowToolBar;
    if (const tagPageInfo* page = FindPage(m_nCurrentPage))
        ShowPageToolBar(page->nMenuId);
    FitWindow();
}

void CMainFrame::OnUpdateViewToolbar(CCmdUI* pCmdUI) {
    pCmdUI->SetCheck(m_bShowToolBar ? 1 : 0);
}

void CMainFrame::OnViewStatusBarAndFit() {
    // The inherited command changes the bar; the fit then gives the page back its fixed height.
    OnViewStatusBar();
    FitWindow();
}

void CMainFrame::OnToolbars() {
    OnViewToolbars();
    FitWindow();
}

void CMainFrame::OnExtendedMenu() {
    // The switch is kept by CMenuEx for the whole program, not by this frame.
    CMenuEx::SetExtendedMenus(!CMenuEx::IsExtendedMenus());
}

void CMainFrame::OnUpdateExtendedMenu(CCmdUI* pCmdUI) {
    pCmdUI->SetCheck(CMenuEx::IsExtendedMenus() ? 1 : 0);
}

void CMainFrame::OnMenuSymbols() {
    CMenuEx::SetMenuSymbols(!CMenuEx::IsMenuSymbols());
}

// Symbols depend on extended menus: while those are off, the item is disabled and unchecked
// whatever the symbol setting says.
void CMainFrame::OnUpdateMenuSymbols(CCmdUI* pCmdUI) {
    pCmdUI->Enable(CMenuEx::IsExtendedMenus());
    pCmdUI->SetCheck(CMenuEx::IsExtendedMenus() && CMenuEx::IsMenuSymbols() ? 1 : 0);
}
