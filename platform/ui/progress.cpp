/*
 * Keeps the state of each progress bar in an extra record of its window and does all the work in
 * the class procedure; the methods of the control only pack their arguments into messages and
 * unpack the results. A new position passes through one helper, which clamps it and compares what
 * would be drawn before and after. Painting works everything out afresh from the record, the style
 * bits and the client rectangle. Measuring and painting share the same length and block
 * calculations, which must stay in step or a needed repaint is missed.
 */
#include "platform/ui/progress.h"

#include "platform/ui/control_paint.h"
#include "platform/ui/dc.h"
#include "platform/ui/gdi_objects.h"
#include "platform/ui/paint_dc.h"
#include "platform/ui/sys_colors.h"
#include "platform/ui/window_record.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CProgressCtrl, CWnd)

namespace {

constexpr int kBlockGap = 2;
constexpr int kFrame = 1;

// The position stays between low and the larger of low and high. The ends are stored as given,
// even reversed. CLR_DEFAULT in a colour is resolved at each paint, not when it is set.
struct CProgressExtra : CWindowExtra {
    int low = 0;
    int high = 100;
    int pos = 0;
    int step = 10;
    COLORREF bar = CLR_DEFAULT;
    COLORREF back = CLR_DEFAULT;
};

CRect InsideOf(const CWnd& wnd) {
    CRect inside;
    wnd.GetClientRect(&inside);
    inside.DeflateRect(kFrame, kFrame);
    return inside;
}

// How far the bar reaches inside the frame, in pixels along its direction.
int FilledLength(const CWnd& wnd, const CProgressExtra& extra) {
    const CRect inside = InsideOf(wnd);
    const int length = (wnd.GetStyle() & PBS_VERTICAL) ? inside.Height() : inside.Width();
    // Widened before subtracting, because a range such as -2000000000..2000000000 has a span that
    // does not fit in an int.
    const long long span = static_cast<long long>(extra.high) - extra.low;
    // An empty or reversed range shows no bar, and the division below never sees zero.
    if (span <= 0 || length <= 0)
        return 0;
    // Rounds down: position 50 in 0..100 over 198 pixels gives 50 * 198 / 100 = 99.
    return static_cast<int>((static_cast<long long>(extra.pos) - extra.low) * length / span);
}

// The length of one block along the bar, two thirds of its thickness: 18 pixels thick gives 12.
// The minimum of 2 also holds when the frame leaves no room inside, so block plus gap stays a
// positive divisor.
int BlockSize(const CWnd& wnd) {
    const CRect inside = InsideOf(wnd);
    const int thickness = (wnd.GetStyle() & PBS_VERTICAL) ? inside.Width() : inside.Height();
    return std::max(2, thickness * 2 / 3);
}

// What the bar shows, in the units it is drawn in: whole blocks, or pixels when smooth.
int DrawnAmount(const CWnd& wnd, const CProgressExtra& extra) {
    const int filled = FilledLength(wnd, extra);
    if (wnd.GetStyle() & PBS_SMOOTH)
        return filled;
    const int block = BlockSize(wnd) + kBlockGap;
    // Rounds up, so a block appears as soon as its first pixel is reached. With 12 pixel blocks
    // and the gap of 2, 99 filled pixels give (99 + 13) / 14 = 8 blocks, 1 pixel gives 1 and 0
    // gives none.
    return (filled + block - 1) / block;
}

// Changes the position; repaints only when the bar's drawing changes.
int MoveTo(CWnd& wnd, CProgressExtra& extra, long long pos) {
    const int old = extra.pos;
    // Has to be taken before the position is overwritten, since both amounts are computed from the
    // record.
    const int before = DrawnAmount(wnd, extra);
    // The larger of the two ends is the upper bound because std::clamp needs ordered bounds; with
    // a reversed range the position becomes low.
    extra.pos = static_cast<int>(std::clamp<long long>(pos, extra.low, std::max(extra.low, extra.high)));
    if (DrawnAmount(wnd, extra) != before)
        wnd.Invalidate(FALSE);
    return old;
}

// Repaints without comparing, unlike MoveTo. The position is pulled into the new range and the old
// one is not reported.
void SetRangeOf(CWnd& wnd, CProgressExtra& extra, int low, int high) {
    extra.low = low;
    extra.high = high;
    extra.pos = std::clamp(extra.pos, low, std::max(low, high));
    wnd.Invalidate(FALSE);
}

void Paint(CWnd& wnd, const CProgressExtra& extra) {
    CPaintDC dc(&wnd);
    CRect client;
    wnd.GetClientRect(&client);
    CBrush* brush = AskParentForColors(wnd, dc, CTLCOLOR_STATIC);
    const CRect inside = InsideOf(wnd);
    if (extra.back != CLR_DEFAULT)
        dc.FillSolidRect(&inside, extra.back);
    else
        FillBackground(dc, inside, brush);
    // Drawn before the early return below, so that a bar at its lower end still shows its frame
    // and background.
    dc.Draw3dRect(&client, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
    const COLORREF bar = extra.bar != CLR_DEFAULT ? extra.bar : GetSysColor(COLOR_HIGHLIGHT);
    const bool vertical = (wnd.GetStyle() & PBS_VERTICAL) != 0;
    const int filled = FilledLength(wnd, extra);
    if (filled <= 0)
        return;
    if (wnd.GetStyle() & PBS_SMOOTH) {
        const CRect part = vertical ? CRect(inside.left, inside.bottom - filled, inside.right, inside.bottom)
                                    : CRect(inside.left, inside.top, inside.left + filled, inside.bottom);
        dc.FillSolidRect(&part, bar);
        return;
    }
    const int block = BlockSize(wnd);
    const int blocks = DrawnAmount(wnd, extra);
    for (int i = 0; i < blocks; ++i) {
        const int start = i * (block + kBlockGap);
        CRect part = vertical ? CRect(inside.left + 1, inside.bottom - start - block, inside.right - 1,
                                      inside.bottom - start)
                              : CRect(inside.left + start, inside.top + 1, inside.left + start + block,
                                      inside.bottom - 1);
        // The block count is rounded up, so the last block can reach past the frame. With 100
        // pixels inside and 12 pixel blocks, the eighth runs from 98 to 110 and is cut at 100.
        part.IntersectRect(part, inside);
        dc.FillSolidRect(&part, bar);
    }
}

} // namespace

LRESULT ProgressWindowProc(CWnd& wnd, UINT message, WPARAM wParam, LPARAM lParam) {
    CProgressExtra* extra = WindowExtraOf<CProgressExtra>(wnd.m_hWnd);
    if (!extra)
        return 0;
    switch (message) {
    case WM_PAINT:
        Paint(wnd, *extra);
        return 0;
    case PBM_SETRANGE: {
        // Packed before the range changes. Each end keeps only its low 16 bits here, so an end of
        // 70000 comes back as 4464.
        const LRESULT old = MAKELPARAM(static_cast<WORD>(extra->low), static_cast<WORD>(extra->high));
        // The casts to short restore the sign: a low word of 0xFFF6 is -10.
        SetRangeOf(wnd, *extra, static_cast<short>(LOWORD(static_cast<WPARAM>(lParam))),
                   static_cast<short>(HIWORD(static_cast<WPARAM>(lParam))));
        return old;
    }
    case PBM_SETRANGE32: {
        const LRESULT old = MAKELPARAM(static_cast<WORD>(extra->low), static_cast<WORD>(extra->high));
        SetRangeOf(wnd, *extra, static_cast<int>(static_cast<INT_PTR>(wParam)), static_cast<int>(lParam));
        return old;
    }
    case PBM_GETRANGE:
        if (auto* range = reinterpret_cast<PBRANGE*>(lParam)) {
            range->iLow = extra->low;
            range->iHigh = extra->high;
        }
        return wParam ? extra->low : extra->high;
    case PBM_SETPOS:
        return MoveTo(wnd, *extra, static_cast<int>(static_cast<INT_PTR>(wParam)));
    case PBM_DELTAPOS:
        // Added as long long so that a large step cannot overflow before MoveTo clamps the sum.
        return MoveTo(wnd, *extra,
                      static_cast<long long>(extra->pos) + static_cast<int>(static_cast<INT_PTR>(wParam)));
    case PBM_GETPOS:
        return extra->pos;
    case PBM_SETSTEP: {
        const int old = extra->step;
        extra->step = static_cast<int>(static_cast<INT_PTR>(wParam));
        return old;
    }
    case PBM_STEPIT: {
        long long next = static_cast<long long>(extra->pos) + extra->step;
        // The excess carries over: in 0..100, position 95 with step 10 gives 105 and continues at
        // 5. Landing exactly on the upper end stays there, and a negative step is stopped at the
        // lower end instead of wrapping.
        if (next > extra->high)
            next = extra->low + (next - extra->high);
        return MoveTo(wnd, *extra, next);
    }
    case PBM_SETBARCOLOR:
    case PBM_SETBKCOLOR: {
        COLORREF& slot = message == PBM_SETBARCOLOR ? extra->bar : extra->back;
        const COLORREF old = slot;
        slot = static_cast<COLORREF>(lParam);
        wnd.Invalidate(FALSE);
        return static_cast<LRESULT>(old);
    }
    case WM_SIZE:
        wnd.Invalidate(FALSE);
        return 0;
    default:
        return DefaultWindowProc(wnd, message, wParam, lParam);
    }
}

CProgressCtrl::~CProgressCtrl() = default;

BOOL CProgressCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(kProgressClassName, nullptr, dwStyle, rect, pParentWnd, nID);
}

void CProgressCtrl::SetRange(short nLower, short nUpper) {
    // The casts to WORD keep the sign bits of a negative lower end out of the upper half.
    SendMessage(PBM_SETRANGE, 0, MAKELPARAM(static_cast<WORD>(nLower), static_cast<WORD>(nUpper)));
}

void CProgressCtrl::SetRange32(int nLower, int nUpper) {
    SendMessage(PBM_SETRANGE32, static_cast<WPARAM>(static_cast<INT_PTR>(nLower)), nUpper);
}

void CProgressCtrl::GetRange(int& nLower, int& nUpper) const {
    PBRANGE range;
    // Both ends come back through the structure; TRUE only selects the returned value, which is
    // ignored here.
    SendToWindow(m_hWnd, PBM_GETRANGE, TRUE, reinterpret_cast<LPARAM>(&range));
    nLower = range.iLow;
    nUpper = range.iHigh;
}

int CProgressCtrl::GetPos() const {
    return static_cast<int>(SendToWindow(m_hWnd, PBM_GETPOS, 0, 0));
}

int CProgressCtrl::SetPos(int nPos) {
    return static_cast<int>(SendMessage(PBM_SETPOS, static_cast<WPARAM>(static_cast<INT_PTR>(nPos))));
}

int CProgressCtrl::OffsetPos(int nPos) {
    return static_cast<int>(SendMessage(PBM_DELTAPOS, static_cast<WPARAM>(static_cast<INT_PTR>(nPos))));
}

int CProgressCtrl::SetStep(int nStep) {
    return static_cast<int>(SendMessage(PBM_SETSTEP, static_cast<WPARAM>(static_cast<INT_PTR>(nStep))));
}

int CProgressCtrl::StepIt() {
    return static_cast<int>(SendMessage(PBM_STEPIT));
}
