// The transparent-child mode: children that show their parent's picture beneath them, and follow it.
#include "platform/ui/paint_dc.h"
#include "platform/ui/static_wnd.h"
#include "platform/ui/sys_colors.h"
#include "tests/platform/ui/control_fixture.h"
#include "tests/support/surface_dump.h"

namespace {

// An opaque child that paints one colour.
class CSolidWnd : public CWnd {
public:
    explicit CSolidWnd(COLORREF colour) : m_colour(colour) {}
    COLORREF m_colour;

protected:
    BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
    void OnPaint() override {
        CPaintDC dc(this);
        CRect client;
        GetClientRect(&client);
        dc.FillSolidRect(&client, m_colour);
    }
};

class BackdropTest : public ControlTest {
protected:
    // An empty static straddling the parent's two halves: it shows nothing of its own.
    void MakeLabel(DWORD style = 0) {
        ASSERT_TRUE(m_label.Create("", WS_VISIBLE | style, CRect(100, 50, 200, 80), m_parent.get(), 7));
    }
    CStatic m_label;
};

TEST_F(BackdropTest, AStaticWithTheNullBrushShowsTheParentsPicture) {
    m_parent->m_answer = EColourAnswer::Transparent;
    MakeLabel();
    EXPECT_EQ(PixelOf(&m_label, 10, 10), kLeftColour);
    EXPECT_EQ(PixelOf(&m_label, 90, 10), kRightColour);
    // The parent was asked before the static painted.
    const auto events = m_parent->TakeEvents();
    EXPECT_NE(std::find(events.begin(), events.end(), "ctlcolor 6:7"), events.end());
}

TEST_F(BackdropTest, AStaticWithTheDefaultBrushStaysOpaque) {
    MakeLabel();
    EXPECT_EQ(PixelOf(&m_label, 10, 10), GetSysColor(COLOR_BTNFACE));
}

TEST_F(BackdropTest, APictureThatChangesBeneathIsShownAfterThePaint) {
    m_parent->m_answer = EColourAnswer::Transparent;
    MakeLabel();
    ASSERT_EQ(PixelOf(&m_label, 10, 10), kLeftColour);
    // Repainted by the parent's own paint...
    m_parent->m_left = RGB(1, 2, 3);
    m_parent->Invalidate();
    EXPECT_EQ(PixelOf(&m_label, 10, 10), RGB(1, 2, 3));
    // ...and by drawing on it outside a paint, which no invalidation announces.
    {
        CClientDC dc(m_parent.get());
        dc.FillSolidRect(100, 50, 20, 20, RGB(9, 8, 7));
    }
    EXPECT_EQ(PixelOf(&m_label, 5, 5), RGB(9, 8, 7));
    EXPECT_EQ(PixelOf(&m_label, 30, 5), RGB(1, 2, 3));
}

TEST_F(BackdropTest, ALowerSiblingShowsThroughAHigherTransparentOne) {
    m_parent->m_answer = EColourAnswer::Transparent;
    CSolidWnd lower(kSiblingColour);
    ASSERT_TRUE(lower.Create(nullptr, "", WS_VISIBLE, CRect(80, 40, 130, 90), m_parent.get(), 8));
    MakeLabel();
    EXPECT_EQ(PixelOf(&m_label, 10, 10), kSiblingColour);
    EXPECT_EQ(PixelOf(&m_label, 40, 10), kLeftColour);
    // The sibling repaints in another colour: the label follows.
    lower.m_colour = RGB(4, 5, 6);
    lower.Invalidate();
    EXPECT_EQ(PixelOf(&m_label, 10, 10), RGB(4, 5, 6));
}

// A window of the program's own class that only frames itself.
class CFrameOnly : public CWnd {
protected:
    void OnPaint() override {
        CPaintDC dc(this);
        CRect client;
        GetClientRect(&client);
        dc.Draw3dRect(&client, 0, 0);
    }
};

TEST_F(BackdropTest, AnyChildWithTheTransparentStyleShowsItsParent) {
    CFrameOnly frame;
    ASSERT_TRUE(frame.CreateEx(WS_EX_TRANSPARENT, nullptr, "", WS_CHILD | WS_VISIBLE, CRect(130, 20, 170, 60),
                               m_parent.get(), 9));
    EXPECT_EQ(PixelOf(&frame, 0, 0), RGB(0, 0, 0));
    EXPECT_EQ(PixelOf(&frame, 5, 5), kLeftColour);
    EXPECT_EQ(PixelOf(&frame, 30, 5), kRightColour);
}

TEST_F(BackdropTest, AHiddenChildMovedElsewhereShowsItsNewPlaceWhenShown) {
    m_parent->m_answer = EColourAnswer::Transparent;
    MakeLabel();
    ASSERT_EQ(PixelOf(&m_label, 10, 10), kLeftColour);
    m_label.ShowWindow(SW_HIDE);
    Pump();
    m_label.MoveWindow(190, 120, 100, 30);
    m_label.ShowWindow(SW_SHOW);
    EXPECT_EQ(PixelOf(&m_label, 10, 10), kRightColour);
    DumpSurface(m_parent.get(), "backdrop_moved_label");
    // Under a parent that paints nothing when it is uncovered, a window shown again takes what lies
    // beneath its new place.
    {
        CClientDC dc(m_pTop.get());
        dc.FillSolidRect(0, 250, 200, 50, RGB(11, 22, 33));
        dc.FillSolidRect(200, 250, 200, 50, RGB(44, 55, 66));
    }
    CFrameOnly frame;
    ASSERT_TRUE(frame.CreateEx(WS_EX_TRANSPARENT, nullptr, "", WS_CHILD | WS_VISIBLE, CRect(20, 260, 60, 290),
                               m_pTop.get(), 9));
    ASSERT_EQ(PixelOf(&frame, 5, 5), RGB(11, 22, 33));
    frame.ShowWindow(SW_HIDE);
    Pump();
    frame.MoveWindow(250, 260, 40, 30);
    frame.ShowWindow(SW_SHOW);
    EXPECT_EQ(PixelOf(&frame, 5, 5), RGB(44, 55, 66));
}

} // namespace
