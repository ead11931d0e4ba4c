// The progress bar: range, position, steps, and repainting only what changed.
#include "platform/ui/progress.h"
#include "platform/ui/sys_colors.h"
#include "tests/platform/ui/control_fixture.h"

namespace {

class ProgressTest : public ControlTest {
protected:
    void MakeBar(DWORD style = 0) {
        ASSERT_TRUE(m_bar.Create(WS_VISIBLE | style, CRect(10, 10, 112, 30), m_parent.get(), 4));
        Pump();
    }
    bool WaitsForPaint() {
        CRect update;
        return m_bar.GetUpdateRect(&update) != FALSE;
    }
    CProgressCtrl m_bar;
};

TEST_F(ProgressTest, PositionsStayInsideTheRangeAndStepsWrap) {
    MakeBar();
    int low = 0;
    int high = 0;
    m_bar.GetRange(low, high);
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 100);
    EXPECT_EQ(m_bar.SetPos(150), 0);
    EXPECT_EQ(m_bar.GetPos(), 100);
    m_bar.SetRange32(10, 40);
    EXPECT_EQ(m_bar.GetPos(), 40);
    EXPECT_EQ(m_bar.SetPos(-5), 40);
    EXPECT_EQ(m_bar.GetPos(), 10);
    EXPECT_EQ(m_bar.SetStep(25), 10);
    m_bar.StepIt();
    EXPECT_EQ(m_bar.GetPos(), 35);
    m_bar.StepIt(); // 60 is past the end: it starts again from the start
    EXPECT_EQ(m_bar.GetPos(), 30);
    EXPECT_EQ(m_bar.OffsetPos(-100), 30);
    EXPECT_EQ(m_bar.GetPos(), 10);
}

TEST_F(ProgressTest, ABarRepaintsOnlyWhenWhatItShowsChanges) {
    MakeBar(PBS_SMOOTH);
    m_bar.SetRange32(0, 1000);
    Pump();
    m_bar.SetPos(5); // under one pixel of the 100-pixel bar
    EXPECT_FALSE(WaitsForPaint());
    m_bar.SetPos(500);
    EXPECT_TRUE(WaitsForPaint());
    EXPECT_EQ(PixelOf(&m_bar, 25, 10), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(PixelOf(&m_bar, 75, 10), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(PixelOf(&m_bar, 0, 0), GetSysColor(COLOR_BTNSHADOW));
}

TEST_F(ProgressTest, BlocksFillFromTheLeft) {
    MakeBar();
    m_bar.SetPos(50);
    // Blocks of two thirds of the inside's height, two pixels apart.
    EXPECT_EQ(PixelOf(&m_bar, 2, 10), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(PixelOf(&m_bar, 1 + 12 + 1, 10), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(PixelOf(&m_bar, 90, 10), GetSysColor(COLOR_BTNFACE));
}

} // namespace
