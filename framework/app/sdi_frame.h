#pragma once
// CSDIFrame: the base of the program's main frame. It is a platform frame with the frame state beside
// it (settings, status bar, toolbars, edit keys), routes the owner-drawn menus to CMenuEx, and switches
// its one view to a view of another class (the workstation's pages).

#include "framework/app/frame_state.h"
#include "platform/ui/frame_wnd.h"

// The view commands of the frame.
constexpr UINT ID_VIEW_TOOLBARS = 30300;
constexpr UINT ID_VIEW_QUICK_INFO = 30301;
constexpr UINT ID_VIEW_KEYS = 30302;
// Show or hide toolbar n of the toolbar list: ID_VIEW_TOOLBAR_FIRST + n.
constexpr UINT ID_VIEW_TOOLBAR_FIRST = 30350;
constexpr UINT ID_VIEW_TOOLBAR_LAST = 30381;

class CSDIFrame : public CFrameWnd, public CFrameState {
    DECLARE_DYNCREATE(CSDIFrame)
public:
    CSDIFrame();
    ~CSDIFrame() override;

    // The platform's, then (when it succeeds) the frame state's.
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // The frame state's edit keys first, then the platform's accelerators and menu keys.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Replaces the active view by a new view of the class, with the old view's id and the active
    // document; the old view's window goes (its object once its own handlers have returned). False, and
    // the old view stays, when the new one cannot be made.
    bool SwitchView(const CRuntimeClass* pViewClass);

    const CCmdMap* GetCmdMap() const override;
    void OnViewStatusBar();
    void OnUpdateViewStatusBar(CCmdUI* pCmdUI);
    // Runs the toolbars dialog.
    void OnViewToolbars();
    void OnViewQuickInfo();
    void OnUpdateViewQuickInfo(CCmdUI* pCmdUI);
    void OnViewKeys();
    void OnUpdateViewKeys(CCmdUI* pCmdUI);
    void OnViewToolBar(UINT nID);

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    void OnDestroy() override;
    void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu) override;
    void OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu) override;
};
