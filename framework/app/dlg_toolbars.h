#pragma once
// CDlgToolbars: the toolbars dialog (dialog 32202). Its check list holds the main frame's toolbars,
// checked while shown; the check boxes switch the tooltips, the status bar, the extended menus and
// the menu icons (enabled only with extended menus, at every idle pass of the dialog); Reset shows the
// selected toolbar, Reset All everything.

#include "framework/app/dialog_ex.h"
#include "platform/ui/list_box.h"

class CToolBarEx;

class CDlgToolbars : public CDialogEx {
    DECLARE_DYNAMIC(CDlgToolbars)
public:
    explicit CDlgToolbars(CWnd* pParentWnd = nullptr);
    ~CDlgToolbars() override;

    BOOL OnInitDialog() override;
    void OnHelperIdle() override;
    const CCmdMap* GetCmdMap() const override;

    void OnQuickInfo();
    void OnStatusBar();
    void OnExtendedMenus();
    void OnMenuIcons();
    void OnReset();
    void OnResetAll();

    CCheckListBox& GetList() { return m_list; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    // The toolbar of a line of the list, null when it is gone.
    CToolBarEx* ToolBarOf(int nLine) const;
    // The main window's status bar shows (the frame toggles it with 59393).
    static bool IsStatusBarVisible();
    static void ToggleStatusBar();

    CCheckListBox m_list;
};
