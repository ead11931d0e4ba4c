#pragma once
// CCmdUI: how a menu item, a toolbar button or another control shows whether its command is enabled
// and checked. The owner of the item fills one in and calls DoUpdate with the command target that
// routes the command (the frame); the update-UI handler on the route sets the state:
// - an item whose command has neither an update handler nor a command handler shows disabled (when
//   the caller asks for it: bDisableIfNoHandler);
// - a handler that calls ContinueRouting lets the targets behind it on the route answer as well;
// - a command whose update handler disables it is not carried out (CWnd::OnCommand asks
//   IsCommandEnabled first).
//
// Menus update when a pop-up opens (UpdateMenuPopupCmdUI); bars update at idle, when the application
// sends WM_IDLEUPDATECMDUI to the main window and its visible descendants (SendIdleUpdateCmdUI).

#include "platform/base/cstring.h"
#include "platform/base/types.h"

class CCmdTarget;
class CMenu;
class CWnd;

class CCmdUI {
public:
    virtual ~CCmdUI() = default;

    UINT m_nID = 0;
    UINT m_nIndex = 0; // the item's position in its menu or bar
    UINT m_nIndexMax = 0;
    // A menu item: the menu holding it, and for a pop-up item its sub-menu.
    CMenu* m_pMenu = nullptr;
    CMenu* m_pSubMenu = nullptr;
    // Another kind of item: its window (a control), when it has one.
    CWnd* m_pOther = nullptr;
    BOOL m_bEnableChanged = FALSE;
    BOOL m_bContinueRouting = FALSE;

    virtual void Enable(BOOL bOn = TRUE);
    // 0 unchecked, 1 checked, 2 indeterminate (a menu shows it unchecked).
    virtual void SetCheck(int nCheck = 1);
    // A check shown as a bullet.
    virtual void SetRadio(BOOL bOn = TRUE);
    virtual void SetText(const char* lpszText);
    void ContinueRouting() { m_bContinueRouting = TRUE; }

    // Offers the update to the target's route; with no update handler and bDisableIfNoHandler set, the
    // item shows enabled exactly when some target on the route handles the command. TRUE when an update
    // handler answered.
    BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHandler);
};

// Whether the window's route lets the command run: FALSE only when an update handler disabled it.
bool IsCommandEnabled(CCmdTarget& target, UINT nID);

// Updates every item of a pop-up menu that is about to open, through the target's route. A pop-up
// item goes to the update handler of its sub-menu's first command with m_pSubMenu set (it keeps its
// own state; the handler may fill the sub-menu). Window-menu commands (0xF000 and above) are never
// disabled for want of a handler.
void UpdateMenuPopupCmdUI(CMenu* pPopup, CCmdTarget* pTarget, BOOL bDisableIfNoHandler);

// WM_IDLEUPDATECMDUI (wParam = bDisableIfNoHandler) to the window and to every visible window inside
// it, parents before children.
void SendIdleUpdateCmdUI(CWnd* pWnd, BOOL bDisableIfNoHandler = TRUE);

// The status-bar prompt and the tooltip of a command: its string resource "prompt\ntooltip" split at
// the first line break; false (and an empty text) when the command has no string.
bool LoadCommandPrompt(UINT nID, CString& rPrompt);
bool LoadCommandTooltip(UINT nID, CString& rTooltip);
