// The about box filled from the programs' about data: the build's year when none is set, the link and
// the licence button only when there is a link or a licence text; and the licence text dialog.

#include "framework/app/app_globals.h"
#include "framework/app/dlg_about.h"
#include "framework/app/dlg_license.h"
#include "framework/app/framework_dialog_ids.h"
#include "platform/ui/app.h"
#include "resources/bitmaps.h"
#include "tests/support/dialog_dump.h"
#include "tests/support/ui_test_fixture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class DlgAboutTest : public CUiTest {
protected:
    void SetUp() override {
        CUiTest::SetUp();
        // Registered before the about data refer to the icon by its id.
        RegisterMainIcon();
        SetProgramAboutData(static_cast<int>(kMainIconId));
    }
    void TearDown() override {
        // The about data outlive a test, so the values set by the tests are reset here, even when
        // an ASSERT ended a test early.
        SetAboutYear("");
        SetAboutUrl("");
        SetAboutIcon(0);
        SetLicenseText("");
        CUiTest::TearDown();
    }
    CString Text(CDialog& dialog, int nID) {
        CString text;
        dialog.GetDlgItemText(nID, text);
        return text;
    }
    static bool Shown(CDialog& dialog, int nID) {
        CWnd* item = dialog.GetDlgItem(nID);
        // Tests the control's own style bit, since these dialogs are created but never shown and a
        // check for real visibility would fail for every control. A missing control counts as not
        // shown.
        return item && (item->GetStyle() & WS_VISIBLE);
    }

    CWinApp m_app{"Veltrani QV-7"};
};

TEST_F(DlgAboutTest, WithoutYearLinkOrLicenceTheBoxShowsTheBuildsYearAndHidesTheRest) {
    CDlgAbout dialog;
    ASSERT_TRUE(dialog.Create(IDD_ABOUT));
    CString caption;
    dialog.GetWindowText(caption);
    EXPECT_EQ(caption, CString("Info about Veltrani QV-7"));
    EXPECT_EQ(Text(dialog, IDC_ABOUT_NAME), CString("Veltrani QV-7"));
    const char* buildDate = __DATE__;
    // __DATE__ has the form "Mmm dd yyyy", so its last four characters are the year.
    const CString buildYear(buildDate + std::strlen(buildDate) - 4);
    EXPECT_EQ(CDlgAbout::RightsYear(), buildYear);
    EXPECT_EQ(Text(dialog, IDC_ABOUT_RIGHTS),
              "Copyright \u00A9 " + buildYear + " Veltrani Software Engineering");
    // With no additional text the string still ends in a line break; the next test sets a text,
    // which then follows as a third line.
    EXPECT_EQ(Text(dialog, IDC_ABOUT_VERSION), CString("Version 1.0\nRelease 070108\n"));
    // The band and the icon became the helper's images (their statics went).
    EXPECT_EQ(dialog.GetHelper().GetImageCount(), 2);
    // The icon's static is gone because it was converted, unlike in the next test, where it exists
    // but is hidden.
    EXPECT_EQ(dialog.GetDlgItem(IDC_ABOUT_ICON), nullptr);
    EXPECT_FALSE(Shown(dialog, IDC_ABOUT_LINK));
    EXPECT_FALSE(Shown(dialog, IDC_ABOUT_LICENSE));
    bool written = false;
    EXPECT_TRUE(DumpDialog(dialog, "framework_about", nullptr, &written));
}

TEST_F(DlgAboutTest, AYearALinkAndALicenceTextShowInTheBox) {
    SetAboutYear("2026");
    SetAboutUrl("https://veltrani.example/qv7");
    SetAboutText("Additional text.");
    SetLicenseText("You may use this program.");
    // Takes back the icon that SetUp provided, to cover the case without one.
    SetAboutIcon(0);
    CDlgAbout dialog;
    ASSERT_TRUE(dialog.Create(IDD_ABOUT));
    EXPECT_EQ(Text(dialog, IDC_ABOUT_RIGHTS), CString("Copyright \u00A9 2026 Veltrani Software Engineering"));
    EXPECT_EQ(Text(dialog, IDC_ABOUT_VERSION), CString("Version 1.0\nRelease 070108\nAdditional text."));
    EXPECT_TRUE(Shown(dialog, IDC_ABOUT_LINK));
    // The address itself is the link's caption.
    EXPECT_EQ(Text(dialog, IDC_ABOUT_LINK), CString("https://veltrani.example/qv7"));
    EXPECT_TRUE(Shown(dialog, IDC_ABOUT_LICENSE));
    // Without an icon its static stays hidden, and only the band is an image.
    EXPECT_FALSE(Shown(dialog, IDC_ABOUT_ICON));
    // One image fewer than in the test above, where the icon was converted as well.
    EXPECT_EQ(dialog.GetHelper().GetImageCount(), 1);
    bool written = false;
    EXPECT_TRUE(DumpDialog(dialog, "framework_about_link", nullptr, &written));
    // TearDown does not reset this text, so it is cleared here.
    SetAboutText("");

    CDlgLicense license;
    ASSERT_TRUE(license.Create(IDD_LICENSE));
    // The licence dialog reads the same text whose presence made the about box show its button.
    EXPECT_EQ(Text(license, IDC_LICENSE_TEXT), CString("You may use this program."));
    EXPECT_TRUE(DumpDialog(license, "framework_license", nullptr, &written));
}

} // namespace
