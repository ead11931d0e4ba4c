#pragma once
// CScrollBar: the horizontal scroll-bar control, window class "ScrollBar", self-drawn in the classic
// look at any height (the sequencer's bars are 7 pixels high): an arrow button at each end, a square
// (height x height) button as wide as the bar is high, the track between them in the classic dither
// (or the brush the parent answers to WM_CTLCOLORSCROLLBAR), and a thumb whose length shows the page.
//
// Values follow the classic rules: the page is kept within 0..max - min + 1 and the position within
// min..max - max(page - 1, 0) (the scroll limit), after every change of range, page or position. A
// new control has the range 0..0. The control never moves itself: it tells its parent with
// WM_HSCROLL (low word of wParam the code, high word the position for the thumb codes, lParam the
// control) and the parent sets the position:
// - a press on an arrow: SB_LINELEFT or SB_LINERIGHT at once and again, while the button is held over
//   it, after 400 ms and then every 50 ms; SB_ENDSCROLL at the release;
// - a press on the track: SB_PAGELEFT or SB_PAGERIGHT the same way, until the thumb reaches the mouse;
// - a drag of the thumb: SB_THUMBTRACK with each new position the thumb is dragged to (the control
//   draws the thumb there, and SIF_TRACKPOS reads it), at the release SB_THUMBPOSITION with the last
//   one and SB_ENDSCROLL.
// While the range fits into the page there is nothing to scroll: the control draws no thumb, greys
// its arrows and ignores presses. Not there: vertical bars (SBS_VERT), the keyboard, snapping the thumb
// back when the mouse leaves the bar sideways.

#include "platform/ui/wnd.h"

// Scroll bar styles.
constexpr DWORD SBS_HORZ = 0x0000;
constexpr DWORD SBS_VERT = 0x0001;

// SCROLLINFO::fMask.
constexpr UINT SIF_RANGE = 0x0001;
constexpr UINT SIF_PAGE = 0x0002;
constexpr UINT SIF_POS = 0x0004;
constexpr UINT SIF_DISABLENOSCROLL = 0x0008;
constexpr UINT SIF_TRACKPOS = 0x0010;
constexpr UINT SIF_ALL = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;

struct SCROLLINFO {
    UINT cbSize = sizeof(SCROLLINFO);
    UINT fMask = 0;
    int nMin = 0;
    int nMax = 0;
    UINT nPage = 0;
    int nPos = 0;
    int nTrackPos = 0;
};
using LPSCROLLINFO = SCROLLINFO*;

// Scroll bar messages.
constexpr UINT SBM_SETPOS = 0x00E0; // wParam = position, lParam = redraw; returns the old position
constexpr UINT SBM_GETPOS = 0x00E1;
constexpr UINT SBM_SETRANGE = 0x00E2; // wParam = min, lParam = max; returns the old position
constexpr UINT SBM_GETRANGE = 0x00E3; // wParam = int* min, lParam = int* max
constexpr UINT SBM_SETRANGEREDRAW = 0x00E6;
constexpr UINT SBM_SETSCROLLINFO =
    0x00E9; // wParam = redraw, lParam = const SCROLLINFO*; returns the position
constexpr UINT SBM_GETSCROLLINFO = 0x00EA; // lParam = SCROLLINFO* (fMask says what to fill)

constexpr const char* kScrollBarClassName = "ScrollBar";

class CScrollBar : public CWnd {
    DECLARE_DYNAMIC(CScrollBar)
public:
    CScrollBar() = default;
    ~CScrollBar() override;

    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    int GetScrollPos() const;
    int SetScrollPos(int nPos, BOOL bRedraw = TRUE);
    void GetScrollRange(int* lpMinPos, int* lpMaxPos) const;
    void SetScrollRange(int nMinPos, int nMaxPos, BOOL bRedraw = TRUE);
    BOOL SetScrollInfo(LPSCROLLINFO lpScrollInfo, BOOL bRedraw = TRUE);
    BOOL GetScrollInfo(LPSCROLLINFO lpScrollInfo, UINT nMask = SIF_ALL);
    // The largest position: max - max(page - 1, 0).
    int GetScrollLimit();

protected:
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
};
