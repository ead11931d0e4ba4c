// Enter, Esc and Delete in an edit field offered to the frame before anything else sees them.

#include "framework/app/edit_key_forwarding.h"
#include "framework/app/framework_messages.h"
#include "platform/ui/edit.h"
#include "platform/ui/testing/simulation.h"
#include "tests/support/ui_test_fixture.h"

#include <gtest/gtest.h>

namespace {

// A frame that forwards edit keys in its pre-translation and answers the offers as told.
class CForwardingFrame : public CWnd {
public:
    // Nonzero takes the offered key; zero leaves it to the edit.
    LRESULT m_answer = 1;
    std::vector<UINT> m_offers;
    // TRUE ends the key's journey here, so a key that was taken never reaches the edit's
    // WindowProc.
    BOOL PreTranslateMessage(MSG* pMsg) override { return ForwardEditKey(this, pMsg) ? TRUE : FALSE; }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // The range check needs the offer messages to be consecutive, from UWM_EDIT_RETURN up to
        // UWM_EDIT_DELETE.
        if (message >= UWM_EDIT_RETURN && message <= UWM_EDIT_DELETE) {
            m_offers.push_back(message);
            // 7 is the control ID that MakeEdit gives the edit, so an offer names the field it
            // came from.
            EXPECT_EQ(wParam, 7u);
            return m_answer;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// An edit that notes the key-downs that reach it.
class CKeyEdit : public CEdit {
public:
    std::vector<WPARAM> m_keys;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_KEYDOWN)
            m_keys.push_back(wParam);
        return CEdit::WindowProc(message, wParam, lParam);
    }
};

class EditKeyForwardingTest : public CUiTest {
protected:
    void SetUp() override {
        CUiTest::SetUp();
        ASSERT_TRUE(
            m_frame.CreateEx(0, nullptr, "frame", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, kNoWindow, 0));
        Pump();
    }
    void TearDown() override {
        // The child goes before its parent.
        m_edit.DestroyWindow();
        m_frame.DestroyWindow();
        CUiTest::TearDown();
    }
    void MakeEdit(DWORD style) {
        ASSERT_TRUE(m_edit.Create(WS_CHILD | WS_VISIBLE | style, CRect(10, 10, 200, 60), &m_frame, 7));
        m_edit.SetFocus();
    }
    CForwardingFrame m_frame;
    CKeyEdit m_edit;
};

TEST_F(EditKeyForwardingTest, EnterAndEscTakenByTheFrameMoveTheFocusToIt) {
    MakeEdit(0);
    SimulateKeyStroke(&m_edit, VK_RETURN);
    EXPECT_EQ(CWnd::GetFocus(), &m_frame);
    // Enter moved the focus to the frame, so it has to go back for Esc to start in the edit as
    // well.
    m_edit.SetFocus();
    SimulateKeyStroke(&m_edit, VK_ESCAPE);
    EXPECT_EQ(CWnd::GetFocus(), &m_frame);
    EXPECT_EQ(m_frame.m_offers, (std::vector<UINT>{UWM_EDIT_RETURN, UWM_EDIT_ESCAPE}));
    EXPECT_TRUE(m_edit.m_keys.empty());
}

TEST_F(EditKeyForwardingTest, DeleteAndEnterOfAWantReturnEditGoToTheEdit) {
    // The edit style bit that asks for Enter as input.
    constexpr DWORD kWantReturn = 0x1000;
    MakeEdit(kWantReturn | 0x0004 /* multi-line */);
    SimulateKeyStroke(&m_edit, VK_RETURN);
    SimulateKeyStroke(&m_edit, VK_DELETE);
    EXPECT_EQ(CWnd::GetFocus(), &m_edit);
    // The frame's answer is still 1, so both keys arrive without the frame having declined them.
    EXPECT_EQ(m_edit.m_keys, (std::vector<WPARAM>{VK_RETURN, VK_DELETE}));
}

TEST_F(EditKeyForwardingTest, AZeroAnswerLeavesTheKeyAlone) {
    MakeEdit(0);
    m_frame.m_answer = 0;
    SimulateKeyStroke(&m_edit, VK_ESCAPE);
    SimulateKeyStroke(&m_edit, VK_DELETE);
    EXPECT_EQ(CWnd::GetFocus(), &m_edit);
    // Once declined, the keys reach the edit in the order they were struck, and the focus stays
    // where it was.
    EXPECT_EQ(m_edit.m_keys, (std::vector<WPARAM>{VK_ESCAPE, VK_DELETE}));
    // Outside an edit nothing is offered.
    m_frame.SetFocus();
    // Offers from the edit above are still noted and would hide the result of the next stroke.
    m_frame.m_offers.clear();
    SimulateKeyStroke(&m_frame, VK_ESCAPE);
    EXPECT_TRUE(m_frame.m_offers.empty());
}

} // namespace
