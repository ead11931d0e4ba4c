// The docking of a frame's bars: the layout along the edges, floating tool windows, and dragging a bar
// by its grip with a rectangle that shows where it would go.

#include "platform/ui/dock_site.h"

#include "platform/ui/cmd_ui.h"
#include "platform/ui/gdi_data.h"
#include "platform/ui/sys_colors.h"

#include <QRubberBand>

#include <algorithm>
#include <cstdlib>

namespace {

// How far from an edge of the client area a drop still docks there (besides the bar's own thickness).
constexpr int kDockReach = 16;
// How far the mouse moves before a press on the grip becomes a drag.
constexpr int kDragThreshold = 4;
// Posted to a tool window whose bar is gone: it destroys itself.
constexpr UINT kDestroyFloatingFrame = WM_USER + 0x7F0;

// The registry of live sites: the constructor adds a site and the destructor removes it. The
// static lives inside the function so that it exists before the first site registers, whenever
// that is.
std::vector<CDockSite*>& Sites() {
    static std::vector<CDockSite*> s_sites;
    return s_sites;
}

// The pointer is only compared, not followed, so this may be asked about a site that has already
// been deleted.
bool IsSiteAlive(const CDockSite* pSite) {
    const auto& sites = Sites();
    return std::find(sites.begin(), sites.end(), pSite) != sites.end();
}

// The order is also a priority: AcceptedEdge(pBar, 0) takes the first match, and in DropEdgeAt an
// earlier edge wins when two are equally near.
constexpr DWORD kEdges[] = {CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM, CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT};

// The border a bar docked along an edge draws: on the side that faces the view.
DWORD BorderFacingView(DWORD dwEdge) {
    switch (dwEdge) {
    case CBRS_ALIGN_TOP:
        return CBRS_BORDER_BOTTOM;
    case CBRS_ALIGN_BOTTOM:
        return CBRS_BORDER_TOP;
    case CBRS_ALIGN_LEFT:
        return CBRS_BORDER_RIGHT;
    default:
        return CBRS_BORDER_LEFT;
    }
}

} // namespace

// The outline that follows a dragged bar.
class CDragFeedback {
public:
    // Without a parent widget the band is a window of its own, so Show takes screen coordinates
    // and the outline can leave the frame.
    CDragFeedback() : m_band(QRubberBand::Rectangle) {}
    void Show(const CRect& rect) {
        m_band.setGeometry(ToQRect(rect));
        m_band.show();
    }
    void Hide() { m_band.hide(); }

private:
    QRubberBand m_band;
};

// The small tool window a floating bar lies in: captioned with the bar's title, as wide as the user
// makes it, as high as the bar's rows at that width. Closing it hides the bar. It owns itself.
class CFloatingBarFrame : public CWnd {
public:
    CFloatingBarFrame(CDockSite& site, CControlBar& bar) : m_pSite(&site), m_pBar(&bar) {}

    // The 100 by 30 size is provisional, since FitToBar replaces it. WS_VISIBLE is left out:
    // FloatControlBar shows the window once the bar is inside and measured.
    BOOL Create(CWnd* pOwner, CPoint topLeft) {
        CString title;
        m_pBar->GetWindowText(title);
        const char* wndClass =
            AfxRegisterWndClass(0, LoadStandardCursor(IDC_ARROW), GetSysColorBrush(COLOR_BTNFACE));
        return CreateEx(WS_EX_TOOLWINDOW, wndClass, title, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME,
                        topLeft.x, topLeft.y, 100, 30, pOwner ? pOwner->m_hWnd : kNoWindow, 0);
    }

    // From now on the bar lies inside and follows the window's width.
    void HoldBar() { m_bHolding = true; }

    // The window takes the bar's size (its client area is the bar).
    void FitToBar() {
        if (m_bFitting || !m_bHolding || !m_pBar->GetSafeHwnd())
            return;
        // SetWindowPos below brings a WM_SIZE back to this window. With the flag set, WindowProc
        // does not take it for a width chosen by the user.
        m_bFitting = true;
        CRect bar;
        m_pBar->GetClientRect(&bar);
        CRect window;
        GetWindowRect(&window);
        if (window.Width() != bar.Width() || window.Height() != bar.Height())
            SetWindowPos(nullptr, 0, 0, bar.Width(), bar.Height(),
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        m_bFitting = false;
    }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        switch (message) {
        case WM_SIZE:
            if (!m_bFitting && m_bHolding && m_pBar->GetSafeHwnd()) {
                // The user gave a width: the rows follow it, the height follows the rows.
                const int width = LOWORD(lParam);
                // Resizing the bar may lead back here through NoteBarLayoutChanged and FitToBar,
                // which the flag turns away. It has to be cleared again before the FitToBar call
                // below, or that call would return without doing anything.
                m_bFitting = true;
                const CSize size = m_pBar->CalcDynamicLayout(width, LM_HORZ | LM_COMMIT);
                m_pBar->SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
                m_bFitting = false;
                FitToBar();
            }
            return 0;
        // The base class is not called, so the window is hidden along with the bar, not destroyed.
        // Its m_floating entry stays, and a later ShowControlBar(pBar, TRUE) brings both back in
        // the same place.
        case WM_CLOSE:
            if (IsSiteAlive(m_pSite))
                m_pSite->ShowControlBar(m_pBar, FALSE);
            return 0;
        case kDestroyFloatingFrame:
            DestroyWindow();
            return 0;
        default:
            return CWnd::WindowProc(message, wParam, lParam);
        }
    }

protected:
    // Reached however the window ends, also when it goes down with its owner. Dropping the entry
    // here keeps the site from holding a pointer to the deleted object; if DockControlBar or
    // NoteBarDestroyed has dropped it already, this finds nothing to remove.
    void PostNcDestroy() override {
        if (IsSiteAlive(m_pSite))
            m_pSite->ForgetFloatingFrame(this);
        delete this;
    }

private:
    // Not owned, and the site may be deleted before this window: check IsSiteAlive before each
    // use.
    CDockSite* m_pSite;
    CControlBar* m_pBar;
    // True while this class itself is changing sizes, to tell its own WM_SIZE from the user's.
    bool m_bFitting = false;
    // False until the bar has become a child of this window, so that sizes sent during creation do
    // not lay out a bar that still lies in the frame.
    bool m_bHolding = false;
};

CDockSite::CDockSite(CWnd* pFrame) : m_pFrame(pFrame) {
    Sites().push_back(this);
}

// Tool windows are not destroyed here; any that remain find through IsSiteAlive that the site is
// gone. The feedback object is deleted in this file because the header only declares its class.
CDockSite::~CDockSite() {
    auto& sites = Sites();
    sites.erase(std::remove(sites.begin(), sites.end(), this), sites.end());
    delete m_pFeedback;
}

CDockSite* CDockSite::Of(const CWnd* pFrame) {
    if (!pFrame)
        return nullptr;
    for (CDockSite* site : Sites()) {
        if (site->m_pFrame == pFrame)
            return site;
    }
    return nullptr;
}

// Requests made while RepositionBars is moving bars are dropped; otherwise a bar reporting its new
// size would start the layout again from inside itself.
void CDockSite::RequestLayout() {
    if (m_layout && !m_bInLayout)
        m_layout();
}

// The result points into m_floating and is good only until an entry is added or removed. Callers
// copy what they need before ForgetFloatingFrame.
CDockSite::tagFloating* CDockSite::FloatingOf(const CControlBar* pBar) {
    for (tagFloating& floating : m_floating) {
        if (floating.pBar == pBar)
            return &floating;
    }
    return nullptr;
}

const CDockSite::tagFloating* CDockSite::FloatingOf(const CControlBar* pBar) const {
    return const_cast<CDockSite*>(this)->FloatingOf(pBar);
}

CWnd* CDockSite::GetFloatingFrame(const CControlBar* pBar) const {
    const tagFloating* floating = FloatingOf(pBar);
    return floating ? floating->pFrame : nullptr;
}

// Removes only the entry; destroying the window is left to the caller. An unknown frame is
// ignored.
void CDockSite::ForgetFloatingFrame(const CWnd* pFloatingFrame) {
    std::erase_if(m_floating, [pFloatingFrame](const tagFloating& f) { return f.pFrame == pFloatingFrame; });
}

// An edge counts only if both site and bar allow it. With a site accepting top and bottom and a
// bar accepting top and left, asking for left gives 0, and asking for 0 gives top. A nonzero
// dwEdge should be a single edge, because it is returned as it came.
DWORD CDockSite::AcceptedEdge(const CControlBar* pBar, DWORD dwEdge) const {
    const DWORD accepted = m_dwDockStyle & pBar->GetDockingStyle();
    if (dwEdge != 0)
        return (accepted & dwEdge) ? (dwEdge & CBRS_ALIGN_ANY) : 0;
    for (DWORD edge : kEdges) {
        if (accepted & edge)
            return edge;
    }
    return 0;
}

void CDockSite::DockControlBar(CControlBar* pBar, DWORD dwEdge) {
    if (!pBar || !pBar->GetSafeHwnd())
        return;
    const DWORD edge = AcceptedEdge(pBar, dwEdge);
    if (edge == 0)
        return;
    CWnd* floatingFrame = nullptr;
    if (tagFloating* floating = FloatingOf(pBar)) {
        floatingFrame = floating->pFrame;
        ForgetFloatingFrame(floatingFrame);
    }
    // The bar must leave the tool window before that window is destroyed below, since destroying a
    // window destroys its children too.
    if (pBar->GetParent() != m_pFrame)
        pBar->SetParent(m_pFrame);
    DWORD style = pBar->GetBarStyle() & ~(CBRS_ALIGN_ANY | CBRS_FLOATING);
    // A bar with no border stays without one. Otherwise the border changes sides: a bar with
    // CBRS_BORDER_BOTTOM that is docked on the left ends up with CBRS_BORDER_RIGHT.
    if (style & CBRS_BORDER_ANY)
        style = (style & ~CBRS_BORDER_ANY) | BorderFacingView(edge);
    pBar->SetBarStyle(style | edge);
    if (floatingFrame)
        floatingFrame->DestroyWindow();
    RequestLayout();
}

void CDockSite::FloatControlBar(CControlBar* pBar, CPoint screenPoint) {
    if (!pBar || !pBar->GetSafeHwnd())
        return;
    tagFloating* floating = FloatingOf(pBar);
    if (!floating) {
        auto* frame = new CFloatingBarFrame(*this, *pBar);
        if (!frame->Create(m_pFrame, screenPoint)) {
            delete frame;
            return;
        }
        // Read before the style is overwritten: a floating bar is marked CBRS_ALIGN_TOP whatever
        // edge it came from, so this entry is the only record ToggleDocking has of the way back.
        const DWORD lastEdge = pBar->GetBarStyle() & CBRS_ALIGN_ANY;
        m_floating.push_back(tagFloating{pBar, frame, lastEdge ? lastEdge : CBRS_ALIGN_TOP});
        floating = &m_floating.back();
        pBar->SetParent(frame);
        // The position the bar had in the frame means nothing inside its new parent, so it goes to
        // the corner.
        pBar->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        frame->HoldBar();
        // Rows across, as wide as the bar was last while floating.
        pBar->SetBarStyle((pBar->GetBarStyle() & ~CBRS_ALIGN_ANY) | CBRS_FLOATING | CBRS_ALIGN_TOP);
    } else {
        floating->pFrame->SetWindowPos(nullptr, screenPoint.x, screenPoint.y, 0, 0,
                                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    FitFloatingFrame(*floating);
    // The bar's own style bit is tested because its parent is still hidden at this point. A hidden
    // bar thus gets a hidden tool window, and SW_SHOWNA leaves the activation where it was.
    if (pBar->GetStyle() & WS_VISIBLE)
        floating->pFrame->ShowWindow(SW_SHOWNA);
    RequestLayout();
}

void CDockSite::FitFloatingFrame(const tagFloating& floating) {
    if (auto* frame = dynamic_cast<CFloatingBarFrame*>(floating.pFrame))
        frame->FitToBar();
}

void CDockSite::ShowControlBar(CControlBar* pBar, BOOL bShow) {
    if (!pBar || !pBar->GetSafeHwnd())
        return;
    const int command = bShow ? SW_SHOWNA : SW_HIDE;
    pBar->ShowWindow(command);
    if (const tagFloating* floating = FloatingOf(pBar))
        floating->pFrame->ShowWindow(command);
    RequestLayout();
}

// Each bar cuts its band off rClient before the next is placed. In an 800 by 600 client area, a 20
// high bottom bar takes y 580 to 600, a 30 high top bar then y 0 to 30, and a 50 wide left bar x 0
// to 50 between y 30 and 580. That leaves (50, 30, 800, 580).
void CDockSite::RepositionBars(CRect& rClient) {
    if (!m_pFrame || !m_pFrame->GetSafeHwnd())
        return;
    m_bInLayout = true;
    for (CWnd* child = m_pFrame->GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT)) {
        auto* bar = dynamic_cast<CControlBar*>(child);
        // Children that are not bars fail the cast. Floating and hidden bars take no band, so the
        // space of a hidden bar closes up.
        if (!bar || bar->IsFloating() || !(bar->GetStyle() & WS_VISIBLE))
            continue;
        const DWORD edge = bar->GetBarStyle() & CBRS_ALIGN_ANY;
        CRect place;
        if (edge & CBRS_ORIENT_HORZ) {
            const int height = bar->CalcFixedLayout(TRUE, TRUE).cy;
            if (edge & CBRS_ALIGN_BOTTOM) {
                place = CRect(rClient.left, rClient.bottom - height, rClient.right, rClient.bottom);
                rClient.bottom = place.top;
            } else {
                place = CRect(rClient.left, rClient.top, rClient.right, rClient.top + height);
                rClient.top = place.bottom;
            }
        } else if (edge & CBRS_ORIENT_VERT) {
            const int width = bar->CalcFixedLayout(TRUE, FALSE).cx;
            if (edge & CBRS_ALIGN_RIGHT) {
                place = CRect(rClient.right - width, rClient.top, rClient.right, rClient.bottom);
                rClient.right = place.left;
            } else {
                place = CRect(rClient.left, rClient.top, rClient.left + width, rClient.bottom);
                rClient.left = place.right;
            }
        } else {
            continue;
        }
        // Compared in the frame's client coordinates, the same as place; a bar that is already
        // right is not moved.
        CRect current;
        bar->GetWindowRect(&current);
        m_pFrame->ScreenToClient(&current);
        if (current != place)
            bar->MoveWindow(&place);
    }
    m_bInLayout = false;
}

void CDockSite::SendIdleUpdateToFloatingBars(BOOL bDisableIfNoHandler) {
    const std::vector<tagFloating> floating = m_floating; // a handler may float or dock a bar
    for (const tagFloating& f : floating) {
        // An earlier handler may have docked or destroyed this bar. Its entry is gone then, and
        // the copied pointer must not be used.
        if (FloatingOf(f.pBar))
            SendIdleUpdateCmdUI(f.pBar, bDisableIfNoHandler);
    }
}

// --- Dragging ---

DWORD CDockSite::DropEdgeAt(const CControlBar* pBar, CPoint screenPoint, CRect* pRect) const {
    // Edges are measured on the whole client area, bars included, so the outline spans the full
    // edge even where other bars will narrow the final band.
    CRect area;
    m_pFrame->GetClientRect(&area);
    m_pFrame->ClientToScreen(&area);
    auto* bar = const_cast<CControlBar*>(pBar);
    const int thicknessAcross = bar->CalcFixedLayout(FALSE, TRUE).cy;
    const int thicknessDown = bar->CalcFixedLayout(FALSE, FALSE).cx;
    DWORD best = 0;
    int bestDistance = 0;
    for (DWORD edge : kEdges) {
        if (!AcceptedEdge(pBar, edge))
            continue;
        // Positive inside the client area, negative outside it.
        int distance = 0;
        bool along = false;
        switch (edge) {
        case CBRS_ALIGN_TOP:
            distance = screenPoint.y - area.top;
            along = screenPoint.x >= area.left && screenPoint.x < area.right;
            break;
        case CBRS_ALIGN_BOTTOM:
            distance = area.bottom - screenPoint.y;
            along = screenPoint.x >= area.left && screenPoint.x < area.right;
            break;
        case CBRS_ALIGN_LEFT:
            distance = screenPoint.x - area.left;
            along = screenPoint.y >= area.top && screenPoint.y < area.bottom;
            break;
        default:
            distance = area.right - screenPoint.x;
            along = screenPoint.y >= area.top && screenPoint.y < area.bottom;
            break;
        }
        // For a bar 30 thick the reach is 16 + 30 = 46: a drop counts from 16 pixels outside the
        // edge to 46 inside it.
        const int reach = kDockReach + ((edge & CBRS_ORIENT_HORZ) ? thicknessAcross : thicknessDown);
        if (!along || distance < -kDockReach || distance > reach)
            continue;
        // Near a corner the closer edge wins: 5 below the top and 3 from the left gives left. The
        // test for best == 0 lets the first candidate in, as bestDistance starts at 0.
        if (best == 0 || std::abs(distance) < bestDistance) {
            best = edge;
            bestDistance = std::abs(distance);
        }
    }
    if (pRect) {
        switch (best) {
        case CBRS_ALIGN_TOP:
            *pRect = CRect(area.left, area.top, area.right, area.top + thicknessAcross);
            break;
        case CBRS_ALIGN_BOTTOM:
            *pRect = CRect(area.left, area.bottom - thicknessAcross, area.right, area.bottom);
            break;
        case CBRS_ALIGN_LEFT:
            *pRect = CRect(area.left, area.top, area.left + thicknessDown, area.bottom);
            break;
        case CBRS_ALIGN_RIGHT:
            *pRect = CRect(area.right - thicknessDown, area.top, area.right, area.bottom);
            break;
        default: {
            // Without LM_COMMIT the layout is only measured. Subtracting the grab offset keeps the
            // pressed point of the bar under the mouse.
            const CSize size = bar->CalcDynamicLayout(0, LM_HORZ | LM_MRUWIDTH);
            const CPoint origin(screenPoint.x - m_drag.grab.x, screenPoint.y - m_drag.grab.y);
            *pRect = CRect(origin.x, origin.y, origin.x + size.cx, origin.y + size.cy);
            break;
        }
        }
    }
    return best;
}

// One drag at a time: a second press is ignored while a drag is on. The capture keeps mouse
// messages coming to the bar when the pointer leaves it.
void CDockSite::BeginDrag(CControlBar* pBar, CPoint screenPoint) {
    if (!pBar || m_drag.pBar)
        return;
    CRect window;
    pBar->GetWindowRect(&window);
    m_drag =
        tagDrag{pBar, CPoint(screenPoint.x - window.left, screenPoint.y - window.top), screenPoint, false};
    pBar->SetCapture();
}

void CDockSite::TrackDrag(CPoint screenPoint) {
    if (!m_drag.pBar)
        return;
    // Moving 3 pixels both ways is still a click; 4 in either direction starts the drag. Once set,
    // the flag stays, so coming back to the start does not undo it.
    if (!m_drag.moved) {
        if (std::abs(screenPoint.x - m_drag.start.x) < kDragThreshold &&
            std::abs(screenPoint.y - m_drag.start.y) < kDragThreshold)
            return;
        m_drag.moved = true;
    }
    CRect rect;
    DropEdgeAt(m_drag.pBar, screenPoint, &rect);
    ShowFeedback(rect);
}

void CDockSite::EndDrag(CPoint screenPoint) {
    CControlBar* bar = m_drag.pBar;
    if (!bar)
        return;
    // Copied first because CancelDrag clears m_drag. The drag is ended before the bar changes
    // parents, and the offset places the tool window by the same sum as the outline.
    const bool moved = m_drag.moved;
    const CPoint grab = m_drag.grab;
    CancelDrag();
    if (!moved)
        return;
    const DWORD edge = DropEdgeAt(bar, screenPoint);
    if (edge != 0)
        DockControlBar(bar, edge);
    else
        FloatControlBar(bar, CPoint(screenPoint.x - grab.x, screenPoint.y - grab.y));
}

void CDockSite::CancelDrag() {
    CControlBar* bar = m_drag.pBar;
    // Cleared before the capture is released, so that anything the release sets off finds no drag
    // in progress.
    m_drag = tagDrag{};
    HideFeedback();
    if (bar && CWnd::GetCapture() == bar)
        ReleaseCapture();
}

void CDockSite::ToggleDocking(CControlBar* pBar) {
    if (!pBar)
        return;
    // If the last edge is no longer accepted, DockControlBar returns early and the bar stays
    // floating.
    if (const tagFloating* floating = FloatingOf(pBar)) {
        DockControlBar(pBar, floating->dwLastEdge);
        return;
    }
    if (!AcceptedEdge(pBar, 0))
        return; // a bar that cannot dock again is not floated
    CRect window;
    pBar->GetWindowRect(&window);
    FloatControlBar(pBar, window.TopLeft());
}

void CDockSite::ShowFeedback(const CRect& screenRect) {
    if (!m_pFeedback)
        m_pFeedback = new CDragFeedback;
    m_pFeedback->Show(screenRect);
}

void CDockSite::HideFeedback() {
    if (m_pFeedback)
        m_pFeedback->Hide();
}

void NoteBarLayoutChanged(CControlBar* pBar) {
    CDockSite* site = pBar ? CDockSite::Of(pBar->GetDockingFrame()) : nullptr;
    if (!site)
        return;
    // A floating bar takes no band in the frame, so fitting its tool window is enough and the
    // frame is not laid out.
    if (const CDockSite::tagFloating* floating = site->FloatingOf(pBar)) {
        site->FitFloatingFrame(*floating);
        return;
    }
    site->RequestLayout();
}

void NoteBarDestroyed(CControlBar* pBar) {
    CDockSite* site = pBar ? CDockSite::Of(pBar->GetDockingFrame()) : nullptr;
    if (!site)
        return;
    // Otherwise m_drag would keep pointing at a bar that is going away.
    if (site->IsDragging(pBar))
        site->CancelDrag();
    if (const CDockSite::tagFloating* floating = site->FloatingOf(pBar)) {
        // Copied because forgetting the entry invalidates floating. The tool window is the parent
        // of the bar being destroyed, so its own destruction is posted and happens after this call
        // has returned.
        CWnd* frame = floating->pFrame;
        site->ForgetFloatingFrame(frame);
        frame->PostMessage(kDestroyFloatingFrame);
    }
}
