#pragma once
// CDialogEx: the base of every dialog of the system. Its helper (dialog_helper.h) gives each dialog
// the dialog fonts and draws its static images; the wait cursor shows from construction until the
// dialog is first shown; the modal loop's idle time reaches the helper's idle children; owner-drawn
// menu messages go to the menu code's hook.
//
// Messages: WM_INITDIALOG runs the platform's initialisation, then the helper's Attach, and answers
// TRUE (focus to the first tab stop). WM_SHOWWINDOW ends the wait cursor. Every erase of the background
// (also a derived class's own, which paints a picture) posts UWM_DRAW_IMAGES, on which the helper
// draws its images on top. WM_KICKIDLE runs the idle children and asks for no more idle time.
// UWM_ADD_IDLE_CHILD / UWM_REMOVE_IDLE_CHILD (wParam an idle client) add and remove children.

#include "framework/app/dialog_helper.h"
#include "platform/ui/dialog.h"
#include "platform/ui/owner_draw.h"

// The owner-drawn menus' share of a dialog's messages (set by the menu code): WM_DRAWITEM and
// WM_MEASUREITEM of menu items (ODT_MENU), where true means drawn (measured); WM_MENUSELECT and
// WM_INITMENUPOPUP after their default handling, and WM_UNINITMENUPOPUP (0x0125).
using DialogMenuHook = bool (*)(CWnd* pDialog, UINT message, WPARAM wParam, LPARAM lParam);
void SetDialogMenuHook(DialogMenuHook hook);

class CDialogEx : public CDialog {
    DECLARE_DYNAMIC(CDialogEx)
public:
    explicit CDialogEx(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    ~CDialogEx() override;

    BOOL OnInitDialog() override;
    // Moves the focus to that control the way Tab does (an edit's text selected).
    void GotoDlgItem(int nID);

    CDialogHelper& GetHelper() { return m_helper; }
    // Runs on every idle pass of the modal loop (and the application's idle time while modeless),
    // before the other idle children; a dialog enables its controls here.
    virtual void OnHelperIdle() {}

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    CDialogHelper m_helper;
};
