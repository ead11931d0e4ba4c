#pragma once
// The dialog manager: keyboard navigation inside a dialog (the window class "#32770") as the classic
// layer does it, run from the dialog's pre-translation (CDialog::PreTranslateMessage).
// - Tab / Shift+Tab: the next / previous control with WS_TABSTOP (visible and enabled, wrapping);
//   a radio group is entered at its checked button.
// - Arrows: the next / previous control of the focus's group (a group runs from a WS_GROUP control to
//   the next one); landing on a radio button clicks it.
// - Enter: the focused push button, else the dialog's default button (DM_GETDEFID, else IDOK), as
//   WM_COMMAND BN_CLICKED to the dialog; nothing when that button is disabled.
// - Esc: IDCANCEL the same way.
// - Mnemonics ('&' in a control's text), with Alt, or without it when the focus takes no characters:
//   a push button is clicked, a check box or radio button focused and clicked, a label or group box
//   moves the focus to the control after it.
// The focused control is asked first with WM_GETDLGCODE (wParam the key, lParam the MSG): DLGC_WANTTAB,
// DLGC_WANTARROWS, DLGC_WANTCHARS and DLGC_WANTALLKEYS keep those keys for the control. Moving the focus
// selects the text of a control that answers DLGC_HASSETSEL (EM_SETSEL 0, -1).

#include "platform/ui/wnd.h"

#include <vector>

// The class name of dialog windows.
constexpr const char* kDialogClassName = "#32770";

bool IsDialogWindow(const CWnd* pWnd);
// The control that has the focus (or holds the window that has it) as the dialog's own child; null
// when the focus is elsewhere.
CWnd* FocusedControlOf(const CWnd& dialog);
// The dialog's controls (its children) in tab order.
std::vector<CWnd*> DialogControlsOf(const CWnd& dialog);
// The controls of the group pCtrl belongs to, in order.
std::vector<CWnd*> GroupOf(const CWnd* pCtrl);
// The next (previous) tab stop after pCtrl (null: from the start or the end); pCtrl when none.
CWnd* NextTabItem(const CWnd& dialog, CWnd* pCtrl, bool bPrevious);
// The next (previous) usable control of pCtrl's group; pCtrl when none.
CWnd* NextGroupItem(CWnd* pCtrl, bool bPrevious);
// Gives the control the focus the way the dialog manager does (selecting an edit's text).
void DialogSetFocus(CWnd& dialog, CWnd* pCtrl);
// The default look goes to the focused push button, or to the dialog's default button when the focus
// is on something else inside the dialog.
void UpdateDefaultButton(CWnd& dialog, HWND hFocus);
// The id Enter presses when the focus is on no push button.
int DialogDefaultId(CWnd& dialog);
// Handles a key or character message for the dialog; true when it was used (eat it).
bool HandleDialogMessage(CWnd& dialog, MSG& msg);
