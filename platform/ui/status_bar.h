#pragma once
// CStatusBar: the bar along the bottom of a frame, on a QStatusBar. It shows a row of panes given by
// an indicator table: id 0 is the message pane, which takes the room the others leave and shows the
// command prompts and the idle text; every other id names a string resource that the pane shows
// (the key indicators CAP, NUM and SCRL show their texts while the lock is on). Pane widths follow
// their texts; SetPaneInfo changes them.
//
// The window text is the message pane's text: SetWindowText shows a message there. At idle each pane
// with an id is updated through the owner's command route (Enable shows or blanks its text, SetText
// replaces it); a key indicator without an update handler follows the lock key's state.

#include "platform/ui/control_bar.h"

#include <vector>

// The key indicators and the message pane of an indicator table.
constexpr UINT kIndicatorMessage = 0;
constexpr UINT kIndicatorCaps = 59137;
constexpr UINT kIndicatorNum = 59138;
constexpr UINT kIndicatorScroll = 59139;

// Pane styles.
constexpr UINT SBPS_NORMAL = 0x0000;
constexpr UINT SBPS_NOBORDERS = 0x0100;
constexpr UINT SBPS_POPOUT = 0x0200;
constexpr UINT SBPS_DISABLED = 0x04000000; // the text is not shown
constexpr UINT SBPS_STRETCH = 0x08000000;  // takes the room the other panes leave

class CStatusBar : public CControlBar {
    DECLARE_DYNAMIC(CStatusBar)
public:
    CStatusBar() = default;
    ~CStatusBar() override;

    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
                UINT nID = kStatusBarId);
    // One pane per id; the first message pane (id 0) stretches. FALSE when an id names no text.
    BOOL SetIndicators(const UINT* lpIDArray, int nIDCount);

    int GetCount() const;
    // The index of the pane with that id, -1 for none.
    int CommandToIndex(UINT nIDFind) const;
    UINT GetItemID(int nIndex) const;
    // The pane's place in the bar's client coordinates.
    void GetItemRect(int nIndex, LPRECT lpRect) const;

    CString GetPaneText(int nIndex) const;
    BOOL SetPaneText(int nIndex, const char* lpszNewText, BOOL bUpdate = TRUE);
    void GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const;
    void SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth);
    UINT GetPaneStyle(int nIndex) const;
    void SetPaneStyle(int nIndex, UINT nStyle);
    // What the pane shows now: its text, or nothing while it is disabled.
    CString GetShownPaneText(int nIndex) const;

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void OnUpdateCmdUI(CCmdTarget* pTarget, BOOL bDisableIfNoHandler) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    class CStatusBarControl* Control() const;
};

// The status bar of a frame (its child with the status bar id), null for none.
CStatusBar* FindStatusBar(CWnd* pFrame);
// Shows the text in the frame's message pane (nothing without a status bar).
void SetStatusMessage(CWnd* pFrame, const char* lpszText);
// Shows the command's prompt there, the idle text when it has none.
void SetStatusPrompt(CWnd* pFrame, UINT nID);
