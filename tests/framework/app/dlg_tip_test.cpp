// The tip of the day: the empty tip list of the programs, the next tip at the end of the list, and the
// start-up switch.

#include "framework/app/dlg_tip.h"
#include "framework/app/framework_dialog_ids.h"
#include "platform/settings/app_profile.h"
#include "platform/ui/button.h"
#include "tests/devices/test_files.h"
#include "tests/support/dialog_dump.h"
#include "tests/support/ui_test_fixture.h"

#include <gtest/gtest.h>

namespace {

// Runs the tip dialog against a profile kept in a scratch folder and reads back what it stored.
// The profile is opened after the base set-up and closed before the base tear-down. The tip list
// lives outside the fixture, so it is emptied after each test; the first test relies on finding it
// empty.
class DlgTipTest : public CUiTest {
protected:
    void SetUp() override {
        CUiTest::SetUp();
        OpenAppProfile("Test", "Tip Test", m_folder.File("config").c_str());
    }
    void TearDown() override {
        SetTipList({});
        CloseAppProfile();
        CUiTest::TearDown();
    }
    // The default of -1 tells a key that was never written from a stored 0 or 1.
    static int Setting(const char* pszKey) { return GetAppProfile()->GetProfileInt(kTipSection, pszKey, -1); }

    CScratchFolder m_folder;
};

TEST_F(DlgTipTest, WithNoTipsTheFirstStartRunsItUnseenAndLaterStartsDoNot) {
    ASSERT_TRUE(GetTipList().empty());
    EXPECT_TRUE(CDlgTip::IsShownAtStartup());
    CDlgTip dialog;
    // With nothing to show, the modal run still clears the start-up switch, which is what silences
    // later starts.
    EXPECT_EQ(dialog.DoModal(), kNoTipsResult);
    EXPECT_EQ(Setting(kKeyStartTip), 0);
    EXPECT_FALSE(CDlgTip::IsShownAtStartup());
    CDlgTip::ShowAtStartup(); // runs nothing, stores nothing
    EXPECT_EQ(Setting(kKeyStartTip), 0);
}

TEST_F(DlgTipTest, NextTipPastTheEndShowsTheFirstTipAndStoresTheIndexAfterIt) {
    SetTipList({"Drag a wave onto a pad to load it.", "Press Ctrl+Space to stop every voice."});
    // Two tips have the indexes 0 and 1, so a stored 2 lies just past the end: the dialog must
    // show tip 0 and store 1.
    GetAppProfile()->WriteProfileInt(kTipSection, kKeyNextTip, 2);
    CDlgTip dialog;
    ASSERT_TRUE(dialog.Create(IDD_TIP));
    CString text;
    dialog.GetDlgItemText(IDC_TIP_TEXT, text);
    EXPECT_EQ(text, CString("Drag a wave onto a pad to load it."));
    EXPECT_EQ(Setting(kKeyNextTip), 1);
    EXPECT_EQ(dialog.IsDlgButtonChecked(IDC_TIP_STARTUP), BST_CHECKED);
    bool written = false;
    EXPECT_TRUE(DumpDialog(dialog, "framework_tip", nullptr, &written));

    // Now tip 1 is shown and 2 is stored unwrapped; the wrap waits until a tip is next fetched.
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_TIP_NEXT, BN_CLICKED), 0);
    dialog.GetDlgItemText(IDC_TIP_TEXT, text);
    EXPECT_EQ(text, CString("Press Ctrl+Space to stop every voice."));
    EXPECT_EQ(Setting(kKeyNextTip), 2);

    // The start-up switch is stored when the dialog goes.
    dialog.CheckDlgButton(IDC_TIP_STARTUP, BST_UNCHECKED);
    dialog.DestroyWindow();
    EXPECT_EQ(Setting(kKeyStartTip), 0);
}

} // namespace
