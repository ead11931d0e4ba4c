// Value controls driven by the mouse, the wheel, keys, typed digits, auto-repeat and glides.
#include "framework/app/framework_messages.h"
#include "framework/controls/virtual_knob.h"
#include "framework/controls/virtual_slider.h"
#include "framework/controls/virtual_strip.h"
#include "framework/controls/virtual_value.h"
#include "platform/ui/system_params.h"
#include "platform/ui/testing/simulation.h"
#include "tests/framework/controls/control_fixture.h"

#include <climits>
#include <vector>

namespace {

constexpr UINT kKnobBack = 9101;
constexpr UINT kKnobStrip = 9102;
constexpr UINT kWheelStrip = 9103;
constexpr UINT kSliderBack = 9104;
constexpr UINT kSliderThumb = 9105;
constexpr UINT kEmpty = 9199; // no such bitmap

using Note = ControlTest::CNote;
constexpr UINT kChanged = UWM_VALUE_CHANGED;
constexpr UINT kCommitted = UWM_VALUE_COMMITTED;
constexpr UINT kBegin = UWM_CHANGE_BEGIN;
constexpr UINT kEnd = UWM_CHANGE_END;

class ValueTest : public ControlTest {
protected:
    static void SetUpTestSuite() {
        RegisterSolidBitmap(kKnobBack, 40, 40, RGB(10, 10, 10));
        // Knob frames are as wide as the strip is high, so 160 x 32 holds five.
        RegisterSolidBitmap(kKnobStrip, 32 * 5, 32, RGB(200, 0, 0));
        // 101 frames of 12 x 62 side by side.
        RegisterSolidBitmap(kWheelStrip, 12 * 101, 62, RGB(0, 200, 0));
        RegisterSolidBitmap(kSliderBack, 26, 124, RGB(0, 0, 80));
        // A thumb 24 high in a track of 124 leaves 100 pixels of travel, which keeps the slider
        // arithmetic below round.
        RegisterSolidBitmap(kSliderThumb, 16, 24, RGB(220, 220, 220));
    }

    void SetUp() override {
        ControlTest::SetUp();
        // The ID 7 is the second field of each note expected from this control. It starts with the
        // range 0 to 100, the value 0 and a page step of 10, which many tests rely on without
        // setting them.
        ASSERT_TRUE(m_value.Create(&m_container, 7, CRect(0, 0, 40, 20), 0, false));
    }

    // The notes of the value control, then cleared.
    std::vector<Note> Take() {
        // Clearing after the copy means that each check sees only the notes sent since the last
        // Take or ClearNotes.
        std::vector<Note> notes = Notes();
        ClearNotes();
        return notes;
    }

    // Calls the handlers directly and sends no character message, so a digit typed this way is
    // read from its key code alone.
    void Key(UINT nKey) {
        m_value.OnKeyDown(nKey, 1, 0);
        m_value.OnKeyUp(nKey, 1, 0);
    }

    CVirtualValue m_value;
};

TEST_F(ValueTest, ClickStepsUpAndCommitsOnRelease) {
    m_value.OnLButtonDown(MK_LBUTTON, 5, 5);
    m_value.OnLButtonUp(0, 5, 5);
    EXPECT_EQ(Take(), (std::vector<Note>{{kChanged, 7, 1}, {kEnd, 7, 1}, {kCommitted, 7, 1}}));
}

TEST_F(ValueTest, ClickAtTheMaximumOnlyEndsAndCommits) {
    // SetValue sends no notes, so the list below holds only what the click caused.
    m_value.SetValue(100);
    m_value.OnLButtonDown(MK_LBUTTON, 5, 5);
    m_value.OnLButtonUp(0, 5, 5);
    EXPECT_EQ(Take(), (std::vector<Note>{{kEnd, 7, 100}, {kCommitted, 7, 100}}));
}

TEST_F(ValueTest, ClickOutsideTheTextRectangleDoesNotStep) {
    // The point (20, 15) lies inside the control, which is 40 x 20, but outside this smaller text
    // rectangle.
    m_value.SetTextRect(CRect(0, 0, 10, 10));
    m_value.OnLButtonDown(MK_LBUTTON, 20, 15);
    m_value.OnRButtonDown(MK_RBUTTON, 20, 15);
    EXPECT_EQ(m_value.GetValue(), 0);
    EXPECT_TRUE(Take().empty());
}

TEST_F(ValueTest, HeldButtonsRepeatAfterTheKeyboardDelay) {
    struct Case {
        int nDelay;
        int nSpeed;
        UINT nFirst;
        UINT nPeriod;
    };
    // The first repeat comes after (delay + 1) x 250 ms: 250, 500 and 1000 for the settings 0, 1
    // and 3. The period runs from 400 ms at speed 0 down to 33 ms at speed 31.
    for (const Case& c : {Case{1, 31, 500, 33}, Case{0, 0, 250, 400}, Case{3, 31, 1000, 33}}) {
        SCOPED_TRACE(c.nDelay);
        // Set before the press, so that the repeat started by that press uses the case's timing.
        SetKeyboardRepeatSettings(c.nDelay, c.nSpeed);
        m_value.SetValue(10);
        m_value.OnLButtonDown(MK_LBUTTON, 5, 5);
        EXPECT_EQ(m_value.GetValue(), 11);
        // Stops one millisecond short, so a repeat that comes early fails here and one that comes
        // late fails after the next Advance. From 10 the press gives 11, the first repeat 12 and
        // three periods 15.
        Advance(c.nFirst - 1);
        EXPECT_EQ(m_value.GetValue(), 11);
        Advance(1);
        EXPECT_EQ(m_value.GetValue(), 12);
        Advance(c.nPeriod * 3);
        EXPECT_EQ(m_value.GetValue(), 15);
        m_value.OnLButtonUp(0, 5, 5);
        Advance(c.nPeriod * 3);
        EXPECT_EQ(m_value.GetValue(), 15) << "the release stops the repeat";
    }
}

TEST_F(ValueTest, RightButtonRepeatsDownwardsAndCommitsOnRelease) {
    m_value.SetValue(50);
    m_value.OnRButtonDown(MK_RBUTTON, 5, 5);
    // The press steps to 49 at once, the first repeat at 500 ms gives 48 and the second at 533 ms
    // gives 47. Unlike the left button's click, the right button's release sends no end note.
    Advance(500 + 33);
    m_value.OnRButtonUp(0, 5, 5);
    EXPECT_EQ(Take(), (std::vector<Note>{
                          {kChanged, 7, 49}, {kChanged, 7, 48}, {kChanged, 7, 47}, {kCommitted, 7, 47}}));
}

TEST_F(ValueTest, CtrlDragFollowsTheUpwardTravel) {
    struct Case {
        int nMin;
        int nMax;
        int nDragLength;
        int nTravel;
        int nExpected;
    };
    // The change is span x travel / drag length, cut to an integer: 127 x 100 / 200 gives 63 and
    // 2000 x 60 / 240 gives 500. For the full int range the span is 4294967295, and half of it
    // from 0 is just INT_MAX, so the product needs more than 32 bits.
    const Case cases[] = {
        {0, 127, 200, 100, 63},
        {0, 127, 200, -100, 0},
        {-1000, 1000, 240, 60, 500},
        {INT_MIN, INT_MAX, 200, 100, INT_MAX}, // the span does not overflow
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nTravel);
        m_value.SetRange(c.nMin, c.nMax);
        m_value.SetValue(0);
        m_value.SetDragLength(c.nDragLength);
        // Read back after the range is set, because the begin note has to carry the value the drag
        // started from.
        const int nStart = m_value.GetValue();
        ClearNotes();
        // Ctrl turns the press into a drag instead of a step. Client y grows downwards, so upward
        // travel is subtracted from 10.
        m_value.OnLButtonDown(MK_LBUTTON | MK_CONTROL, 5, 10);
        m_value.OnMouseMove(MK_LBUTTON, 5, 10 - c.nTravel);
        m_value.OnLButtonUp(0, 5, 10 - c.nTravel);
        EXPECT_EQ(m_value.GetValue(), c.nExpected);
        const std::vector<Note> notes = Take();
        // A drag that moves nothing, as in the second case, still has to send at least three
        // notes, starting with begin and ending with the commit.
        ASSERT_GE(notes.size(), 3u);
        EXPECT_EQ(notes.front(), (Note{kBegin, 7, nStart}));
        EXPECT_EQ(notes.back(), (Note{kCommitted, 7, c.nExpected}));
    }
}

TEST_F(ValueTest, WheelStepsOneOrToTheNextPageStep) {
    struct Case {
        int nStart;
        UINT nFlags;
        int nDelta;
        int nExpected;
    };
    // The size of the delta does not count: 480 is four notches yet moves one step. With Ctrl the
    // value goes to a multiple of 10, and -5 goes up to 10, not 0, because the multiple is found
    // by cutting toward zero before a step is added.
    const Case cases[] = {
        {23, 0, 120, 24},          {23, 0, 480, 24},           {23, 0, -120, 22},
        {23, MK_CONTROL, 120, 30}, {30, MK_CONTROL, -120, 20}, {30, MK_CONTROL, 120, 40},
        {-5, MK_CONTROL, 120, 10},
    };
    m_value.SetRange(-100, 100);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nStart);
        m_value.SetValue(c.nStart);
        ClearNotes();
        m_value.OnMouseWheel(c.nFlags, c.nDelta, 0, 0);
        EXPECT_EQ(m_value.GetValue(), c.nExpected);
        EXPECT_EQ(Take(), (std::vector<Note>{{kChanged, 7, c.nExpected}, {kCommitted, 7, c.nExpected}}));
    }
    // A zero delta has no direction, so it neither steps nor commits.
    m_value.OnMouseWheel(0, 0, 0, 0);
    EXPECT_TRUE(Take().empty());
}

TEST_F(ValueTest, StepKeysChangeOnPressAndCommitOnRelease) {
    struct Case {
        UINT nKey;
        bool bCtrl;
        int nStart;
        int nExpected;
    };
    // A value between multiples pages down to the multiple nearer zero first, so 23 gives 20, and
    // -23 gives -20 although that is higher. From 20, which is a multiple already, the step is a
    // full one, to 10.
    const Case cases[] = {
        {VK_UP, false, 23, 24},    {VK_RIGHT, false, 23, 24}, {VK_DOWN, false, 23, 22},
        {VK_LEFT, false, 23, 22},  {VK_UP, true, 23, 30},     {VK_DOWN, true, 23, 20},
        {VK_PRIOR, false, 23, 30}, {VK_NEXT, false, 20, 10},  {VK_NEXT, false, -23, -20},
    };
    m_value.SetRange(-100, 100);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nKey);
        m_value.SetValue(c.nStart);
        // OnKeyDown is given no modifier flags, so Ctrl is put into the simulated key state before
        // the key is pressed.
        if (c.bCtrl) {
            SimulateKey(&m_container, VK_CONTROL, true);
        }
        ClearNotes();
        m_value.OnKeyDown(c.nKey, 1, 0);
        EXPECT_EQ(Take(), (std::vector<Note>{{kChanged, 7, c.nExpected}}));
        m_value.OnKeyUp(c.nKey, 1, 0);
        EXPECT_EQ(Take(), (std::vector<Note>{{kCommitted, 7, c.nExpected}}));
        // Ctrl left down would turn the next case's plain arrow key into a page step.
        if (c.bCtrl) {
            SimulateKey(&m_container, VK_CONTROL, false);
        }
    }
}

// Up at the maximum, a key with no function and a letter: none of them changes the value, so the
// release has nothing to commit.
TEST_F(ValueTest, KeyThatChangesNothingCommitsNothing) {
    m_value.SetValue(100);
    Key(VK_UP);
    Key(VK_INSERT);
    Key('A');
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(m_value.GetValue(), 100);
}

TEST_F(ValueTest, TypedDigitsFormANumberCommittedAfterAPause) {
    Key('1');
    EXPECT_EQ(m_value.GetValue(), 1);
    // Shorter than the 500 ms typing pause, so the next digit is appended: 1 becomes 12 instead of
    // 2.
    Advance(400);
    Key(VK_NUMPAD2);
    EXPECT_EQ(m_value.GetValue(), 12);
    Key('7');
    EXPECT_EQ(m_value.GetValue(), 100) << "127 is clamped";
    EXPECT_EQ(Take(), (std::vector<Note>{{kChanged, 7, 1}, {kChanged, 7, 12}, {kChanged, 7, 100}}));
    // Each digit restarts the pause. This point is 899 ms after the first digit but only 499 ms
    // after the last, so nothing is committed yet.
    Advance(499);
    EXPECT_TRUE(Take().empty());
    Advance(1);
    EXPECT_EQ(Take(), (std::vector<Note>{{kCommitted, 7, 100}}));
    EXPECT_TRUE(m_value.GetTypedText().IsEmpty());
    Advance(1000);
    EXPECT_TRUE(Take().empty()) << "committed once";
}

TEST_F(ValueTest, TypedNumbersSaturate) {
    m_value.SetRange(INT_MIN, INT_MAX);
    // Twenty-five nines overflow even 64 bits, so the typed number has to saturate while it is
    // being built.
    for (int i = 0; i < 25; ++i) {
        Key('9');
    }
    EXPECT_EQ(m_value.GetValue(), INT_MAX);
    m_value.OnKeyDown(VK_SUBTRACT, 1, 0);
    // The minus applies to the typed number, which is far out of range, so it clamps to INT_MIN.
    // Negating the clamped value would give -INT_MAX, one higher.
    EXPECT_EQ(m_value.GetValue(), INT_MIN);
}

// One press of a sign key arrives both as a key and as a character. If both acted, 64 would go to
// -64 and back to 64.
TEST_F(ValueTest, SignKeysAndSignCharactersActOnce) {
    struct Case {
        const char* name;
        UINT nKey;      // 0: none
        unsigned nChar; // 0: none
        int nStart;
        int nExpected;
    };
    const Case cases[] = {
        {"keypad minus", VK_SUBTRACT, '-', 64, -64},  {"main-row minus", 0xBD, '-', 64, -64},
        {"keypad plus", VK_ADD, '+', -64, 64},        {"main-row plus", 0xBB, '+', -64, 64},
        {"minus clamped", VK_SUBTRACT, '-', 64, -64},
    };
    m_value.SetRange(-100, 100);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_value.OnKillFocus(); // ends the previous case's typing
        m_value.SetValue(c.nStart);
        ClearNotes();
        m_value.OnKeyDown(c.nKey, 1, 0);
        m_value.OnChar(c.nChar, 1, 0);
        m_value.OnKeyUp(c.nKey, 1, 0);
        EXPECT_EQ(m_value.GetValue(), c.nExpected);
        // The release sends no commit, since a sign counts as typing and waits for the pause or
        // for the loss of focus.
        EXPECT_EQ(Take(), (std::vector<Note>{{kChanged, 7, c.nExpected}}));
    }
    // Minus, then plus, then digits: the sign stays in front of what is typed.
    m_value.OnKillFocus();
    m_value.SetValue(5);
    m_value.OnKeyDown(VK_SUBTRACT, 1, 0);
    // The sign turned 5 into -5 and made it the number being typed, so the 3 is appended to give
    // -53.
    Key('3');
    EXPECT_EQ(m_value.GetValue(), -53);
    m_value.OnChar('+', 1, 0);
    EXPECT_EQ(m_value.GetValue(), 53);
}

// The range is still 0 to 100, so -64 is clamped to 0.
TEST_F(ValueTest, MinusOnAPositiveOnlyRangeClampsToTheMinimum) {
    m_value.SetValue(64);
    m_value.OnChar('-', 1, 0);
    EXPECT_EQ(m_value.GetValue(), 0);
}

TEST_F(ValueTest, FocusLossCommitsATypedNumber) {
    Key('4');
    Key('2');
    // Drops the change notes for 4 and 42 so that only the commit is compared.
    ClearNotes();
    m_value.OnKillFocus();
    EXPECT_EQ(Take(), (std::vector<Note>{{kCommitted, 7, 42}}));
    // Longer than the typing pause, so a timer still running would have sent a second commit by
    // now.
    Advance(600);
    EXPECT_TRUE(Take().empty()) << "the typing timer was stopped";
    EXPECT_EQ(m_value.GetValue(), 42);
}

TEST_F(ValueTest, HomeGlidesToTheMaximumWithShrinkingSteps) {
    // The first step is taken on the key press itself: a quarter of 100 is 25. Then 75 / 3 gives
    // 50 and 50 / 3, cut to 16, gives 66. Near the end a third is cut to 0, and the minimum step
    // of one carries the glide to 100.
    Key(VK_HOME);
    std::vector<int> values{m_value.GetValue()};
    // The limit of 20 rounds ends the loop if the glide stops short of its target.
    for (int i = 0; i < 20 && m_value.GetValue() != 100; ++i) {
        Advance(20);
        values.push_back(m_value.GetValue());
    }
    // A quarter of the way first, then a third of what is left each 20 ms, at least one.
    EXPECT_EQ(values, (std::vector<int>{25, 50, 66, 77, 84, 89, 92, 94, 96, 97, 98, 99, 100}));
    const std::vector<Note> notes = Take();
    EXPECT_EQ(notes.front(), (Note{kBegin, 7, 0}));
    EXPECT_EQ(notes[1], (Note{kChanged, 7, 25}));
    EXPECT_EQ(notes[notes.size() - 2], (Note{kEnd, 7, 100}));
    EXPECT_EQ(notes.back(), (Note{kCommitted, 7, 100}));
    // One change note for each value, plus the begin, end and commit notes.
    EXPECT_EQ(notes.size(), values.size() + 3);
}

TEST_F(ValueTest, GlideKeysTargetTheirEnds) {
    struct Case {
        UINT nKey;
        bool bCtrlShift;
        int nTarget;
    };
    m_value.SetRange(-50, 50);
    m_value.SetDefault(20);
    // Ctrl and Shift together turn an arrow key into a glide to the end it points to, instead of a
    // step.
    for (const Case& c : {Case{VK_END, false, -50}, Case{VK_DELETE, false, 20}, Case{VK_UP, true, 50},
                          Case{VK_LEFT, true, -50}}) {
        SCOPED_TRACE(c.nKey);
        m_value.SetValue(0);
        if (c.bCtrlShift) {
            SimulateKey(&m_container, VK_CONTROL, true);
            SimulateKey(&m_container, VK_SHIFT, true);
        }
        Key(c.nKey);
        if (c.bCtrlShift) {
            SimulateKey(&m_container, VK_SHIFT, false);
            SimulateKey(&m_container, VK_CONTROL, false);
        }
        // Fifty steps of 20 ms, more than enough for a distance of at most 50. The modifiers are
        // released before this, and the glide goes on without them.
        Advance(1000);
        EXPECT_EQ(m_value.GetValue(), c.nTarget);
        EXPECT_EQ(Take().back(), (Note{kCommitted, 7, c.nTarget}));
    }
}

TEST_F(ValueTest, FocusLossEndsAndCommitsANotifyingGlide) {
    Key(VK_HOME);
    Advance(20);
    ClearNotes();
    // The glide has passed 25 and reached 50. Losing the focus stops it there and commits that
    // value, not the target of 100.
    m_value.OnKillFocus();
    EXPECT_EQ(Take(), (std::vector<Note>{{kEnd, 7, 50}, {kCommitted, 7, 50}}));
    Advance(200);
    EXPECT_EQ(m_value.GetValue(), 50);
}

TEST_F(ValueTest, SilentGlideAndSetValueSendNothing) {
    EXPECT_TRUE(m_value.GlideTo(80, false));
    Advance(1000);
    EXPECT_EQ(m_value.GetValue(), 80);
    // The value is already 80, so there is no way to go and the call reports false.
    EXPECT_FALSE(m_value.GlideTo(80, false));
    EXPECT_TRUE(m_value.SetValue(3));
    EXPECT_TRUE(Take().empty());
}

TEST_F(ValueTest, SetValueCutsAGlideShort) {
    m_value.GlideTo(100, true);
    m_value.SetValue(10);
    // Long enough for a glide still running to move the value on from 10.
    Advance(1000);
    EXPECT_EQ(m_value.GetValue(), 10);
}

TEST_F(ValueTest, SettingsClampAndRefuse) {
    // The setters report whether they changed something. The default is already 0, so this is
    // false, while 500 is clamped to 100 and does change it.
    EXPECT_FALSE(m_value.SetDefault(0));
    EXPECT_TRUE(m_value.SetDefault(500));
    EXPECT_EQ(m_value.GetDefault(), 100);
    EXPECT_TRUE(m_value.SetStep(0));
    EXPECT_EQ(m_value.GetStep(), 1) << "a zero step would divide by zero";
    EXPECT_TRUE(m_value.SetStep(1000));
    EXPECT_EQ(m_value.GetStep(), 100);
    // Zero or less selects the standard length of 200. That is already in force here, so the call
    // reports false; after the change to 50, -1 brings 200 back and reports true.
    EXPECT_FALSE(m_value.SetDragLength(0));
    EXPECT_TRUE(m_value.SetDragLength(50));
    EXPECT_TRUE(m_value.SetDragLength(-1));
    EXPECT_EQ(m_value.GetDragLength(), 200);
    m_value.SetValue(70);
    EXPECT_FALSE(m_value.SetRange(0, 80)) << "the value did not have to move";
    EXPECT_TRUE(m_value.SetRange(0, 50));
    EXPECT_EQ(m_value.GetValue(), 50);
    // The step is limited to the span, which is 0 here, so the lower limit of 1 has to win over
    // the upper one.
    m_value.SetRange(5, 5);
    EXPECT_TRUE(m_value.SetStep(0));
    EXPECT_EQ(m_value.GetStep(), 1) << "a single-value range still has a step";
}

TEST_F(ValueTest, PageStepsSaturateAtTheLimitsOfInt) {
    m_value.SetRange(INT_MIN, INT_MAX);
    m_value.SetStep(1000);
    // A page step of 1000 from here would pass INT_MAX, so the sum must not be formed in a plain
    // int.
    m_value.SetValue(INT_MAX - 5);
    EXPECT_TRUE(m_value.PageUp());
    EXPECT_EQ(m_value.GetValue(), INT_MAX);
    EXPECT_FALSE(m_value.PageUp()) << "saturated, so nothing changes";
    m_value.SetValue(INT_MIN + 5);
    m_value.PageDown(); // to the multiple of the step toward zero first
    EXPECT_EQ(m_value.GetValue(), -2147483000);
    // The next multiple, -2147484000, lies below INT_MIN, so the value stops at INT_MIN.
    m_value.PageDown();
    EXPECT_EQ(m_value.GetValue(), INT_MIN);
}

TEST_F(ValueTest, TextFollowsTheDisplayModeAndBlankZero) {
    EXPECT_EQ(m_value.GetText(), CString("0"));
    EXPECT_TRUE(m_value.SetBlankZero(true));
    EXPECT_TRUE(m_value.GetText().IsEmpty());
    // Mode 1 shows the value as a note name, in which 60 is C3.
    m_value.SetDisplayMode(1);
    m_value.SetValue(60);
    EXPECT_EQ(m_value.GetText(), CString("C3"));
}

// --- Knob, strip and slider ---

class KnobTest : public ValueTest {
protected:
    void SetUp() override {
        // The base fixture comes first: it supplies the container, which then holds the value
        // control with ID 7 as well as the knob with ID 8.
        ValueTest::SetUp();
        const CPoint offset(4, 4);
        const CRect text(-1, -1, 0, 0);
        ASSERT_TRUE(m_knob.Create(&m_container, 8, 100, 20, &offset, &text, kKnobBack, kKnobStrip));
        m_knob.SetRange(0, 127);
    }
    CVirtualKnob m_knob;
};

TEST_F(KnobTest, TakesItsSizeFromTheBackgroundAndItsFramesFromTheStrip) {
    EXPECT_EQ(m_knob.GetRect(), CRect(100, 20, 140, 60));
    EXPECT_EQ(m_knob.GetFrameCount(), 5);
    EXPECT_EQ(m_knob.GetKnobRect(), CRect(4, 4, 4 + 160, 36)) << "the whole strip's width";
}

TEST_F(KnobTest, PressOnTheKnobDragsFromThePressPoint) {
    // The point lies inside the knob rectangle, so the drag needs no Ctrl. Moving up 100 pixels,
    // half the standard length, gives 127 / 2, cut to 63.
    m_knob.OnLButtonDown(MK_LBUTTON, 10, 30);
    m_knob.OnMouseMove(MK_LBUTTON, 10, -70);
    m_knob.OnLButtonUp(0, 10, -70);
    EXPECT_EQ(m_knob.GetValue(), 63);
    const std::vector<Note> notes = Take();
    EXPECT_EQ(notes.front(), (Note{kBegin, 8, 0}));
    EXPECT_EQ(notes[1], (Note{kChanged, 8, 63}));
}

TEST_F(KnobTest, DoubleClickOnTheKnobStepsByOne) {
    m_knob.SetValue(10);
    m_knob.OnLButtonDblClk(MK_LBUTTON, 10, 10);
    EXPECT_EQ(m_knob.GetValue(), 11);
    m_knob.OnRButtonDblClk(MK_RBUTTON, 10, 10);
    // Each double click counts as one step, so two of them take 11 down to 9.
    m_knob.OnRButtonDblClk(MK_RBUTTON, 10, 10);
    EXPECT_EQ(m_knob.GetValue(), 9);
    EXPECT_EQ(Take(), (std::vector<Note>{{kChanged, 8, 11}, {kChanged, 8, 10}, {kChanged, 8, 9}}));
}

TEST_F(KnobTest, MissingBitmapsRefuseTheKnob) {
    CVirtualKnob knob;
    EXPECT_FALSE(knob.Create(&m_container, 9, 0, 0, nullptr, nullptr, kKnobBack, kEmpty));
    EXPECT_FALSE(knob.Create(&m_container, 9, 0, 0, nullptr, nullptr, kEmpty, kKnobStrip));
    // A refused knob must not stay in the container's list, where it would be painted and sent
    // input.
    EXPECT_EQ(m_container.IndexOf(&knob), -1);
}

class StripTest : public ValueTest {
protected:
    void SetUp() override {
        ValueTest::SetUp();
        // The strips below pass -1 and 0 for bitmap and frame count and so take these defaults,
        // which therefore have to be set before Create.
        CVirtualStrip::SetDefaults(kWheelStrip, 101);
        // The last argument makes this strip spring back to its home value when released; the
        // other strip stays where it is left.
        ASSERT_TRUE(m_pitch.Create(&m_container, 9, 200, 10, -1, 0, true));
        ASSERT_TRUE(m_modulation.Create(&m_container, 10, 230, 10, -1, 0, false));
    }
    CVirtualStrip m_pitch;
    CVirtualStrip m_modulation;
};

TEST_F(StripTest, SizeIsOneFrameAndTheDragCoversTheHeight) {
    EXPECT_EQ(m_pitch.GetRect(), CRect(200, 10, 212, 72));
    EXPECT_EQ(m_pitch.GetDragLength(), 62);
    m_modulation.SetRange(0, 1000);
    m_modulation.OnLButtonDown(MK_LBUTTON, 5, 40);
    // Up 31 pixels of the 62 is half the range, so 500.
    m_modulation.OnMouseMove(MK_LBUTTON, 5, 9);
    m_modulation.OnLButtonUp(0, 5, 9);
    EXPECT_EQ(m_modulation.GetValue(), 500);
}

TEST_F(StripTest, SpringBackGlidesHomeWithNotifications) {
    struct Case {
        int nMin;
        int nMax;
        int nHome;
    };
    // Home is 0 where the range contains it, otherwise the end of the range nearest to 0: 1 for 1
    // to 127 and -2 for -10 to -2.
    for (const Case& c : {Case{-8192, 8191, 0}, Case{1, 127, 1}, Case{-10, -2, -2}}) {
        SCOPED_TRACE(c.nMin);
        m_pitch.SetRange(c.nMin, c.nMax);
        m_pitch.SetValue(c.nMax == 8191 ? 5000 : c.nMax);
        ClearNotes();
        // A press and release without a move is enough to start the glide home.
        m_pitch.OnLButtonDown(MK_LBUTTON, 5, 30);
        m_pitch.OnLButtonUp(0, 5, 30);
        Advance(2000);
        EXPECT_EQ(m_pitch.GetValue(), c.nHome);
        const std::vector<Note> notes = Take();
        EXPECT_EQ(notes.back(), (Note{kCommitted, 9, c.nHome}));
    }
}

TEST_F(StripTest, DeactivationDuringADragLetsTheWheelSpringHome) {
    m_pitch.SetRange(-8192, 8191);
    // Sent to the container, so the coordinates are its own: with the strip at (200, 10) this is
    // (5, 30) in the strip.
    SimulateMouse(&m_container, WM_LBUTTONDOWN, CPoint(205, 40), MK_LBUTTON);
    SimulateMouse(&m_container, WM_MOUSEMOVE, CPoint(205, 20), MK_LBUTTON);
    ASSERT_GT(m_pitch.GetValue(), 0);
    ClearNotes();
    SimulateActivation(&m_parent, false); // the user switches to another program mid-drag
    // No time has been advanced, so the value must be home at once on deactivation and not by a
    // glide.
    EXPECT_EQ(m_pitch.GetValue(), 0);
    const std::vector<Note> notes = Take();
    ASSERT_FALSE(notes.empty());
    EXPECT_EQ(notes.front().nMessage, kEnd);
    EXPECT_EQ(notes.back(), (Note{kCommitted, 9, 0}));
    SimulateActivation(&m_parent, true);
    SimulateMouse(&m_container, WM_MOUSEMOVE, CPoint(205, 5));
    Advance(2000);
    EXPECT_EQ(m_pitch.GetValue(), 0) << "the drag is over: moves without a button change nothing";
    EXPECT_TRUE(Take().empty());
}

TEST_F(StripTest, SpringBackIgnoresWheelAndKeys) {
    m_pitch.SetRange(-1000, 1000);
    m_pitch.OnMouseWheel(0, 120, 0, 0);
    m_pitch.OnKeyDown(VK_UP, 1, 0);
    m_pitch.OnChar('-', 1, 0);
    EXPECT_EQ(m_pitch.GetValue(), 0);
    // The same wheel turn does move the strip without spring-back, which shows that the input
    // itself is valid.
    m_modulation.OnMouseWheel(0, 120, 0, 0);
    EXPECT_EQ(m_modulation.GetValue(), 1);
}

TEST_F(StripTest, FrameCountMustBePositiveAndFitTheStrip) {
    CVirtualStrip strip;
    EXPECT_FALSE(strip.Create(&m_container, 11, 0, 0, kWheelStrip, 0, false));
    // The strip is 1212 pixels wide, so 100000 frames would leave each of them less than a pixel.
    EXPECT_FALSE(strip.Create(&m_container, 11, 0, 0, kWheelStrip, 100000, false));
    EXPECT_FALSE(strip.Create(&m_container, 11, 0, 0, kEmpty, 10, false));
}

class SliderTest : public ValueTest {
protected:
    void SetUp() override {
        ValueTest::SetUp();
        const CRect track(5, 0, 21, 124);
        const CRect text(-1, -1, 0, 0);
        ASSERT_TRUE(m_slider.Create(&m_container, 12, 150, 20, &track, &text, kSliderBack, kSliderThumb));
        m_slider.SetRange(0, 1000);
    }
    CVirtualVSlider m_slider;
};

TEST_F(SliderTest, ThumbRunsFromTheBottomToTheTopOfTheTrack) {
    EXPECT_EQ(m_slider.GetDragLength(), 100);
    struct Case {
        int nValue;
        int nTop;
    };
    // The top is (1000 - value) x 100 / 1000, cut to an integer: for 755 that is 24.5, so 24.
    // Working from the value instead, 100 - 75, would give 25.
    for (const Case& c : {Case{0, 100}, Case{1000, 0}, Case{500, 50}, Case{755, 24}}) {
        m_slider.SetValue(c.nValue);
        EXPECT_EQ(m_slider.GetThumbRect(), CRect(5, c.nTop, 21, c.nTop + 24)) << c.nValue;
    }
}

TEST_F(SliderTest, PressOnTheTrackGlidesTheThumbToThePoint) {
    // At value 0 the thumb covers 100 to 124, so the press at 62 hits the bare track. The glide
    // starts with a quarter of the 500, hence the first change to 125.
    m_slider.OnLButtonDown(MK_LBUTTON, 10, 62); // thumb centre at 62: target 1000 - 1000 * 50 / 100
    m_slider.OnLButtonUp(0, 10, 62);
    Advance(2000);
    EXPECT_EQ(m_slider.GetValue(), 500);
    const std::vector<Note> notes = Take();
    EXPECT_EQ(notes.front(), (Note{kBegin, 12, 0}));
    EXPECT_EQ(notes[1], (Note{kChanged, 12, 125}));
    EXPECT_EQ(notes.back(), (Note{kCommitted, 12, 500}));
}

TEST_F(SliderTest, TrackPressAimsByTheThumbsTravelWhateverTheDragLength) {
    // Four times the thumb's travel: were the drag length used for the aim, the same press would
    // not end at 500.
    m_slider.SetDragLength(400);
    m_slider.OnLButtonDown(MK_LBUTTON, 10, 62);
    m_slider.OnLButtonUp(0, 10, 62);
    Advance(2000);
    EXPECT_EQ(m_slider.GetValue(), 500);
}

TEST_F(SliderTest, PressOnTheThumbDrags) {
    // At value 0 the thumb covers 100 to 124, so this press takes hold of it. Moving up 50 of the
    // 100 pixels gives 500.
    m_slider.OnLButtonDown(MK_LBUTTON, 10, 110);
    m_slider.OnMouseMove(MK_LBUTTON, 10, 60);
    m_slider.OnLButtonUp(0, 10, 60);
    EXPECT_EQ(m_slider.GetValue(), 500);
}

TEST_F(SliderTest, TrackNoTallerThanTheThumbRefusesTheSlider) {
    CVirtualVSlider slider;
    // Exactly as high as the thumb, which leaves no travel to map values onto.
    const CRect flat(5, 0, 21, 24);
    EXPECT_FALSE(slider.Create(&m_container, 13, 0, 0, &flat, nullptr, kSliderBack, kSliderThumb));
    const CRect track(5, 0, 21, 124);
    EXPECT_FALSE(slider.Create(&m_container, 13, 0, 0, &track, nullptr, kSliderBack, kEmpty));
}

TEST_F(SliderTest, SingleValueRangeShowsTheThumbAtTheBottom) {
    // The span is 0, so the thumb's place cannot come from dividing by it; the bottom of the track
    // is used.
    m_slider.SetRange(7, 7);
    EXPECT_EQ(m_slider.GetThumbRect().top, 100);
}

} // namespace
