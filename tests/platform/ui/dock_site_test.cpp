// Docking: bars along the four edges, floating in a captioned tool window and back, dragging by the
// grip, the tool window's width wrapping the rows, closing it, and a floating bar's end.
#include "platform/ui/dock_site.h"

#include "platform/base/window_table.h"

#include "platform/ui/status_bar.h"
#include "platform/ui/testing/simulation.h"
#include "platform/ui/tool_bar.h"
#include "tests/platform/ui/bar_fixture.h"

#include <memory>

namespace {

// A zero is a separator, which gives three groups of two buttons. Item indexes count the
// separators too: 2 is the first gap and 7 the last button.
constexpr UINT kButtons[] = {9201, 9202, 0, 9203, 9204, 0, 9205, 9206};

// Exercises one tool bar as it is docked, floated, dragged, resized, closed and destroyed within a
// frame that also has a status bar. Set-up creates the status bar first and then docks the tool
// bar at the top, and the layout checks depend on that order. The tests act through the frame's
// dock site or through simulated mouse messages, then compare window rectangles with the frame's
// remaining view area. Sizes are written as sums of borders, buttons and gaps, so the layout can
// be read off them.
class DockSiteTest : public BarTest {
protected:
    void SetUp() override {
        BarTest::SetUp();
        ASSERT_TRUE(m_status.Create(m_frame.get()));
        const UINT message[] = {kIndicatorMessage};
        m_status.SetIndicators(message, 1);
        m_bar = std::make_unique<CToolBar>();
        ASSERT_TRUE(m_bar->CreateEx(m_frame.get(), TBSTYLE_FLAT,
                                    WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER, CRect(2, 2, 2, 2),
                                    kToolBarId));
        m_bar->SetWindowText("Transport");
        CBitmap strip;
        MakeTestStrip(strip, 6);
        m_bar->SetBitmap(strip);
        m_bar->SetButtons(kButtons, 8);
        // Permits all four edges, as the tests dock the bar at the top, left, bottom and right.
        m_bar->EnableDocking(CBRS_ALIGN_ANY);
        m_frame->m_site.DockControlBar(m_bar.get());
        Pump();
    }
    // The bars go before the frame they belong to. The reset does no harm when a test has already
    // destroyed the tool bar.
    void TearDown() override {
        m_bar.reset();
        m_status.DestroyWindow();
        BarTest::TearDown();
    }
    // Gives the rectangle in the frame's client coordinates, the ones m_view uses, whether the
    // window's parent is the frame or a tool window.
    CRect PlaceOf(CWnd* pWnd) {
        CRect rect;
        pWnd->GetWindowRect(&rect);
        m_frame->ScreenToClient(&rect);
        return rect;
    }
    // Presses on the grip and lets go at a point of the frame's client area.
    void DragGripTo(CPoint target) {
        // A point on the grip, in the bar's own coordinates. The drag test subtracts the same 4
        // and 10 to work out where the tool window must land.
        const CPoint grip(4, 10);
        SimulateMouse(m_bar.get(), WM_LBUTTONDOWN, grip);
        CPoint client = target;
        // Mouse messages carry coordinates relative to the window that receives them, so the
        // target goes from the frame to the screen and from there to the bar.
        m_frame->ClientToScreen(&client);
        m_bar->ScreenToClient(&client);
        SimulateMouse(m_bar.get(), WM_MOUSEMOVE, client);
        SimulateMouse(m_bar.get(), WM_LBUTTONUP, client);
        Pump();
    }

    CStatusBar m_status;
    std::unique_ptr<CToolBar> m_bar;
};

TEST_F(DockSiteTest, DockedBarsTakeTheirBandsAndTheViewGetsTheRest) {
    CRect client;
    m_frame->GetClientRect(&client);
    const CRect bar = PlaceOf(m_bar.get());
    const CRect status = PlaceOf(&m_status);
    EXPECT_EQ(bar.top, 0);
    EXPECT_EQ(bar.Width(), client.Width());
    EXPECT_EQ(status.bottom, client.bottom);
    // The view is exactly what lies between the two bars, with no gap and no overlap.
    EXPECT_EQ(m_frame->m_view, CRect(0, bar.bottom, client.right, status.top));

    // Docking a bar that is already docked moves it to the new edge; no undocking is needed first.
    m_frame->m_site.DockControlBar(m_bar.get(), CBRS_ALIGN_LEFT);
    const CRect left = PlaceOf(m_bar.get());
    EXPECT_EQ(left.left, 0);
    EXPECT_EQ(left.top, 0);
    EXPECT_EQ(left.bottom, status.top) << "the status bar, made first, lies outermost";
    // That makes 29 pixels, of which 23 are the width of one button.
    EXPECT_EQ(left.Width(), 2 + 23 + 2 + 2) << "a column under its grip, with the border at its right";
    EXPECT_EQ(m_frame->m_view.left, left.right);
    EXPECT_TRUE(m_bar->GetBarStyle() & CBRS_BORDER_RIGHT) << "its border faces the view";

    m_frame->m_site.DockControlBar(m_bar.get(), CBRS_ALIGN_BOTTOM);
    // Both bars are now at the bottom. The status bar keeps the outermost band and the tool bar
    // lies directly above it.
    EXPECT_EQ(PlaceOf(m_bar.get()).bottom, status.top);
    EXPECT_EQ(m_frame->m_view.bottom, PlaceOf(m_bar.get()).top);
}

TEST_F(DockSiteTest, AFloatingBarLiesInAToolWindowCaptionedWithItsTitle) {
    m_frame->m_site.FloatControlBar(m_bar.get(), CPoint(150, 160));
    EXPECT_TRUE(m_bar->IsFloating());
    CWnd* tool = m_frame->m_site.GetFloatingFrame(m_bar.get());
    ASSERT_NE(tool, nullptr);
    // Floating changes the window's parent to the tool window, while the docking frame stays the
    // same, so code that needs the frame must not rely on GetParent.
    EXPECT_EQ(m_bar->GetParent(), tool);
    EXPECT_EQ(m_bar->GetDockingFrame(), m_frame.get()) << "the frame still owns it";
    CString caption;
    tool->GetWindowText(caption);
    EXPECT_EQ(caption, CString("Transport"));
    EXPECT_TRUE(tool->GetExStyle() & WS_EX_TOOLWINDOW);
    CRect toolRect;
    tool->GetWindowRect(&toolRect);
    CRect barRect;
    m_bar->GetClientRect(&barRect);
    EXPECT_EQ(toolRect.TopLeft(), CPoint(150, 160));
    // The tool window's rectangle is as large as the bar's client area, so the caption adds
    // nothing to the size measured here.
    EXPECT_EQ(toolRect.Size(), barRect.Size());
    EXPECT_EQ(barRect.Height(), 2 + 22 + 2) << "one row, no grip, no border";
    CRect client;
    m_frame->GetClientRect(&client);
    EXPECT_EQ(m_frame->m_view.top, 0) << "the view takes the top band";

    // Toggling a floating bar docks it again at the edge it came from, and its tool window is no
    // longer reported.
    m_frame->m_site.ToggleDocking(m_bar.get());
    Pump();
    EXPECT_FALSE(m_bar->IsFloating());
    EXPECT_EQ(m_bar->GetParent(), m_frame.get());
    EXPECT_EQ(PlaceOf(m_bar.get()).top, 0) << "back where it was docked";
    EXPECT_EQ(m_frame->m_site.GetFloatingFrame(m_bar.get()), nullptr);
}

TEST_F(DockSiteTest, DraggingTheGripFloatsTheBarOrDocksItAtAnEdge) {
    DragGripTo(CPoint(250, 130));
    ASSERT_TRUE(m_bar->IsFloating());
    CRect tool;
    m_frame->m_site.GetFloatingFrame(m_bar.get())->GetWindowRect(&tool);
    // The grip was grabbed at (4, 10) and dropped at (250, 130), so the window's corner belongs at
    // (246, 120) in the frame, which is then converted to the screen.
    CPoint expected(250 - 4, 130 - 10);
    m_frame->ClientToScreen(&expected);
    EXPECT_EQ(tool.TopLeft(), expected) << "the grabbed point stays under the mouse";

    // A floating bar is dragged by its free space, back to the right edge.
    CRect client;
    m_frame->GetClientRect(&client);
    CRect gap;
    // Item 2 is a separator, so a press at its centre hits no button and can start a drag.
    m_bar->GetItemRect(2, &gap);
    SimulateMouse(m_bar.get(), WM_LBUTTONDOWN, gap.CenterPoint());
    // Five pixels inside the right border, near enough to dock there, whereas the earlier drop at
    // (250, 130) left the bar floating.
    CPoint edge(client.right - 5, 120);
    m_frame->ClientToScreen(&edge);
    m_bar->ScreenToClient(&edge);
    SimulateMouse(m_bar.get(), WM_MOUSEMOVE, edge);
    SimulateMouse(m_bar.get(), WM_LBUTTONUP, edge);
    Pump();
    EXPECT_FALSE(m_bar->IsFloating());
    EXPECT_TRUE(m_bar->GetBarStyle() & CBRS_ALIGN_RIGHT);
    EXPECT_EQ(PlaceOf(m_bar.get()).right, client.right);

    // A press that does not move is no drag.
    SimulateMouse(m_bar.get(), WM_LBUTTONDOWN, CPoint(10, 4));
    // The release is one pixel away from the press and no move comes between, so the bar must stay
    // docked and the mouse capture must be given up.
    SimulateMouse(m_bar.get(), WM_LBUTTONUP, CPoint(11, 5));
    EXPECT_TRUE(m_bar->GetBarStyle() & CBRS_ALIGN_RIGHT);
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
}

TEST_F(DockSiteTest, TheToolWindowsWidthWrapsTheRowsAndItsHeightFollows) {
    m_frame->m_site.FloatControlBar(m_bar.get(), CPoint(150, 160));
    CWnd* tool = m_frame->m_site.GetFloatingFrame(m_bar.get());
    ASSERT_NE(tool, nullptr);
    // Asks for 60 by 30. The width becomes 50, which holds two buttons of 23 and two borders of 2,
    // and the height of 30 gives way to what the wrapped rows need.
    tool->SetWindowPos(nullptr, 0, 0, 60, 30, SWP_NOMOVE | SWP_NOZORDER);
    CRect rect;
    tool->GetWindowRect(&rect);
    EXPECT_EQ(rect.Width(), 2 + 23 + 23 + 2);
    // Three rows of 22, two gaps of 8 and two borders of 2 make 86.
    EXPECT_EQ(rect.Height(), 2 + 22 + 8 + 22 + 8 + 22 + 2) << "three rows split at the separators";
    CRect last;
    m_bar->GetItemRect(7, &last);
    // The last button is in the third row, whose top is at 2 + 22 + 8 + 22 + 8 = 62.
    EXPECT_EQ(last.top, 2 + 22 + 8 + 22 + 8);
    EXPECT_EQ(m_bar->GetMRUWidth(), rect.Width());
}

TEST_F(DockSiteTest, ClosingTheToolWindowHidesTheBar) {
    m_frame->m_site.FloatControlBar(m_bar.get(), CPoint(150, 160));
    CWnd* tool = m_frame->m_site.GetFloatingFrame(m_bar.get());
    ASSERT_NE(tool, nullptr);
    // Closing hides the tool window without destroying it, so the pointer remains usable and
    // ShowControlBar can bring both windows back.
    tool->SendMessage(WM_CLOSE);
    EXPECT_FALSE(m_bar->IsWindowVisible());
    EXPECT_FALSE(tool->IsWindowVisible());
    m_frame->m_site.ShowControlBar(m_bar.get(), TRUE);
    EXPECT_TRUE(tool->IsWindowVisible());
    EXPECT_TRUE(m_bar->IsWindowVisible());
}

TEST_F(DockSiteTest, AFloatingBarsEndTakesItsToolWindowAlong) {
    m_frame->m_site.FloatControlBar(m_bar.get(), CPoint(150, 160));
    // Keeps the handle and not the pointer, because the window is expected to be gone when it is
    // checked.
    const HWND tool = m_frame->m_site.GetFloatingFrame(m_bar.get())->m_hWnd;
    m_bar.reset();
    // Lets pending messages run, so that an end of the tool window that was put off is finished
    // before the check.
    Pump();
    EXPECT_FALSE(IsWindow(tool));
}

TEST_F(DockSiteTest, FloatingBarsGetTheIdleUpdate) {
    m_frame->m_site.FloatControlBar(m_bar.get(), CPoint(150, 160));
    IdleUpdate();
    // Button 0 is command 9201. Losing its enabled state shows that the idle update reaches the
    // bar even though its parent is now the tool window.
    EXPECT_FALSE(m_bar->GetButtonState(0) & TBSTATE_ENABLED) << "nobody handles its command";
}

} // namespace
