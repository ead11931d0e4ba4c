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
// The status bar and the toolbars are made by the bar classes; the frame state keeps their state and
// calls them through the virtual operations below.

#include "platform/base/types.h"
#include "platform/ui/standard_ids.h"

#include <span>

class CDocument;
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
    // Remembers the frame, makes the status bar (-1 when that fails) and applies the settings.
    int OnCreate(CFrameWnd* pFrame);
    // Enter, Esc and Delete of an edit field go to the frame first; true when the key was taken.
    bool PreTranslateMessage(MSG* pMsg);
    // Writes the six settings, then destroys every toolbar.
    void SaveState();

    bool IsStatusBarShown() const { return m_bStatusBar; }
    // Shows or hides the status bar and remembers it.
    void ShowStatusBar(bool bShow);
    bool AreToolTipsOn() const { return m_bToolTips; }
    // Turns the toolbars' tooltips on or off.
    void SetToolTips(bool bOn);
    // The "Keys" option: kept and stored, read by nothing else.
    bool IsKeysOn() const { return m_bKeys; }
    void SetKeys(bool bOn) { m_bKeys = bOn; }

protected:
    // The bars' part. The base makes no status bar (true: nothing failed) and takes the frame's child
    // window AFX_IDW_STATUS_BAR as its status bar when there is one.
    virtual bool CreateStatusBar(CFrameWnd* pFrame, std::span<const UINT> indicators);
    virtual CWnd* GetStatusBar() const;
    // Tells every toolbar whether it shows tooltips; the base has no toolbars of its own to tell.
    virtual void ApplyToolTips(bool bOn);

private:
    CFrameWnd* m_pFrame = nullptr;
    bool m_bStatusBar = true;
    bool m_bToolTips = true;
    bool m_bKeys = true;
};

// The global frame state, or null.
CFrameState* GetFrameState();
// The frame of the global frame state, or null.
CFrameWnd* GetMainFrame();
// The active view of that frame, or null (also while there is no frame state).
CView* GetActiveFrameView();
// Null while there is no frame state; otherwise the active document of the main window's frame.
CDocument* GetActiveDocument();
