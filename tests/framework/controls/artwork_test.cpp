// Real controls drawn from the generated bitmaps (written out for a person to look at when QV7_DUMP_DIR
// is set). The bitmaps' sizes are checked in tests/resources.
#include "framework/controls/control_defaults.h"
#include "framework/controls/display_ctrl.h"
#include "framework/controls/keyboard_ctrl.h"
#include "framework/controls/virtual_buttons.h"
#include "framework/controls/virtual_digits.h"
#include "framework/controls/virtual_knob.h"
#include "framework/controls/virtual_lamp.h"
#include "framework/controls/virtual_meter.h"
#include "framework/controls/virtual_slider.h"
#include "framework/controls/virtual_strip.h"
#include "framework/graphics/shared_bitmap.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/resources.h"
#include "platform/ui/testing/simulation.h"
#include "resources/bitmaps.h"
#include "tests/framework/controls/control_fixture.h"
#include "tests/support/surface_dump.h"

namespace {

class ArtworkPanelTest : public ControlTest {};

// Builds one panel with several kinds of control in differing states, so a single picture shows
// their frames side by side. Few pixels are asserted; the dumps are there for judging the rest by
// eye.
TEST_F(ArtworkPanelTest, RealControlsDrawFromTheGeneratedBitmaps) {
    // These defaults must be set before the knobs and digits are created, because their Create
    // calls name no bitmap.
    g_nDefKnobBack = IDB_KNOB_BACK;
    g_nDefKnobStrip = IDB_KNOB_STRIP;
    g_rcDefKnobText = CRect(-1, -1, 0, 0);
    g_nDefDigitsBitmap = IDB_DIGITS;

    // The controls are locals, so they are destroyed before the fixture's container, which
    // outlives the test body.
    CVirtualKnob knobs[5];
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(knobs[i].Create(&m_container, 100 + i, 8 + 44 * i, 20, nullptr, nullptr, -1, -1));
        knobs[i].SetRange(-1000, 1000);
        // Spreads the knobs over the whole range: -1000, -500, 0, 500 and 1000.
        knobs[i].SetValue(-1000 + 500 * i);
    }
    CVirtualVSlider sliders[3];
    const CRect track(5, 0, 21, 124);
    const CRect noText(-1, -1, 0, 0);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(sliders[i].Create(&m_container, 110 + i, 10 + 34 * i, 70, &track, &noText,
                                      IDB_SLIDER_MEDIUM_BACK, IDB_SLIDER_MEDIUM_THUMB));
        sliders[i].SetRange(0, 1000);
        // Gives 250, 625 and 1000, the last being the top of the range.
        sliders[i].SetValue(250 + 375 * i);
    }
    // The track is 124 pixels high, but only 100 of them are travel for the thumb.
    EXPECT_EQ(sliders[0].GetDragLength(), 100);
    CVirtualMeterBar meter;
    ASSERT_TRUE(meter.Create(&m_container, 120, 120, 70, IDB_METER, kMeterSegment));
    meter.SetMaxLevel(34);
    // Level 25 of 34 leaves the bar partly lit, so lit and unlit parts are both visible.
    meter.SetLevel(25);
    CVirtualStrip wheel;
    ASSERT_TRUE(wheel.Create(&m_container, 121, 140, 70, IDB_WHEEL_STRIP, kWheelFrames, true));
    wheel.SetRange(-1000, 1000);
    wheel.SetValue(400);
    CVirtualLamp lamps[3];
    const int lampIds[] = {IDB_LAMP_PLAY, IDB_LAMP_STEP, IDB_LAMP_PAUSE};
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(lamps[i].Create(&m_container, 130 + i, 170 + 12 * i, 75, lampIds[i]));
    }
    // One lamp is switched on and the other two keep their initial state.
    lamps[0].SetState(true);
    CVirtualDigits digits;
    ASSERT_TRUE(digits.Create(&m_container, 140, 170, 90, 3, -1, false));
    // A negative number with two digits takes up all three places, sign included.
    digits.SetValue(-42);
    CVirtualButtons toggles[2];
    ASSERT_TRUE(toggles[0].Create(&m_container, 150, 170, 110, kButtonToggle, 1, 1, IDB_TOGGLE,
                                  IDB_TOGGLE_PRESSED, IDB_TOGGLE_CHECKED));
    ASSERT_TRUE(toggles[1].Create(&m_container, 151, 190, 110, kButtonToggle, 1, 1, IDB_TOGGLE,
                                  IDB_TOGGLE_PRESSED, IDB_TOGGLE_CHECKED));
    // The first toggle stays unchecked for comparison with this one.
    toggles[1].SetCellChecked(0, 0, true);
    CVirtualButtons transport[3];
    // Each row lists the normal, pressed and checked bitmap, in the order Create takes them.
    const int transportIds[][3] = {{IDB_STOP, IDB_STOP_PRESSED, IDB_STOP_CHECKED},
                                   {IDB_PLAY, IDB_PLAY_PRESSED, IDB_PLAY_CHECKED},
                                   {IDB_RECORD, IDB_RECORD_PRESSED, IDB_RECORD_CHECKED}};
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(transport[i].Create(&m_container, 160 + i, 220 + 36 * i, 70, kButtonToggle, 1, 1,
                                        transportIds[i][0], transportIds[i][1], transportIds[i][2]));
    }
    transport[1].SetCellChecked(0, 0, true);
    m_container.Invalidate();

    CBitmap surface;
    ASSERT_TRUE(CopyWindowSurface(&m_container, surface));
    // Compares a point inside the first knob, (24, 36), with one near the top of the fifth, (200,
    // 22). If the knobs failed to draw, both would likely show the same background.
    EXPECT_NE(surface.GetPixel(8 + 16, 20 + 16), surface.GetPixel(8 + 44 * 4 + 16, 20 + 2))
        << "knob bodies differ from the panel behind their rings";
    DumpSurface(&m_container, "artwork_panel");

    CKeyboardCtrl keyboard;
    ASSERT_TRUE(keyboard.Create(&m_parent, 0, 0, 1));
    ASSERT_TRUE(keyboard.SetLayout(IDB_KEYBOARD_SKIN, kPageKeyboardLayout, 2, 48, true, true));
    // Notes 48 and 72 are the same key two octaves apart, while 51 is a black key (51 % 12 is 3,
    // D#), so both key shapes appear pressed.
    keyboard.ShowNoteOn(48);
    keyboard.ShowNoteOn(51);
    keyboard.ShowNoteOn(72);
    DumpSurface(&keyboard, "artwork_keyboard");

    CDisplayCtrl display;
    ASSERT_TRUE(display.Create(&m_parent, 0, 150, 2));
    ASSERT_TRUE(display.SetLayout(IDB_DISPLAY_GLYPHS, 2, 24, true));
    display.SetText(0, "Oscillator A  Ä ö ß ±");
    // Exactly 24 characters, filling the row to its last column.
    display.SetText(1, "Semitone          +12.00");
    CBitmap text;
    ASSERT_TRUE(CopyWindowSurface(&display, text));
    // Two rows of 24 characters make 144 x 16, so a character cell is 6 x 8 pixels.
    EXPECT_EQ(text.GetSize(), CSize(144, 16));
    DumpSurface(&display, "artwork_display");
}

TEST(ArtworkSplashTest, SplashIsDrawn) {
    CSharedBitmap splash;
    ASSERT_TRUE(splash.Load(IDB_SPLASH));
    EXPECT_EQ(splash.GetWidth(), 480);
}

} // namespace
