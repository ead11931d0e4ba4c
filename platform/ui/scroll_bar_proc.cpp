// The class procedure of the scroll-bar windows and CScrollBar, the object that sends them their SBM_
// messages.

#include "platform/ui/scroll_bar.h"

#include "platform/ui/list_classes.h"
#include "platform/ui/paint_dc.h"
#include "platform/ui/scroll_bar_control.h"
#include "platform/ui/window_record.h"

IMPLEMENT_DYNAMIC(CScrollBar, CWnd)

namespace {

// The mask limits SetInfo or GetInfo to the named fields, so an SBM_SETPOS built this way leaves
// the range and page as they are.
SCROLLINFO InfoOf(UINT mask) {
    SCROLLINFO info;
    info.fMask = mask;
    return info;
}

// Returns the position SetInfo settled on, which the limit may have changed from the one asked
// for. SBM_SETPOS and the range messages drop it and answer the position they read beforehand.
LRESULT SetAndRedraw(CWnd& wnd, CScrollBarControl& bar, const SCROLLINFO& info, bool redraw) {
    const int pos = bar.SetInfo(info);
    if (redraw)
        wnd.Invalidate(FALSE);
    return pos;
}

} // namespace

LRESULT ScrollBarWindowProc(CWnd& wnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // A window without a record gets no control: Of makes one at first use, so a late message
    // would otherwise leave a control with no window to drop it.
    if (!RecordOf(&wnd))
        return 0;
    const HWND self = wnd.m_hWnd;
    // Handled before Of is called, so no reference to the control is held when Forget drops it.
    // WM_DESTROY comes earlier and ends a press while the control still exists.
    if (message == WM_NCDESTROY) {
        CScrollBarControl::Forget(self);
        return DefaultWindowProc(wnd, message, wParam, lParam);
    }
    CScrollBarControl& bar = CScrollBarControl::Of(self);
    switch (message) {
    case WM_ERASEBKGND:
        return 1; // the painting covers every pixel
    case WM_PAINT: {
        CPaintDC dc(&wnd);
        bar.Paint(wnd, dc);
        return 0;
    }
    case WM_SIZE:
    case WM_ENABLE:
        wnd.Invalidate(FALSE);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        bar.Press(wnd, CPoint(lParam));
        return 0;
    case WM_MOUSEMOVE:
        bar.Move(wnd, CPoint(lParam));
        return 0;
    case WM_LBUTTONUP:
        bar.Release(wnd);
        return 0;
    case WM_CAPTURECHANGED:
        // lParam names the window that gains the capture; a bar that takes it again itself keeps
        // its press.
        if (static_cast<HWND>(lParam) != self)
            bar.Cancel(wnd);
        return 0;
    case WM_TIMER:
        if (wParam == kScrollBarRepeatTimer) {
            bar.Repeat(wnd);
            return 0;
        }
        return DefaultWindowProc(wnd, message, wParam, lParam);
    case WM_DESTROY:
        bar.Cancel(wnd);
        return 0;
    case SBM_SETSCROLLINFO:
        if (!lParam)
            return bar.Position();
        return SetAndRedraw(wnd, bar, *reinterpret_cast<const SCROLLINFO*>(lParam), wParam != 0);
    case SBM_GETSCROLLINFO: {
        auto* info = reinterpret_cast<SCROLLINFO*>(lParam);
        // A mask that names none of the known fields is a failure, and the structure stays
        // untouched.
        if (!info || !(info->fMask & SIF_ALL))
            return FALSE;
        bar.GetInfo(*info);
        return TRUE;
    }
    case SBM_SETPOS: {
        const int old = bar.Position();
        SCROLLINFO info = InfoOf(SIF_POS);
        // Going through INT_PTR keeps the sign: SetScrollPos(-5) arrives as a huge unsigned WPARAM
        // and becomes -5 again here.
        info.nPos = static_cast<int>(static_cast<INT_PTR>(wParam));
        SetAndRedraw(wnd, bar, info, lParam != 0);
        return old;
    }
    case SBM_GETPOS:
        return bar.Position();
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW: {
        // Read before the change, since a narrower range can move the position.
        const int old = bar.Position();
        SCROLLINFO info = InfoOf(SIF_RANGE);
        info.nMin = static_cast<int>(static_cast<INT_PTR>(wParam));
        info.nMax = static_cast<int>(lParam);
        SetAndRedraw(wnd, bar, info, message == SBM_SETRANGEREDRAW);
        return old;
    }
    case SBM_GETRANGE: {
        SCROLLINFO info = InfoOf(SIF_RANGE);
        bar.GetInfo(info);
        if (wParam)
            *reinterpret_cast<int*>(wParam) = info.nMin;
        if (lParam)
            *reinterpret_cast<int*>(lParam) = info.nMax;
        return 0;
    }
    default:
        return DefaultWindowProc(wnd, message, wParam, lParam);
    }
}

// --- CScrollBar ---

CScrollBar::~CScrollBar() = default;

BOOL CScrollBar::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    if (dwStyle & SBS_VERT)
        return FALSE; // only horizontal bars are made
    return CWnd::Create(kScrollBarClassName, "", dwStyle, rect, pParentWnd, nID);
}

LRESULT CScrollBar::Send(UINT message, WPARAM wParam, LPARAM lParam) const {
    return SendToWindow(m_hWnd, message, wParam, lParam);
}

int CScrollBar::GetScrollPos() const {
    return static_cast<int>(Send(SBM_GETPOS));
}

int CScrollBar::SetScrollPos(int nPos, BOOL bRedraw) {
    return static_cast<int>(Send(SBM_SETPOS, static_cast<WPARAM>(static_cast<INT_PTR>(nPos)), bRedraw));
}

void CScrollBar::GetScrollRange(int* lpMinPos, int* lpMaxPos) const {
    Send(SBM_GETRANGE, reinterpret_cast<WPARAM>(lpMinPos), reinterpret_cast<LPARAM>(lpMaxPos));
}

void CScrollBar::SetScrollRange(int nMinPos, int nMaxPos, BOOL bRedraw) {
    // The redraw choice picks the message, because both parameters are taken by the two ends of
    // the range.
    Send(bRedraw ? SBM_SETRANGEREDRAW : SBM_SETRANGE, static_cast<WPARAM>(static_cast<INT_PTR>(nMinPos)),
         nMaxPos);
}

BOOL CScrollBar::SetScrollInfo(LPSCROLLINFO lpScrollInfo, BOOL bRedraw) {
    // The window is checked here because the message answers a position, and 0 is a valid one, so
    // its result can't tell failure from success.
    if (!lpScrollInfo || !RecordOf(m_hWnd))
        return FALSE;
    Send(SBM_SETSCROLLINFO, static_cast<WPARAM>(bRedraw), reinterpret_cast<LPARAM>(lpScrollInfo));
    return TRUE;
}

BOOL CScrollBar::GetScrollInfo(LPSCROLLINFO lpScrollInfo, UINT nMask) {
    if (!lpScrollInfo)
        return FALSE;
    lpScrollInfo->fMask = nMask;
    return static_cast<BOOL>(Send(SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(lpScrollInfo)));
}

int CScrollBar::GetScrollLimit() {
    SCROLLINFO info;
    if (!GetScrollInfo(&info, SIF_RANGE | SIF_PAGE))
        return 0;
    // With range 0 to 100 and page 11 the limit is 100 - 10 = 90; page 0 gives 100. The cast comes
    // before the subtraction because an unsigned 0 - 1 would wrap to a huge number.
    return info.nMax - std::max(static_cast<int>(info.nPage) - 1, 0);
}
