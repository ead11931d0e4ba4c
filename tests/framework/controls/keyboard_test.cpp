// The on-screen keyboard: layout, hit test, notes played with the mouse and notes shown by the owner.
#include "framework/app/framework_messages.h"
#include "framework/controls/keyboard_ctrl.h"
#include "platform/ui/testing/simulation.h"
#include "resources/bitmaps.h"
#include "tests/framework/controls/control_fixture.h"

#include <array>

namespace {

constexpr UINT kSkin = 9401;

class KeyboardTest : public ControlTest {
protected:
    static void SetUpTestSuite() { RegisterSolidBitmap(kSkin, 180, 224, RGB(230, 230, 230)); }

    void SetUp() override {
        ControlTest::SetUp();
        ASSERT_TRUE(m_keyboard.Create(&m_parent, 20, 150, 77));
        // Five octaves from note 36. The first flag adds the C above them, the second fits the
        // window to the keys.
        ASSERT_TRUE(m_keyboard.SetLayout(kSkin, kPageKeyboardLayout, 5, 36, true, true));
        // Drops what the setup sent, so that tests can compare the whole record.
        ClearNotes();
    }

    void Mouse(UINT message, int x, int y) { SimulateMouse(&m_keyboard, message, CPoint(x, y)); }
    // The note messages as (message, note, velocity).
    std::vector<std::array<int, 3>> NoteMessages() const {
        // Unpacks lParam: status in the low byte, then note, then velocity. The status is expected
        // on channel 0, so a test that sets another channel has to read m_messages itself.
        std::vector<std::array<int, 3>> result;
        for (const CRecordedMessage& m : m_parent.m_messages) {
            if (m.nMessage == UWM_KEYBOARD_NOTE_ON || m.nMessage == UWM_KEYBOARD_NOTE_OFF) {
                EXPECT_EQ(m.wParam, 77u);
                const int nStatus = static_cast<int>(m.lParam & 0xFF);
                EXPECT_EQ(nStatus, m.nMessage == UWM_KEYBOARD_NOTE_ON ? 0x90 : 0x80);
                result.push_back({static_cast<int>(m.nMessage - WM_APP),
                                  static_cast<int>((m.lParam >> 8) & 0xFF),
                                  static_cast<int>((m.lParam >> 16) & 0xFF)});
            }
        }
        return result;
    }

    CKeyboardCtrl m_keyboard;
};

// The note-on and note-off messages as NoteMessages returns them, counted from WM_APP.
constexpr int kOn = 0x19;
constexpr int kOff = 0x1A;

TEST_F(KeyboardTest, LayoutGivesSizeAndKeys) {
    CRect rect;
    m_keyboard.GetWindowRect(&rect);
    m_parent.ScreenToClient(&rect);
    // Five octaves have 35 white keys and the top C makes 36; at 20 pixels each that is 720, from
    // 20 to 740.
    EXPECT_EQ(rect, CRect(20, 150, 740, 262));
    EXPECT_EQ(m_keyboard.GetKeyCount(), 61);
    EXPECT_EQ(m_keyboard.GetBaseNote(), 36);
    // Returns the base note really set. 100 would push the 61 keys past note 127, so it is lowered
    // to 66, with the top key at 126.
    EXPECT_EQ(m_keyboard.SetBaseNote(100), 66);
}

TEST_F(KeyboardTest, HitTestPrefersBlackKeys) {
    struct Case {
        int x;
        int y;
        int nKey;
    };
    // At x = 13 the height decides: y = 10 is on the black key 1, y = 100 below it on the white
    // key 0. x = 705 lies on the top C, x = 720 is the first pixel past the keys, and y = 120 is
    // below their 112 pixels.
    for (const Case& c : {Case{13, 10, 1}, Case{13, 100, 0}, Case{150, 10, 12}, Case{139, 111, 11},
                          Case{705, 50, 60}, Case{720, 50, -1}, Case{50, 120, -1}}) {
        EXPECT_EQ(m_keyboard.HitTest(CPoint(c.x, c.y)), c.nKey) << c.x << "," << c.y;
    }
}

TEST_F(KeyboardTest, SlidingPlaysOneNoteAfterTheOther) {
    Mouse(WM_LBUTTONDOWN, 5, 100);
    EXPECT_TRUE(m_keyboard.IsNoteShown(36));
    Mouse(WM_MOUSEMOVE, 25, 100);
    // Still on the same key, which covers x = 20 to 39, so this move must send nothing.
    Mouse(WM_MOUSEMOVE, 26, 100);
    Mouse(WM_LBUTTONUP, 26, 100);
    // The old note's off goes out before the new note's on, so two notes never sound together.
    EXPECT_EQ(NoteMessages(),
              (std::vector<std::array<int, 3>>{{kOn, 36, 80}, {kOff, 36, 0}, {kOn, 38, 80}, {kOff, 38, 0}}));
    EXPECT_FALSE(m_keyboard.IsNoteShown(38));
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
}

TEST_F(KeyboardTest, PressOutsideTheKeysPlaysWhenTheMouseMovesOntoOne) {
    m_keyboard.SetLayout(kSkin, kPageKeyboardLayout, 1, 60, false,
                         false); // one octave; the window stays wider
    // Seven white keys end at x = 140, so this press is inside the window but on no key.
    Mouse(WM_LBUTTONDOWN, 300, 50);
    EXPECT_TRUE(NoteMessages().empty());
    Mouse(WM_MOUSEMOVE, 130, 100);
    // x = 130 is on the seventh white key, the B: 60 + 11 = 71.
    EXPECT_EQ(NoteMessages(), (std::vector<std::array<int, 3>>{{kOn, 71, 80}}));
    Mouse(WM_LBUTTONUP, 130, 100);
}

TEST_F(KeyboardTest, VelocityAndChannelGoIntoTheMessage) {
    EXPECT_FALSE(m_keyboard.SetVelocity(0));
    EXPECT_FALSE(m_keyboard.SetVelocity(128));
    EXPECT_TRUE(m_keyboard.SetVelocity(100));
    // Channels count from 0 and fill the low four bits of the status: 0x90 becomes 0x93.
    m_keyboard.SetChannel(3);
    Mouse(WM_LBUTTONDOWN, 13, 10);
    Mouse(WM_LBUTTONUP, 13, 10);
    ASSERT_EQ(m_parent.m_messages.size(), 2u);
    // Key 1 is note 36 + 1 = 37. The note-off carries the channel too, but velocity 0.
    EXPECT_EQ(m_parent.m_messages[0].lParam, 0x93 + (37 << 8) + (100 << 16));
    EXPECT_EQ(m_parent.m_messages[1].lParam, 0x83 + (37 << 8));
}

TEST_F(KeyboardTest, FocusLossWhilePlayingSendsTheNoteOff) {
    Mouse(WM_LBUTTONDOWN, 5, 100);
    EXPECT_EQ(m_keyboard.SetBaseNote(50), -1) << "the base note stays while a key sounds";
    // The press gave the keyboard the focus; losing it must end the note, though no button-up has
    // arrived.
    m_parent.SetFocus();
    EXPECT_EQ(NoteMessages(), (std::vector<std::array<int, 3>>{{kOn, 36, 80}, {kOff, 36, 0}}));
    EXPECT_FALSE(m_keyboard.IsPlaying());
}

TEST_F(KeyboardTest, ShownNotesMustLieOnTheKeys) {
    // The 61 keys cover notes 36 to 96, so 35 and 97 lie just outside.
    EXPECT_FALSE(m_keyboard.ShowNoteOn(35));
    EXPECT_FALSE(m_keyboard.ShowNoteOn(97));
    EXPECT_TRUE(m_keyboard.ShowNoteOn(96)) << "the top C";
    // False because the note is already shown; hiding it twice below fails in the same way.
    EXPECT_FALSE(m_keyboard.ShowNoteOn(96));
    EXPECT_TRUE(m_keyboard.ShowNoteOff(96));
    EXPECT_FALSE(m_keyboard.ShowNoteOff(96));
    m_keyboard.ShowNoteOn(40);
    m_keyboard.ClearAll();
    EXPECT_FALSE(m_keyboard.IsNoteShown(40));
}

TEST_F(KeyboardTest, OctavesThatWouldPassNote127AreRefused) {
    EXPECT_TRUE(m_keyboard.SetLayout(kSkin, kPageKeyboardLayout, 10, 0, true, false));
    // 10 * 12 + 1 keys from note 0 end at note 120. An eleventh octave would reach 131, past 127.
    EXPECT_EQ(m_keyboard.GetKeyCount(), 121);
    EXPECT_FALSE(m_keyboard.SetLayout(kSkin, kPageKeyboardLayout, 11, 0, false, false));
    EXPECT_EQ(m_keyboard.GetKeyCount(), 121) << "the refused layout changed nothing";
    // 0 octaves are raised to 1 rather than refused.
    EXPECT_TRUE(m_keyboard.SetLayout(kSkin, kPageKeyboardLayout, 0, 0, false, false));
    EXPECT_EQ(m_keyboard.GetOctaves(), 1);
    // Bitmap id 0 is accepted and leaves the keyboard without keys.
    EXPECT_TRUE(m_keyboard.SetLayout(0, kPageKeyboardLayout, 5, 0, false, false));
    EXPECT_EQ(m_keyboard.GetKeyCount(), 0);
}

} // namespace
