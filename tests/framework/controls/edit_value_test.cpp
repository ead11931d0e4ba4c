/*
 * Drives numeric edits through their text formats, typed input, keys, focus, drags, arrow presses
 * and setters, and checks both the value held and the values reported. The edits sit in the
 * fixture's recording parent, which gets a committed value as UWM_VALUE_CHANGED; TakeValues
 * returns those values and starts a new record. Tests therefore call it once after their setup, so
 * that earlier messages don't mix with the ones under test. The delayed commit runs on manual
 * timers, so Advance can stop just short of it.
 */
#include "framework/app/framework_messages.h"
#include "framework/controls/edit_value.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/sys_colors.h"
#include "platform/ui/testing/qt_probe.h"
#include "platform/ui/testing/simulation.h"
#include "tests/framework/controls/control_fixture.h"
#include "tests/support/surface_dump.h"

#include <algorithm>

#include <climits>

namespace {

constexpr UINT kId = 1019;

class EditValueTest : public NumericEditTest {
protected:
    // A numeric edit in the parent, made by Create.
    std::unique_ptr<CEditValue> Make(int nType, int nValue, int nMin, int nMax, unsigned nFlags = 0) {
        auto edit = std::make_unique<CEditValue>(nType, nValue, nMin, nMax, nFlags);
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and so
        // can't stand in a function that returns one.
        EXPECT_TRUE(edit->Create(&m_parent, CRect(10, 10, 90, 31), kId, WS_VISIBLE));
        edit->ModifyStyleEx(0, WS_EX_CLIENTEDGE);
        return edit;
    }
};

TEST_F(EditValueTest, TheTextShowsTheValueByType) {
    struct CCase {
        int type;
        unsigned flags;
        int value;
        int min;
        int max;
        const char* text;
    };
    // Numbers, letters and notes are framed by one blank on each side, and an empty text stands
    // alone. Letters count from A = 0, so 2 is C and -1 is no letter. Notes have 12 to an octave
    // and begin at C-2: 60 / 12 = 5 octaves above it gives C3. Hexadecimal shows at least two
    // digits, 10 as 0A.
    const CCase cases[] = {
        {kEditDecimal, 0, 64, 0, 127, " 64 "},
        {kEditDecimal, 0, -5, -10, 10, " -5 "},
        {kEditDecimal, kEditBlankZero, 0, 0, 127, ""},
        {kEditHexadecimal, kEditBlankZero, 0, 0, 255, ""},
        {kEditHexadecimal, kEditBlankZero, 10, 0, 255, " 0A "},
        {kEditLetter, 0, -1, -1, 25, ""},
        {kEditLetter, 0, 2, -1, 25, " C "},
        {kEditNote, 0, 60, 0, 127, " C3 "},
        {kEditNote, kEditBlankZero, 0, 0, 127, ""},
        {kEditNote, 0, 0, 0, 127, " C-2 "},
    };
    for (const CCase& c : cases) {
        auto edit = Make(c.type, c.value, c.min, c.max, c.flags);
        EXPECT_EQ(TextOf(edit.get()), CString(c.text)) << "type " << c.type << " value " << c.value;
        EXPECT_EQ(edit->FormatText(), CString(c.text));
    }
}

TEST_F(EditValueTest, ATypedTextIsReadByTypeSaturatedAndClampedIntoTheRange) {
    struct CCase {
        int type;
        unsigned flags;
        int value;
        int min;
        int max;
        const char* typed;
        int expected;
    };
    // The text is read by type first and clamped afterwards: "abc" reads as 0 and ends at the
    // minimum of 10. D#3 is 3 semitones above C3, 60 + 3 = 63. A lower-case c lies 32 above C, so
    // 2 + 32 = 34 is cut to 25. Letter and note edits also take plain numbers, as "5" and "90"
    // show.
    const CCase cases[] = {
        {kEditDecimal, 0, 64, 0, 127, "200", 127},
        {kEditDecimal, 0, 0, INT_MIN, INT_MAX, "99999999999999", INT_MAX},
        {kEditDecimal, 0, 0, INT_MIN, INT_MAX, "-99999999999999", INT_MIN},
        {kEditDecimal, 0, 5, -100, 100, "-7", -7},
        {kEditDecimal, 0, 64, 0, 127, "", 64}, // an emptied field keeps its value
        {kEditDecimal, kEditBlankZero, 64, 0, 127, "", 0},
        {kEditDecimal, 0, 64, 10, 127, "abc", 10}, // no number reads as 0
        {kEditHexadecimal, 0, 0, 0, 255, "ff", 255},
        {kEditHexadecimal, 0, 0, 0, 255, "0x1F", 31},
        {kEditHexadecimal, 0, 7, 0, 255, "", 7},
        {kEditLetter, 0, 3, -1, 25, "", -1},
        {kEditLetter, 0, 3, -1, 25, "C", 2},
        {kEditLetter, 0, 3, -1, 25, "c", 25}, // lower-case letters lie above Z
        {kEditLetter, 0, 3, -1, 25, "5", 5},
        {kEditNote, 0, 60, 0, 127, "D#3", 63},
        {kEditNote, 0, 60, 0, 127, "D#4", 75},
        {kEditNote, 0, 60, 0, 127, "C-2", 0},
        {kEditNote, 0, 60, 0, 127, "90", 90},
        {kEditNote, 0, 60, 0, 127, "", 60},
    };
    for (const CCase& c : cases) {
        auto edit = Make(c.type, c.value, c.min, c.max, c.flags);
        edit->SetWindowText(c.typed);
        // Commits at once, without the typing delay. The value is reported even if it stays the
        // same: the emptied decimal edit sends its old 64.
        edit->ParseText(true);
        EXPECT_EQ(edit->GetValue(), c.expected) << "type " << c.type << " text '" << c.typed << "'";
        EXPECT_EQ(TakeValues(), std::vector<int>{c.expected}) << c.typed;
        EXPECT_EQ(TextOf(edit.get()), edit->FormatText()); // made again from the value
    }
}

TEST_F(EditValueTest, ATypedNumberIsCommittedSevenHundredMillisecondsAfterTheLastKey) {
    auto edit = Make(kEditDecimal, 64, 0, 127);
    edit->SetFocus();
    TakeValues();
    // The first key falls at 0 ms and the last two at 600. By 1200 ms a delay counted from the
    // first key would have run out, yet nothing is sent; the last 100 ms complete 700 after the
    // last key, and 200 is clamped to 127.
    Type(edit.get(), "2");
    Advance(600);
    Type(edit.get(), "00"); // the commit waits for the last key
    Advance(600);
    EXPECT_TRUE(TakeValues().empty());
    Advance(100);
    // Look at the raw messages before TakeValues, which removes them from the record.
    ASSERT_EQ(m_parent.Of(UWM_VALUE_CHANGED).size(), 1u);
    EXPECT_EQ(m_parent.Of(UWM_VALUE_CHANGED).front().wParam, kId); // the sender's control id
    EXPECT_EQ(TakeValues(), std::vector<int>{127});
    EXPECT_EQ(TextOf(edit.get()), CString(" 127 "));
}

TEST_F(EditValueTest, ANoteEditTakesATypedNoteName) {
    auto edit = Make(kEditNote, 60, 0, 127);
    EXPECT_EQ(TextOf(edit.get()), CString(" C3 "));
    edit->SetFocus();
    TakeValues();
    // Focus has selected the whole text, so the first character replaces " C3 " instead of being
    // added to it.
    Type(edit.get(), "D#3");
    Advance(kEditCommitDelay);
    EXPECT_EQ(TakeValues(), std::vector<int>{63});
}

TEST_F(EditValueTest, KeysStepTheValueAndCommit) {
    // One key stroke and the values it must send. A page or arrow key first commits the current
    // value and then sends the stepped one; Home, End and Delete send just their result. With Ctrl
    // a page key goes to the nearest multiple of 10 in its direction, so -15 goes up to -10 and
    // down to -20. A step past the range stops at its end: 95 + 10 gives 100.
    struct CCase {
        UINT vk;
        bool ctrl;
        int from;
        std::vector<int> sent; // the commit before the step, then the stepped value
    };
    // Range -100..100, page step 10, default 5.
    const CCase cases[] = {
        {VK_PRIOR, false, 50, {50, 60}},
        {VK_PRIOR, true, 55, {55, 60}},
        {VK_NEXT, false, 50, {50, 40}},
        {VK_NEXT, true, 55, {55, 50}},
        // The page lines below and above also where the step went below 0.
        {VK_NEXT, true, 5, {5, 0}},
        {VK_PRIOR, true, -15, {-15, -10}},
        {VK_NEXT, true, -15, {-15, -20}},
        {VK_UP, false, 50, {50, 51}},
        {VK_DOWN, false, 50, {50, 49}},
        {VK_HOME, false, 50, {100}},
        {VK_END, false, 50, {-100}},
        {VK_DELETE, false, 50, {5}},
        {VK_DELETE, false, 5, {}}, // unchanged: nothing to commit
        {VK_PRIOR, false, 95, {95, 100}},
    };
    auto edit = Make(kEditDecimal, 0, -100, 100);
    // Delete puts this value back, which is why the case that starts from 5 sends nothing.
    edit->SetDefault(5);
    edit->SetFocus();
    for (const CCase& c : cases) {
        // One edit serves all cases, so each must set its own start value; the record is emptied
        // after that and before the key.
        edit->SetValue(c.from);
        TakeValues();
        // Ctrl goes down and up as a key of its own around the stroke. Left down, it would turn
        // the next case's plain page key into a jump to a page line.
        if (c.ctrl)
            SimulateKey(edit.get(), VK_CONTROL, true);
        SimulateKeyStroke(edit.get(), c.vk);
        if (c.ctrl)
            SimulateKey(edit.get(), VK_CONTROL, false);
        EXPECT_EQ(TakeValues(), c.sent)
            << "key " << c.vk << (c.ctrl ? " with Ctrl" : "") << " from " << c.from;
    }
}

TEST_F(EditValueTest, FocusShowsTheArrowsHidesTheCaretAndLosingItAlwaysSendsTheValueOnce) {
    auto edit = Make(kEditDecimal, 42, 0, 127);
    // A second edit in the same parent, there to take the focus away from the first.
    CEditValue other(kEditDecimal, 0, 0, 10);
    ASSERT_TRUE(other.Create(&m_parent, CRect(10, 40, 90, 61), kId + 1, WS_VISIBLE));
    edit->SetFocus();
    EXPECT_TRUE(edit->GetStyle() & WS_VSCROLL);
    tagQtControlState state;
    ASSERT_TRUE(GetQtControlState(edit.get(), state));
    EXPECT_TRUE(state.caretHidden);
    EXPECT_EQ(state.selectionStart, 0); // the whole value is selected: typing replaces it
    // " 42 " is four characters long, so the selection takes in the blanks around the number.
    EXPECT_EQ(state.selectionEnd, 4);
    TakeValues();
    other.SetFocus();
    EXPECT_EQ(TakeValues(), std::vector<int>{42}); // unchanged, sent all the same
    EXPECT_FALSE(edit->GetStyle() & WS_VSCROLL);
    ASSERT_TRUE(GetQtControlState(edit.get(), state));
    EXPECT_FALSE(state.caretHidden);
}

TEST_F(EditValueTest, DraggingUpRaisesTheValueAndSendsItOnceAtTheEnd) {
    auto edit = Make(kEditDecimal, 10, 0, 127);
    TakeValues();
    // The drag adds up the upward distance of each move from the point before it: 10 + 6 = 16,
    // then 16 - 2 = 14, then 14 + 26 = 40. The capture keeps the moves coming once the mouse has
    // left the edit.
    SimulateMouse(edit.get(), WM_LBUTTONDOWN, CPoint(20, 10));
    EXPECT_EQ(CWnd::GetFocus(), edit.get());
    EXPECT_EQ(CWnd::GetCapture(), edit.get());
    SimulateMouse(edit.get(), WM_MOUSEMOVE, CPoint(20, 4));   // 6 up
    SimulateMouse(edit.get(), WM_MOUSEMOVE, CPoint(20, 6));   // 2 down
    SimulateMouse(edit.get(), WM_MOUSEMOVE, CPoint(20, -20)); // 26 up, outside the edit
    EXPECT_EQ(edit->GetValue(), 40);
    // The value has changed three times by now, but nothing is reported until the button goes up.
    EXPECT_TRUE(TakeValues().empty());
    SimulateMouse(edit.get(), WM_LBUTTONUP, CPoint(20, -20));
    EXPECT_EQ(TakeValues(), std::vector<int>{40});
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
}

TEST_F(EditValueTest, TheArrowPairCommitsThenStepsTheValue) {
    auto edit = Make(kEditDecimal, 10, 0, 127);
    edit->SetFocus();
    TakeValues();
    // The arrows show only while the edit has the focus, so SetFocus has to come before the
    // presses. They lie at the right end of the client area, the upper one raising the value and
    // the lower one lowering it.
    CRect client;
    edit->GetClientRect(&client);
    SimulateMouse(edit.get(), WM_LBUTTONDOWN, CPoint(client.right - 5, client.top + 4));
    SimulateMouse(edit.get(), WM_LBUTTONUP, CPoint(client.right - 5, client.top + 4));
    EXPECT_EQ(TakeValues(), std::vector<int>{10}); // the commit before the step
    // The step itself has not been reported yet: 11 reaches the parent with the commit that opens
    // the next press.
    EXPECT_EQ(edit->GetValue(), 11);
    SimulateMouse(edit.get(), WM_LBUTTONDOWN, CPoint(client.right - 5, client.bottom - 4));
    SimulateMouse(edit.get(), WM_LBUTTONUP, CPoint(client.right - 5, client.bottom - 4));
    EXPECT_EQ(TakeValues(), std::vector<int>{11});
    EXPECT_EQ(edit->GetValue(), 10);
    EXPECT_EQ(CWnd::GetCapture(), nullptr); // the arrows never captured the mouse
}

TEST_F(EditValueTest, TheProgramsSettersNeverNotifyAndFitTheType) {
    auto edit = Make(kEditDecimal, 50, 0, 100);
    EXPECT_TRUE(edit->SetValue(70));
    EXPECT_FALSE(edit->SetValue(70));
    // 70 lies above the new maximum, so the value drops to 60.
    EXPECT_TRUE(edit->SetRange(0, 60)); // the value moves into the new bounds
    EXPECT_EQ(edit->GetValue(), 60);
    EXPECT_TRUE(edit->SetMin(-20));
    EXPECT_TRUE(edit->SetMax(200));
    EXPECT_TRUE(edit->SetRangeAndValue(5, 0, 10));
    // The arguments are value, minimum and maximum: 5 within 0..10.
    EXPECT_EQ(edit->GetPageStep(), 10);
    EXPECT_FALSE(edit->SetStep(50)); // clamped to the span of 10, as it was
    EXPECT_TRUE(edit->SetStep(3));
    EXPECT_EQ(edit->GetPageStep(), 3);
    EXPECT_FALSE(edit->SetDefault(-3)); // clamped to 0, as it was
    EXPECT_TRUE(edit->SetFlags(0, kEditBlankZero | 8));
    // Of the two bits passed, only kEditBlankZero is kept; 8 is dropped.
    EXPECT_EQ(edit->GetFlags(), kEditBlankZero);
    // Covers all the setters above at once, also those that moved the value.
    EXPECT_TRUE(TakeValues().empty());

    struct CCase {
        int type;
        int min;
        int max;
        int page;
    };
    // SetType after a range of -50..300: each type's own page step and bounds.
    const CCase cases[] = {
        {kEditHexadecimal, 0, 300, 16},
        {kEditLetter, 0, 25, 1},
        {kEditNote, 0, 127, 12},
        {kEditDecimal, 0, 127, 10},
    };
    // The order of the cases matters, since each type starts from the bounds the one before it
    // left. Hexadecimal only raises the minimum to 0 and keeps 300; letters then keep that 0 and
    // cut the maximum to 25; notes set 0..127, which decimal takes over unchanged.
    edit->SetRange(-50, 300);
    for (const CCase& c : cases) {
        EXPECT_TRUE(edit->SetType(c.type));
        EXPECT_FALSE(edit->SetType(c.type));
        EXPECT_EQ(edit->GetMin(), c.min) << "type " << c.type;
        EXPECT_EQ(edit->GetMax(), c.max) << "type " << c.type;
        EXPECT_EQ(edit->GetPageStep(), c.page) << "type " << c.type;
    }
    EXPECT_FALSE(edit->SetType(4));
    // SetType left the decimal edit with the note range; this call opens it to all of int.
    EXPECT_TRUE(edit->SetTypeRange());
    EXPECT_EQ(edit->GetMin(), INT_MIN);
    EXPECT_EQ(edit->GetMax(), INT_MAX);
    // The constructor fits the range to the type as well: -5..40 becomes -1..25.
    CEditValue letters(kEditLetter, 3, -5, 40);
    EXPECT_EQ(letters.GetMin(), -1);
    EXPECT_EQ(letters.GetMax(), 25);
    // An unknown type falls back to decimal, but with a page step of 1 instead of 10.
    CEditValue odd(9, 3, 0, 100);
    EXPECT_EQ(odd.GetType(), kEditDecimal);
    EXPECT_EQ(odd.GetPageStep(), 1);
}

TEST_F(EditValueTest, UpdateAllReadsAndSendsEveryEditWithAWindow) {
    auto first = Make(kEditDecimal, 1, 0, 10);
    CEditValue second(kEditDecimal, 2, 0, 10);
    ASSERT_TRUE(second.Create(&m_parent, CRect(10, 40, 90, 61), kId + 1, WS_VISIBLE));
    // Listed among the instances from its construction on, but without a window it must not send
    // its 3.
    CEditValue windowless(kEditDecimal, 3, 0, 10);
    // Changes only the text; the value stays 1 until UpdateAll reads the 7.
    first->SetWindowText("7");
    TakeValues();
    CEditValue::UpdateAll();
    const std::vector<int> values = TakeValues();
    EXPECT_EQ(values.size(), 2u);
    // The test leaves the order in which the edits report open, so it searches for both values.
    EXPECT_NE(std::find(values.begin(), values.end(), 7), values.end());
    EXPECT_NE(std::find(values.begin(), values.end(), 2), values.end());
    EXPECT_EQ(CEditValue::GetInstances().Find(&windowless) >= 0, true);
}

TEST_F(EditValueTest, AnEditAndANumericEditLookRight) {
    CEdit plain;
    ASSERT_TRUE(plain.Create(WS_CHILD | WS_VISIBLE, CRect(10, 50, 150, 71), &m_parent, 1002));
    plain.ModifyStyleEx(0, WS_EX_CLIENTEDGE);
    plain.SetWindowText("Drum Kit 1");
    auto edit = Make(kEditNote, 60, 0, 127);
    auto level = std::make_unique<CEditValue>(kEditDecimal, 1000, 0, 1000);
    ASSERT_TRUE(level->Create(&m_parent, CRect(100, 10, 150, 31), kId + 2, WS_VISIBLE | ES_RIGHT));
    level->ModifyStyleEx(0, WS_EX_CLIENTEDGE);
    // Must come before the copy: without the focus the edit would show no arrow pair.
    edit->SetFocus();
    CBitmap picture;
    ASSERT_TRUE(CopyWindowSurface(&m_parent, picture));
    DumpBitmap(picture, "numeric_edits");
    // The focused field shows its arrow pair inside the sunken frame.
    CRect place;
    // The picture has the parent's client coordinates, so the window rectangle is converted from
    // the screen's.
    edit->GetWindowRect(&place);
    m_parent.ScreenToClient(&place);
    // The sunken edge is two pixels deep, with the shadow colour outside and the dark shadow
    // inside it.
    EXPECT_EQ(picture.GetPixel(place.left, place.top), GetSysColor(COLOR_3DSHADOW));
    EXPECT_EQ(picture.GetPixel(place.left + 1, place.top + 1), GetSysColor(COLOR_3DDKSHADOW));
    EXPECT_EQ(picture.GetPixel(place.right - 5, place.top + 6), GetSysColor(COLOR_BTNFACE));
}

} // namespace
