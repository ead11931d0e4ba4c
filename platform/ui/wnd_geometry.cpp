// CWnd geometry: rectangles, coordinates, moving, showing, enabling and hit testing.

#include "platform/ui/wnd.h"

#include "platform/ui/backdrop.h"
#include "platform/ui/host_widget.h"
#include "platform/ui/system_params.h"
#include "platform/ui/window_record.h"

#include <algorithm>

namespace {

// Passes just the window's own WS_VISIBLE bit to the Qt peer. Ancestors need no look here, because
// Qt keeps a child of a hidden widget off the screen by itself.
void ApplyVisibility(CWindowRecord& record) {
    if (record.peer)
        record.peer->setVisible((record.style & WS_VISIBLE) != 0);
}

} // namespace

// --- Geometry ---

CPoint ClientOriginOnScreen(const CWindowRecord& record) {
    // Each rect is relative to the parent's client area, so the screen origin is the sum of the
    // corners up the parent chain. A top-level window at (100, 50), a child at (10, 20) and a
    // grandchild at (5, 5) give (115, 75). The walk ends at the first parent without a record;
    // owners play no part.
    CPoint origin(record.rect.left, record.rect.top);
    const CWindowRecord* parent = RecordOf(record.parent);
    while (parent) {
        origin.Offset(parent->rect.left, parent->rect.top);
        parent = RecordOf(parent->parent);
    }
    return origin;
}

void CWnd::GetWindowRect(LPRECT lpRect) const {
    const CWindowRecord* record = Record();
    if (!lpRect)
        return;
    // A window that is gone gives an empty rectangle, so the caller does not read an uninitialised
    // one.
    if (!record) {
        *lpRect = CRect();
        return;
    }
    const CPoint origin = ClientOriginOnScreen(*record);
    *lpRect = CRect(origin, record->rect.Size());
}

void CWnd::GetClientRect(LPRECT lpRect) const {
    const CWindowRecord* record = Record();
    if (!lpRect)
        return;
    *lpRect = record ? CRect(0, 0, record->rect.Width(), record->rect.Height()) : CRect();
}

void CWnd::ClientToScreen(LPPOINT lpPoint) const {
    const CWindowRecord* record = Record();
    // Without a record the point stays as it was, so after destruction the result is still in
    // client coordinates.
    if (!lpPoint || !record)
        return;
    const CPoint origin = ClientOriginOnScreen(*record);
    lpPoint->x += origin.x;
    lpPoint->y += origin.y;
}

void CWnd::ClientToScreen(LPRECT lpRect) const {
    if (!lpRect)
        return;
    // Treats left/top and right/bottom as two POINTs, which relies on RECT keeping its fields in
    // that order and with POINT's types. Both corners shift by the same origin, so the size stays.
    ClientToScreen(reinterpret_cast<LPPOINT>(&lpRect->left));
    ClientToScreen(reinterpret_cast<LPPOINT>(&lpRect->right));
}

void CWnd::ScreenToClient(LPPOINT lpPoint) const {
    const CWindowRecord* record = Record();
    if (!lpPoint || !record)
        return;
    const CPoint origin = ClientOriginOnScreen(*record);
    lpPoint->x -= origin.x;
    lpPoint->y -= origin.y;
}

void CWnd::ScreenToClient(LPRECT lpRect) const {
    if (!lpRect)
        return;
    ScreenToClient(reinterpret_cast<LPPOINT>(&lpRect->left));
    ScreenToClient(reinterpret_cast<LPPOINT>(&lpRect->right));
}

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint) {
    SetWindowPos(nullptr, x, y, nWidth, nHeight,
                 SWP_NOZORDER | SWP_NOACTIVATE | (bRepaint ? 0 : SWP_NOREDRAW));
}

void CWnd::MoveWindow(LPCRECT lpRect, BOOL bRepaint) {
    if (lpRect)
        MoveWindow(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top,
                   bRepaint);
}

// The insert-after window is not used: place, size and visibility change here, not the order of
// siblings. The record gets the new rectangle before the peer, the surface and the messages, so
// handlers of WM_SIZE and WM_MOVE already read the new geometry. FALSE means the window was gone
// at entry.
BOOL CWnd::SetWindowPos(const CWnd*, int x, int y, int cx, int cy, UINT nFlags) {
    CWindowRecord* record = Record();
    if (!record)
        return FALSE;
    // The handle is copied because a handler run below can destroy the window or delete this
    // object, and the later checks must not depend on m_hWnd then.
    const HWND self = m_hWnd;
    const CRect old = record->rect;
    CRect rect = old;
    if (!(nFlags & SWP_NOMOVE))
        rect.MoveToXY(x, y);
    if (!(nFlags & SWP_NOSIZE)) {
        // The size is laid off from the corner moved above, so this step must follow the move.
        // Negative sizes become 0: left 40 with cx -5 gives right 40.
        rect.right = rect.left + std::max(cx, 0);
        rect.bottom = rect.top + std::max(cy, 0);
    }
    const bool moved = rect.TopLeft() != old.TopLeft();
    const bool sized = rect.Size() != old.Size();
    if (moved || sized) {
        record->rect = rect;
        const bool topLevel = record->parent == kNoWindow;
        // A maximised or minimised window's place belongs to the window manager.
        if (record->peer && !(topLevel && (record->style & (WS_MAXIMIZE | WS_MINIMIZE)))) {
            if (topLevel)
                ApplyTopLevelSize(*record);
            record->peer->SetGeometryQuietly(ToQRect(rect));
        }
        if (sized)
            ResizeWindowSurface(*record, rect.Width(), rect.Height());
        if (!(nFlags & SWP_NOREDRAW) && (record->style & WS_VISIBLE)) {
            // The parent repaints the area the window leaves; old is in the parent's client
            // coordinates, as a child's rect is.
            if (CWnd* parent = FromHandle(record->parent))
                parent->InvalidateRect(&old, TRUE);
            InvalidateRect(nullptr, TRUE);
        }
        if (sized)
            SendToWindow(self, WM_SIZE, SizeKindOf(*record),
                         MAKELPARAM(static_cast<WORD>(rect.Width()), static_cast<WORD>(rect.Height())));
        // The WM_SIZE handler may have destroyed the window, so the handle is looked up again.
        // Negative coordinates survive the 16-bit packing: -5 becomes 0xFFFB, which WindowProc
        // reads back as a signed value.
        if (moved && RecordOf(self))
            SendToWindow(self, WM_MOVE, 0,
                         MAKELPARAM(static_cast<WORD>(rect.left), static_cast<WORD>(rect.top)));
    }
    if (!RecordOf(self))
        return TRUE;
    if (nFlags & SWP_SHOWWINDOW)
        ShowWindow((nFlags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
    else if (nFlags & SWP_HIDEWINDOW)
        ShowWindow(SW_HIDE);
    return TRUE;
}

void CWnd::CenterWindow(CWnd* pAlternateOwner) {
    CWindowRecord* record = Record();
    if (!record)
        return;
    CRect area;
    if (record->parent != kNoWindow) {
        // A child is centred in the parent's client area, which starts at (0, 0) like the
        // coordinates of the child's rect; the alternate owner is not looked at here.
        FromHandle(record->parent)->GetClientRect(&area);
    } else {
        CWnd* owner = pAlternateOwner ? pAlternateOwner : FromHandle(record->owner);
        if (owner && owner->IsWindowVisible())
            owner->GetWindowRect(&area);
        else
            SystemParametersInfo(SPI_GETWORKAREA, 0, &area, 0);
    }
    // An area from 100 to 900 and a width of 300 give x = 100 + (800 - 300) / 2 = 350. A window
    // wider than the area sticks out on both sides: a width of 1000 gives x = 0.
    const int x = area.left + (area.Width() - record->rect.Width()) / 2;
    const int y = area.top + (area.Height() - record->rect.Height()) / 2;
    SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Returns whether the window's own WS_VISIBLE was set before the call, not whether the call
// worked. The style changes before WM_SHOWWINDOW is sent, so its handler sees the new state.
// Hiding, and showing a child, end after that message; a top-level window goes on to its show
// state and activation.
BOOL CWnd::ShowWindow(int nCmdShow) {
    CWindowRecord* record = Record();
    if (!record)
        return FALSE;
    const bool wasVisible = (record->style & WS_VISIBLE) != 0;
    const bool show = nCmdShow != SW_HIDE;
    const bool topLevel = record->parent == kNoWindow;
    if (show == wasVisible) {
        if (show && topLevel)
            ApplyShowState(*this, *record, nCmdShow); // maximise, minimise or restore a shown window
        return wasVisible;
    }
    const HWND self = m_hWnd;
    if (show)
        record->style |= WS_VISIBLE;
    else
        record->style &= ~WS_VISIBLE;
    ApplyVisibility(*record);
    if (!show) {
        if (CWnd* parent = FromHandle(record->parent))
            parent->InvalidateRect(&record->rect, TRUE);
    } else if (ShowsParent(*record)) {
        // What lies beneath it may have changed while it was hidden (it may have moved, too).
        InvalidateRect(nullptr, TRUE);
    } else {
        SchedulePaint(self);
    }
    SendToWindow(self, WM_SHOWWINDOW, show, 0);
    // The WM_SHOWWINDOW handler may have destroyed the window, so the record is fetched again
    // before it is used.
    record = RecordOf(self);
    if (!show || !record || !topLevel)
        return wasVisible;
    ApplyShowState(*this, *record, nCmdShow);
    const bool activate = nCmdShow != SW_SHOWNA && nCmdShow != SW_SHOWNOACTIVATE &&
                          nCmdShow != SW_SHOWMINNOACTIVE && nCmdShow != SW_MINIMIZE;
    if (activate && RecordOf(self) && record->peer)
        record->peer->activateWindow();
    return wasVisible;
}

CWnd* CWnd::SetParent(CWnd* pWndNewParent) {
    CWindowRecord* record = Record();
    CWindowRecord* parent = RecordOf(pWndNewParent);
    if (!record || !parent || !(record->style & WS_CHILD) || record->destroying || parent->destroying)
        return nullptr;
    // A window placed under itself would close the parent chain into a ring, and the loops that
    // climb it, such as IsRecordVisible, would not end.
    for (const CWindowRecord* up = parent; up; up = RecordOf(up->parent)) {
        if (up->hwnd == m_hWnd)
            return nullptr; // not into itself or its own descendant
    }
    CWnd* oldParent = FromHandle(record->parent);
    if (record->parent == parent->hwnd)
        return oldParent;
    const HWND self = m_hWnd;
    if (CWindowRecord* old = RecordOf(record->parent)) {
        auto& siblings = old->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), self), siblings.end());
        if ((record->style & WS_VISIBLE) && old->pWnd)
            old->pWnd->InvalidateRect(&record->rect, TRUE);
    }
    record->parent = parent->hwnd;
    // The back of the list is the top: hit tests read children from the end, so the moved window
    // is found before its new siblings.
    parent->children.push_back(self);
    if (record->peer) {
        record->peer->setParent(parent->peer);
        // Qt hides a widget and resets its position when its parent changes, so place and
        // visibility are put back from the record.
        record->peer->SetGeometryQuietly(ToQRect(record->rect));
        ApplyVisibility(*record);
    }
    InvalidateRect(nullptr, TRUE);
    return oldParent;
}

BOOL CWnd::IsIconic() const {
    const CWindowRecord* record = Record();
    return record && (record->style & WS_MINIMIZE) ? TRUE : FALSE;
}

BOOL CWnd::IsZoomed() const {
    const CWindowRecord* record = Record();
    // A window with both bits set counts as minimised: IsIconic gives TRUE and IsZoomed FALSE.
    return record && (record->style & WS_MAXIMIZE) && !(record->style & WS_MINIMIZE) ? TRUE : FALSE;
}

bool IsRecordVisible(const CWindowRecord& record) {
    const CWindowRecord* r = &record;
    while (r) {
        if (!(r->style & WS_VISIBLE))
            return false;
        r = RecordOf(r->parent);
    }
    return true;
}

BOOL CWnd::IsWindowVisible() const {
    const CWindowRecord* record = Record();
    return record && IsRecordVisible(*record);
}

BOOL CWnd::IsWindowEnabled() const {
    const CWindowRecord* record = Record();
    // Tests the window's own bit. IsInputBlocked also tests the ancestors, so a child of a
    // disabled window can be enabled here and blocked there.
    return record && !(record->style & WS_DISABLED);
}

bool IsInputBlocked(HWND hWnd) {
    const CWindowRecord* record = RecordOf(hWnd);
    if (!record)
        return true;
    for (; record; record = RecordOf(record->parent)) {
        if (record->style & WS_DISABLED)
            return true;
    }
    return false;
}

void ApplyEnabledToPeer(CWindowRecord& record) {
    const bool enabled = !(record.style & WS_DISABLED);
    if (record.peer && record.peer->isEnabled() != enabled)
        record.peer->setEnabled(enabled);
}

BOOL CWnd::EnableWindow(BOOL bEnable) {
    CWindowRecord* record = Record();
    if (!record)
        return FALSE;
    // The result is the earlier disabled state, so TRUE means the window was disabled. A call that
    // changes nothing returns here without WM_ENABLE.
    const bool wasDisabled = (record->style & WS_DISABLED) != 0;
    if (wasDisabled == !bEnable)
        return wasDisabled;
    const HWND self = m_hWnd;
    if (bEnable) {
        record->style &= ~WS_DISABLED;
    } else {
        record->style |= WS_DISABLED;
        // A disabled window gives up the focus and the capture it holds itself; a descendant that holds
        // the capture keeps it and still gets its button release.
        if (GetFocusWindow() == self)
            SetFocusWindow(kNoWindow);
        if (GetCaptureWindow() == self)
            ReleaseCapture();
    }
    // Giving up focus or capture can run handlers that destroy the window, so the old record
    // pointer is not used past that point.
    if (CWindowRecord* still = RecordOf(self))
        ApplyEnabledToPeer(*still);
    SendToWindow(self, WM_ENABLE, bEnable ? TRUE : FALSE, 0);
    return wasDisabled;
}

CWnd* CWnd::ChildWindowFromPoint(POINT point) const {
    const CWindowRecord* record = Record();
    if (!record || !CRect(0, 0, record->rect.Width(), record->rect.Height()).PtInRect(point))
        return nullptr;
    // Later children lie on top, so the list is read from the back. Just the direct children are
    // looked at, including disabled ones, and no WM_NCHITTEST is sent, unlike in HitTestChildren.
    for (auto it = record->children.rbegin(); it != record->children.rend(); ++it) {
        const CWindowRecord* child = RecordOf(*it);
        if (child && (child->style & WS_VISIBLE) && child->rect.PtInRect(point))
            return child->pWnd;
    }
    return const_cast<CWnd*>(this);
}

namespace {

// The deepest window at a screen point among the parent's children, or 0; hit gets its hit code.
HWND HitTestChildren(const CWindowRecord& parent, POINT screen, int& hit) {
    for (auto it = parent.children.rbegin(); it != parent.children.rend(); ++it) {
        const HWND h = *it;
        const CWindowRecord* child = RecordOf(h);
        if (!child || !(child->style & WS_VISIBLE) || child->destroying)
            continue;
        const CPoint origin = ClientOriginOnScreen(*child);
        if (!CRect(origin, child->rect.Size()).PtInRect(screen))
            continue;
        // A disabled window hides what lies beneath it and its own children: the parent gets the
        // mouse, as the classic layer does.
        if (child->style & WS_DISABLED)
            return kNoWindow;
        // The children are asked before the window itself, so the deepest one wins. When a
        // disabled grandchild ends the inner search with no window, this child is still asked and
        // can take the mouse.
        if (const HWND deeper = HitTestChildren(*child, screen, hit))
            return deeper;
        const int code = static_cast<int>(SendToWindow(
            h, WM_NCHITTEST, 0, MAKELPARAM(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y))));
        if (code == HTTRANSPARENT)
            continue; // lets the mouse through to what lies beneath
        hit = code;
        return h;
    }
    return kNoWindow;
}

} // namespace

// When no window is found, *hitCode is left as it was, so callers must test the result first. The
// top-level window is not sent WM_NCHITTEST here: it is the answer, with HTCLIENT, when no
// descendant takes the point.
HWND HitTestTree(HWND topLevel, POINT screenPoint, int* hitCode) {
    const CWindowRecord* top = RecordOf(topLevel);
    if (!top || !(top->style & WS_VISIBLE))
        return kNoWindow;
    const CPoint origin = ClientOriginOnScreen(*top);
    if (!CRect(origin, top->rect.Size()).PtInRect(screenPoint))
        return kNoWindow;
    int hit = HTCLIENT;
    HWND found = HitTestChildren(*top, screenPoint, hit);
    if (!found) {
        found = topLevel;
        hit = HTCLIENT;
    }
    if (hitCode)
        *hitCode = hit;
    return found;
}

CWnd* CWnd::WindowFromPoint(POINT point) {
    // The list is a local copy, so a WM_NCHITTEST handler that creates or destroys a top-level
    // window does not disturb the loop; a handle that has died is passed over by HitTestTree.
    const std::vector<HWND> tops = GetTopLevelWindows();
    for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
        if (const HWND hit = HitTestTree(*it, point))
            return FromHandle(hit);
    }
    return nullptr;
}
