#pragma once
// CFrameWnd: a top-level window that shows a document through its view. Its Qt peer holds a
// QMainWindow: the menu bar at the top, below it the dock area of the top bars, the view as the central
// widget, and the status-bar area at the bottom. The frame's bars are child windows added with
// AddControlBar: the visible ones lie across their area in the order they were added, each as high as
// its window is. RecalcLayout places them all at once, and the view gets what is left.
//
// A control bar (control_bar.h) made as a child of a frame joins its bars by itself. Its own bar style
// says where it lies: along the top or bottom edge (as high as its fixed layout), or along the left or
// right side of the view's place (as wide as its fixed layout); floating, it is not part of the layout.
// The frame's dock site (dock_site.h) docks, floats and shows its bars; EnableDocking names the edges
// bars may be dragged to.
//
// The client area of a frame is its Qt peer's area; window decorations lie outside it. A frame without
// a sizing frame keeps the size the program gives it, so moving it to the old size plus the difference
// between the wanted and the actual view size gives the view exactly the size wanted.
//
// Commands go to the active view first (which passes them on to its document), then to the frame, then
// to the application. A frame owns itself: its object is deleted when its window is destroyed (after
// its own handlers have returned). Closing the main frame closes the documents and ends the program.

#include "platform/base/cstring.h"
#include "platform/ui/accelerator.h"
#include "platform/ui/deferred_delete.h"
#include "platform/ui/menu.h"
#include "platform/ui/standard_ids.h"
#include "platform/ui/wnd.h"

#include <memory>
#include <utility>
#include <vector>

class CControlBar;
class CDocument;
class CDockSite;
class CFrameHost;
class CView;
struct CCreateContext;
struct CDropFiles;
using HDROP = CDropFiles*;

// The frame's title shows the document's title after its own.
constexpr DWORD FWS_ADDTOTITLE = 0x00008000;

// Where a bar of a frame lies: under the menu bar (toolbars) or at the bottom (the status bar).
enum class EFrameBarArea { Top, Bottom };

class CFrameWnd : public CWnd {
    DECLARE_DYNCREATE(CFrameWnd)
public:
    // The size a frame gets when its creator names none.
    static const CRect rectDefault;

    CFrameWnd();
    ~CFrameWnd() override;

    // A frame of the class made by LoadFrame; null (and no object left) when that fails.
    static CFrameWnd* CreateFromClass(const CRuntimeClass* pFrameClass, UINT nIDResource,
                                      CCreateContext* pContext);
    CDeferredDelete& GetDeferredDelete() { return m_deferredDelete; }

    // A top-level frame; nMenuID (0: none) is loaded as its menu bar.
    BOOL Create(const char* lpszClassName, const char* lpszWindowName, DWORD dwStyle = WS_OVERLAPPEDWINDOW,
                const RECT& rect = rectDefault, CWnd* pParentWnd = nullptr, UINT nMenuID = 0,
                DWORD dwExStyle = 0, CCreateContext* pContext = nullptr);
    // The frame of resource nIDResource: its title is the first "\n" field of string nIDResource, its
    // menu and accelerators are the resources of that id (when there are).
    virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);

    // --- View and document ---
    CView* GetActiveView() const { return m_pViewActive; }
    // Makes the view the one that shows in the central place and gets the commands first; bNotify tells
    // the old and the new view (OnActivateView).
    void SetActiveView(CView* pViewNew, BOOL bNotify = TRUE);
    virtual CDocument* GetActiveDocument();
    // A view of the context's class, as child nID of this frame, registered with the context's document.
    CWnd* CreateView(CCreateContext* pContext, UINT nID = AFX_IDW_PANE_FIRST);
    // Makes the first view active when none is, gives every view its initial update, and shows the frame
    // (bMakeVisible) with the application's show command when it is the main frame.
    void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);
    virtual void ActivateFrame(int nCmdShow = -1);

    // --- Bars and layout ---
    // The child window becomes a bar of the area (added again, it moves to the end of that area); a bar
    // whose window is gone drops out by itself. The next layout places it.
    void AddControlBar(CWnd* pBar, EFrameBarArea area);
    void RemoveControlBar(CWnd* pBar);
    // The edges (CBRS_ALIGN_*) bars may be docked along.
    void EnableDocking(DWORD dwDockStyle);
    // Docks the bar along an edge (CBRS_ALIGN_*; 0: the first one the bar and the frame allow, top
    // first) and lays the frame out; a floating bar comes back into the frame.
    void DockControlBar(CControlBar* pBar, DWORD dwEdge = 0);
    // Floats the bar in a captioned tool window whose top-left corner goes to the screen point.
    void FloatControlBar(CControlBar* pBar, CPoint screenPoint);
    // Shows or hides a bar where it is (a floating one with its tool window) and lays the frame out.
    void ShowControlBar(CWnd* pBar, BOOL bShow);
    CDockSite& GetDockSite() const { return *m_pDockSite; }
    virtual void RecalcLayout(BOOL bNotify = TRUE);
    // The view's place in client coordinates as the last layout left it.
    const CRect& GetViewRect() const { return m_viewRect; }

    // --- Title and status line ---
    const CString& GetTitle() const { return m_strTitle; }
    void SetTitle(const char* lpszTitle) { m_strTitle = lpszTitle ? lpszTitle : ""; }
    // "<title> - <document title>" with FWS_ADDTOTITLE and a document, else the title.
    virtual void OnUpdateFrameTitle(BOOL bAddToTitle);
    // The title is shown again at the next idle time.
    void DelayUpdateFrameTitle() { m_bTitlePending = true; }
    // The text of the status bar's message pane (nothing while the frame has no status bar).
    void SetMessageText(const char* lpszText);
    // A command's prompt, "Ready" for none.
    virtual void GetMessageString(UINT nID, CString& rMessage) const;

    // --- Dropped files ---
    // Files dropped on the frame arrive as WM_DROPFILES (OnDropFiles); only files that
    // IsDroppedFileAccepted takes are offered.
    void DragAcceptFiles(BOOL bAccept = TRUE);
    // The base takes a file whose extension is that of the active document's template (any file when
    // there is none).
    virtual bool IsDroppedFileAccepted(const char* lpszPathName);

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, CCmdHandlerInfo* pHandlerInfo) override;

    // The accelerators translated before a message reaches a window of the frame.
    HACCEL m_hAccelTable = nullptr;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    void OnDestroy() override;
    void OnNcDestroy() override;
    void PostNcDestroy() override;
    void OnClose() override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnSetFocus(CWnd* pOldWnd) override;
    // Updates every item of the opening pop-up through the command route.
    virtual void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    // The highlighted command's prompt in the status line; "Ready" when the menu closes.
    virtual void OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu);
    // Opens the first accepted file through the application.
    virtual void OnDropFiles(HDROP hDropInfo);
    // At idle: a title that waits is shown.
    virtual void OnIdleUpdateCmdUI();
    CCmdTarget* GetCmdRouteFirst() const override;
    CCmdTarget* GetCmdRouteNext() const override;
    // For the destructors of derived frames: the window goes while their parts still exist, and the
    // object is not deleted again by its window's end.
    void DestroyWindowFromDestructor();

    CString m_strTitle;

private:
    friend class CFrameHost;

    std::unique_ptr<CFrameHost> m_pHost;
    std::unique_ptr<CDockSite> m_pDockSite;
    CView* m_pViewActive = nullptr;
    std::vector<std::pair<HWND, EFrameBarArea>> m_bars;
    CRect m_viewRect;
    HMENU m_hPendingMenu = kNoMenu;
    CDeferredDelete m_deferredDelete;
    bool m_bTitlePending = false;
    bool m_bInRecalcLayout = false;
    bool m_bInDestructor = false;
};
