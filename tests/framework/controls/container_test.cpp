// The container's routing of presses, releases, hover, keys and timers to its controls.
#include "framework/app/framework_messages.h"
#include "framework/controls/virtual_ctrl.h"
#include "platform/ui/testing/simulation.h"
#include "tests/framework/controls/control_fixture.h"

#include <string>
#include <vector>

namespace {

// A control that writes down what reaches it.
class CProbe : public CVirtualCtrl {
public:
    // Entries stay in order of arrival, so comparing the whole list checks sequence as well as
    // content.
    std::vector<std::string> m_log;
    void OnSetFocus() override { m_log.push_back("setfocus"); }
    void OnKillFocus() override { m_log.push_back("killfocus"); }
    void OnLButtonDown(unsigned, int x, int y) override { Log("ldown", x, y); }
    void OnLButtonUp(unsigned, int x, int y) override { Log("lup", x, y); }
    void OnRButtonDown(unsigned, int x, int y) override { Log("rdown", x, y); }
    void OnRButtonUp(unsigned, int x, int y) override { Log("rup", x, y); }
    void OnMButtonDown(unsigned, int x, int y) override { Log("mdown", x, y); }
    void OnMButtonUp(unsigned, int x, int y) override { Log("mup", x, y); }
    void OnKeyDown(unsigned nKey, unsigned, unsigned) override {
        m_log.push_back("key " + std::to_string(nKey));
    }
    void OnTimer(unsigned nLocal) override { m_log.push_back("timer " + std::to_string(nLocal)); }

private:
    // Writes the coordinates as received, for example "ldown 10,10", which shows whether the
    // container translated them to the control's own origin.
    void Log(const char* what, int x, int y) {
        m_log.push_back(std::string(what) + " " + std::to_string(x) + "," + std::to_string(y));
    }
};

class ContainerTest : public ControlTest {
protected:
    void SetUp() override {
        // Must come first: it creates the container that the probes are added to.
        ControlTest::SetUp();
        ASSERT_TRUE(m_a.Create(&m_container, 1, CRect(10, 10, 60, 60)));
        ASSERT_TRUE(m_b.Create(&m_container, 2, CRect(40, 40, 100, 100))); // overlaps a, later in the list
        ASSERT_TRUE(m_c.Create(&m_container, 3, CRect(200, 10, 250, 60)));
    }

    void Mouse(UINT message, int x, int y, UINT keys = 0) {
        SimulateMouse(&m_container, message, CPoint(x, y), keys);
    }
    // Counts what the parent has recorded so far and does not pump.
    int HoverCount() const { return static_cast<int>(m_parent.Of(UWM_CONTROL_HOVER).size()); }

    CProbe m_a;
    CProbe m_b;
    CProbe m_c;
};

TEST_F(ContainerTest, PressGoesToTheLaterOfOverlappingControlsInItsOwnCoordinates) {
    // The point lies in both a and b. b starts at (40, 40), so it receives (10, 10).
    Mouse(WM_LBUTTONDOWN, 50, 50);
    Mouse(WM_LBUTTONUP, 50, 50);
    EXPECT_TRUE(m_a.m_log.empty());
    EXPECT_EQ(m_b.m_log, (std::vector<std::string>{"setfocus", "ldown 10,10", "lup 10,10"}));
    EXPECT_EQ(m_container.GetFocusControl(true), &m_b);
}

TEST_F(ContainerTest, PressOnEmptySpaceLeavesNoFocusedControl) {
    Mouse(WM_LBUTTONDOWN, 20, 20);
    Mouse(WM_LBUTTONUP, 20, 20);
    m_a.m_log.clear();
    // (150, 150) is outside all three probes: b ends at 100 and c starts at 200.
    Mouse(WM_LBUTTONDOWN, 150, 150);
    Mouse(WM_LBUTTONUP, 150, 150);
    EXPECT_EQ(m_container.GetFocusIndex(), -1);
    EXPECT_EQ(m_a.m_log, (std::vector<std::string>{"killfocus"}));
    EXPECT_FALSE(m_a.HasFocus());
    SimulateKeyStroke(&m_container, VK_UP);
    // Still just the "killfocus" entry, so the key stroke did not reach the control that lost
    // focus.
    EXPECT_EQ(m_a.m_log.size(), 1u);
    EXPECT_FALSE(m_container.IsCapturing());
}

TEST_F(ContainerTest, OtherButtonsWhileOneIsHeldGoToTheSameControl) {
    // The first press decides the target until the capture ends. Coordinates stay relative to a
    // even far outside it: 220 - 10 gives 210.
    Mouse(WM_LBUTTONDOWN, 20, 20);
    Mouse(WM_RBUTTONDOWN, 220, 20, MK_LBUTTON); // over c, but a holds the press
    Mouse(WM_LBUTTONUP, 220, 20, MK_RBUTTON);
    EXPECT_TRUE(m_container.IsCapturing()) << "the right button is still down";
    Mouse(WM_RBUTTONUP, 220, 20);
    EXPECT_FALSE(m_container.IsCapturing());
    EXPECT_TRUE(m_c.m_log.empty());
    EXPECT_EQ(m_a.m_log, (std::vector<std::string>{"setfocus", "ldown 10,10", "rdown 210,10", "lup 210,10",
                                                   "rup 210,10"}));
}

// Unlike the left and right buttons, which keep the capture until both are up, a middle release
// ends it even though the left button is still reported down.
TEST_F(ContainerTest, MiddleReleaseEndsTheCaptureWhileLeftIsHeld) {
    Mouse(WM_LBUTTONDOWN, 20, 20);
    Mouse(WM_MBUTTONDOWN, 20, 20, MK_LBUTTON);
    Mouse(WM_MBUTTONUP, 20, 20, MK_LBUTTON);
    EXPECT_FALSE(m_container.IsCapturing());
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
}

TEST_F(ContainerTest, HoverIsReportedOnlyWhileNothingIsCaptured) {
    Mouse(WM_MOUSEMOVE, 220, 20);
    Mouse(WM_MOUSEMOVE, 221, 21);
    EXPECT_EQ(HoverCount(), 2) << "every move over a control reports";
    // The control's id is in the high word and the container's in the low word.
    EXPECT_EQ(m_parent.Of(UWM_CONTROL_HOVER)[0].wParam, (WPARAM{3} << 16) | kContainerId);
    Mouse(WM_MOUSEMOVE, 150, 150);
    EXPECT_EQ(HoverCount(), 2) << "no control under the mouse";
    Mouse(WM_LBUTTONDOWN, 20, 20);
    Mouse(WM_MOUSEMOVE, 220, 20, MK_LBUTTON);
    EXPECT_EQ(HoverCount(), 2) << "a captured press reports no hover";
    Mouse(WM_LBUTTONUP, 220, 20);
    Mouse(WM_MOUSEMOVE, 221, 20);
    EXPECT_EQ(HoverCount(), 3);
    // This is the control's id, not its position in the list, which would be 2.
    EXPECT_EQ(m_container.GetHoveredId(), 3);
}

TEST_F(ContainerTest, KeysGoToTheFocusedControl) {
    Mouse(WM_LBUTTONDOWN, 220, 20);
    Mouse(WM_LBUTTONUP, 220, 20);
    SimulateKeyStroke(&m_container, VK_HOME);
    EXPECT_EQ(m_c.m_log.back(), "key " + std::to_string(VK_HOME));
}

// Setting a timer that already runs is refused and keeps its 20 ms period. To change the period,
// the timer must be killed and set again.
TEST_F(ContainerTest, ControlTimersRunThroughTheContainerWindow) {
    EXPECT_TRUE(m_container.SetControlTimer(&m_b, 6, 20));
    EXPECT_FALSE(m_container.SetControlTimer(&m_b, 6, 500)) << "a running timer keeps its period";
    Advance(20);
    EXPECT_EQ(m_b.m_log, (std::vector<std::string>{"timer 6"}));
    m_container.KillControlTimer(&m_b, 6);
    EXPECT_TRUE(m_container.SetControlTimer(&m_b, 6, 50));
    // The new timer counts from its restart: 40 ms is too early, and 10 more reach its 50.
    Advance(40);
    EXPECT_EQ(m_b.m_log.size(), 1u) << "restarted with the new period";
    Advance(10);
    EXPECT_EQ(m_b.m_log.size(), 2u);
}

TEST_F(ContainerTest, RemovingAControlStopsItsTimersAndDropsItsFocus) {
    Mouse(WM_LBUTTONDOWN, 50, 50);
    Mouse(WM_LBUTTONUP, 50, 50);
    m_container.SetControlTimer(&m_b, 1, 20);
    m_container.SetControlTimer(&m_b, 2, 20);
    m_container.SetControlTimer(&m_c, 1, 20);
    // Destroy already takes the control out of the container, which is why the explicit removal
    // after it finds nothing.
    EXPECT_TRUE(m_b.Destroy());
    EXPECT_FALSE(m_container.RemoveControl(&m_b));
    // Both timers of b are gone, while c's timer with the same local number as one of them
    // survives.
    EXPECT_EQ(m_container.GetTimerCount(), 1);
    EXPECT_EQ(m_container.GetFocusControl(false), nullptr);
    Advance(20);
    EXPECT_EQ(m_c.m_log, (std::vector<std::string>{"timer 1"}));
}

// Removing a moves b from index 1 to 0 and c from 2 to 1. A timer tied to the list position would
// then reach the wrong control or none, so both probes use the same local number 7.
TEST_F(ContainerTest, RemovingAnEarlierControlLeavesLaterTimersWithTheirControl) {
    m_container.SetControlTimer(&m_c, 7, 20);
    m_a.Destroy();
    m_container.SetControlTimer(&m_b, 7, 20); // b now sits where a was
    Advance(20);
    EXPECT_EQ(m_c.m_log, (std::vector<std::string>{"timer 7"}));
    EXPECT_EQ(m_b.m_log, (std::vector<std::string>{"timer 7"}));
}

TEST_F(ContainerTest, RemovingTheControlThatHoldsTheMouseReleasesIt) {
    Mouse(WM_LBUTTONDOWN, 20, 20);
    ASSERT_EQ(CWnd::GetCapture(), &m_container);
    // Without the release, the window would go on receiving mouse input on behalf of a control
    // that no longer exists.
    m_a.Destroy();
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    EXPECT_FALSE(m_container.IsCapturing());
    // The button comes up after its control has gone, and must not disturb the next press.
    Mouse(WM_LBUTTONUP, 20, 20);
    Mouse(WM_LBUTTONDOWN, 220, 20);
    EXPECT_EQ(m_c.m_log.back(), "ldown 20,10") << "the next press is hit-tested again";
}

TEST_F(ContainerTest, LosingTheMouseToAnotherWindowEndsTheHeldPressesOnce) {
    Mouse(WM_LBUTTONDOWN, 20, 20);
    Mouse(WM_RBUTTONDOWN, 20, 20, MK_LBUTTON);
    // Taking the capture away makes the container send the missing releases itself, at (-1, -1),
    // in the order left, right. A control would otherwise stay pressed, because the real releases
    // may go to the other window.
    m_parent.SetCapture(); // a popup takes the mouse while both buttons are held
    EXPECT_FALSE(m_container.IsCapturing());
    EXPECT_EQ(m_a.m_log,
              (std::vector<std::string>{"setfocus", "ldown 10,10", "rdown 10,10", "lup -1,-1", "rup -1,-1"}))
        << "the releases arrive outside the control, so no cell counts them as a click";
    ReleaseCapture();
    Mouse(WM_LBUTTONUP, 20, 20, MK_RBUTTON); // the real releases come late, over the container
    Mouse(WM_RBUTTONUP, 20, 20);
    EXPECT_EQ(m_a.m_log.size(), 5u) << "a press is released to its control only once";
    Mouse(WM_LBUTTONDOWN, 220, 20);
    EXPECT_EQ(m_c.m_log.back(), "ldown 20,10") << "the next press is hit-tested again";
}

// HitTest returns a list index, so c, whose id is 3, is found as 2. Where a and b overlap, the
// later one wins with index 1.
TEST_F(ContainerTest, HitTestFindsHiddenAndDisabledControls) {
    m_c.Hide();
    m_c.Disable();
    EXPECT_EQ(m_container.HitTest(220, 20), 2);
    EXPECT_EQ(m_container.HitTest(50, 50), 1);
    EXPECT_EQ(m_container.HitTest(5, 5), -1);
}

// Windows sends a double-click message in place of the second press. Turning it into a press and a
// release keeps fast clicks from being lost.
TEST_F(ContainerTest, DoubleClickArrivesAsPressAndReleaseWithoutTheButtonBit) {
    Mouse(WM_LBUTTONDOWN, 220, 20);
    Mouse(WM_LBUTTONUP, 220, 20);
    m_c.m_log.clear();
    static_cast<CVirtualCtrl&>(m_c).OnLButtonDblClk(MK_LBUTTON, 5, 6);
    EXPECT_EQ(m_c.m_log, (std::vector<std::string>{"ldown 5,6", "lup 5,6"}));
}

TEST_F(ContainerTest, NotificationsCarryContainerAndControlIds) {
    m_container.NotifyValueChanged(&m_c, 42);
    m_container.NotifyButtonClick(&m_c, 1);
    // Checked before pumping: a value change has already reached the parent, while a button click
    // still waits in the queue.
    ASSERT_EQ(m_parent.Of(UWM_VALUE_CHANGED).size(), 1u) << "sent at once";
    EXPECT_TRUE(m_parent.Of(UWM_BUTTON_CLICK).empty()) << "posted";
    Pump();
    ASSERT_EQ(m_parent.Of(UWM_BUTTON_CLICK).size(), 1u);
    EXPECT_EQ(m_parent.Of(UWM_VALUE_CHANGED)[0],
              (CRecordedMessage{UWM_VALUE_CHANGED, (3u << 16) | 4005u, 42}));
    EXPECT_EQ(m_parent.Of(UWM_BUTTON_CLICK)[0].lParam, 1);
}

} // namespace
