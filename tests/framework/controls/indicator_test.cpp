// Meters with fall-back and peak hold, lamps and digit displays.
#include "framework/controls/virtual_digits.h"
#include "framework/controls/virtual_lamp.h"
#include "framework/controls/virtual_meter.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/dc.h"
#include "tests/framework/controls/control_fixture.h"

#include <climits>

namespace {

constexpr UINT kMeter = 9201; // 10 segments of 8 pixels
// Two 8 x 8 halves, the unlit one on the left.
constexpr UINT kLamp = 9202;
// Twelve glyphs of 7 pixels: the ten digits, a blank and a minus.
constexpr UINT kDigits = 9203;
// SetUpTestSuite registers nothing under this id, so controls made from it must fail.
constexpr UINT kEmpty = 9299;
constexpr COLORREF kUnlit = RGB(0, 40, 0);
constexpr COLORREF kLit = RGB(0, 250, 0);

class IndicatorTest : public ControlTest {
protected:
    static void SetUpTestSuite() {
        // The left 4 columns hold the unlit picture and the right 4 the lit one, which makes the
        // meter 4 pixels wide.
        RegisterTestBitmap(kMeter, 8, 80, [](int x, int) { return x < 4 ? kUnlit : kLit; });
        RegisterTestBitmap(kLamp, 16, 8, [](int x, int) { return x < 8 ? RGB(50, 0, 0) : RGB(255, 0, 0); });
        // Red names the glyph: glyph 5 gives 100, and the last one, 11, gives 220.
        RegisterTestBitmap(kDigits, 84, 9, [](int x, int) { return RGB(x / 7 * 20, 0, 0); });
    }

    // The colour of the meter's own drawing at a point.
    static COLORREF DrawnPixel(CVirtualCtrl& ctrl, int x, int y) {
        CBitmap buffer;
        buffer.CreateCompatibleBitmap(nullptr, ctrl.GetRect().Width(), ctrl.GetRect().Height());
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        CBitmap* pOld = dc.SelectObject(&buffer);
        ctrl.OnDraw(&dc);
        const COLORREF colour = dc.GetPixel(x, y);
        dc.SelectObject(pOld);
        return colour;
    }
};

TEST_F(IndicatorTest, MeterLightsWholeSegmentsFromTheBottom) {
    CVirtualMeterBar meter;
    ASSERT_TRUE(meter.Create(&m_container, 1, 0, 0, kMeter, 8));
    EXPECT_EQ(meter.GetRect(), CRect(0, 0, 4, 80));
    EXPECT_EQ(meter.GetSegmentCount(), 10);
    // With a maximum of 100 each of the 10 segments stands for 10, so 55 lights five whole ones: 5
    // * 8 = 40 pixels, rows 40 to 79.
    meter.SetLevel(55);
    EXPECT_EQ(DrawnPixel(meter, 1, 40), kLit) << "5 segments: the lower 40 pixels";
    EXPECT_EQ(DrawnPixel(meter, 1, 79), kLit);
    EXPECT_EQ(DrawnPixel(meter, 1, 39), kUnlit) << "the peak sits on the top lit segment";
    EXPECT_EQ(DrawnPixel(meter, 1, 0), kUnlit);
}

TEST_F(IndicatorTest, MeterFallsBackTwoSegmentsEveryTick) {
    CVirtualMeterBar meter;
    ASSERT_TRUE(meter.Create(&m_container, 1, 0, 0, kMeter, 8));
    meter.SetLevel(80);
    EXPECT_TRUE(meter.SetLevel(0));
    EXPECT_EQ(meter.GetLevel(), 79) << "a level drops by at most one per call";
    std::vector<int> levels;
    for (int i = 0; i < 5; ++i) {
        // A tick comes every 20 ms and takes 20, two segments' worth: 79, 59, 39, 19, and then 0
        // rather than -1.
        Advance(20);
        levels.push_back(meter.GetLevel());
    }
    EXPECT_EQ(levels, (std::vector<int>{59, 39, 19, 0, 0}));
    Advance(20);
    // Once the level has reached 0 the timer stops instead of ticking on.
    EXPECT_FALSE(m_container.IsControlTimerRunning(&meter, kTimerMeterFall));
}

TEST_F(IndicatorTest, PeakHoldsForASecondAfterTheLastNewPeak) {
    CVirtualMeterBar meter;
    ASSERT_TRUE(meter.Create(&m_container, 1, 0, 0, kMeter, 8));
    meter.SetLevel(70);
    Advance(600);
    // Set at 600 ms, so the hold now ends at 1600. The checks stand at 1200, 1599 and 1600 ms.
    meter.SetLevel(90); // a new peak restarts the hold
    Advance(600);
    EXPECT_EQ(meter.GetPeak(), 90);
    meter.SetLevel(50); // lower: the peak stays
    EXPECT_EQ(meter.GetPeak(), 90);
    // Counted from the bottom, segment 9 covers rows 8 to 15.
    EXPECT_EQ(DrawnPixel(meter, 1, 8), kLit) << "segment 9 of 10 stays lit";
    Advance(399);
    EXPECT_EQ(meter.GetPeak(), 90);
    Advance(1);
    // By now the level of 50 has itself fallen to 0, so the peak has nothing to rest on.
    EXPECT_EQ(meter.GetPeak(), 0);
}

TEST_F(IndicatorTest, MeterMaximumAndFallBackOff) {
    CVirtualMeterBar meter;
    ASSERT_TRUE(meter.Create(&m_container, 1, 0, 0, kMeter, 8));
    meter.SetLevel(80);
    EXPECT_TRUE(meter.SetMaxLevel(34));
    EXPECT_EQ(meter.GetLevel(), 34);
    EXPECT_FALSE(meter.SetMaxLevel(34));
    // A maximum of 0 is raised to 1.
    EXPECT_TRUE(meter.SetMaxLevel(0));
    EXPECT_EQ(meter.GetMaxLevel(), 1);
    meter.SetMaxLevel(100);
    meter.SetFlag(kMeterFallBack, false);
    meter.SetLevel(0);
    EXPECT_EQ(meter.GetLevel(), 0) << "without fall-back the level drops at once";
}

TEST_F(IndicatorTest, MeterRefusesZeroSegmentsAndMissingBitmaps) {
    CVirtualMeterBar meter;
    EXPECT_FALSE(meter.Create(&m_container, 1, 0, 0, kMeter, 0));
    // 81 is taller than the 80-pixel bitmap, so not one whole segment fits.
    EXPECT_FALSE(meter.Create(&m_container, 1, 0, 0, kMeter, 81));
    EXPECT_FALSE(meter.Create(&m_container, 1, 0, 0, kEmpty, 8));
    // A refused Create must not leave the meter in the container.
    EXPECT_EQ(m_container.GetControlCount(), 0);
}

TEST_F(IndicatorTest, LampShowsItsHalf) {
    CVirtualLamp lamp;
    ASSERT_TRUE(lamp.Create(&m_container, 2, 5, 13, kLamp));
    EXPECT_EQ(lamp.GetRect(), CRect(5, 13, 13, 21));
    EXPECT_EQ(DrawnPixel(lamp, 3, 3), RGB(50, 0, 0));
    EXPECT_TRUE(lamp.SetState(true));
    EXPECT_FALSE(lamp.SetState(true));
    EXPECT_EQ(DrawnPixel(lamp, 3, 3), RGB(255, 0, 0));
}

TEST_F(IndicatorTest, DigitsFormatRightAlignedAndClamp) {
    struct Case {
        int nDigits;
        bool bZeros;
        int nValue;
        const char* text;
    };
    // The value is clamped to what the places can show, and a minus takes one of them: three
    // places reach from -99 to 999. A single place has no room for a minus, so -3 becomes 0. Ten
    // places hold INT_MAX in full, but INT_MIN is cut to nine nines.
    const Case cases[] = {
        {3, false, 7, "  7"},
        {3, true, 7, "007"},
        {3, false, -5, " -5"},
        {3, false, 1234, "999"},
        {3, false, -500, "-99"},
        {1, false, -3, "0"},
        {10, false, INT_MAX, "2147483647"},
        {10, false, INT_MIN, "-999999999"},
    };
    for (const Case& c : cases) {
        CVirtualDigits digits;
        ASSERT_TRUE(digits.Create(&m_container, 3, 0, 0, c.nDigits, kDigits, c.bZeros));
        digits.SetValue(c.nValue);
        EXPECT_EQ(digits.FormatValue(), CString(c.text)) << c.nValue;
    }
}

TEST_F(IndicatorTest, DigitsDrawGlyphsAndSizeByTwelfths) {
    CVirtualDigits digits;
    ASSERT_TRUE(digits.Create(&m_container, 3, 0, 0, 3, kDigits, false));
    // 84 / 12 = 7 pixels a glyph, three of them 21.
    EXPECT_EQ(digits.GetRect().Width(), 21);
    digits.SetValue(-5);
    // " -5" is sampled one pixel inside each place, at x = 1, 7 + 1 and 14 + 1.
    EXPECT_EQ(DrawnPixel(digits, 1, 1), RGB(kDigitBlank * 20, 0, 0));
    EXPECT_EQ(DrawnPixel(digits, 8, 1), RGB(kDigitMinus * 20, 0, 0));
    EXPECT_EQ(DrawnPixel(digits, 15, 1), RGB(5 * 20, 0, 0));
    CVirtualDigits clamped;
    ASSERT_TRUE(clamped.Create(&m_container, 4, 0, 0, 25, kDigits, false));
    EXPECT_EQ(clamped.GetDigits(), 10);
    EXPECT_FALSE(clamped.Create(&m_container, 4, 0, 0, 3, kEmpty, false));
}

} // namespace
