#include "platform/ui/testing/simulation.h"
#include "tests/support/logging_wnd.h"
#include "tests/support/ui_test_fixture.h"

namespace {

const std::vector<UINT> kInputMessages = {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_MOUSEMOVE,
                                          WM_MOUSEWHEEL,  WM_KEYDOWN,   WM_CHAR};

// A top-level window with a parent window inside and a target inside the parent.
class InputDeliveryTest : public CUiTest {
protected:
    void SetUp() override {
        CUiTest::SetUp();
        m_top = std::make_unique<CLoggingWnd>(m_log, "top");
        ASSERT_TRUE(
            m_top->CreateEx(0, nullptr, "top", WS_POPUP | WS_VISIBLE, 500, 0, 300, 300, kNoWindow, 0));
        m_parent = std::make_unique<CLoggingWnd>(m_log, "parent");
        ASSERT_TRUE(m_parent->Create(nullptr, "p", WS_VISIBLE, CRect(0, 0, 200, 200), m_top.get(), 1));
        m_target = std::make_unique<CLoggingWnd>(m_log, "target");
        ASSERT_TRUE(m_target->Create(nullptr, "t", WS_VISIBLE, CRect(10, 10, 110, 110), m_parent.get(), 2));
        for (CLoggingWnd* wnd : {m_top.get(), m_parent.get(), m_target.get()})
            wnd->m_filter = kInputMessages;
        Pump();
        m_log.clear();
    }
    void TearDown() override {
        m_target.reset();
        m_parent.reset();
        m_top.reset();
        CUiTest::TearDown();
    }
    // The window that got the first input message, "" for none.
    std::string FirstReceiver() const { return m_log.empty() ? std::string() : m_log.front().window; }

    std::vector<CLoggedMessage> m_log;
    std::unique_ptr<CLoggingWnd> m_top;
    std::unique_ptr<CLoggingWnd> m_parent;
    std::unique_ptr<CLoggingWnd> m_target;
};

TEST_F(InputDeliveryTest, NothingReachesAWindowWithADisabledAncestor) {
    enum class EInput { Press, Wheel, Key };
    struct CCase {
        const char* disabled; // "" none
        EInput input;
        const char* receiver; // "" nobody
    };
    // The mouse over a disabled window goes to its (enabled) parent, as the classic layer does; a key
    // for a disabled focus goes to the top-level window once the focus has left it.
    const CCase cases[] = {
        {"", EInput::Press, "target"},    {"target", EInput::Press, "parent"},
        {"parent", EInput::Press, "top"}, {"top", EInput::Press, ""},
        {"", EInput::Wheel, "target"},    {"target", EInput::Wheel, "parent"},
        {"parent", EInput::Wheel, "top"}, {"top", EInput::Wheel, ""},
        {"", EInput::Key, "target"},      {"target", EInput::Key, "top"},
        {"parent", EInput::Key, ""},      {"top", EInput::Key, ""},
    };
    for (const CCase& c : cases) {
        m_target->SetFocus();
        CLoggingWnd* disabled = nullptr;
        for (CLoggingWnd* wnd : {m_top.get(), m_parent.get(), m_target.get()}) {
            if (wnd->Name() == c.disabled)
                disabled = wnd;
        }
        if (disabled)
            disabled->EnableWindow(FALSE);
        m_log.clear();
        switch (c.input) {
        case EInput::Press:
            SimulateMouse(m_target.get(), WM_LBUTTONDOWN, CPoint(20, 20));
            break;
        case EInput::Wheel:
            SimulateWheel(m_target.get(), CPoint(20, 20), WHEEL_DELTA);
            break;
        case EInput::Key:
            SimulateKeyStroke(m_target.get(), 'A');
            break;
        }
        EXPECT_EQ(FirstReceiver(), c.receiver)
            << "disabled '" << c.disabled << "', input " << static_cast<int>(c.input);
        if (disabled)
            disabled->EnableWindow(TRUE);
        ResetSimulatedInput();
    }
}

TEST_F(InputDeliveryTest, ACaptureHolderWithADisabledAncestorStillGetsItsRelease) {
    SimulateMouse(m_target.get(), WM_LBUTTONDOWN, CPoint(20, 20));
    m_target->SetCapture();
    m_parent->EnableWindow(FALSE); // as a modal dialog disables its owner in the middle of a drag
    m_log.clear();
    SimulateMouse(m_target.get(), WM_MOUSEMOVE, CPoint(30, 30));
    SimulateMouse(m_target.get(), WM_LBUTTONUP, CPoint(30, 30));
    EXPECT_EQ(Describe(m_log, {}), std::vector<std::string>{"target:lup"});
    EXPECT_EQ(CWnd::GetCapture(), m_target.get()); // the holder decides when to let go
    ReleaseCapture();
}

// Two top-level windows, a and b, with a child each, and a modal dialog owned by a.
class ActivationTest : public CUiTest {
protected:
    std::unique_ptr<CLoggingWnd> MakeTop(const char* name, int x, HWND owner = kNoWindow) {
        auto wnd = std::make_unique<CLoggingWnd>(m_log, name);
        EXPECT_TRUE(wnd->CreateEx(0, nullptr, name, WS_POPUP | WS_VISIBLE, x, 0, 150, 150, owner, 0));
        wnd->m_filter = kFilter;
        return wnd;
    }
    std::unique_ptr<CLoggingWnd> MakeChild(const char* name, CWnd* parent) {
        auto wnd = std::make_unique<CLoggingWnd>(m_log, name);
        EXPECT_TRUE(wnd->Create(nullptr, name, WS_VISIBLE, CRect(10, 10, 60, 60), parent, 1));
        wnd->m_filter = kFilter;
        return wnd;
    }
    // Qt activates the new window first, then deactivates the old one.
    void Switch(CWnd* from, CWnd* to) {
        SimulateActivation(to, true);
        SimulateActivation(from, false);
    }
    std::vector<std::string> Sequence() {
        auto described = Describe(m_log, {});
        m_log.clear();
        return described;
    }

    const std::vector<UINT> kFilter = {WM_SETFOCUS, WM_KILLFOCUS, WM_ACTIVATE, WM_KEYDOWN, WM_LBUTTONDOWN};
    std::vector<CLoggedMessage> m_log;
};

TEST_F(ActivationTest, EachTopLevelWindowKeepsItsFocusAndAModalDialogGivesItBack) {
    auto a = MakeTop("a", 0);
    auto a1 = MakeChild("a1", a.get());
    auto b = MakeTop("b", 200);
    auto b1 = MakeChild("b1", b.get());
    a1->SetFocus();
    m_log.clear();

    Switch(a.get(), b.get()); // b has no focus of its own yet: it takes the focus itself
    EXPECT_EQ(Sequence(),
              (std::vector<std::string>{"b:activate", "a1:killfocus", "b:setfocus", "a:activate"}));
    b1->SetFocus();
    m_log.clear();
    Switch(b.get(), a.get());
    EXPECT_EQ(Sequence(),
              (std::vector<std::string>{"a:activate", "b1:killfocus", "a1:setfocus", "b:activate"}));

    // Keys that Qt delivers to b's window go to b's focus, not to the focus of another window.
    SimulateKeyArrivingAt(b.get(), 'K', true);
    SimulateKeyArrivingAt(b.get(), 'K', false);
    EXPECT_EQ(Sequence(), std::vector<std::string>{"b1:keydown"});

    // A modal dialog disables its owner; nothing reaches the owner until it ends.
    a->EnableWindow(FALSE);
    auto dialog = MakeTop("dialog", 400, a->m_hWnd);
    auto d1 = MakeChild("d1", dialog.get());
    Switch(a.get(), dialog.get());
    d1->SetFocus();
    m_log.clear();
    SimulateKeyArrivingAt(a.get(), 'K', true);
    SimulateKeyArrivingAt(a.get(), 'K', false);
    SimulateMouse(a1.get(), WM_LBUTTONDOWN, CPoint(5, 5));
    SimulateMouse(a1.get(), WM_LBUTTONUP, CPoint(5, 5));
    SimulateKeyStroke(d1.get(), 'K');
    EXPECT_EQ(Sequence(), std::vector<std::string>{"d1:keydown"});

    a->EnableWindow(TRUE);
    dialog->DestroyWindow();
    SimulateActivation(a.get(), true);
    EXPECT_EQ(Sequence(), (std::vector<std::string>{"d1:killfocus", "a:activate", "a1:setfocus"}));
    EXPECT_EQ(CWnd::GetFocus(), a1.get());
}

TEST_F(ActivationTest, DeactivationForgetsTheHeldModifiersButNotTheLiveOnes) {
    auto a = MakeTop("a", 0);
    a->SetFocus();
    SimulateKey(a.get(), VK_CONTROL, true);
    EXPECT_LT(GetKeyState(VK_CONTROL), 0);
    SimulateActivation(a.get(), false); // the release will go to another program
    EXPECT_EQ(GetKeyState(VK_CONTROL), 0);
    EXPECT_LT(GetAsyncKeyState(VK_CONTROL), 0); // still held on the keyboard
    SimulateKey(a.get(), VK_CONTROL, false);
    EXPECT_EQ(GetAsyncKeyState(VK_CONTROL), 0);
}

} // namespace
