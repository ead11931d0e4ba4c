/*
 * Checks when and where a window is painted, by reading pixels back and by looking at the order of
 * logged messages. The fixture lets the loop do the first paint and then clears the log, so each
 * test starts with a red window and nothing invalid. Tests then draw over it, invalidate, resize
 * or hide it, and run the loop to see what is painted again. Drawing through a client context
 * leaves no trace in the log, which makes it fit for preparing and probing the surface.
 */
#include "platform/ui/bitmap.h"
#include "platform/ui/paint_dc.h"
#include "platform/ui/testing/qt_probe.h"
#include "platform/ui/testing/simulation.h"
#include "tests/support/logging_wnd.h"
#include "tests/support/surface_dump.h"
#include "tests/support/ui_test_fixture.h"

#include <string>
#include <vector>

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// Paints its whole client area red through a paint context; erases in blue.
class CPainter : public CLoggingWnd {
public:
    using CLoggingWnd::CLoggingWnd;
    // The bounding box of the last update region, which can be larger than the region itself.
    CRect m_lastPaint;

protected:
    // Fills the whole client area on purpose: whatever stays unpainted was held back by the
    // context's clipping and not by this code.
    void OnPaint() override {
        CPaintDC dc(this);
        m_lastPaint = dc.m_ps.rcPaint;
        CRect client;
        GetClientRect(&client);
        dc.FillSolidRect(&client, kRed);
    }
    BOOL OnEraseBkgnd(CDC* pDC) override {
        CRect client;
        GetClientRect(&client);
        pDC->FillSolidRect(&client, kBlue);
        return TRUE;
    }
};

class PaintTest : public CUiTest {
protected:
    void SetUp() override {
        // The base fixture comes first because it provides the top window that becomes the parent.
        CUiTest::SetUp();
        m_wnd = std::make_unique<CPainter>(m_log, "w");
        ASSERT_TRUE(m_wnd->Create(nullptr, "w", WS_VISIBLE, CRect(10, 10, 60, 40), m_pTop.get(), 1));
        Pump();
        m_log.clear();
    }
    void TearDown() override {
        // The child goes before the base fixture takes down its own windows.
        m_wnd.reset();
        CUiTest::TearDown();
    }
    COLORREF Pixel(int x, int y) {
        CClientDC dc(m_wnd.get());
        return dc.GetPixel(x, y);
    }
    void Paint(const CRect& r, COLORREF color) {
        CClientDC dc(m_wnd.get());
        dc.FillSolidRect(&r, color);
    }
    std::vector<CLoggedMessage> m_log;
    std::unique_ptr<CPainter> m_wnd;
};

TEST_F(PaintTest, ANewWindowIsPaintedByTheLoop) {
    EXPECT_EQ(Pixel(0, 0), kRed);
    // The window spans 10..60 by 10..40 in its parent, so its client area is 50 x 30 and this is
    // the last pixel.
    EXPECT_EQ(Pixel(49, 29), kRed);
}

TEST_F(PaintTest, InvalidationsAreCollectedIntoOnePaintClippedToTheirRegion) {
    // Black marks the old picture, so a red pixel afterwards must come from the new paint.
    Paint(CRect(0, 0, 50, 30), RGB(0, 0, 0));
    const CRect a(0, 0, 5, 5);
    const CRect b(20, 20, 25, 25);
    m_wnd->InvalidateRect(&a, FALSE);
    m_wnd->InvalidateRect(&b, FALSE);
    EXPECT_TRUE(Describe(m_log, {WM_PAINT}).empty()); // not before the loop runs
    Pump();
    EXPECT_EQ(Describe(m_log, {WM_PAINT, WM_ERASEBKGND}), std::vector<std::string>{"w:paint"});
    // Two 5 x 5 squares at (0, 0) and (20, 20) give a box from 0 to 25 both ways.
    EXPECT_EQ(m_wnd->m_lastPaint, CRect(0, 0, 25, 25));
    EXPECT_EQ(Pixel(4, 4), kRed);
    EXPECT_EQ(Pixel(22, 22), kRed);
    EXPECT_EQ(Pixel(10, 10), RGB(0, 0, 0)); // inside the box but outside the region
}

TEST_F(PaintTest, EraseRunsBeforePaintWhenAsked) {
    m_wnd->Invalidate(TRUE);
    Pump();
    // WM_PAINT is logged first because the erase is sent while it is being handled; the red fill
    // follows the erase.
    EXPECT_EQ(Describe(m_log, {WM_PAINT, WM_ERASEBKGND}), (std::vector<std::string>{"w:paint", "w:erase"}));
}

TEST_F(PaintTest, UpdateWindowPaintsAtOnceAndOnlyWhenSomethingIsInvalid) {
    // Nothing is invalid after the set-up, so this call must not paint.
    m_wnd->UpdateWindow();
    EXPECT_TRUE(Describe(m_log, {WM_PAINT}).empty());
    Paint(CRect(0, 0, 50, 30), RGB(0, 0, 0));
    m_wnd->Invalidate(FALSE);
    m_wnd->UpdateWindow();
    EXPECT_EQ(Describe(m_log, {WM_PAINT}), std::vector<std::string>{"w:paint"});
    EXPECT_EQ(Pixel(0, 0), kRed);
    Pump();
    EXPECT_EQ(Describe(m_log, {WM_PAINT}).size(), 1u); // nothing left for the loop
}

TEST_F(PaintTest, AHiddenWindowIsPaintedWhenShown) {
    m_wnd->ShowWindow(SW_HIDE);
    m_wnd->Invalidate(FALSE);
    Pump();
    EXPECT_TRUE(Describe(m_log, {WM_PAINT}).empty());
    m_wnd->ShowWindow(SW_SHOW);
    Pump();
    EXPECT_EQ(Describe(m_log, {WM_PAINT}), std::vector<std::string>{"w:paint"});
}

TEST_F(PaintTest, ASurfaceCopyShowsChildWindowsOverTheirParent) {
    CClientDC top(m_pTop.get());
    top.FillSolidRect(0, 0, 400, 300, RGB(0, 255, 0));
    CBitmap copy;
    ASSERT_TRUE(CopyWindowSurface(m_pTop.get(), copy));
    EXPECT_EQ(copy.GetSize(), CSize(400, 300));
    EXPECT_EQ(copy.GetPixel(5, 5), RGB(0, 255, 0));
    EXPECT_EQ(copy.GetPixel(10, 10), kRed);
    // Right and bottom edges are exclusive: (59, 39) is the child's last pixel and (60, 40)
    // already shows the parent.
    EXPECT_EQ(copy.GetPixel(59, 39), kRed);
    EXPECT_EQ(copy.GetPixel(60, 40), RGB(0, 255, 0));
    DumpSurface(m_pTop.get(), "paint_children");
}

TEST_F(PaintTest, ResizingKeepsThePictureAndRepaintsTheWindow) {
    m_wnd->MoveWindow(10, 10, 80, 50);
    // Checked before the loop runs, so the size message has to be sent during MoveWindow itself.
    EXPECT_EQ(Describe(m_log, {WM_SIZE}), std::vector<std::string>{"w:size"});
    Pump();
    EXPECT_EQ(Pixel(79, 49), kRed);
    CRect client;
    m_wnd->GetClientRect(&client);
    EXPECT_EQ(client, CRect(0, 0, 80, 50));
}

TEST_F(PaintTest, ShrinkingToNothingAndBackNeitherWarnsNorLosesThePainting) {
    StartQtWarningLog();
    // A width of zero leaves no surface to paint on; the loop runs in this state too, so that a
    // warning from Qt would be caught.
    m_wnd->MoveWindow(10, 10, 0, 30);
    Pump();
    m_wnd->MoveWindow(10, 10, 50, 30);
    Pump();
    EXPECT_EQ(StopQtWarningLog(), std::vector<std::string>{});
    EXPECT_EQ(Pixel(49, 29), kRed);
}

} // namespace
