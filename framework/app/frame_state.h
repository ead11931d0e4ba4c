#pragma once
// CFrameState: what the program's main frame keeps beside its window: its settings in the profile
// section "Frame" (read when the frame is made, written when it is destroyed), the status bar, the
// toolbars, and the Enter, Esc and Delete keys of edit fields that go to the frame first.
//
// The first frame state made in a program is the global one; its destructor clears the global again.
// Only the global frame state reads or writes settings, makes the status bar and forwards keys; any
// other does nothing in those operations. While the global frame state lives, the data objects report
// their changes to the active document of the main frame (GetActiveDocument).
//
// The frame state owns the status bar (a CStatusBarEx along the bottom of the frame) and makes the
// toolbars on request (AddToolBar: self-deleting CToolBarEx objects that stand in the toolbar list).
// The tooltips switch and the "Keys" option are the toolbars' globals (tool_bar_ex.h). A derived
// frame state may make a status bar of its own through the virtual operations below.

#include "framework/app/status_bar_ex.h"
#include "platform/base/types.h"
#include "platform/ui/standard_ids.h"

#include <span>

class CDocument;
class CToolBarEx;
class CFrameWnd;
class CView;
class CWnd;
struct CREATESTRUCT;
struct MSG;

// The profile section of the frame's settings and its keys (integers; all default to 1 but
// "Maximized", which defaults to 0).
constexpr const char* kFrameStateSection = "Frame";
constexpr const char* kKeyFrameMaximized = "Maximized";
constexpr const char* kKeyFrameStatusBar = "StatusBar";
constexpr const char* kKeyFrameToolTips = "ToolTips";
constexpr const char* kKeyFrameKeys = "Keys";
constexpr const char* kKeyFrameExtendedMenus = "ExtendedMenus";
constexpr const char* kKeyFrameMenuSymbols = "MenuSymbols";

// A frame that opens maximised has exactly this style: overlapped window, maximised, document title in
// the caption.
constexpr DWORD kMaximizedFrameStyle = 0x01CF8000;

// The status bar's panes: the message pane and the three key indicators ("CAP", "NUM", "SCRL").
constexpr UINT kFrameIndicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};

class CFrameState {
public:
    CFrameState();
    virtual ~CFrameState();
    CFrameState(const CFrameState&) = delete;
    CFrameState& operator=(const CFrameState&) = delete;

    bool IsGlobal() const;
    // The frame this state serves, once it has been created.
    CFrameWnd* GetFrame() const { return m_pFrame; }

    // With "Maximized" set the frame's style becomes kMaximizedFrameStyle and the application's show
    // command SW_SHOWMAXIMIZED. Always true.
    BOOL PreCreateWindow(CREATESTRUCT& cs);
    // Remembers the frame, makes the status bar (-1 when that fails) and applies the settings; a
    // derived frame makes its toolbars after this.
    int OnCreate(CFrameWnd* pFrame);
    // Enter, Esc and Delete of an edit field go to the frame first; true when the key was taken.
    bool PreTranslateMessage(MSG* pMsg);
    // Writes the six settings, then destroys every toolbar.
    void SaveState();

    bool IsStatusBarShown() const { return m_bStatusBar; }
    // Shows or hides the status bar and remembers it.
    void ShowStatusBar(bool bShow);
    bool AreToolTipsOn() const;
    // Turns the toolbars' tooltips on or off.
    void SetToolTips(bool bOn);
    // The "Keys" option: kept and stored, read by nothing else.
    bool IsKeysOn() const;
    void SetKeys(bool bOn);

    // A toolbar of the frame with the toolbar resource's buttons, titled pszTitle (null or empty: the
    // default title), child nID of the frame, shown when bVisible. With bDock it may dock along every
    // edge and docks under the bars already at the top. Its button images become menu icons. It deletes
    // itself when its window goes (SaveState destroys every toolbar of the list). Null when it cannot
    // be made, or before the frame is created.
    CToolBarEx* AddToolBar(const char* pszTitle, UINT nIDResource, UINT nID, BOOL bVisible, BOOL bDock);
    CStatusBarEx& GetStatusBarEx() { return m_wndStatusBar; }

protected:
    // The bars' part. The base makes its CStatusBarEx with the indicators, and takes the frame's child
    // window AFX_IDW_STATUS_BAR as its status bar.
    virtual bool CreateStatusBar(CFrameWnd* pFrame, std::span<const UINT> indicators);
    virtual CWnd* GetStatusBar() const;
    // Tells every toolbar of the list whether it shows tooltips.
    virtual void ApplyToolTips(bool bOn);

private:
    CFrameWnd* m_pFrame = nullptr;
    CStatusBarEx m_wndStatusBar;
    bool m_bStatusBar = true;
};

// The global frame state, or null.
CFrameState* GetFrameState();
// The frame of the global frame state, or null.
CFrameWnd* GetMainFrame();
// The active view of that frame, or null (also while there is no frame state).
CView* GetActiveFrameView();
// Null while there is no frame state; otherwise the active document of the main window's frame.
CDocument* GetActiveDocument();
