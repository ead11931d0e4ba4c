#include "platform/ui/bitmap.h"
#include "platform/ui/scroll_bar.h"
#include "platform/ui/sys_colors.h"
#include "platform/ui/testing/simulation.h"
#include "tests/platform/ui/list_fixture.h"
#include "tests/support/surface_dump.h"

#include <string>
#include <vector>

namespace {

std::string Scroll(UINT code, int pos = 0) {
    return "hscroll " + std::to_string(code) + " " + std::to_string(pos);
}

class ScrollBarTest : public ListControlTest {
protected:
    void SetUp() override {
        ListControlTest::SetUp();
        // The sequencer's arrangement bar: 767 x 7.
        ASSERT_TRUE(
            m_bar.Create(WS_CHILD | WS_VISIBLE | SBS_HORZ, CRect(10, 100, 777, 107), m_parent.get(), 501));
        m_parent->MoveWindow(450, 0, 800, 200);
        SetInfo(SIF_RANGE | SIF_PAGE | SIF_POS, 0, 1000, 100, 0);
        Notes();
    }
    int SetInfo(UINT mask, int min, int max, UINT page, int pos) {
        SCROLLINFO info;
        info.fMask = mask;
        info.nMin = min;
        info.nMax = max;
        info.nPage = page;
        info.nPos = pos;
        m_bar.SetScrollInfo(&info);
        return m_bar.GetScrollPos();
    }
    SCROLLINFO Info() {
        SCROLLINFO info;
        m_bar.GetScrollInfo(&info, SIF_ALL);
        return info;
    }
    // The parent moves the bar as the sequencer page does: a page or a line per code, the tracked
    // position for the thumb codes.
    void FollowTheBar() {
        m_parent->m_onMessage = [this](UINT message, WPARAM wParam, LPARAM) {
            if (message != WM_HSCROLL)
                return false;
            int pos = m_bar.GetScrollPos();
            switch (LOWORD(wParam)) {
            case SB_LINELEFT:
                pos -= 10;
                break;
            case SB_LINERIGHT:
                pos += 10;
                break;
            case SB_PAGELEFT:
                pos -= 100;
                break;
            case SB_PAGERIGHT:
                pos += 100;
                break;
            case SB_THUMBTRACK:
            case SB_THUMBPOSITION:
                pos = Info().nTrackPos;
                break;
            default:
                return true;
            }
            m_bar.SetScrollPos(std::clamp(pos, 0, m_bar.GetScrollLimit()));
            return true;
        };
    }
    CScrollBar m_bar;
};

struct tagInfoCase {
    UINT mask;
    int min, max;
    UINT page;
    int pos;
    // What the bar holds afterwards.
    int wantMin, wantMax;
    UINT wantPage;
    int wantPos, wantLimit;
};

TEST_F(ScrollBarTest, ThePageStaysInTheRangeAndThePositionInTheLimit) {
    const std::vector<tagInfoCase> cases = {
        {SIF_POS, 0, 0, 0, 500, 0, 1000, 100, 500, 901},
        {SIF_POS, 0, 0, 0, 950, 0, 1000, 100, 901, 901},
        {SIF_POS, 0, 0, 0, -5, 0, 1000, 100, 0, 901},
        // A page larger than the range: the range fills it, nothing is left to scroll.
        {SIF_PAGE | SIF_POS, 0, 0, 5000, 300, 0, 1000, 1001, 0, 0},
        {SIF_PAGE, 0, 0, 0, 0, 0, 1000, 0, 0, 1000},
        {SIF_POS, 0, 0, 0, 1000, 0, 1000, 0, 1000, 1000},
        // A smaller range takes the position along.
        {SIF_RANGE | SIF_PAGE, 10, 210, 50, 0, 10, 210, 50, 161, 161},
        {SIF_RANGE, 300, 100, 0, 0, 300, 300, 1, 300, 300},
    };
    for (const tagInfoCase& c : cases) {
        SetInfo(c.mask, c.min, c.max, c.page, c.pos);
        const SCROLLINFO info = Info();
        EXPECT_EQ(info.nMin, c.wantMin) << c.pos;
        EXPECT_EQ(info.nMax, c.wantMax) << c.pos;
        EXPECT_EQ(info.nPage, c.wantPage) << c.pos;
        EXPECT_EQ(info.nPos, c.wantPos) << c.pos;
        EXPECT_EQ(info.nTrackPos, c.wantPos) << c.pos;
        EXPECT_EQ(m_bar.GetScrollLimit(), c.wantLimit) << c.pos;
    }
    SetInfo(SIF_RANGE | SIF_PAGE | SIF_POS, 0, 1000, 100, 40);
    EXPECT_EQ(m_bar.SetScrollPos(70), 40);
    int min = -1;
    int max = -1;
    m_bar.GetScrollRange(&min, &max);
    EXPECT_EQ(min, 0);
    EXPECT_EQ(max, 1000);
    // The parent hears nothing of the program's own changes.
    EXPECT_TRUE(Notes().empty());
}

TEST_F(ScrollBarTest, HeldArrowsRepeatOnTheTimerServiceAndEndWithEndScroll) {
    SimulateMouse(&m_bar, WM_LBUTTONDOWN, CPoint(3, 3));
    EXPECT_EQ(Notes(), (std::vector<std::string>{Scroll(SB_LINELEFT)}));
    Advance(399);
    EXPECT_TRUE(Notes().empty());
    Advance(1);
    EXPECT_EQ(Notes(), (std::vector<std::string>{Scroll(SB_LINELEFT)}));
    Advance(100);
    EXPECT_EQ(Notes(), (std::vector<std::string>{Scroll(SB_LINELEFT), Scroll(SB_LINELEFT)}));
    // Held away from its arrow, the press waits.
    SimulateMouse(&m_bar, WM_MOUSEMOVE, CPoint(300, 3));
    Advance(200);
    EXPECT_TRUE(Notes().empty());
    SimulateMouse(&m_bar, WM_MOUSEMOVE, CPoint(2, 3));
    Advance(50);
    EXPECT_EQ(Notes(), (std::vector<std::string>{Scroll(SB_LINELEFT)}));
    SimulateMouse(&m_bar, WM_LBUTTONUP, CPoint(2, 3));
    EXPECT_EQ(Notes(), (std::vector<std::string>{Scroll(SB_ENDSCROLL)}));
    Advance(1000);
    EXPECT_TRUE(Notes().empty());

    SimulateMouse(&m_bar, WM_LBUTTONDOWN, CPoint(763, 3));
    SimulateMouse(&m_bar, WM_LBUTTONUP, CPoint(763, 3));
    EXPECT_EQ(Notes(), (std::vector<std::string>{Scroll(SB_LINERIGHT), Scroll(SB_ENDSCROLL)}));
}

TEST_F(ScrollBarTest, AHeldTrackPagesUntilTheThumbReachesTheMouse) {
    FollowTheBar();
    // The thumb is 767 - 14 = 753 pixels of track x 100 / 1001 = 75 pixels long, at 7..82.
    SimulateMouse(&m_bar, WM_LBUTTONDOWN, CPoint(300, 3));
    EXPECT_EQ(Notes(), (std::vector<std::string>{Scroll(SB_PAGERIGHT)}));
    EXPECT_EQ(m_bar.GetScrollPos(), 100);
    Advance(400 + 50 * 10);
    // Pages until the thumb covers x = 300: positions 200, 300 (thumb at 7 + 300 x 678 / 901 = 233..308).
    std::vector<std::string> notes = Notes();
    EXPECT_EQ(notes, (std::vector<std::string>{Scroll(SB_PAGERIGHT), Scroll(SB_PAGERIGHT)}));
    EXPECT_EQ(m_bar.GetScrollPos(), 300);
    SimulateMouse(&m_bar, WM_LBUTTONUP, CPoint(300, 3));
    EXPECT_EQ(Notes(), (std::vector<std::string>{Scroll(SB_ENDSCROLL)}));

    SimulateMouse(&m_bar, WM_LBUTTONDOWN, CPoint(100, 3));
    SimulateMouse(&m_bar, WM_LBUTTONUP, CPoint(100, 3));
    EXPECT_EQ(Notes(), (std::vector<std::string>{Scroll(SB_PAGELEFT), Scroll(SB_ENDSCROLL)}));
}

TEST_F(ScrollBarTest, DraggingTheThumbTracksAndEndsWithThePosition) {
    FollowTheBar();
    SimulateMouse(&m_bar, WM_LBUTTONDOWN, CPoint(40, 3));
    EXPECT_TRUE(Notes().empty());
    // 339 pixels of the 678 the thumb can travel: half of 0..901.
    SimulateMouse(&m_bar, WM_MOUSEMOVE, CPoint(379, 3));
    EXPECT_EQ(Notes(), (std::vector<std::string>{Scroll(SB_THUMBTRACK, 451)}));
    EXPECT_EQ(Info().nTrackPos, 451);
    SimulateMouse(&m_bar, WM_MOUSEMOVE, CPoint(379, 3));
    EXPECT_TRUE(Notes().empty());                          // no new position, nothing to tell
    SimulateMouse(&m_bar, WM_MOUSEMOVE, CPoint(2000, 30)); // far beyond the end: the limit
    EXPECT_EQ(Notes(), (std::vector<std::string>{Scroll(SB_THUMBTRACK, 901)}));
    SimulateMouse(&m_bar, WM_LBUTTONUP, CPoint(2000, 30));
    EXPECT_EQ(Notes(), (std::vector<std::string>{Scroll(SB_THUMBPOSITION, 901), Scroll(SB_ENDSCROLL)}));
    EXPECT_EQ(m_bar.GetScrollPos(), 901);

    // Without a parent that follows, the thumb goes back to the position after the drag.
    m_parent->m_onMessage = nullptr;
    SetInfo(SIF_POS, 0, 0, 0, 0);
    SimulateMouse(&m_bar, WM_LBUTTONDOWN, CPoint(40, 3));
    SimulateMouse(&m_bar, WM_MOUSEMOVE, CPoint(200, 3));
    SimulateMouse(&m_bar, WM_LBUTTONUP, CPoint(200, 3));
    EXPECT_EQ(Info().nTrackPos, 0);
    // A lost capture ends the drag without a position.
    Notes();
    SimulateMouse(&m_bar, WM_LBUTTONDOWN, CPoint(40, 3));
    SimulateMouse(&m_bar, WM_MOUSEMOVE, CPoint(100, 3));
    Notes();
    m_parent->SetCapture();
    EXPECT_EQ(Notes(), (std::vector<std::string>{Scroll(SB_ENDSCROLL)}));
    ReleaseCapture();
}

TEST_F(ScrollBarTest, ARangeThatFitsThePageHasNoThumbAndIgnoresPresses) {
    SetInfo(SIF_PAGE, 0, 0, 2000, 0);
    SimulateMouse(&m_bar, WM_LBUTTONDOWN, CPoint(3, 3));
    SimulateMouse(&m_bar, WM_LBUTTONUP, CPoint(3, 3));
    SimulateMouse(&m_bar, WM_LBUTTONDOWN, CPoint(300, 3));
    SimulateMouse(&m_bar, WM_LBUTTONUP, CPoint(300, 3));
    EXPECT_TRUE(Notes().empty());
    CBitmap picture;
    ASSERT_TRUE(CopyWindowSurface(&m_bar, picture));
    // The arrows are grey and the track has no thumb: nothing of the button face's dark edge.
    for (int x = 8; x < 760; ++x)
        ASSERT_NE(picture.GetPixel(x, 6), RGB(0, 0, 0)) << x;
    // A new control has nothing to scroll either.
    CScrollBar fresh;
    ASSERT_TRUE(fresh.Create(WS_CHILD | WS_VISIBLE, CRect(10, 120, 200, 127), m_parent.get(), 502));
    EXPECT_EQ(fresh.GetScrollLimit(), 0);
    SimulateMouse(&fresh, WM_LBUTTONDOWN, CPoint(3, 3));
    EXPECT_TRUE(Notes().empty());
}

TEST_F(ScrollBarTest, DrawsArrowsTrackAndThumbInSevenPixels) {
    SetInfo(SIF_POS, 0, 0, 0, 300);
    CScrollBar tall;
    ASSERT_TRUE(tall.Create(WS_CHILD | WS_VISIBLE, CRect(10, 130, 300, 146), m_parent.get(), 503));
    SCROLLINFO info;
    info.fMask = SIF_ALL;
    info.nMax = 99;
    info.nPage = 30;
    info.nPos = 50;
    tall.SetScrollInfo(&info);
    DumpSurface(m_parent.get(), "scroll_bars");
    CBitmap picture;
    ASSERT_TRUE(CopyWindowSurface(&m_bar, picture));
    EXPECT_EQ(picture.GetSize(), CSize(767, 7));
    // The thumb (at 7 + 300 x 678 / 901 = 233) has its dark lower edge; the track its dither.
    EXPECT_EQ(picture.GetPixel(260, 6), RGB(0, 0, 0));
    EXPECT_NE(picture.GetPixel(100, 3), picture.GetPixel(101, 3));
    // The left arrow points left: its tip column is the one nearest the left edge.
    EXPECT_EQ(picture.GetPixel(2, 3), GetSysColor(COLOR_BTNTEXT));
}

} // namespace
