// The status bar: indicator panes, the message pane as the window text, the key indicators following
// the lock keys, update handlers, and its place at the bottom of its frame.
#include "platform/ui/status_bar.h"

#include "platform/ui/cmd_ui.h"
#include "platform/ui/resources.h"
#include "platform/ui/testing/bar_probe.h"
#include "platform/ui/testing/simulation.h"
#include "tests/platform/ui/bar_fixture.h"

namespace {

// The order gives the pane indices used throughout: 0 message, 1 Caps Lock, 2 Num Lock, 3 Scroll
// Lock.
constexpr UINT kIndicators[] = {kIndicatorMessage, kIndicatorCaps, kIndicatorNum, kIndicatorScroll};

class StatusBarTest : public BarTest {
protected:
    // The base fixture supplies the frame, so it goes first. The layout is recalculated only once
    // the bar has its panes, and pumping lets pending messages settle before a test measures
    // anything.
    void SetUp() override {
        BarTest::SetUp();
        ASSERT_TRUE(m_bar.Create(m_frame.get()));
        ASSERT_TRUE(m_bar.SetIndicators(kIndicators, 4));
        m_frame->RecalcLayout();
        Pump();
    }
    void TearDown() override {
        // The bar is a window inside the frame, so it is destroyed before the base fixture takes
        // the frame down.
        m_bar.DestroyWindow();
        BarTest::TearDown();
    }
    CStatusBar m_bar;
};

TEST_F(StatusBarTest, PanesShowTheIndicatorsAndTheMessagePaneTakesTheRest) {
    EXPECT_EQ(m_bar.GetCount(), 4);
    EXPECT_EQ(m_bar.GetPaneText(1), CString("CAP"));
    EXPECT_EQ(m_bar.GetPaneText(2), CString("NUM"));
    EXPECT_EQ(m_bar.GetPaneText(3), CString("SCRL"));
    EXPECT_EQ(m_bar.CommandToIndex(kIndicatorNum), 2);
    EXPECT_EQ(m_bar.CommandToIndex(4711), -1);
    CRect panes[4];
    for (int i = 0; i < 4; ++i)
        m_bar.GetItemRect(i, &panes[i]);
    CRect client;
    m_bar.GetClientRect(&client);
    // The message pane stretches over what the fixed panes leave, so it must hold more than half
    // of the bar.
    EXPECT_GT(panes[0].Width(), client.Width() / 2);
    for (int i = 1; i < 4; ++i) {
        // Panes may have a gap between them but must not overlap.
        EXPECT_GE(panes[i].left, panes[i - 1].right) << "pane " << i;
        EXPECT_LT(panes[i].Width(), 60) << "pane " << i;
    }
    EXPECT_LE(panes[3].right, client.right);
    // Together with the check before it, this puts the right edge of the last pane within 10
    // pixels of the bar's own.
    EXPECT_GT(panes[3].right, client.right - 10);
}

TEST_F(StatusBarTest, WindowTextIsTheMessagePane) {
    m_bar.SetWindowText("Show or hide the status bar.");
    EXPECT_EQ(m_bar.GetPaneText(0), CString("Show or hide the status bar."));
    EXPECT_EQ(GetStatusPaneLabel(&m_bar, 0), CString("Show or hide the status bar."));
    CString text;
    m_bar.GetWindowText(text);
    EXPECT_EQ(text, CString("Show or hide the status bar."));

    // The resource holds two parts split by a newline, and just the first may reach the message
    // pane.
    RegisterStringResource(GetResourceDeliverable(), kHandledCommand, "Does the test command.\nTest");
    SetStatusPrompt(m_frame.get(), kHandledCommand);
    EXPECT_EQ(m_bar.GetPaneText(0), CString("Does the test command."));
    // Command 0 stands for no command and brings the idle message back.
    SetStatusPrompt(m_frame.get(), 0);
    EXPECT_EQ(m_bar.GetPaneText(0), CString(kBarIdleMessage));
    UnregisterResource(GetResourceDeliverable(), EResourceKind::String, kHandledCommand);
}

TEST_F(StatusBarTest, KeyIndicatorsShowWhileTheirLockIsOn) {
    IdleUpdate();
    // The low bit of GetKeyState is the toggle state. The lock may be on or off when the test
    // starts, so each expectation is relative to what was found.
    const bool capsWasOn = (GetKeyState(VK_CAPITAL) & 1) != 0;
    EXPECT_EQ(m_bar.GetShownPaneText(1).IsEmpty(), !capsWasOn);
    SimulateKeyStroke(m_frame.get(), VK_CAPITAL);
    IdleUpdate();
    // One stroke flips the lock: if it was on, the pane is now blank, otherwise it shows CAP. The
    // pane changes only after an idle update, hence the call before each check.
    EXPECT_EQ(m_bar.GetShownPaneText(1), capsWasOn ? CString() : CString("CAP"));
    EXPECT_EQ(GetStatusPaneLabel(&m_bar, 1), capsWasOn ? CString() : CString("CAP"));
    // The second stroke returns the lock to the state in which it was found.
    SimulateKeyStroke(m_frame.get(), VK_CAPITAL);
    IdleUpdate();
    EXPECT_EQ(m_bar.GetShownPaneText(1).IsEmpty(), !capsWasOn);

    // Scroll Lock is its own: the others stay as they were.
    const bool numOn = (GetKeyState(VK_NUMLOCK) & 1) != 0;
    SimulateKeyStroke(m_frame.get(), VK_SCROLL);
    IdleUpdate();
    EXPECT_EQ(m_bar.GetShownPaneText(3).IsEmpty(), (GetKeyState(VK_SCROLL) & 1) == 0);
    EXPECT_EQ(m_bar.GetShownPaneText(2).IsEmpty(), !numOn);
    SimulateKeyStroke(m_frame.get(), VK_SCROLL);
}

TEST_F(StatusBarTest, AnUpdateHandlerSetsItsPane) {
    const UINT indicators[] = {kIndicatorMessage, kCheckedCommand, kDisabledCommand, kUnhandledCommand};
    RegisterStringResource(GetResourceDeliverable(), kCheckedCommand, "ON");
    RegisterStringResource(GetResourceDeliverable(), kDisabledCommand, "OFF");
    // Two of the ids have a string and the last has none. The call reports failure, yet the panes
    // are set up all the same, as the checks below rely on.
    EXPECT_FALSE(m_bar.SetIndicators(indicators, 4)) << "the last id names no text";
    IdleUpdate();
    EXPECT_EQ(m_bar.GetShownPaneText(1), CString("ON"));
    EXPECT_TRUE(m_bar.GetPaneStyle(1) & SBPS_POPOUT) << "checked";
    // A disabled pane is shown blank while its stored text stays, so the shown text and the pane
    // text differ here.
    EXPECT_EQ(m_bar.GetShownPaneText(2), CString());
    EXPECT_EQ(m_bar.GetPaneText(2), CString("OFF")) << "disabled keeps its text";
    // The strings go into a table that outlives this test, so they are taken out again.
    UnregisterResource(GetResourceDeliverable(), EResourceKind::String, kCheckedCommand);
    UnregisterResource(GetResourceDeliverable(), EResourceKind::String, kDisabledCommand);
}

TEST_F(StatusBarTest, LiesAlongTheBottomAndHidingGivesTheViewItsRoom) {
    CRect frame;
    m_frame->GetClientRect(&frame);
    CRect bar;
    m_bar.GetWindowRect(&bar);
    // GetWindowRect gives screen coordinates; the frame's client rectangle and the view's are
    // relative to the frame, so the bar's is converted before comparing.
    m_frame->ScreenToClient(&bar);
    EXPECT_EQ(bar.bottom, frame.bottom);
    EXPECT_EQ(bar.Width(), frame.Width());
    EXPECT_GE(bar.Height(), 18);
    EXPECT_EQ(m_frame->m_view.bottom, bar.top);

    m_frame->m_site.ShowControlBar(&m_bar, FALSE);
    EXPECT_FALSE(m_bar.IsWindowVisible());
    EXPECT_EQ(m_frame->m_view.bottom, frame.bottom);
    m_frame->m_site.ShowControlBar(&m_bar, TRUE);
    // The bar's rectangle was taken before it was hidden, so this also shows that it comes back at
    // the same height.
    EXPECT_EQ(m_frame->m_view.bottom, bar.top);
}

} // namespace
