/*
 * Sends simulated mouse, wheel, key and activation input to two sibling child windows and checks
 * which of them logs which message, in what order and with what parameters. The siblings write to
 * one shared log, so a test can assert the order of messages across windows, such as a lost focus
 * before a gained one. A typical test gives one window the capture or focus, clears the log,
 * simulates input and then reads the log through the fixture's helpers. Capture, focus, held
 * buttons and wheel remainders carry over between simulated steps, so the order of the calls
 * matters.
 */
#include "platform/ui/app.h"
#include "platform/ui/static_wnd.h"
#include "platform/ui/testing/simulation.h"
#include "tests/support/logging_wnd.h"
#include "tests/support/ui_test_fixture.h"

namespace {

// Window a covers x 0 to 100 and b covers x 200 to 300 in the fixture's top window, so they never
// overlap and their client coordinates differ by exactly 200.
class InputTest : public CUiTest {
protected:
    void SetUp() override {
        CUiTest::SetUp();
        m_a = std::make_unique<CLoggingWnd>(m_log, "a");
        m_b = std::make_unique<CLoggingWnd>(m_log, "b");
        ASSERT_TRUE(m_a->Create(nullptr, "a", WS_VISIBLE, CRect(0, 0, 100, 100), m_pTop.get(), 1));
        ASSERT_TRUE(m_b->Create(nullptr, "b", WS_VISIBLE, CRect(200, 0, 300, 100), m_pTop.get(), 2));
        // Let pending messages from the creation arrive first; otherwise they would land in the
        // log after it is cleared.
        Pump();
        m_log.clear();
    }
    void TearDown() override {
        m_a.reset();
        m_b.reset();
        CUiTest::TearDown();
    }
    // Reads without clearing, so repeated calls in one test also see the earlier entries.
    std::vector<std::string> Only(std::vector<UINT> messages) const { return Describe(m_log, messages); }
    // Searches from the newest entry back and returns null when the message was never logged. The
    // pointer goes into m_log, so it must not be used after further input or a clear, which can
    // invalidate it.
    const CLoggedMessage* Last(UINT message) const {
        for (auto it = m_log.rbegin(); it != m_log.rend(); ++it) {
            if (it->message == message)
                return &*it;
        }
        return nullptr;
    }

    // Declared before the windows, so it is destroyed after them and they can still log while they
    // go away.
    std::vector<CLoggedMessage> m_log;
    std::unique_ptr<CLoggingWnd> m_a;
    std::unique_ptr<CLoggingWnd> m_b;
};

TEST_F(InputTest, CaptureChangesAreReportedSynchronouslyToTheWindowThatLosesIt) {
    m_a->SetCapture();
    EXPECT_EQ(CWnd::GetCapture(), m_a.get());
    EXPECT_TRUE(Only({WM_CAPTURECHANGED}).empty());
    m_b->SetCapture(); // a new capture takes it from a
    ASSERT_EQ(Only({WM_CAPTURECHANGED}), std::vector<std::string>{"a:capturechanged"});
    // The message carries the handle of the window that gains the capture.
    EXPECT_EQ(static_cast<HWND>(Last(WM_CAPTURECHANGED)->lParam), m_b->m_hWnd);
    EXPECT_TRUE(ReleaseCapture());
    // The first entry is still the one from b's SetCapture; the release added just the second.
    EXPECT_EQ(Only({WM_CAPTURECHANGED}), (std::vector<std::string>{"a:capturechanged", "b:capturechanged"}));
    // A plain release has no new holder to name, hence zero.
    EXPECT_EQ(Last(WM_CAPTURECHANGED)->lParam, 0);
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    EXPECT_FALSE(ReleaseCapture());
}

TEST_F(InputTest, MouseInputGoesToTheCaptureWindowInItsOwnCoordinates) {
    m_a->SetCapture();
    // The point is given in b's coordinates: x 10 there is 200 + 10 = 210 for a, while y stays 20
    // because both tops are at 0.
    SimulateMouse(m_b.get(), WM_MOUSEMOVE, CPoint(10, 20));
    const CLoggedMessage* move = Last(WM_MOUSEMOVE);
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move->window, "a");
    EXPECT_EQ(CPoint(move->lParam), CPoint(210, 20)); // b lies 200 pixels to the right of a
    ReleaseCapture();
    SimulateMouse(m_b.get(), WM_MOUSEMOVE, CPoint(11, 20));
    EXPECT_EQ(Last(WM_MOUSEMOVE)->window, "b");
}

TEST_F(InputTest, KeyFlagsComeFromTheButtonsStillHeld) {
    struct CStep {
        UINT message;
        UINT keys;
        UINT expectedFlags;
    };
    // The steps build on each other, so they can't be reordered. A press counts its own button and
    // a release no longer does: with left and right down, WM_LBUTTONUP reports MK_RBUTTON alone.
    // Control and Shift come from the step's own keys and don't persist.
    const CStep steps[] = {
        {WM_LBUTTONDOWN, 0, MK_LBUTTON},
        {WM_RBUTTONDOWN, 0, MK_LBUTTON | MK_RBUTTON},
        {WM_MOUSEMOVE, MK_CONTROL, MK_LBUTTON | MK_RBUTTON | MK_CONTROL},
        {WM_LBUTTONUP, 0, MK_RBUTTON},
        {WM_RBUTTONUP, MK_SHIFT, MK_SHIFT},
        {WM_MBUTTONDOWN, 0, MK_MBUTTON},
        {WM_MBUTTONUP, 0, 0},
    };
    for (const CStep& step : steps) {
        SimulateMouse(m_a.get(), step.message, CPoint(5, 5), step.keys);
        const CLoggedMessage* got = Last(step.message);
        ASSERT_NE(got, nullptr);
        EXPECT_EQ(got->wParam, step.expectedFlags) << "message " << step.message;
    }
}

TEST_F(InputTest, DoubleClicksArriveOnlyForClassesThatAskForThem) {
    // A separate log keeps the clicks on this window apart from those on a. It is declared before
    // the window, so it outlives it.
    std::vector<CLoggedMessage> log;
    CLoggingWnd plain(log, "plain");
    // Class style 0 leaves out CS_DBLCLKS, so the second press must arrive as an ordinary
    // WM_LBUTTONDOWN.
    const char* noDoubleClicks = AfxRegisterWndClass(0, LoadStandardCursor(IDC_ARROW));
    ASSERT_TRUE(plain.Create(noDoubleClicks, "plain", WS_VISIBLE, CRect(0, 150, 50, 200), m_pTop.get(), 3));
    SimulateMouse(m_a.get(), WM_LBUTTONDOWN, CPoint(1, 1));
    SimulateMouse(m_a.get(), WM_LBUTTONUP, CPoint(1, 1));
    // The double click takes the place of the second press: down, up, double click, up.
    SimulateMouse(m_a.get(), WM_LBUTTONDBLCLK, CPoint(1, 1));
    SimulateMouse(m_a.get(), WM_LBUTTONUP, CPoint(1, 1));
    EXPECT_EQ(Only({WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}), (std::vector<std::string>{"a:ldown", "a:ldbl"}));
    log.clear();
    SimulateMouse(&plain, WM_LBUTTONDOWN, CPoint(1, 1));
    SimulateMouse(&plain, WM_LBUTTONUP, CPoint(1, 1));
    SimulateMouse(&plain, WM_LBUTTONDBLCLK, CPoint(1, 1));
    SimulateMouse(&plain, WM_LBUTTONUP, CPoint(1, 1));
    EXPECT_EQ(Describe(log, {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}),
              (std::vector<std::string>{"plain:ldown", "plain:ldown"}));
}

TEST_F(InputTest, AStaticWithoutNotifyLetsTheMouseThroughToTheWindowBeneath) {
    CStatic label;
    ASSERT_TRUE(label.Create("label", WS_VISIBLE, CRect(10, 10, 60, 30), m_a.get(), 5));
    SimulateMouse(&label, WM_LBUTTONDOWN, CPoint(5, 5));
    const CLoggedMessage* press = Last(WM_LBUTTONDOWN);
    ASSERT_NE(press, nullptr);
    EXPECT_EQ(press->window, "a");
    // The label starts at (10, 10) in a, so (5, 5) in the label is (15, 15) in a.
    EXPECT_EQ(CPoint(press->lParam), CPoint(15, 15));
    SimulateMouse(&label, WM_LBUTTONUP, CPoint(5, 5));
    // With SS_NOTIFY the label keeps the mouse for itself. The log is cleared next because the
    // earlier press would otherwise still be found.
    label.ModifyStyle(0, SS_NOTIFY);
    m_log.clear();
    SimulateMouse(&label, WM_LBUTTONDOWN, CPoint(5, 5));
    SimulateMouse(&label, WM_LBUTTONUP, CPoint(5, 5));
    EXPECT_EQ(Last(WM_LBUTTONDOWN), nullptr);
}

TEST_F(InputTest, WheelSendsOneMessagePer120UnitsToTheWindowUnderTheMouse) {
    struct CCase {
        std::vector<int> deltas;
        std::vector<short> expected;
    };
    // Deltas add up until they reach 120: 60 + 60 gives one message, 240 gives two, and 90 gives
    // none. Four times -40 sends -120 at the third step and leaves -40 over.
    const CCase cases[] = {
        {{120}, {120}}, {{240}, {120, 120}}, {{60, 60}, {120}}, {{-40, -40, -40, -40}, {-120}}, {{90}, {}},
    };
    for (const CCase& c : cases) {
        m_log.clear();
        for (int delta : c.deltas)
            SimulateWheel(m_b.get(), CPoint(5, 5), delta);
        std::vector<short> got;
        for (const CLoggedMessage& m : m_log) {
            if (m.message == WM_MOUSEWHEEL) {
                EXPECT_EQ(m.window, "b");
                // HIWORD is unsigned, so the cast to short is needed to get -120 back instead of
                // 65416.
                got.push_back(static_cast<short>(HIWORD(m.wParam)));
            }
        }
        EXPECT_EQ(got, c.expected);
        SimulateWheel(m_a.get(), CPoint(5, 5), 0); // another window starts a new sum
    }
}

TEST_F(InputTest, SetFocusDeliversKillFocusAndSetFocusAtOnce) {
    m_a->SetFocus();
    EXPECT_EQ(Only({WM_SETFOCUS, WM_KILLFOCUS}), std::vector<std::string>{"a:setfocus"});
    m_log.clear();
    m_b->SetFocus();
    EXPECT_EQ(Only({WM_SETFOCUS, WM_KILLFOCUS}), (std::vector<std::string>{"a:killfocus", "b:setfocus"}));
    // Each message names the other window: the loser is told who gains the focus, the gainer who
    // lost it. Index 0 relies on WM_KILLFOCUS being the first entry after the clear.
    EXPECT_EQ(m_log[0].wParam, m_b->m_hWnd);
    EXPECT_EQ(static_cast<HWND>(Last(WM_SETFOCUS)->wParam), m_a->m_hWnd);
    EXPECT_EQ(CWnd::GetFocus(), m_b.get());
}

// As in Win32, a press alone moves no focus; a window that wants it has to call SetFocus itself.
TEST_F(InputTest, AClickDoesNotMoveTheFocus) {
    m_a->SetFocus();
    m_log.clear();
    SimulateMouse(m_b.get(), WM_LBUTTONDOWN, CPoint(5, 5));
    SimulateMouse(m_b.get(), WM_LBUTTONUP, CPoint(5, 5));
    EXPECT_TRUE(Only({WM_SETFOCUS, WM_KILLFOCUS}).empty());
    EXPECT_EQ(CWnd::GetFocus(), m_a.get());
}

TEST_F(InputTest, KeysReachTheFocusWindowAsVirtualKeysFollowedByCharacters) {
    m_b->SetFocus();
    m_log.clear();
    struct CCase {
        UINT vk;
        const char* text;
        UINT expectedChar; // 0: none
    };
    // Without a text the character follows from the key, as VK_NUMPAD3 gives '3'. Delete yields no
    // character even though its text is "\x7f".
    const CCase cases[] = {
        {'7', nullptr, '7'},         {VK_NUMPAD3, nullptr, '3'}, {VK_ADD, nullptr, '+'},
        {VK_SUBTRACT, nullptr, '-'}, {VK_OEM_PLUS, "+", '+'},    {VK_TAB, nullptr, '\t'},
        {VK_HOME, nullptr, 0},       {VK_DELETE, "\x7f", 0},
    };
    for (const CCase& c : cases) {
        m_log.clear();
        // The stroke is aimed at a, yet b must log it, because keys follow the focus.
        SimulateKeyStroke(m_a.get(), c.vk, c.text);
        std::vector<std::string> expected = {"b:keydown"};
        if (c.expectedChar)
            expected.push_back("b:char");
        expected.push_back("b:keyup");
        EXPECT_EQ(Only({WM_KEYDOWN, WM_CHAR, WM_KEYUP}), expected) << "key " << c.vk;
        EXPECT_EQ(Last(WM_KEYDOWN)->wParam, c.vk);
        if (c.expectedChar) {
            EXPECT_EQ(Last(WM_CHAR)->wParam, c.expectedChar);
        }
    }
    EXPECT_EQ(CWnd::GetFocus(), m_b.get()); // Tab moved nothing
}

TEST_F(InputTest, ModifierKeysShowInGetKeyStateWhileHeld) {
    m_a->SetFocus();
    SimulateKey(m_a.get(), VK_CONTROL, true);
    // A held key sets the high bit of the state, which makes the value negative.
    EXPECT_LT(GetKeyState(VK_CONTROL), 0);
    SimulateMouse(m_a.get(), WM_LBUTTONDOWN, CPoint(1, 1));
    // The call passes no key flags; MK_CONTROL comes from the Control key that is still down.
    EXPECT_EQ(Last(WM_LBUTTONDOWN)->wParam, MK_LBUTTON | MK_CONTROL);
    EXPECT_LT(GetKeyState(VK_LBUTTON), 0);
    SimulateMouse(m_a.get(), WM_LBUTTONUP, CPoint(1, 1));
    SimulateKey(m_a.get(), VK_CONTROL, false);
    EXPECT_EQ(GetKeyState(VK_CONTROL), 0);
    EXPECT_EQ(GetKeyState(VK_LBUTTON), 0);
}

TEST_F(InputTest, AKeyEatenByPreTranslateMessageMakesNoCharacter) {
    struct CEater : CLoggingWnd {
        using CLoggingWnd::CLoggingWnd;
        // Runs for messages bound for the child as well, since pre-translation climbs from the
        // target through its parents. Returning TRUE for the press of 'A' stops it before
        // dispatch; its release passes.
        BOOL PreTranslateMessage(MSG* pMsg) override {
            return pMsg->message == WM_KEYDOWN && pMsg->wParam == 'A';
        }
    };
    std::vector<CLoggedMessage> log;
    CEater parent(log, "parent");
    ASSERT_TRUE(parent.Create(nullptr, "p", WS_VISIBLE, CRect(0, 200, 50, 250), m_pTop.get(), 9));
    CLoggingWnd child(log, "child");
    ASSERT_TRUE(child.Create(nullptr, "c", WS_VISIBLE, CRect(0, 0, 10, 10), &parent, 10));
    child.SetFocus();
    log.clear();
    SimulateKeyStroke(&child, 'A');
    SimulateKeyStroke(&child, 'B');
    // Both entries belong to 'B': the press of 'A' never reached the child, so no character was
    // made from it.
    EXPECT_EQ(Describe(log, {WM_KEYDOWN, WM_CHAR}),
              (std::vector<std::string>{"child:keydown", "child:char"}));
    EXPECT_EQ(log.back().message, WM_KEYUP);
}

TEST_F(InputTest, DeactivationEndsTheCaptureAndTakesTheFocusUntilReactivation) {
    m_a->SetFocus();
    m_b->SetCapture();
    m_log.clear();
    SimulateActivation(m_a.get(), false);
    // The capture ends before the focus goes, and no other window gets a WM_SETFOCUS.
    EXPECT_EQ(Only({WM_CAPTURECHANGED, WM_KILLFOCUS, WM_SETFOCUS}),
              (std::vector<std::string>{"b:capturechanged", "a:killfocus"}));
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    EXPECT_EQ(CWnd::GetFocus(), nullptr);
    SimulateActivation(m_a.get(), true);
    EXPECT_EQ(CWnd::GetFocus(), m_a.get());
}

} // namespace
