// The scroll-bar control's values, geometry, input and painting.

#include "platform/ui/scroll_bar_control.h"

#include "platform/ui/bitmap.h"
#include "platform/ui/dc.h"
#include "platform/ui/gdi_objects.h"
#include "platform/ui/scroll_bar.h"
#include "platform/ui/scroll_parts.h"
#include "platform/ui/sys_colors.h"
#include "platform/ui/window_record.h"

#include <algorithm>
#include <map>
#include <memory>

namespace {

// A thumb is never shorter than this, so it stays easy to grab.
constexpr int kMinThumb = 8;

// Holds the state of each control by window handle. The objects sit behind unique_ptr, so a
// reference from Of stays good while other controls come and go.
std::map<HWND, std::unique_ptr<CScrollBarControl>>& Controls() {
    static std::map<HWND, std::unique_ptr<CScrollBarControl>> s_controls;
    return s_controls;
}

// The classic track: button face and highlight in a one-pixel checkerboard.
CBrush& DitherBrush() {
    // Built at the first call from the system colours of that moment, then kept for the rest of
    // the run.
    static CBrush* s_brush = [] {
        const COLORREF face = GetSysColor(COLOR_BTNFACE);
        const COLORREF light = GetSysColor(COLOR_3DHIGHLIGHT);
        auto pixel = [](COLORREF c) {
            return static_cast<std::uint32_t>(GetBValue(c)) |
                   (static_cast<std::uint32_t>(GetGValue(c)) << 8) |
                   (static_cast<std::uint32_t>(GetRValue(c)) << 16);
        };
        // Two rows of two pixels: light, face, then face, light. A COLORREF has red in its low
        // byte, while these pixels want blue there, hence the swap in pixel().
        const std::uint32_t bits[4] = {pixel(light), pixel(face), pixel(face), pixel(light)};
        CBitmap pattern;
        pattern.CreateBitmap(2, 2, 1, 32, bits);
        auto* brush = new CBrush;
        brush->CreatePatternBrush(&pattern);
        return brush;
    }();
    return *s_brush;
}

// Computes a * b / c rounded to nearest, halves away from zero for a positive c: 7 * 3 / 2 gives
// (21 + 1) / 2 = 11. The 64-bit type keeps products of two ints from overflowing, and a zero
// divisor yields 0.
long long MulDivRounded(long long a, long long b, long long c) {
    if (c == 0)
        return 0;
    const long long product = a * b;
    return (product + (product >= 0 ? c / 2 : -c / 2)) / c;
}

} // namespace

CScrollBarControl& CScrollBarControl::Of(HWND hWnd) {
    auto& controls = Controls();
    auto it = controls.find(hWnd);
    if (it == controls.end())
        it = controls.emplace(hWnd, std::unique_ptr<CScrollBarControl>(new CScrollBarControl(hWnd))).first;
    return *it->second;
}

// Destroys the state, so references obtained from Of for this window end here.
void CScrollBarControl::Forget(HWND hWnd) {
    Controls().erase(hWnd);
}

// --- Values ---

int CScrollBarControl::Limit() const {
    // A range of 0..99 with a page of 10 gives 90, where the last page shows 90..99. A page of 0
    // or 1 lets the position reach the maximum.
    return m_max - std::max(m_page - 1, 0);
}

// The order matters: the range bounds the page, and both bound the position. With range 0..9, page
// 20 and position 15, the page becomes 10, the limit 0 and the position 0. The clamps run whatever
// the mask names, so a new range alone also corrects an old page and position.
int CScrollBarControl::SetInfo(const SCROLLINFO& info) {
    if (info.fMask & SIF_RANGE) {
        m_min = info.nMin;
        m_max = std::max(info.nMax, info.nMin);
    }
    // Capped before the cast, as a larger unsigned value would turn negative.
    if (info.fMask & SIF_PAGE)
        m_page = static_cast<int>(std::min<UINT>(info.nPage, 0x7FFFFFFF));
    // 64-bit, because the full int range has more values than an int can count.
    const long long span = static_cast<long long>(m_max) - m_min + 1;
    m_page = static_cast<int>(std::clamp<long long>(m_page, 0, span));
    if (info.fMask & SIF_POS)
        m_pos = info.nPos;
    m_pos = std::clamp(m_pos, m_min, std::max(Limit(), m_min));
    // During a drag the mouse decides where the thumb is, so a position set by the parent leaves
    // m_trackPos alone except for keeping it within the new limits.
    if (m_pressed != EPart::Thumb)
        m_trackPos = m_pos;
    else
        m_trackPos = std::clamp(m_trackPos, m_min, std::max(Limit(), m_min));
    return m_pos;
}

void CScrollBarControl::GetInfo(SCROLLINFO& info) const {
    if (info.fMask & SIF_RANGE) {
        info.nMin = m_min;
        info.nMax = m_max;
    }
    if (info.fMask & SIF_PAGE)
        info.nPage = static_cast<UINT>(m_page);
    if (info.fMask & SIF_POS)
        info.nPos = m_pos;
    if (info.fMask & SIF_TRACKPOS)
        info.nTrackPos = m_pressed == EPart::Thumb ? m_trackPos : m_pos;
}

// --- Geometry ---

CScrollBarControl::tagLayout CScrollBarControl::Layout(const CWnd& wnd) const {
    CRect client;
    wnd.GetClientRect(&client);
    tagLayout layout;
    // Square buttons while there is width for both: 100 by 7 gives two of 7 and a track of 86. At
    // 10 by 7 each gets 5 and the track is empty.
    const int arrow = std::min(client.Height(), client.Width() / 2);
    layout.left = CRect(client.left, client.top, client.left + arrow, client.bottom);
    layout.right = CRect(client.right - arrow, client.top, client.right, client.bottom);
    layout.track = CRect(layout.left.right, client.top, layout.right.left, client.bottom);
    // The thumb stays empty here, which Press, PartAt and Paint take as nothing to scroll.
    if (!CanScroll() || !wnd.IsWindowEnabled())
        return layout;
    const int trackLength = layout.track.Width();
    const long long span = static_cast<long long>(m_max) - m_min + 1;
    // A track of 86 with page 10 of range 0..99 gives 8.6, rounded to 9. Without a page the thumb
    // is as long as the bar is high.
    int thumbLength =
        m_page > 0 ? static_cast<int>(MulDivRounded(trackLength, m_page, span)) : client.Height();
    thumbLength = std::max(thumbLength, std::min(kMinThumb, trackLength));
    if (thumbLength >= trackLength)
        return layout; // no room to move it
    // Placed at 0 first, since ThumbLeftFor needs the thumb's width to work out the offset.
    layout.thumb = CRect(0, client.top, thumbLength, client.bottom);
    const int left = ThumbLeftFor(layout, m_pressed == EPart::Thumb ? m_trackPos : m_pos);
    layout.thumb.OffsetRect(left, 0);
    return layout;
}

// Maps m_min..Limit() onto the pixels the thumb can travel. With a track of 86 starting at 7, a
// thumb of 9 and limit 90, position 45 gives 45 * 77 / 90 = 38.5, rounded to 39, so left is 46.
int CScrollBarControl::ThumbLeftFor(const tagLayout& layout, int pos) const {
    const int room = layout.track.Width() - layout.thumb.Width();
    const long long range = static_cast<long long>(Limit()) - m_min;
    return layout.track.left + static_cast<int>(MulDivRounded(pos - m_min, room, range));
}

// The reverse of ThumbLeftFor, but rounding can lose a step: in the same layout left 46 is offset
// 39 and gives 39 * 90 / 77, about 45.6, so position 46 and not 45.
int CScrollBarControl::PositionFor(const tagLayout& layout, int thumbLeft) const {
    const int room = layout.track.Width() - layout.thumb.Width();
    const long long range = static_cast<long long>(Limit()) - m_min;
    const int offset = std::clamp(thumbLeft - layout.track.left, 0, std::max(room, 0));
    return m_min + static_cast<int>(MulDivRounded(offset, range, room));
}

CScrollBarControl::EPart CScrollBarControl::PartAt(const tagLayout& layout, CPoint point) const {
    if (layout.left.PtInRect(point))
        return EPart::LineLeft;
    if (layout.right.PtInRect(point))
        return EPart::LineRight;
    if (layout.thumb.IsRectEmpty() || !layout.track.PtInRect(point))
        return EPart::None;
    if (layout.thumb.PtInRect(point))
        return EPart::Thumb;
    return point.x < layout.thumb.left ? EPart::PageLeft : EPart::PageRight;
}

// --- Input ---

void CScrollBarControl::Notify(CWnd& wnd, UINT code, int pos) {
    CWnd* parent = wnd.GetParent();
    if (!parent)
        return;
    // The message has room for 16 bits of the position; during a drag the parent can read the full
    // value with SIF_TRACKPOS.
    parent->SendMessage(WM_HSCROLL, MAKEWPARAM(static_cast<WORD>(code), static_cast<WORD>(pos)),
                        static_cast<LPARAM>(wnd.m_hWnd));
}

void CScrollBarControl::Press(CWnd& wnd, CPoint point) {
    if (m_pressed != EPart::None || !CanScroll())
        return;
    const tagLayout layout = Layout(wnd);
    const EPart part = PartAt(layout, point);
    if (part == EPart::None || layout.thumb.IsRectEmpty())
        return;
    // Kept because the parent's handler may destroy the window during Notify; RecordOf(self) then
    // tells.
    const HWND self = wnd.m_hWnd;
    m_pressed = part;
    m_over = true;
    m_mouse = point;
    wnd.SetCapture();
    wnd.Invalidate(FALSE);
    if (part == EPart::Thumb) {
        // The distance from the thumb's left edge to the mouse, held constant by Move so the thumb
        // does not jump when grabbed.
        m_grab = point.x - layout.thumb.left;
        m_trackPos = m_pos;
        return;
    }
    Notify(wnd, CodeOf(part));
    // No repeat is started when the parent's handler has destroyed the window or ended the press.
    if (RecordOf(self) && m_pressed == part)
        wnd.SetTimer(kScrollBarRepeatTimer, kScrollFirstRepeat);
}

void CScrollBarControl::Move(CWnd& wnd, CPoint point) {
    if (m_pressed == EPart::None)
        return;
    m_mouse = point;
    const tagLayout layout = Layout(wnd);
    // For arrows and track a move just updates the pressed look; further scrolling comes from the
    // timer.
    if (m_pressed != EPart::Thumb) {
        const bool over = StillApplies(wnd);
        if (over != m_over) {
            m_over = over;
            wnd.Invalidate(FALSE);
        }
        return;
    }
    const int pos = std::clamp(PositionFor(layout, point.x - m_grab), m_min, Limit());
    // Several mouse pixels may fall on one position, and the parent hears about changes alone.
    if (pos == m_trackPos)
        return;
    // Stored before Notify, so a parent that asks for SIF_TRACKPOS in its handler gets the new
    // value.
    m_trackPos = pos;
    wnd.Invalidate(FALSE);
    Notify(wnd, SB_THUMBTRACK, pos);
}

bool CScrollBarControl::StillApplies(const CWnd& wnd) const {
    // Laid out afresh, as the parent may have moved the thumb since the press.
    const tagLayout layout = Layout(wnd);
    switch (m_pressed) {
    case EPart::LineLeft:
        return layout.left.PtInRect(m_mouse);
    case EPart::LineRight:
        return layout.right.PtInRect(m_mouse);
    case EPart::PageLeft:
    case EPart::PageRight:
        // The page part repeats until the thumb has come to the mouse.
        return !layout.thumb.IsRectEmpty() && PartAt(layout, m_mouse) == m_pressed;
    default:
        return false;
    }
}

void CScrollBarControl::Repeat(CWnd& wnd) {
    if (m_pressed == EPart::None || m_pressed == EPart::Thumb) {
        wnd.KillTimer(kScrollBarRepeatTimer);
        return;
    }
    // The capture can be lost without a button release reaching this control; the press then ends
    // as cancelled.
    if (GetCaptureWindow() != wnd.m_hWnd) {
        Cancel(wnd);
        return;
    }
    // Replaces the longer first wait with the repeat period. Done before Notify, so that a press
    // ended by the parent's handler still kills the timer.
    wnd.SetTimer(kScrollBarRepeatTimer, kScrollRepeatPeriod);
    const bool over = StillApplies(wnd);
    if (over != m_over) {
        m_over = over;
        wnd.Invalidate(FALSE);
    }
    // While the mouse is off the part the timer keeps running, so scrolling resumes when it
    // returns.
    if (over)
        Notify(wnd, CodeOf(m_pressed));
}

void CScrollBarControl::EndPress(CWnd& wnd, bool released) {
    const EPart pressed = m_pressed;
    if (pressed == EPart::None)
        return;
    const HWND self = wnd.m_hWnd;
    // Cleared before the capture is released and the parent is told, so a nested call finds no
    // press and returns at once.
    m_pressed = EPart::None;
    m_over = false;
    wnd.KillTimer(kScrollBarRepeatTimer);
    if (GetCaptureWindow() == self)
        ReleaseCapture();
    if (!RecordOf(self))
        return;
    wnd.Invalidate(FALSE);
    // A cancelled drag skips SB_THUMBPOSITION, but SB_ENDSCROLL follows either way.
    if (pressed == EPart::Thumb && released)
        Notify(wnd, SB_THUMBPOSITION, m_trackPos);
    if (RecordOf(self))
        Notify(wnd, SB_ENDSCROLL);
    // Brings the track position back to the real one, unless a handler has already begun a new
    // press.
    if (RecordOf(self) && m_pressed == EPart::None)
        m_trackPos = m_pos;
}

void CScrollBarControl::Release(CWnd& wnd) {
    EndPress(wnd, true);
}

void CScrollBarControl::Cancel(CWnd& wnd) {
    EndPress(wnd, false);
}

UINT CScrollBarControl::CodeOf(EPart part) {
    switch (part) {
    case EPart::LineLeft:
        return SB_LINELEFT;
    case EPart::PageLeft:
        return SB_PAGELEFT;
    case EPart::PageRight:
        return SB_PAGERIGHT;
    case EPart::LineRight:
        return SB_LINERIGHT;
    default:
        return SB_ENDSCROLL;
    }
}

// --- Painting ---

void CScrollBarControl::Paint(CWnd& wnd, CDC& dc) {
    const tagLayout layout = Layout(wnd);
    // An empty thumb greys the arrows too, also when the track is merely too short to move one.
    const bool enabled = wnd.IsWindowEnabled() && !layout.thumb.IsRectEmpty();
    // The arrow's size follows the button: 7 by 7 gives (7 - 2) / 2 = 2 rows, and 16 by 16 gives
    // 7, capped at 4.
    const int rows = std::clamp((std::min(layout.left.Width(), layout.left.Height()) - 2) / 2, 1, 4);
    DrawScrollArrowButton(dc, layout.left, rows, EArrowDirection::Left,
                          m_pressed == EPart::LineLeft && m_over, enabled);
    DrawScrollArrowButton(dc, layout.right, rows, EArrowDirection::Right,
                          m_pressed == EPart::LineRight && m_over, enabled);
    if (layout.track.IsRectEmpty())
        return;
    // The parent may give the track a brush of its own.
    CWnd* parent = wnd.GetParent();
    const LRESULT answer = parent ? parent->SendMessage(WM_CTLCOLORSCROLLBAR, reinterpret_cast<WPARAM>(&dc),
                                                        static_cast<LPARAM>(wnd.m_hWnd))
                                  : 0;
    // The parent's handler may have destroyed the window while answering.
    if (!RecordOf(wnd.m_hWnd))
        return;
    auto* brush = reinterpret_cast<CBrush*>(answer);
    // No brush, or the system's scroll-bar brush, means the parent has no wish of its own, so the
    // dither is used.
    if (!brush || brush == GetSysColorBrush(COLOR_SCROLLBAR))
        brush = &DitherBrush();
    dc.FillRect(&layout.track, brush);
    if (layout.thumb.IsRectEmpty())
        return;
    // Darkens the track between the thumb and the arrow on the pressed side while the press still
    // applies.
    if ((m_pressed == EPart::PageLeft || m_pressed == EPart::PageRight) && m_over) {
        CRect held = layout.track;
        if (m_pressed == EPart::PageLeft)
            held.right = layout.thumb.left;
        else
            held.left = layout.thumb.right;
        dc.FillSolidRect(&held, GetSysColor(COLOR_3DDKSHADOW));
    }
    const CRect& thumb = layout.thumb;
    dc.FillSolidRect(&thumb, GetSysColor(COLOR_BTNFACE));
    dc.Draw3dRect(&thumb, GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_3DDKSHADOW));
    // A second bevel inside the first gives the raised look; a thumb two pixels high or less has
    // no room for it.
    CRect inner = thumb;
    inner.DeflateRect(1, 1);
    if (!inner.IsRectEmpty())
        dc.Draw3dRect(&inner, GetSysColor(COLOR_3DHIGHLIGHT), GetSysColor(COLOR_3DSHADOW));
}
