// What a container paints: its controls in list order over its own background, each control clipped
// out once painted, hidden controls leaving the background visible.
#include "framework/controls/virtual_knob.h"
#include "framework/controls/virtual_lamp.h"
#include "framework/controls/virtual_meter.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/dc.h"
#include "platform/ui/testing/simulation.h"
#include "tests/framework/controls/control_fixture.h"
#include "tests/support/surface_dump.h"

namespace {

constexpr UINT kRed = 9601;
constexpr UINT kGreen = 9602;
constexpr UINT kStrip = 9603; // three frames: black, grey, white
constexpr UINT kMeter = 9604;
constexpr COLORREF kBackground = RGB(0, 0, 160);

// A container whose background is one colour.
class CBlueContainer : public CVirtualContainer {
public:
    void OnDrawBackground(CDC* pDC) override {
        CRect client;
        GetClientRect(&client);
        pDC->FillSolidRect(&client, kBackground);
    }
};

class PaintingTest : public ControlTest {
protected:
    // Runs once for the whole suite, so the bitmaps are registered before the first control asks
    // for them by ID.
    static void SetUpTestSuite() {
        RegisterSolidBitmap(kRed, 30, 30, RGB(255, 0, 0));
        RegisterSolidBitmap(kGreen, 30, 30, RGB(0, 255, 0));
        RegisterTestBitmap(kStrip, 60, 20, [](int x, int) {
            // The integer division comes first, so v is 0, 127 or 254 for the three 20-pixel
            // frames; the "white" frame is therefore 254, not 255.
            const int v = x / 20 * 127;
            return RGB(v, v, v);
        });
        RegisterTestBitmap(kMeter, 8, 30,
                           [](int x, int) { return x < 4 ? RGB(30, 30, 30) : RGB(255, 200, 0); });
    }

    void SetUp() override {
        ControlTest::SetUp();
        ASSERT_TRUE(m_panel.Create(&m_parent, CRect(0, 0, 200, 100), 4010));
    }

    // Copies the surface anew on each call, so a test sees what is painted at that moment. It
    // returns a value, which rules out ASSERT_TRUE here.
    COLORREF At(int x, int y) {
        CBitmap surface;
        EXPECT_TRUE(CopyWindowSurface(&m_panel, surface));
        return surface.GetPixel(x, y);
    }

    CBlueContainer m_panel;
};

TEST_F(PaintingTest, ControlsPaintOverTheBackgroundAndHiddenOnesDoNot) {
    CVirtualKnob red; // a knob is the easiest bitmap control: background plus one frame
    CVirtualKnob green;
    CVirtualKnob hidden;
    CVirtualMeterBar meter;
    const CPoint offset(5, 5);
    const CRect noText(-1, -1, 0, 0);
    ASSERT_TRUE(red.Create(&m_panel, 1, 10, 10, &offset, &noText, kRed, kStrip));
    // Red covers 10 to 40 and green 30 to 60 both ways, so they share the square from 30 to 40.
    ASSERT_TRUE(green.Create(&m_panel, 2, 30, 30, &offset, &noText, kGreen, kStrip)); // overlaps red
    ASSERT_TRUE(hidden.Create(&m_panel, 3, 120, 10, &offset, &noText, kGreen, kStrip));
    ASSERT_TRUE(meter.Create(&m_panel, 4, 170, 10, kMeter, 3));
    // Three values for three frames: each value shows a frame of its own, and 2 shows the last.
    red.SetRange(0, 2);
    red.SetValue(2);
    hidden.Hide();
    meter.SetLevel(50);
    m_panel.Invalidate();

    EXPECT_EQ(At(12, 12), RGB(255, 0, 0)) << "red's own background";
    EXPECT_EQ(At(16, 16), RGB(254, 254, 254)) << "red's knob frame for the maximum";
    // Red's knob frame covers 15 to 35, so at 36 its plain background shows. Had green painted
    // over it, its own frame, which starts at 35, would give black.
    EXPECT_EQ(At(36, 36), RGB(255, 0, 0)) << "the earlier control stays on top where they overlap";
    EXPECT_EQ(At(56, 56), RGB(0, 255, 0)) << "green outside the overlap";
    EXPECT_EQ(At(122, 12), kBackground) << "a hidden control shows the background";
    EXPECT_EQ(At(5, 5), kBackground);
    // The meter spans y 10 to 40, so at level 50 the lit part begins near 25: 38 is lit and 11 is
    // not.
    EXPECT_EQ(At(171, 38), RGB(255, 200, 0)) << "half the meter lit from the bottom";
    EXPECT_EQ(At(171, 11), RGB(30, 30, 30));
    DumpSurface(&m_panel, "container_paint");
}

TEST_F(PaintingTest, RedrawShowsANewValueAtOnce) {
    CVirtualKnob knob;
    const CPoint offset(5, 5);
    const CRect noText(-1, -1, 0, 0);
    ASSERT_TRUE(knob.Create(&m_panel, 1, 10, 10, &offset, &noText, kRed, kStrip));
    knob.SetRange(0, 2);
    // The panel is not invalidated between the checks below, so a new colour can only come from
    // SetValue itself.
    EXPECT_EQ(At(16, 16), RGB(0, 0, 0));
    knob.SetValue(1); // repaints through the control's own client context
    EXPECT_EQ(At(16, 16), RGB(127, 127, 127));
    knob.OnIdle();
    knob.SetValue(2);
    EXPECT_EQ(At(16, 16), RGB(254, 254, 254));
}

} // namespace
