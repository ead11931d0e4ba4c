/*
 * Lets the user show and hide toolbars and switch four display options, each change taking effect
 * at once without waiting for OK. OnInitDialog fills the list from the shared toolbar list and the
 * boxes from the current settings. Changes in the list arrive through OnCommand, clicks on the
 * buttons and boxes through the command map. The lines hold window pointers, which ToolBarOf
 * checks against the current toolbar list before use.
 */
#include "framework/app/dlg_toolbars.h"

#include "framework/app/framework_dialog_ids.h"
#include "framework/app/menu_ex.h"
#include "framework/app/tool_bar_ex.h"
#include "framework/app/toolbar_list.h"
#include "platform/ui/app.h"
#include "platform/ui/button.h"
#include "platform/ui/data_exchange.h"
#include "platform/ui/status_bar.h"

IMPLEMENT_DYNAMIC(CDlgToolbars, CDialogEx)

namespace {

// The command that shows or hides the status bar.
constexpr UINT kToggleStatusBar = 59393;

} // namespace

CDlgToolbars::CDlgToolbars(CWnd* pParentWnd) : CDialogEx(IDD_TOOLBARS, pParentWnd) {}

CDlgToolbars::~CDlgToolbars() {
    // The window goes while m_list, which is attached to a control in it, still exists.
    DestroyWindow();
}

const CCmdMap* CDlgToolbars::GetCmdMap() const {
    static const CCmdEntry kEntries[] = {
        CmdEntry::Command(static_cast<UINT>(IDC_TOOLBARS_QUICKINFO), &CDlgToolbars::OnQuickInfo),
        CmdEntry::Command(static_cast<UINT>(IDC_TOOLBARS_STATUSBAR), &CDlgToolbars::OnStatusBar),
        CmdEntry::Command(static_cast<UINT>(IDC_TOOLBARS_EXTENDED_MENUS), &CDlgToolbars::OnExtendedMenus),
        CmdEntry::Command(static_cast<UINT>(IDC_TOOLBARS_MENU_ICONS), &CDlgToolbars::OnMenuIcons),
        CmdEntry::Command(static_cast<UINT>(IDC_TOOLBARS_RESET), &CDlgToolbars::OnReset),
        CmdEntry::Command(static_cast<UINT>(IDC_TOOLBARS_RESET_ALL), &CDlgToolbars::OnResetAll),
    };
    static const CCmdMap kMap{CDialogEx::GetCmdMap(), kEntries};
    return &kMap;
}

void CDlgToolbars::DoDataExchange(CDataExchange* pDX) {
    CDialogEx::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TOOLBARS_LIST, m_list);
}

bool CDlgToolbars::IsStatusBarVisible() {
    const CStatusBar* bar = FindStatusBar(AfxGetMainWnd());
    return bar && bar->IsWindowVisible();
}

// The command flips the bar rather than setting a state, so a caller that wants it shown must ask
// IsStatusBarVisible first. Without a main window nothing happens.
void CDlgToolbars::ToggleStatusBar() {
    if (CWnd* main = AfxGetMainWnd())
        main->SendMessage(WM_COMMAND, kToggleStatusBar, 0);
}

BOOL CDlgToolbars::OnInitDialog() {
    CDialogEx::OnInitDialog();
    bool bAny = false;
    for (CWnd* wnd : GetToolBarList()) {
        // Entries of another class are passed over, so a line number can differ from the position
        // in the toolbar list.
        auto* bar = dynamic_cast<CToolBarEx*>(wnd);
        if (!bar)
            continue;
        bAny = true;
        CString title;
        bar->GetWindowText(title);
        const int line = m_list.AddString(" " + title);
        m_list.SetItemDataPtr(line, wnd);
        m_list.SetCheck(line, bar->IsBarVisible() ? 1 : 0);
    }
    if (bAny)
        m_list.SetCurSel(0);
    CheckDlgButton(IDC_TOOLBARS_QUICKINFO, AreToolTipsOn() ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_TOOLBARS_STATUSBAR, IsStatusBarVisible() ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_TOOLBARS_EXTENDED_MENUS, CMenuEx::IsExtendedMenus() ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_TOOLBARS_MENU_ICONS, CMenuEx::IsMenuSymbols() ? BST_CHECKED : BST_UNCHECKED);
    // Sets the menu icons box before the first idle pass, from the extended menus box filled
    // above.
    OnHelperIdle();
    return TRUE;
}

void CDlgToolbars::OnHelperIdle() {
    if (m_hWnd)
        m_helper.EnableItem(IDC_TOOLBARS_MENU_ICONS,
                            IsDlgButtonChecked(IDC_TOOLBARS_EXTENDED_MENUS) == BST_CHECKED);
}

CToolBarEx* CDlgToolbars::ToolBarOf(int nLine) const {
    // The line keeps the toolbar's window object; it counts only while that is still in the list.
    const void* stored = m_list.GetItemDataPtr(nLine);
    // The stored pointer is only compared, not followed, since its toolbar may have been deleted;
    // the cast runs on the list's own entry.
    for (CWnd* wnd : GetToolBarList()) {
        if (wnd == stored)
            return dynamic_cast<CToolBarEx*>(wnd);
    }
    return nullptr;
}

BOOL CDlgToolbars::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == IDC_TOOLBARS_LIST && HIWORD(wParam) == CLBN_CHKCHANGE) {
        // The user changed a line's check: its toolbar follows it.
        for (int line = 0; line < m_list.GetCount(); ++line) {
            // Every line is compared instead of looking for the one that changed. A bar that
            // already matches its check is left alone, and a line whose toolbar is gone gives
            // null.
            CToolBarEx* bar = ToolBarOf(line);
            const bool checked = m_list.GetCheck(line) == 1;
            if (bar && bar->IsBarVisible() != checked)
                bar->Show(checked);
        }
        return TRUE;
    }
    return CDialogEx::OnCommand(wParam, lParam);
}

void CDlgToolbars::OnQuickInfo() {
    SetToolTips(IsDlgButtonChecked(IDC_TOOLBARS_QUICKINFO) == BST_CHECKED);
}

void CDlgToolbars::OnStatusBar() {
    ToggleStatusBar();
}

void CDlgToolbars::OnExtendedMenus() {
    CMenuEx::SetExtendedMenus(IsDlgButtonChecked(IDC_TOOLBARS_EXTENDED_MENUS) == BST_CHECKED);
}

void CDlgToolbars::OnMenuIcons() {
    CMenuEx::SetMenuSymbols(IsDlgButtonChecked(IDC_TOOLBARS_MENU_ICONS) == BST_CHECKED);
}

void CDlgToolbars::OnReset() {
    const int line = m_list.GetCurSel();
    // With nothing selected the line is negative and must not reach the lookup.
    CToolBarEx* bar = line >= 0 ? ToolBarOf(line) : nullptr;
    if (!bar)
        return;
    bar->Show(bar->GetDefaultVisibility());
    m_list.SetCheck(line, 1);
}

void CDlgToolbars::OnResetAll() {
    for (int line = 0; line < m_list.GetCount(); ++line) {
        if (CToolBarEx* bar = ToolBarOf(line)) {
            bar->Show(TRUE);
            m_list.SetCheck(line, 1);
        }
    }
    SetToolTips(true);
    CheckDlgButton(IDC_TOOLBARS_QUICKINFO, BST_CHECKED);
    // Sent only while the bar is hidden, as the toggle would hide a visible one.
    if (!IsStatusBarVisible()) {
        ToggleStatusBar();
        CheckDlgButton(IDC_TOOLBARS_STATUSBAR, BST_CHECKED);
    }
    CMenuEx::SetExtendedMenus(true);
    CheckDlgButton(IDC_TOOLBARS_EXTENDED_MENUS, BST_CHECKED);
    CMenuEx::SetMenuSymbols(true);
    // This box may still be disabled here; the next OnHelperIdle enables it, because the extended
    // menus box is now checked.
    CheckDlgButton(IDC_TOOLBARS_MENU_ICONS, BST_CHECKED);
}
