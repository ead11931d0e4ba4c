// CControlBar: bar and window styles, the docked look (face, etched borders, grip) and the idle update.

#include "platform/ui/control_bar.h"

#include "platform/ui/dc.h"
#include "platform/ui/dock_site.h"
#include "platform/ui/frame_wnd.h"
#include "platform/ui/gdi_objects.h"
#include "platform/ui/paint_dc.h"
#include "platform/ui/sys_colors.h"
#include "platform/ui/window_record.h"

IMPLEMENT_DYNAMIC(CControlBar, CWnd)

namespace {

// DrawEtchedBorders and InsideMargins both count this width, so the painted lines and the space
// reserved for them agree.
constexpr int kEtchedWidth = 2; // shadow line and highlight line
constexpr int kGripperWidth = 8;

} // namespace

CControlBar::~CControlBar() = default;

// Returns FALSE without a parent or when the window can't be created; in the second case m_dwStyle
// has already been replaced, but neither the owner nor the frame's list is touched. For
// IsBarWindow to recognise the bar, nID must lie between kBarIdFirst and kBarIdLast.
BOOL CControlBar::CreateBar(CWnd* pParentWnd, DWORD dwStyle, UINT nID, const char* lpszText) {
    if (!pParentWnd)
        return FALSE;
    // Set before CreateEx, so a handler that runs during creation already reads the new bar style.
    m_dwStyle = dwStyle & CBRS_ALL;
    const DWORD windowStyle = (dwStyle & ~CBRS_ALL) | WS_CHILD | WS_CLIPSIBLINGS;
    // CS_DBLCLKS lets the window receive WM_LBUTTONDBLCLK, which HandleDragMessage needs to toggle
    // docking.
    const char* wndClass =
        AfxRegisterWndClass(CS_DBLCLKS, LoadStandardCursor(IDC_ARROW), GetSysColorBrush(COLOR_BTNFACE));
    // WS_VISIBLE is held back here: the bar appears only after its owner is set and the frame
    // knows it.
    if (!CreateEx(0, wndClass, lpszText, windowStyle & ~WS_VISIBLE, CRect(0, 0, 0, 0), pParentWnd, nID))
        return FALSE;
    SetOwner(pParentWnd->GetTopLevelParent());
    // A bar made in a frame is one of the frame's bars; its bar style tells where it lies.
    if (auto* frame = dynamic_cast<CFrameWnd*>(pParentWnd))
        frame->AddControlBar(this,
                             (m_dwStyle & CBRS_ALIGN_BOTTOM) ? EFrameBarArea::Bottom : EFrameBarArea::Top);
    // SW_SHOWNA shows the bar without activating it, so the focus stays where it was.
    if (windowStyle & WS_VISIBLE)
        ShowWindow(SW_SHOWNA);
    return TRUE;
}

void CControlBar::SetBarStyle(DWORD dwStyle) {
    const DWORD old = m_dwStyle;
    m_dwStyle = dwStyle & CBRS_ALL;
    // Compared after masking, so a call that differs only in bits outside CBRS_ALL causes no
    // notification and no repaint.
    if (old == m_dwStyle)
        return;
    OnBarStyleChange(old, m_dwStyle);
    Invalidate();
}

void CControlBar::OnBarStyleChange(DWORD, DWORD) {}

void CControlBar::SetBorders(int cxLeft, int cyTop, int cxRight, int cyBottom) {
    m_rcBorders = CRect(cxLeft, cyTop, cxRight, cyBottom);
}

CWnd* CControlBar::GetDockingFrame() const {
    return GetOwner();
}

// Reads the bar's own style bit and not the state of its parents, so a bar in a hidden frame can
// still count as visible. WM_IDLEUPDATECMDUI asks IsWindowVisible instead.
bool CControlBar::IsBarVisible() const {
    return (GetStyle() & WS_VISIBLE) != 0;
}

// The result holds four thicknesses, not a rectangle's corners. With m_rcBorders all zero, a
// docked horizontal bar with CBRS_TOP and CBRS_GRIPPER gets left 8 for the grip, bottom 2 for the
// etched line, and 0 for top and right.
CRect CControlBar::InsideMargins(bool bFloating, bool bHorz) const {
    CRect margins = m_rcBorders;
    if (bFloating)
        return margins;
    if (m_dwStyle & CBRS_BORDER_LEFT)
        margins.left += kEtchedWidth;
    if (m_dwStyle & CBRS_BORDER_TOP)
        margins.top += kEtchedWidth;
    if (m_dwStyle & CBRS_BORDER_RIGHT)
        margins.right += kEtchedWidth;
    if (m_dwStyle & CBRS_BORDER_BOTTOM)
        margins.bottom += kEtchedWidth;
    if (m_dwStyle & CBRS_GRIPPER) {
        // The grip sits at the leading end of the bar: on the left of a horizontal one, at the top
        // of a vertical one. GripperRect must place it on the same side.
        if (bHorz)
            margins.left += kGripperWidth;
        else
            margins.top += kGripperWidth;
    }
    return margins;
}

// With margins of 8 on the left and 2 at the bottom, a 200 by 30 client area gives (8, 0, 200,
// 28). The result isn't clamped, so a client area smaller than the margins gives an inverted
// rectangle.
CRect CControlBar::InsideRect(const CRect& client) const {
    const CRect margins = InsideMargins(IsFloating(), IsHorizontal());
    return CRect(client.left + margins.left, client.top + margins.top, client.right - margins.right,
                 client.bottom - margins.bottom);
}

CRect CControlBar::GripperRect() const {
    if (!(m_dwStyle & CBRS_GRIPPER) || IsFloating() || !m_hWnd)
        return CRect();
    CRect inside;
    GetClientRect(&inside);
    // The null context draws nothing; the call only shrinks the rectangle, so the grip starts
    // inside the etched lines. m_rcBorders is not taken off here, so the grip lies outside those
    // margins.
    DrawEtchedBorders(nullptr, inside, m_dwStyle & CBRS_BORDER_ANY);
    if (IsHorizontal())
        return CRect(inside.left, inside.top, inside.left + kGripperWidth, inside.bottom);
    return CRect(inside.left, inside.top, inside.right, inside.top + kGripperWidth);
}

CSize CControlBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
    // The base bar has no items: it is as thick as its borders and as long as asked.
    const CRect margins = InsideMargins(false, bHorz != FALSE);
    const CSize extent(margins.left + margins.right, margins.top + margins.bottom);
    // A stretched bar reports this as "longer than any frame"; whoever lays it out has to cut it
    // to the real edge.
    constexpr int kLength = 32767;
    if (bHorz)
        return CSize(bStretch ? kLength : extent.cx, extent.cy);
    return CSize(extent.cx, bStretch ? kLength : extent.cy);
}

// The length is ignored here: only LM_STRETCH and LM_HORZ matter. A bar that wraps its items to a
// length has to override this.
CSize CControlBar::CalcDynamicLayout(int, DWORD dwMode) {
    return CalcFixedLayout((dwMode & LM_STRETCH) != 0, (dwMode & LM_HORZ) != 0);
}

// The face is filled first because WM_ERASEBKGND leaves the old pixels in place; borders and grip
// then go on top. An override that skips this must cover the whole client area itself.
void CControlBar::DoPaint(CDC* pDC) {
    CRect client;
    GetClientRect(&client);
    pDC->FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
    if (!IsFloating())
        DrawEtchedBorders(pDC, client, m_dwStyle & CBRS_BORDER_ANY);
    const CRect grip = GripperRect();
    if (grip.IsRectEmpty())
        return;
    // Two raised bars across the grip, as the classic docked bars show it.
    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    if (IsHorizontal()) {
        const int top = grip.top + 2;
        // Two pixels stay free at each end of the grip. Across its 8 pixels the bars take 2 to 4
        // and 5 to 7, each 3 wide.
        const int height = grip.Height() - 4;
        pDC->Draw3dRect(grip.left + 2, top, 3, height, light, shadow);
        pDC->Draw3dRect(grip.left + 5, top, 3, height, light, shadow);
    } else {
        const int left = grip.left + 2;
        const int width = grip.Width() - 4;
        pDC->Draw3dRect(left, grip.top + 2, width, 3, light, shadow);
        pDC->Draw3dRect(left, grip.top + 5, width, 3, light, shadow);
    }
}

bool CControlBar::IsDragPoint(CPoint point) const {
    if (IsFloating())
        return true;
    return GripperRect().PtInRect(point) != FALSE;
}

CDockSite* CControlBar::DockSite() const {
    return CDockSite::Of(GetDockingFrame());
}

// True means the message is used up and WindowProc returns 0; false lets the base class have it.
// Bars without a site, or whose EnableDocking edges are 0, never take part.
bool CControlBar::HandleDragMessage(UINT message, WPARAM, LPARAM lParam) {
    CDockSite* site = DockSite();
    if (!site || m_dwDockStyle == 0)
        return false;
    CPoint point(lParam);
    CPoint screen = point;
    // The site gets screen points, because client coordinates shift whenever the bar itself moves
    // during a drag.
    ClientToScreen(&screen);
    switch (message) {
    case WM_LBUTTONDOWN:
        if (!IsDragPoint(point))
            return false;
        site->BeginDrag(this, screen);
        return true;
    case WM_LBUTTONDBLCLK:
        if (!IsDragPoint(point))
            return false;
        // A drag still under way is dropped first, so that the bar isn't being tracked while
        // ToggleDocking moves it.
        site->CancelDrag();
        site->ToggleDocking(this);
        return true;
    case WM_MOUSEMOVE:
        // Moves without a drag go on to the base class, so a derived bar's ordinary mouse handling
        // still works.
        if (!site->IsDragging(this))
            return false;
        site->TrackDrag(screen);
        return true;
    case WM_LBUTTONUP:
        if (!site->IsDragging(this))
            return false;
        site->EndDrag(screen);
        return true;
    case WM_CAPTURECHANGED:
        // Here lParam is the window gaining the capture, not a point. If that is this bar the drag
        // goes on; any other window ends it. The message is passed on either way.
        if (site->IsDragging(this) && static_cast<HWND>(lParam) != m_hWnd)
            site->CancelDrag();
        return false;
    default:
        return false;
    }
}

LRESULT CControlBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
        if (HandleDragMessage(message, wParam, lParam))
            return 0;
        return CWnd::WindowProc(message, wParam, lParam);
    case WM_DESTROY:
        NoteBarDestroyed(this);
        return CWnd::WindowProc(message, wParam, lParam);
    case WM_IDLEUPDATECMDUI:
        // Hidden bars skip the update, so their items can be out of date until the first idle pass
        // after they are shown.
        if (IsWindowVisible()) {
            if (CWnd* target = GetDockingFrame())
                OnUpdateCmdUI(target, static_cast<BOOL>(wParam));
        }
        return 0;
    case WM_ERASEBKGND:
        return 1; // painting fills the whole bar
    case WM_PAINT: {
        CPaintDC dc(this);
        DoPaint(&dc);
        return 0;
    }
    default:
        return CWnd::WindowProc(message, wParam, lParam);
    }
}

// Tells bars by id alone, both ends included, so any other child window given an id from 59392 to
// 59647 would count as a bar.
bool IsBarWindow(const CWnd* pWnd) {
    if (!pWnd || !pWnd->GetSafeHwnd())
        return false;
    const int id = pWnd->GetDlgCtrlID();
    return id >= static_cast<int>(kBarIdFirst) && id <= static_cast<int>(kBarIdLast);
}

// The caller's rectangle is changed in place: (0, 0, 100, 30) with CBRS_BORDER_ANY comes back as
// (2, 2, 98, 28). Top and bottom go first and take the full width; left and right then use the
// shortened height, so the lines don't overlap at the corners.
void DrawEtchedBorders(CDC* pDC, CRect& rRect, DWORD dwBorderStyle) {
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    const auto line = [pDC](int x, int y, int cx, int cy, COLORREF colour) {
        if (pDC)
            pDC->FillSolidRect(x, y, cx, cy, colour);
    };
    if (dwBorderStyle & CBRS_BORDER_TOP) {
        line(rRect.left, rRect.top, rRect.Width(), 1, shadow);
        line(rRect.left, rRect.top + 1, rRect.Width(), 1, light);
        rRect.top += kEtchedWidth;
    }
    if (dwBorderStyle & CBRS_BORDER_BOTTOM) {
        // Shadow stays above highlight here too, so the bottom pair is the same groove as the top
        // one and not its mirror image.
        line(rRect.left, rRect.bottom - 2, rRect.Width(), 1, shadow);
        line(rRect.left, rRect.bottom - 1, rRect.Width(), 1, light);
        rRect.bottom -= kEtchedWidth;
    }
    if (dwBorderStyle & CBRS_BORDER_LEFT) {
        line(rRect.left, rRect.top, 1, rRect.Height(), shadow);
        line(rRect.left + 1, rRect.top, 1, rRect.Height(), light);
        rRect.left += kEtchedWidth;
    }
    if (dwBorderStyle & CBRS_BORDER_RIGHT) {
        line(rRect.right - 2, rRect.top, 1, rRect.Height(), shadow);
        line(rRect.right - 1, rRect.top, 1, rRect.Height(), light);
        rRect.right -= kEtchedWidth;
    }
}
