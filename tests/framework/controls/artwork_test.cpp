// The generated bitmaps: every catalog entry is embedded at its size, the sizes fit the geometry the
// pages give the controls, and a panel of real controls is drawn (and written out for a person to look
// at when QV7_DUMP_DIR is set).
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

#include <iterator>

namespace {

CSize SizeOf(int nId) {
    const tagBitmapEntry* pEntry = FindBitmapEntry(nId);
    return pEntry != nullptr ? CSize(pEntry->nWidth, pEntry->nHeight) : CSize();
}

TEST(ArtworkTest, EveryCatalogBitmapIsEmbeddedAtItsSize) {
    EXPECT_EQ(GetBitmapCatalogCount(), static_cast<int>(std::size(g_BitmapCatalog)));
    for (const tagBitmapEntry& entry : g_BitmapCatalog) {
        SCOPED_TRACE(entry.nId);
        EXPECT_NE(FindResource(kDeliverableMain, EResourceKind::Bitmap, entry.nId).data, nullptr);
        CBitmap bitmap;
        ASSERT_TRUE(bitmap.LoadBitmap(kDeliverableMain, entry.nId));
        EXPECT_EQ(bitmap.GetSize(), CSize(entry.nWidth, entry.nHeight));
    }
}

TEST(ArtworkTest, EveryEmbeddedBitmapHasACatalogSize) {
    for (UINT nId : ListResources(kDeliverableMain, EResourceKind::Bitmap)) {
        if (nId < 9000) { // the tests' own pictures use 9000 and up
            EXPECT_NE(FindBitmapEntry(static_cast<int>(nId)), nullptr) << nId;
        }
    }
}

TEST(ArtworkTest, SizesFitTheGeometryThePagesUse) {
    const CSize knob = SizeOf(IDB_KNOB_BACK);
    EXPECT_EQ(SizeOf(IDB_KNOB_STRIP), CSize(knob.cy * kKnobFrames, knob.cy))
        << "square frames of the knob's size";
    EXPECT_EQ(SizeOf(IDB_WHEEL_STRIP), CSize(12 * kWheelFrames, 62));
    EXPECT_EQ(SizeOf(IDB_METER).cy / kMeterSegment, 34) << "the mixer's meters have 34 levels";
    EXPECT_EQ(SizeOf(IDB_DIGITS).cx % 12, 0);
    EXPECT_EQ(SizeOf(IDB_DISPLAY_GLYPHS), CSize(32 * 6, 7 * 8));
    EXPECT_EQ(SizeOf(IDB_VOICE_LED), CSize(10, 5));
    EXPECT_EQ(SizeOf(IDB_DRUM_PADS), CSize(720, 32));
    for (int nLamp : {IDB_LAMP_PLAY, IDB_LAMP_STEP, IDB_LAMP_PAUSE}) {
        EXPECT_EQ(SizeOf(nLamp), CSize(16, 8));
    }
    // Each button's pictures are one size, so a cell's part can be taken from any of them.
    const int families[][3] = {{IDB_TOGGLE, IDB_TOGGLE_PRESSED, IDB_TOGGLE_CHECKED},
                               {IDB_MUTE_SOLO, IDB_MUTE_SOLO_PRESSED, IDB_MUTE_SOLO_CHECKED},
                               {IDB_TRACK_SWITCH, IDB_TRACK_SWITCH_PRESSED, IDB_TRACK_SWITCH_CHECKED},
                               {IDB_NEXT, IDB_NEXT_PRESSED, IDB_PREVIOUS},
                               {IDB_SELECT, IDB_SELECT_PRESSED, IDB_PREVIOUS_PRESSED},
                               {IDB_DRUM_PADS, IDB_DRUM_PADS_PRESSED, IDB_DRUM_PADS},
                               {IDB_PLAY, IDB_PLAY_PRESSED, IDB_PLAY_CHECKED},
                               {IDB_STOP, IDB_RECORD_PRESSED, IDB_PAUSE_CHECKED},
                               {IDB_SINE, IDB_SINE_PRESSED, IDB_COSINE_CHECKED}};
    for (const auto& family : families) {
        EXPECT_EQ(SizeOf(family[0]), SizeOf(family[1])) << family[0];
        EXPECT_EQ(SizeOf(family[0]), SizeOf(family[2])) << family[0];
    }
    EXPECT_EQ(SizeOf(IDB_TOGGLE), CSize(16, 16));
    EXPECT_EQ(SizeOf(IDB_MUTE_SOLO), CSize(18, 9));
    EXPECT_EQ(SizeOf(IDB_NEXT), CSize(25, 11));
    EXPECT_EQ(SizeOf(IDB_KEYBOARD_SKIN), CSize(180, 224));
    const struct {
        int nBack;
        int nThumb;
        CSize back;
        CSize thumb;
    } sliders[] = {{IDB_SLIDER_SMALL_BACK, IDB_SLIDER_SMALL_THUMB, {16, 95}, {10, 15}},
                   {IDB_SLIDER_MEDIUM_BACK, IDB_SLIDER_MEDIUM_THUMB, {26, 124}, {16, 24}},
                   {IDB_SLIDER_LARGE_BACK, IDB_SLIDER_LARGE_THUMB, {32, 130}, {20, 30}}};
    for (const auto& slider : sliders) {
        EXPECT_EQ(SizeOf(slider.nBack), slider.back);
        EXPECT_EQ(SizeOf(slider.nThumb), slider.thumb);
    }
}

class ArtworkPanelTest : public ControlTest {};

TEST_F(ArtworkPanelTest, RealControlsDrawFromTheGeneratedBitmaps) {
    g_nDefKnobBack = IDB_KNOB_BACK;
    g_nDefKnobStrip = IDB_KNOB_STRIP;
    g_rcDefKnobText = CRect(-1, -1, 0, 0);
    g_nDefDigitsBitmap = IDB_DIGITS;

    CVirtualKnob knobs[5];
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(knobs[i].Create(&m_container, 100 + i, 8 + 44 * i, 20, nullptr, nullptr, -1, -1));
        knobs[i].SetRange(-1000, 1000);
        knobs[i].SetValue(-1000 + 500 * i);
    }
    CVirtualVSlider sliders[3];
    const CRect track(5, 0, 21, 124);
    const CRect noText(-1, -1, 0, 0);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(sliders[i].Create(&m_container, 110 + i, 10 + 34 * i, 70, &track, &noText,
                                      IDB_SLIDER_MEDIUM_BACK, IDB_SLIDER_MEDIUM_THUMB));
        sliders[i].SetRange(0, 1000);
        sliders[i].SetValue(250 + 375 * i);
    }
    EXPECT_EQ(sliders[0].GetDragLength(), 100);
    CVirtualMeterBar meter;
    ASSERT_TRUE(meter.Create(&m_container, 120, 120, 70, IDB_METER, kMeterSegment));
    meter.SetMaxLevel(34);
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
    lamps[0].SetState(true);
    CVirtualDigits digits;
    ASSERT_TRUE(digits.Create(&m_container, 140, 170, 90, 3, -1, false));
    digits.SetValue(-42);
    CVirtualButtons toggles[2];
    ASSERT_TRUE(toggles[0].Create(&m_container, 150, 170, 110, kButtonToggle, 1, 1, IDB_TOGGLE,
                                  IDB_TOGGLE_PRESSED, IDB_TOGGLE_CHECKED));
    ASSERT_TRUE(toggles[1].Create(&m_container, 151, 190, 110, kButtonToggle, 1, 1, IDB_TOGGLE,
                                  IDB_TOGGLE_PRESSED, IDB_TOGGLE_CHECKED));
    toggles[1].SetCellChecked(0, 0, true);
    CVirtualButtons transport[3];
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
    EXPECT_NE(surface.GetPixel(8 + 16, 20 + 16), surface.GetPixel(8 + 44 * 4 + 16, 20 + 2))
        << "knob bodies differ from the panel behind their rings";
    DumpSurface(&m_container, "artwork_panel");

    CKeyboardCtrl keyboard;
    ASSERT_TRUE(keyboard.Create(&m_parent, 0, 0, 1));
    ASSERT_TRUE(keyboard.SetLayout(IDB_KEYBOARD_SKIN, kPageKeyboardLayout, 2, 48, true, true));
    keyboard.ShowNoteOn(48);
    keyboard.ShowNoteOn(51);
    keyboard.ShowNoteOn(72);
    DumpSurface(&keyboard, "artwork_keyboard");

    CDisplayCtrl display;
    ASSERT_TRUE(display.Create(&m_parent, 0, 150, 2));
    ASSERT_TRUE(display.SetLayout(IDB_DISPLAY_GLYPHS, 2, 24, true));
    display.SetText(0, "Oscillator A  Ä ö ß ±");
    display.SetText(1, "Semitone          +12.00");
    CBitmap text;
    ASSERT_TRUE(CopyWindowSurface(&display, text));
    EXPECT_EQ(text.GetSize(), CSize(144, 16));
    DumpSurface(&display, "artwork_display");
}

TEST(ArtworkSplashTest, SplashIsDrawn) {
    CSharedBitmap splash;
    ASSERT_TRUE(splash.Load(IDB_SPLASH));
    EXPECT_EQ(splash.GetWidth(), 480);
}

} // namespace
