// The toolbars dialog: its check list against the frame's toolbar list, the switches it carries, Reset
// and Reset All, and what it changes being stored with the frame.

#include "framework/app/dlg_toolbars.h"
#include "framework/app/framework_dialog_ids.h"
#include "framework/app/menu_ex.h"
#include "framework/app/tool_bar_ex.h"
#include "platform/ui/button.h"
#include "platform/ui/list_box.h"
#include "tests/framework/app/bars_fixture.h"
#include "tests/support/dialog_dump.h"

#include <gtest/gtest.h>

namespace {

class DlgToolbarsTest : public BarsTest {
protected:
    // The dialog over a new frame, made as a modal run makes it.
    CBarsFrame* OpenDialog() {
        CBarsFrame* frame = MakeFrame();
        EXPECT_TRUE(m_dialog.Create(IDD_TOOLBARS, frame));
        return frame;
    }
    void TearDown() override {
        m_dialog.DestroyWindow();
        BarsTest::TearDown();
    }
    // A click on a check box of the dialog: its check flips, then the dialog hears of it.
    void Click(int nID) {
        CWnd* box = m_dialog.GetDlgItem(nID);
        ASSERT_NE(box, nullptr);
        if (nID != IDC_TOOLBARS_RESET && nID != IDC_TOOLBARS_RESET_ALL)
            m_dialog.CheckDlgButton(nID, m_dialog.IsDlgButtonChecked(nID) == BST_CHECKED ? BST_UNCHECKED
                                                                                         : BST_CHECKED);
        m_dialog.SendMessage(WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), static_cast<LPARAM>(box->m_hWnd));
    }
    // The user changes the check of a line of the list.
    void CheckLine(int nLine, int nCheck) {
        CCheckListBox& list = m_dialog.GetList();
        list.SetCheck(nLine, nCheck);
        m_dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_TOOLBARS_LIST, CLBN_CHKCHANGE),
                             static_cast<LPARAM>(list.m_hWnd));
    }
    bool Checked(int nID) { return m_dialog.IsDlgButtonChecked(nID) == BST_CHECKED; }

    CDlgToolbars m_dialog;
};

TEST_F(DlgToolbarsTest, TheCheckListHoldsTheToolbarsOfTheListCheckedWhileShown) {
    OpenDialog();
    const std::vector<CToolBarEx*> bars = ToolBars();
    CCheckListBox& list = m_dialog.GetList();
    ASSERT_EQ(list.GetCount(), static_cast<int>(bars.size()));
    for (int line = 0; line < list.GetCount(); ++line) {
        CString text;
        CString title;
        list.GetText(line, text);
        bars[static_cast<std::size_t>(line)]->GetWindowText(title);
        EXPECT_EQ(text, " " + title);
        EXPECT_EQ(list.GetCheck(line), bars[static_cast<std::size_t>(line)]->IsWindowVisible() ? 1 : 0);
    }
    EXPECT_EQ(list.GetCheck(1), 0) << "the mixer's toolbar starts hidden";
    bool written = false;
    EXPECT_TRUE(DumpDialog(m_dialog, "framework_toolbars", nullptr, &written));

    // A line's check shows or hides its toolbar.
    CheckLine(0, 0);
    EXPECT_FALSE(bars[0]->IsWindowVisible());
    CheckLine(1, 1);
    EXPECT_TRUE(bars[1]->IsWindowVisible());

    // Reset shows the selected toolbar and checks its line.
    list.SetCurSel(0);
    Click(IDC_TOOLBARS_RESET);
    EXPECT_TRUE(bars[0]->IsWindowVisible());
    EXPECT_EQ(list.GetCheck(0), 1);
}

TEST_F(DlgToolbarsTest, ResetAllTurnsEverythingOnAndShowsAHiddenStatusBar) {
    CBarsFrame* frame = OpenDialog();
    Click(IDC_TOOLBARS_QUICKINFO);
    Click(IDC_TOOLBARS_STATUSBAR);
    Click(IDC_TOOLBARS_EXTENDED_MENUS);
    EXPECT_FALSE(frame->AreToolTipsOn());
    EXPECT_FALSE(frame->GetStatusBarEx().IsWindowVisible());
    EXPECT_FALSE(CMenuEx::IsExtendedMenus());

    Click(IDC_TOOLBARS_RESET_ALL);
    for (CToolBarEx* bar : ToolBars())
        EXPECT_TRUE(bar->IsWindowVisible());
    for (int line = 0; line < m_dialog.GetList().GetCount(); ++line)
        EXPECT_EQ(m_dialog.GetList().GetCheck(line), 1);
    EXPECT_TRUE(frame->AreToolTipsOn());
    EXPECT_TRUE(frame->IsStatusBarShown());
    EXPECT_TRUE(frame->GetStatusBarEx().IsWindowVisible());
    EXPECT_TRUE(CMenuEx::IsExtendedMenus());
    EXPECT_TRUE(CMenuEx::IsMenuSymbols());
    for (int nID : {IDC_TOOLBARS_QUICKINFO, IDC_TOOLBARS_STATUSBAR, IDC_TOOLBARS_EXTENDED_MENUS,
                    IDC_TOOLBARS_MENU_ICONS})
        EXPECT_TRUE(Checked(nID)) << nID;

    // With the status bar shown, Reset All leaves it shown (the command would toggle it).
    Click(IDC_TOOLBARS_RESET_ALL);
    EXPECT_TRUE(frame->GetStatusBarEx().IsWindowVisible());
}

TEST_F(DlgToolbarsTest, TheMenuIconsBoxIsEnabledOnlyWithExtendedMenusAfterAnIdlePass) {
    OpenDialog();
    CWnd* icons = m_dialog.GetDlgItem(IDC_TOOLBARS_MENU_ICONS);
    EXPECT_TRUE(icons->IsWindowEnabled());
    Click(IDC_TOOLBARS_EXTENDED_MENUS);
    m_dialog.OnHelperIdle();
    EXPECT_FALSE(icons->IsWindowEnabled());
    Click(IDC_TOOLBARS_EXTENDED_MENUS);
    m_dialog.OnHelperIdle();
    EXPECT_TRUE(icons->IsWindowEnabled());
}

TEST_F(DlgToolbarsTest, TooltipsTurnedOffInTheDialogAreStoredWhenTheFrameGoes) {
    CBarsFrame* frame = OpenDialog();
    Click(IDC_TOOLBARS_QUICKINFO);
    m_dialog.DestroyWindow();
    CloseFrame(frame);
    EXPECT_EQ(Setting(kKeyFrameToolTips), 0);
}

} // namespace
