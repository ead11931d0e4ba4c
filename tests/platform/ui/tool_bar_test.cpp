// The toolbar: buttons from ids and a strip, their places, clicks as commands to the owner, the idle
// update, tooltips, fly-by prompts in the status bar, the fixed height and floating rows.
#include "platform/ui/tool_bar.h"

#include "platform/ui/resources.h"
#include "platform/ui/status_bar.h"
#include "platform/ui/sys_colors.h"
#include "platform/ui/testing/bar_probe.h"
#include "platform/ui/testing/simulation.h"
#include "tests/platform/ui/bar_fixture.h"
#include "tests/support/surface_dump.h"

namespace {

// A zero entry is a separator, so the commands sit at indices 0, 2, 3 and 5 and the separators at
// 1 and 4. The strip's cells go to the commands alone, in order: index 0 takes cell 0, index 2
// cell 1, index 3 cell 2 and index 5 cell 3. The tests below use these indices directly, so a new
// entry shifts them.
constexpr UINT kButtons[] = {kHandledCommand, 0, kCheckedCommand, kDisabledCommand, 0, kUnhandledCommand};
constexpr DWORD kBarStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_FLYBY;

// Puts a real status bar and toolbar in the fixture's frame, so a test can act on the toolbar and
// read the result from the frame's command list or from the status bar's first pane.
class ToolBarTest : public BarTest {
protected:
    void SetUp() override {
        BarTest::SetUp();
        const char* deliverable = GetResourceDeliverable();
        // The text before the line break is the status bar prompt, the text after it the tooltip.
        // The disabled command gets no string here, and the hover test relies on that.
        RegisterStringResource(deliverable, kHandledCommand, "Does the test command.\nTest Command");
        RegisterStringResource(deliverable, kCheckedCommand, "Shows a check.\nChecked");
        ASSERT_TRUE(m_status.Create(m_frame.get()));
        const UINT message[] = {kIndicatorMessage};
        m_status.SetIndicators(message, 1);
        ASSERT_TRUE(m_bar.CreateEx(m_frame.get(), TBSTYLE_FLAT, kBarStyle, CRect(2, 2, 2, 2)));
        CBitmap strip;
        // Four cells, one for each non-zero entry of kButtons.
        MakeTestStrip(strip, 4);
        ASSERT_TRUE(m_bar.SetBitmap(strip));
        ASSERT_TRUE(m_bar.SetButtons(kButtons, 6));
        m_bar.EnableDocking(CBRS_ALIGN_ANY);
        // The layout gives the bars their places, and the pump delivers what was posted meanwhile,
        // so a test starts with item rectangles it can measure.
        m_frame->RecalcLayout();
        Pump();
    }
    // The bars are members of this class and go before the base class clears up. The strings are
    // unregistered too, because the registration would otherwise outlast the test.
    void TearDown() override {
        m_bar.DestroyWindow();
        m_status.DestroyWindow();
        UnregisterResource(GetResourceDeliverable(), EResourceKind::String, kHandledCommand);
        UnregisterResource(GetResourceDeliverable(), EResourceKind::String, kCheckedCommand);
        BarTest::TearDown();
    }
    // The middle of an item in the bar's own coordinates, the form in which the mouse simulation
    // and the picture checks take it.
    CPoint Centre(int nIndex) {
        CRect rect;
        m_bar.GetItemRect(nIndex, &rect);
        return rect.CenterPoint();
    }
    CStatusBar m_status;
    CToolBar m_bar;
};

TEST_F(ToolBarTest, ButtonsLieInOneRowAfterTheGripWithTheirImages) {
    EXPECT_EQ(m_bar.GetCount(), 6);
    EXPECT_EQ(m_bar.CommandToIndex(kCheckedCommand), 2);
    EXPECT_EQ(m_bar.GetButton(3).nImage, 2) << "images go to the buttons in order";
    CRect first;
    m_bar.GetItemRect(0, &first);
    // Grip of 8 after the 2-pixel margin; the bottom border's etched line below the buttons.
    EXPECT_EQ(first, CRect(10, 2, 33, 24));
    CRect separator;
    m_bar.GetItemRect(1, &separator);
    EXPECT_EQ(separator.left, first.right);
    EXPECT_EQ(separator.Width(), CToolBar::kSeparatorWidth);
    CRect last;
    m_bar.GetItemRect(5, &last);
    // From the first button's right edge at 33: separator 8, two buttons of 23, separator 8, so
    // the last button starts at 95.
    EXPECT_EQ(last.left, 33 + 8 + 23 + 23 + 8);
    CRect bar;
    m_bar.GetWindowRect(&bar);
    // Top margin 2, button 22, bottom margin 2 and bottom border 2 give 28, and the frame's view
    // starts right below that.
    EXPECT_EQ(bar.Height(), 2 + 22 + 2 + 2);
    EXPECT_EQ(m_frame->m_view.top, bar.Height());

    CBitmap picture;
    ASSERT_TRUE(CopyWindowSurface(&m_bar, picture));
    const CPoint centre = Centre(2);
    // Index 2 is the second command, so its middle shows the colour of cell 1.
    EXPECT_EQ(picture.GetPixel(centre.x, centre.y), TestCellColour(1));
    EXPECT_EQ(picture.GetPixel(first.left + 1, first.top + 1), GetSysColor(COLOR_BTNFACE))
        << "light grey of the strip is transparent";
}

TEST_F(ToolBarTest, AClickPostsTheCommandToTheOwner) {
    // The idle update sets the enabled state of the buttons, so it runs before the click.
    IdleUpdate();
    SimulateMouse(&m_bar, WM_LBUTTONDOWN, Centre(0));
    SimulateMouse(&m_bar, WM_LBUTTONUP, Centre(0));
    EXPECT_TRUE(m_frame->m_commands.empty()) << "posted, not sent";
    Pump();
    EXPECT_EQ(m_frame->m_commands, std::vector<UINT>{kHandledCommand});
}

// One update pass has to reach three results: a command with a handler is enabled, one whose
// update handler refuses is disabled, and one without any handler is disabled as well. The check
// mark is read both from the widget and from the button state, which must agree.
TEST_F(ToolBarTest, TheIdleUpdateEnablesAndChecksThroughTheOwnersRoute) {
    IdleUpdate();
    EXPECT_TRUE(IsToolBarButtonWidgetEnabled(&m_bar, 0)) << "handled";
    EXPECT_TRUE(IsToolBarButtonWidgetEnabled(&m_bar, 2));
    EXPECT_TRUE(IsToolBarButtonWidgetChecked(&m_bar, 2));
    EXPECT_TRUE(m_bar.GetButtonState(2) & TBSTATE_CHECKED);
    EXPECT_FALSE(IsToolBarButtonWidgetEnabled(&m_bar, 3)) << "its update handler disables it";
    EXPECT_FALSE(IsToolBarButtonWidgetEnabled(&m_bar, 5)) << "nobody handles it";

    // Disabled commands show embossed: the cell's own colour is gone.
    CBitmap picture;
    ASSERT_TRUE(CopyWindowSurface(&m_bar, picture));
    // The picture for the checks is already taken; this text just completes the dumped image of
    // the frame.
    m_status.SetWindowText(kBarIdleMessage);
    DumpSurface(m_frame.get(), "platform_toolbar_states");
    const CPoint centre = Centre(3);
    EXPECT_NE(picture.GetPixel(centre.x, centre.y), TestCellColour(2));
}

TEST_F(ToolBarTest, TooltipsFollowTheBarStyle) {
    EXPECT_EQ(GetToolBarButtonTooltip(&m_bar, 0), CString("Test Command"));
    EXPECT_EQ(GetToolBarButtonTooltip(&m_bar, 2), CString("Checked"));
    // Clearing the style bit must take effect on a bar that already has its buttons, and setting
    // it again must bring the same text back.
    m_bar.SetBarStyle(m_bar.GetBarStyle() & ~CBRS_TOOLTIPS);
    EXPECT_EQ(GetToolBarButtonTooltip(&m_bar, 0), CString());
    m_bar.SetBarStyle(m_bar.GetBarStyle() | CBRS_TOOLTIPS);
    EXPECT_EQ(GetToolBarButtonTooltip(&m_bar, 0), CString("Test Command"));
}

TEST_F(ToolBarTest, TheStatusBarShowsThePromptWhileAButtonIsHovered) {
    IdleUpdate();
    SimulateMouse(&m_bar, WM_MOUSEMOVE, Centre(0));
    EXPECT_EQ(m_status.GetPaneText(0), CString("Does the test command."));
    HoverToolBarButton(&m_bar, 0, false);
    EXPECT_EQ(m_status.GetPaneText(0), CString(kBarIdleMessage));
    HoverToolBarButton(&m_bar, 2, true);
    EXPECT_EQ(m_status.GetPaneText(0), CString("Shows a check."));
    // Between the buttons the bar itself gets the mouse.
    SimulateMouse(&m_bar, WM_MOUSEMOVE, Centre(1));
    EXPECT_EQ(m_status.GetPaneText(0), CString(kBarIdleMessage));
    // A disabled button's moves come to the bar, which still shows its prompt.
    SimulateMouse(&m_bar, WM_MOUSEMOVE, Centre(3));
    EXPECT_EQ(m_bar.GetItemID(3), kDisabledCommand);
    EXPECT_EQ(m_status.GetPaneText(0), CString(kBarIdleMessage)) << "it has no prompt";

    // Without the fly-by style a hover leaves the pane at the idle message, even over a button
    // that has a prompt.
    m_bar.SetBarStyle(m_bar.GetBarStyle() & ~CBRS_FLYBY);
    HoverToolBarButton(&m_bar, 0, true);
    EXPECT_EQ(m_status.GetPaneText(0), CString(kBarIdleMessage));
}

TEST_F(ToolBarTest, AFixedHeightCentresTheRow) {
    m_bar.SetHeight(32);
    m_frame->RecalcLayout();
    CRect bar;
    m_bar.GetWindowRect(&bar);
    EXPECT_EQ(bar.Height(), 32);
    CRect first;
    m_bar.GetItemRect(0, &first);
    // Inside the margins and the bottom border (32 - 2 - 2 - 2 = 26) the 22-pixel row stands centred.
    EXPECT_EQ(first.top, 2 + 2);
    EXPECT_EQ(m_frame->m_view.top, 32);
}

TEST_F(ToolBarTest, FloatingRowsFollowTheWidth) {
    // A floating row has neither grip nor etched border: four buttons of 23, two separators of 8
    // and two margins of 2 make 112 by 26.
    const CSize oneRow = m_bar.CalcDynamicLayout(1000, LM_HORZ);
    EXPECT_EQ(oneRow, CSize(2 + 23 + 8 + 23 + 23 + 8 + 23 + 2, 2 + 22 + 2));
    // Narrower than one row: it breaks at the separators.
    const CSize rows = m_bar.CalcDynamicLayout(80, LM_HORZ);
    // The rows hold one, two and one buttons. The widest gives 2 + 46 + 2 = 50, and each separator
    // becomes a gap of 8 between rows, so the height is 86.
    EXPECT_EQ(rows, CSize(2 + 23 + 23 + 2, 2 + 22 + 8 + 22 + 8 + 22 + 2));
    // With LM_LENGTHY the first argument is a height instead of a width.
    const CSize tall = m_bar.CalcDynamicLayout(400, LM_LENGTHY);
    EXPECT_EQ(tall.cx, 2 + 23 + 2) << "one column is as high as that";
    EXPECT_EQ(m_bar.GetMRUWidth(), 32767) << "nothing committed";
    // LM_COMMIT makes the bar remember the width it arrived at, 50, and not the 80 it was asked
    // for.
    m_bar.CalcDynamicLayout(80, LM_HORZ | LM_COMMIT);
    EXPECT_EQ(m_bar.GetMRUWidth(), rows.cx);
}

} // namespace
