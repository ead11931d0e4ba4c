#pragma once
// CMainFrame: the workstation's main window. It shows one page at a time, each with its own menu bar
// and toolbar, keeps itself sized so that the page's client area is exactly 982 x 692 pixels (the user
// can neither resize nor maximise it), and titles itself with the application's name and the project.
//
// Pages: ShowPage (or the page commands 40201..40203) swaps the view for a view of the page's class
// (page_views.h), sets the page's menu and shows only its toolbar.
//
// The Devices menu of a page menu is filled the first time it opens, so that no device is probed
// before the window shows.

#include "framework/app/sdi_frame.h"
#include "platform/ui/menu.h"

// The size of a page's client area.
constexpr int kPageClientWidth = 982;
constexpr int kPageClientHeight = 692;

// Commands of the frame.
constexpr UINT ID_OPTIMUM_WINDOW_SIZE = 40200;
constexpr UINT ID_VIEW_EXTENDED_MENU = 40214;
constexpr UINT ID_VIEW_MENU_SYMBOLS = 40215;

// The Devices menu's place in every page menu bar.
constexpr int kDevicesMenuPosition = 4;

class CMainFrame : public CSDIFrame {
    DECLARE_DYNCREATE(CMainFrame)
public:
    CMainFrame();
    ~CMainFrame() override;

    // --- Pages ---
    // Shows the page of the command (ID_PAGE_SYNTHESIZER, ID_PAGE_MIXER, ID_PAGE_SEQUENCER): a new view
    // of its class, its menu and toolbar. False (nothing changes) for another id or when the view
    // cannot be made.
    bool ShowPage(UINT nPage);
    UINT GetCurrentPage() const { return m_nCurrentPage; }

    // Loads the menu resource as the window's menu (the old menu goes), shows only the toolbar of that
    // id (when toolbars are shown) and fits the window.
    void SetPageMenu(UINT nMenuId);
    // Fills the Devices menu of the present menu bar from the system's devices.
    void BuildDevicesMenu();
    // Sizes the window so that the active view's client area is 982 x 692; false without a view.
    bool FitWindow();

    bool IsToolBarShown() const { return m_bShowToolBar; }

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void RecalcLayout(BOOL bNotify = TRUE) override;
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    const CCmdMap* GetCmdMap() const override;

    void OnPage(UINT nID);
    void OnUpdatePage(CCmdUI* pCmdUI);
    void OnOptimumWindowSize();
    void OnUpdateOptimumWindowSize(CCmdUI* pCmdUI);
    void OnViewToolbar();
    void OnUpdateViewToolbar(CCmdUI* pCmdUI);
    void OnViewStatusBarAndFit();
    void OnToolbars();
    void OnExtendedMenu();
    void OnUpdateExtendedMenu(CCmdUI* pCmdUI);
    void OnMenuSymbols();
    void OnUpdateMenuSymbols(CCmdUI* pCmdUI);

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    void OnShowWindow(BOOL bShow, UINT nStatus) override;
    void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu) override;

private:
    // Shows the toolbar of the menu id and hides the others (all while toolbars are hidden).
    void ShowPageToolBar(UINT nMenuId);

    UINT m_nCurrentPage;
    bool m_bShowToolBar;
    bool m_bDevicesMenuBuilt = false;
    // The window is fitted once, at its first layout, and gets the synthesizer menu at its first show.
    bool m_bFirstLayout = true;
    bool m_bFirstShow = true;
    // The page menu this frame loaded, destroyed with the frame.
    HMENU m_hPageMenu = kNoMenu;
};

// The main frame, when it is a CMainFrame.
CMainFrame* GetWorkstationFrame();
