#include "platform/ui/testing/qt_probe.h"
#include "platform/ui/testing/simulation.h"
#include "tests/platform/ui/edit_fixture.h"

namespace {

const std::vector<UINT> kSeen = {WM_KEYDOWN, WM_CHAR, WM_LBUTTONDOWN, WM_SETFOCUS, WM_KILLFOCUS};

// A main frame that takes Esc from an edit that has the focus, as the frame's edit-key forwarding
// does: the focus goes to the frame and the key goes no further.
class CEscapeFrame : public CLoggingWnd {
public:
    using CLoggingWnd::CLoggingWnd;
    BOOL PreTranslateMessage(MSG* pMsg) override {
        CWnd* focus = CWnd::GetFocus();
        if (pMsg->message != WM_KEYDOWN || pMsg->wParam != VK_ESCAPE || !focus ||
            focus->GetClassName() != "Edit")
            return FALSE;
        SetFocus();
        return TRUE;
    }
};

class BridgeTest : public EditTest {
protected:
    void SetUp() override {
        EditTest::SetUp();
        m_first = MakeEdit("first", WS_EX_CLIENTEDGE, CRect(10, 10, 110, 30), 101);
        m_second = MakeEdit("second", WS_TABSTOP, CRect(10, 40, 110, 60), 102);
        for (CLoggingEdit* edit : {m_first.get(), m_second.get()})
            edit->m_filter = kSeen;
        // The subclass eats the digit 7: it never reaches the edit.
        m_first->m_eat = [](UINT message, WPARAM wParam, LPARAM) {
            return message == WM_CHAR && wParam == '7';
        };
        Pump();
        m_log.clear();
        StartBridgeLog();
    }
    void TearDown() override {
        StopBridgeLog();
        m_first.reset();
        m_second.reset();
        EditTest::TearDown();
    }
    CString QtText(CWnd* edit) {
        tagQtControlState state;
        EXPECT_TRUE(GetQtControlState(edit, state));
        return state.text;
    }
    bool HasQtFocus(CWnd* edit) {
        tagQtControlState state;
        return GetQtControlState(edit, state) && state.hasQtFocus;
    }

    std::unique_ptr<CLoggingEdit> m_first;
    std::unique_ptr<CLoggingEdit> m_second;
};

TEST_F(BridgeTest, MessagesComeFirstAndTheDefaultHandsThemToTheLineEdit) {
    enum class EInput { Key, Commit };
    struct CCase {
        const char* name;
        bool onFrame; // the edit sits on a main frame instead of the dialog
        EInput input;
        UINT vk;
        const char* text;
        std::vector<std::string> seen;      // what the subclass saw
        std::vector<std::string> reachedQt; // what the line edit got
        const char* after;                  // the text afterwards
    };
    const CCase cases[] = {
        {"plain digit",
         false,
         EInput::Key,
         '5',
         "5",
         {"first:keydown 0x35", "first:char 0x35"},
         {"key 5", "text 5"},
         "5"},
        {"eaten digit",
         false,
         EInput::Key,
         '7',
         "7",
         {"first:keydown 0x37", "first:char 0x37"},
         {"key 7"},
         ""},
        {"page up", false, EInput::Key, VK_PRIOR, nullptr, {"first:keydown 0x21"}, {"key PgUp"}, ""},
        {"tab in a dialog",
         false,
         EInput::Key,
         VK_TAB,
         nullptr,
         {"first:killfocus", "second:setfocus"},
         {},
         ""},
        {"input method",
         false,
         EInput::Commit,
         0,
         "\xC3\xA9",
         {"first:char 0xE9"},
         {"text \xC3\xA9"},
         "\xC3\xA9"},
        {"esc on the frame", true, EInput::Key, VK_ESCAPE, nullptr, {"first:killfocus"}, {}, ""},
    };
    std::vector<CLoggedMessage> frameLog;
    CEscapeFrame frame(frameLog, "frame");
    ASSERT_TRUE(frame.CreateEx(0, nullptr, "frame", WS_POPUP, 0, 250, 300, 100, kNoWindow, 0));
    frame.ShowWindow(SW_SHOWNA); // the dialog stays the active window
    for (const CCase& c : cases) {
        if (c.onFrame) {
            // The same edit, made again on the frame.
            m_first->DestroyWindow();
            ASSERT_TRUE(m_first->Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 30), &frame, 101));
        }
        // The edit starts empty, with the focus.
        m_first->SetWindowText("");
        m_first->SetFocus();
        m_log.clear();
        TakeBridgeLog();
        if (c.input == EInput::Key)
            SimulateKey(m_first.get(), c.vk, true, c.text);
        else
            SimulateInputMethodCommit(c.text);
        EXPECT_EQ(Seen(), c.seen) << c.name;
        EXPECT_EQ(TakeBridgeLog(), c.reachedQt) << c.name;
        EXPECT_EQ(QtText(m_first.get()), CString(c.after)) << c.name;
        if (c.input == EInput::Key)
            SimulateKey(m_first.get(), c.vk, false);
    }
    EXPECT_EQ(CWnd::GetFocus(), &frame); // Esc took the focus to the frame
}

TEST_F(BridgeTest, FocusFollowsAClickSetFocusAndTabBothWaysInOrder) {
    m_first->SetFocus();
    Notes();
    m_log.clear();

    SimulateMouse(m_second.get(), WM_LBUTTONDOWN, CPoint(5, 5));
    SimulateMouse(m_second.get(), WM_LBUTTONUP, CPoint(5, 5));
    EXPECT_EQ(Seen(), (std::vector<std::string>{"second:ldown", "first:killfocus", "second:setfocus"}));
    EXPECT_EQ(Notes(), (std::vector<std::string>{"101:killfocus", "102:setfocus"}));
    EXPECT_TRUE(HasQtFocus(m_second.get()));
    EXPECT_FALSE(HasQtFocus(m_first.get()));

    m_first->SetFocus();
    EXPECT_EQ(Seen(), (std::vector<std::string>{"second:killfocus", "first:setfocus"}));
    EXPECT_EQ(Notes(), (std::vector<std::string>{"102:killfocus", "101:setfocus"}));
    EXPECT_TRUE(HasQtFocus(m_first.get()));

    m_second->SetWindowText("tabbed");
    Notes();
    TakeBridgeLog();
    SimulateKeyStroke(m_first.get(), VK_TAB);
    EXPECT_EQ(Seen(), (std::vector<std::string>{"first:killfocus", "second:setfocus"}));
    EXPECT_EQ(Notes(), (std::vector<std::string>{"101:killfocus", "102:setfocus"}));
    EXPECT_TRUE(HasQtFocus(m_second.get()));
    int start = -1;
    int end = -1;
    m_second->GetSel(start, end);
    EXPECT_EQ(start, 0); // the dialog selected the text it tabbed into
    EXPECT_EQ(end, 6);
    // The press never reached a line edit; its release goes to the new focus, which ignores it.
    EXPECT_EQ(TakeBridgeLog(), std::vector<std::string>{"keyup Tab"});
}

TEST_F(BridgeTest, QtGivingTheFocusBackOnActivationIsTakenOver) {
    m_second->SetFocus();
    SimulateActivation(m_dialog.get(), false);
    EXPECT_EQ(CWnd::GetFocus(), nullptr);
    EXPECT_FALSE(HasQtFocus(m_second.get()));
    m_log.clear();
    SimulateActivation(m_dialog.get(), true);
    EXPECT_EQ(CWnd::GetFocus(), m_second.get());
    EXPECT_TRUE(HasQtFocus(m_second.get()));
    EXPECT_EQ(Seen(), std::vector<std::string>{"second:setfocus"});
}

TEST_F(BridgeTest, APressThatTheProgramSendsPlacesTheCaretLikeARealOne) {
    m_first->SetWindowText("0123456789");
    tagQtControlState state;
    // A press far right lands after the text, one at the left edge before it (a cell editor replays
    // the press that opened it).
    m_first->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(95, 10));
    m_first->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(95, 10));
    ASSERT_TRUE(GetQtControlState(m_first.get(), state));
    EXPECT_EQ(state.caret, 10);
    m_first->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 10));
    m_first->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(3, 10));
    ASSERT_TRUE(GetQtControlState(m_first.get(), state));
    EXPECT_EQ(state.caret, 0);
    EXPECT_EQ(CWnd::GetFocus(), m_first.get()); // the press took the focus
    EXPECT_EQ(CWnd::GetCapture(), nullptr);     // and the release gave the capture back
}

TEST_F(BridgeTest, AnEditDestroyedByItsOwnKeyHandlerLeavesNoWidgetBehind) {
    // A cell editor that ends itself on Enter, from inside the key that Qt delivers.
    m_first->m_eat = [this](UINT message, WPARAM wParam, LPARAM) {
        if (message == WM_KEYDOWN && wParam == VK_RETURN) {
            m_first->DestroyWindow();
            return true;
        }
        return false;
    };
    m_first->SetFocus();
    SimulateKey(m_first.get(), VK_RETURN, true);
    EXPECT_EQ(m_first->m_hWnd, kNoWindow);
    Pump(); // the peer and its line edit go once Qt's delivery has returned
    SimulateKey(m_dialog.get(), VK_RETURN, false);
    EXPECT_TRUE(TakeBridgeLog().empty());
}

TEST_F(BridgeTest, AFocusChangeThatQtMakesOnItsOwnIsTakenOver) {
    m_first->SetFocus();
    m_log.clear();
    GiveQtFocusFromOutside(m_second.get());
    EXPECT_EQ(CWnd::GetFocus(), m_second.get());
    EXPECT_EQ(Seen(), (std::vector<std::string>{"first:killfocus", "second:setfocus"}));
    EXPECT_TRUE(HasQtFocus(m_second.get()));
    // Our own SetFocus comes back from Qt as well: nothing more happens.
    m_first->SetFocus();
    EXPECT_EQ(Seen(), (std::vector<std::string>{"second:killfocus", "first:setfocus"}));
}

TEST_F(BridgeTest, ATextBeingComposedShowsInTheEditWithoutMessagesUntilItIsCommitted) {
    m_first->SetFocus();
    m_log.clear();
    TakeBridgeLog();
    SimulateInputMethodCompose("e");
    EXPECT_TRUE(Seen().empty());
    EXPECT_EQ(TakeBridgeLog(), std::vector<std::string>{"compose e"});
    SimulateInputMethodCommit("\xC3\xA9");
    EXPECT_EQ(Seen(), std::vector<std::string>{"first:char 0xE9"});
    EXPECT_EQ(QtText(m_first.get()), CString("\xC3\xA9"));
}

} // namespace
