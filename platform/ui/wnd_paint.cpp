// Backing images, update regions and the window contexts. Every window draws into its own image;
// invalidation collects an update region, the loop (or UpdateWindow) sends WM_PAINT, and the peer
// only copies the image to the screen.

#include "platform/ui/paint_dc.h"

#include "platform/ui/backdrop.h"
#include "platform/ui/gdi_objects.h"
#include "platform/ui/host_widget.h"
#include "platform/ui/sys_colors.h"
#include "platform/ui/window_record.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPainter>

#include <algorithm>

namespace {

// Collects, for each window, the client area that needs painting and turns it into WM_PAINT.
// Invalidation adds to the region in the window's record and queues its handle; FlushPendingPaints
// drains that queue in stacking order, while UpdateWindow and RedrawWindow can paint at once
// through PaintNow. The handler takes the region through CPaintDC or BeginPaint, which empty it
// before drawing starts. Changes reported to NotifySurfaceChanged invalidate the windows that show
// the drawn one, which feeds the queue again. The queue and its flag are plain statics without
// locks, so all of this belongs on one thread.
QRgb InitialFill() {
    return ToQRgb(GetSysColor(COLOR_BTNFACE));
}

QRect ClientRectOf(const CWindowRecord& record) {
    return QRect(0, 0, record.rect.Width(), record.rect.Height());
}

// Holds handles rather than record pointers because a window can be destroyed while it waits; each
// handle is looked up again before use.
std::vector<HWND>& PendingPaints() {
    static std::vector<HWND> s_pending;
    return s_pending;
}

// True from the posting of a flush until that flush starts, so a burst of invalidations posts a
// single call.
bool g_flushQueued = false;

// Enough for any stack of windows that show one another; a flush never loops for ever.
constexpr int kPaintRounds = 16;

// A top-level window has depth 0, its child 1, its grandchild 2. A handle without a record also
// gives 0.
int Depth(HWND hWnd) {
    int depth = 0;
    for (CWindowRecord* r = RecordOf(hWnd); r && r->parent != kNoWindow; r = RecordOf(r->parent))
        ++depth;
    return depth;
}

// The window's place in the tree: its index among its siblings at every level from the top. Sorted,
// these put parents before their children and lower siblings (with their children) before higher
// ones, so a window that shows what lies beneath it paints after all of that.
std::vector<std::size_t> StackingPath(HWND hWnd) {
    std::vector<std::size_t> path;
    for (CWindowRecord* r = RecordOf(hWnd); r && r->parent != kNoWindow; r = RecordOf(r->parent)) {
        const CWindowRecord* parent = RecordOf(r->parent);
        if (!parent)
            break;
        const auto& siblings = parent->children;
        // For the second child of a top-level window's first child this pushes 1, then 0, which
        // the reversal turns into {0, 1}. Compared lexicographically, {0} < {0, 1} < {1}. A
        // top-level window has an empty path and sorts first.
        path.push_back(static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), r->hwnd) -
                                                siblings.begin()));
    }
    std::reverse(path.begin(), path.end());
    return path;
}

// A context made by BeginPaint or GetDC and owned by the window until EndPaint or ReleaseDC.
class CWindowContext : public CDC {
public:
    CWindowContext(const std::shared_ptr<CSurface>& surface, const CRgn* clip) {
        AttachSurface(surface, clip);
    }
};

void SetRegion(CRgn& rgn, const QRegion& region) {
    auto data = std::make_shared<CRgnData>();
    data->region = region;
    rgn.SetData(std::move(data));
}

// Takes the window's update region for painting (clearing it) and reports whether it wanted erasing.
QRegion TakeUpdateRegion(CWindowRecord& record, bool& erase) {
    // The region was clipped when it was collected, but the window may have shrunk since, so it is
    // clipped again to the present size.
    const QRegion region = record.updateRegion.intersected(ClientRectOf(record));
    record.updateRegion = QRegion();
    erase = record.eraseNeeded;
    record.eraseNeeded = false;
    // The backdrop goes in before the caller attaches a context, so both the erase handler and the
    // paint handler draw on top of it.
    if (ShowsParent(record))
        PaintBackdrop(record, region);
    return region;
}

void InvalidateRecord(CWindowRecord& record, const QRegion& region, bool erase) {
    const QRegion clipped = region.intersected(ClientRectOf(record));
    if (clipped.isEmpty())
        return;
    record.updateRegion |= clipped;
    // The request is only ever raised here: an invalidation with erase followed by one without
    // still erases.
    if (erase)
        record.eraseNeeded = true;
    SchedulePaint(record.hwnd);
}

void PaintNow(HWND hWnd) {
    CWindowRecord* record = RecordOf(hWnd);
    if (!record || record->destroying || !IsRecordVisible(*record) || record->updateRegion.isEmpty())
        return;
    // The handler may destroy the window, so the record pointer is not used past this call and the
    // handle is looked up afresh.
    SendToWindow(hWnd, WM_PAINT, 0, 0);
    // A handler that painted without a paint context must not be asked again and again.
    if (CWindowRecord* after = RecordOf(hWnd)) {
        // This also drops what the handler invalidated in its own window. The handle may still be
        // queued; a later flush finds the region empty and skips it.
        after->updateRegion = QRegion();
        after->eraseNeeded = false;
    }
}

// Works in two phases: first the flags are applied to the regions of the window and, if asked, its
// descendants; then the outermost call paints. A null region means the whole client area. With
// both RDW_INVALIDATE and RDW_VALIDATE the area ends up validated, as that step comes second.
void Redraw(HWND hWnd, const QRegion* region, UINT flags) {
    CWindowRecord* record = RecordOf(hWnd);
    if (!record)
        return;
    const QRegion area = region ? *region : QRegion(ClientRectOf(*record));
    if (flags & RDW_INVALIDATE)
        InvalidateRecord(*record, area, (flags & RDW_ERASE) != 0);
    if (flags & RDW_VALIDATE)
        record->updateRegion -= area;
    if (flags & RDW_ALLCHILDREN) {
        const std::vector<HWND> children = record->children;
        for (HWND child : children) {
            CWindowRecord* c = RecordOf(child);
            if (!c)
                continue;
            // Moves the area into the child's coordinates: for a child at left 40, top 30, the
            // parent's point (50, 35) becomes (10, 5). What falls outside the child is clipped
            // away by InvalidateRecord.
            const QRegion childArea = area.translated(-c->rect.left, -c->rect.top);
            // The update flags are stripped so that nested calls only collect; otherwise subtrees
            // would paint before their siblings had been invalidated.
            Redraw(child, &childArea, flags & ~(RDW_UPDATENOW | RDW_ERASENOW));
        }
    }
    if (flags & (RDW_UPDATENOW | RDW_ERASENOW)) {
        PaintNow(hWnd);
        if (flags & RDW_ALLCHILDREN) {
            std::vector<HWND> tree;
            std::vector<HWND> stack{hWnd};
            while (!stack.empty()) {
                const HWND h = stack.back();
                stack.pop_back();
                if (CWindowRecord* r = RecordOf(h)) {
                    for (HWND child : r->children) {
                        tree.push_back(child);
                        stack.push_back(child);
                    }
                }
            }
            // The walk lists a whole branch before the next one; sorting by depth makes it level
            // by level, so no window paints before its parent. Handles that die during the
            // painting are skipped by PaintNow.
            std::stable_sort(tree.begin(), tree.end(), [](HWND a, HWND b) { return Depth(a) < Depth(b); });
            for (HWND h : tree)
                PaintNow(h);
        }
    }
}

} // namespace

std::shared_ptr<CSurface> MakeWindowSurface(HWND hWnd, int width, int height) {
    auto surface = std::make_shared<CSurface>();
    surface->image = MakeSurfaceImage(width, height);
    surface->image.fill(InitialFill());
    surface->window = hWnd;
    return surface;
}

// Swaps the image inside the same CSurface, so holders of the surface pointer reach the new one.
// The old picture stays at the top left: growing from 100 to 150 wide leaves 50 columns of the
// initial fill, and shrinking cuts off the right and bottom.
void ResizeWindowSurface(CWindowRecord& record, int width, int height) {
    QImage image = MakeSurfaceImage(width, height);
    image.fill(InitialFill());
    // A window shrunk to nothing (an empty link label) has no picture to keep or to draw into.
    if (!image.isNull() && record.surface && !record.surface->image.isNull()) {
        QPainter painter(&image);
        // Source mode copies the old pixels with their alpha instead of blending them over the
        // fill.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(QPoint(0, 0), record.surface->image);
    }
    record.surface->image = image;
}

void NotifySurfaceChanged(const CSurface& surface, const QRect& deviceRect) {
    CWindowRecord* record = RecordOf(surface.window);
    if (!record)
        return;
    ++record->drawCount;
    if (record->peer)
        record->peer->update(deviceRect);
    // Windows that display this one hold a stale picture now, so they are queued in turn; this is
    // why a flush needs several rounds.
    InvalidateShowingWindows(*record, deviceRect);
}

void SchedulePaint(HWND hWnd) {
    auto& pending = PendingPaints();
    if (std::find(pending.begin(), pending.end(), hWnd) == pending.end())
        pending.push_back(hWnd);
    // Without an application object nothing can be posted; the handle simply stays queued for a
    // later flush.
    if (g_flushQueued || !QCoreApplication::instance())
        return;
    g_flushQueued = true;
    // The queued connection runs the flush from the event loop, never inside the invalidating
    // call, so further invalidations can join the same paint.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [] { FlushPendingPaints(); }, Qt::QueuedConnection);
}

namespace {

// Whether a flush would only put every waiting window back: each of them hidden, painted once shown.
// The loop flushes on every wake, and an idle program must not sort and allocate each time.
bool OnlyHiddenWindowsWait() {
    for (HWND h : PendingPaints()) {
        const CWindowRecord* record = RecordOf(h);
        // Dead or already validated windows count as work, since only a full flush removes them
        // from the queue. An empty queue returns true.
        if (!record || record->destroying || record->updateRegion.isEmpty() || IsRecordVisible(*record))
            return false;
    }
    return true;
}

} // namespace

int FlushPendingPaints() {
    // Cleared before any painting, so an invalidation made by a handler can post the next flush.
    // That one picks up whatever is left if the rounds run out.
    g_flushQueued = false;
    if (OnlyHiddenWindowsWait())
        return 0;
    std::vector<HWND> waiting; // hidden windows, painted once they are shown
    int painted = 0;
    // Painting a window can invalidate the windows that show it; they are painted in the next round.
    for (int round = 0; round < kPaintRounds && !PendingPaints().empty(); ++round) {
        std::vector<HWND> pending;
        // Taking the whole queue leaves an empty one for handlers to fill, so the list being
        // walked does not change and new entries wait for the next round.
        pending.swap(PendingPaints());
        std::vector<std::pair<std::vector<std::size_t>, HWND>> ordered;
        ordered.reserve(pending.size());
        // Paths are computed once, before any handler runs, so the order within a round stays
        // fixed even if handlers rearrange the tree.
        for (HWND h : pending)
            ordered.emplace_back(StackingPath(h), h);
        std::stable_sort(ordered.begin(), ordered.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [path, h] : ordered) {
            CWindowRecord* record = RecordOf(h);
            if (!record || record->destroying || record->updateRegion.isEmpty())
                continue;
            if (!IsRecordVisible(*record)) {
                // Kept aside until the rounds end; put back at once, a hidden window would keep
                // the loop going through every round.
                waiting.push_back(h);
                continue;
            }
            MSG msg{h, WM_PAINT, 0, 0, 0, GetLastMousePosition()};
            DispatchLoopMessage(msg);
            if (CWindowRecord* after = RecordOf(h)) {
                after->updateRegion = QRegion();
                after->eraseNeeded = false;
            }
            // Counts messages, not windows: one painted in two rounds counts twice.
            ++painted;
        }
    }
    for (HWND h : waiting) {
        auto& still = PendingPaints();
        // The window may have been invalidated again meanwhile, so duplicates are checked. It is
        // pushed directly, because SchedulePaint would post a flush that again finds it hidden.
        if (std::find(still.begin(), still.end(), h) == still.end())
            still.push_back(h);
    }
    return painted;
}

// --- CWnd painting members ---

void CWnd::Invalidate(BOOL bErase) {
    InvalidateRect(nullptr, bErase);
}

void CWnd::InvalidateRect(LPCRECT lpRect, BOOL bErase) {
    CWindowRecord* record = Record();
    if (!record)
        return;
    if (!lpRect) {
        InvalidateRecord(*record, QRegion(ClientRectOf(*record)), bErase);
        return;
    }
    // Swapped edges are accepted: (50, 10, 20, 40) becomes (20, 10, 50, 40). The caller's
    // rectangle is left unchanged.
    CRect r(*lpRect);
    r.NormalizeRect();
    if (!r.IsRectEmpty())
        InvalidateRecord(*record, QRegion(ToQRect(r)), bErase);
}

void CWnd::InvalidateRgn(CRgn* pRgn, BOOL bErase) {
    CWindowRecord* record = Record();
    if (!record)
        return;
    // A missing region means the whole client area, whereas a region that exists but is empty
    // invalidates nothing.
    if (!pRgn || !pRgn->GetData())
        InvalidateRecord(*record, QRegion(ClientRectOf(*record)), bErase);
    else
        InvalidateRecord(*record, pRgn->GetData()->region, bErase);
}

void CWnd::ValidateRect(LPCRECT lpRect) {
    CWindowRecord* record = Record();
    if (!record)
        return;
    if (!lpRect) {
        record->updateRegion = QRegion();
        record->eraseNeeded = false;
        return;
    }
    CRect r(*lpRect);
    r.NormalizeRect();
    // Validating a part leaves the erase request standing for whatever remains; only the null case
    // above withdraws it.
    record->updateRegion -= QRegion(ToQRect(r));
}

void CWnd::ValidateRgn(CRgn* pRgn) {
    CWindowRecord* record = Record();
    if (!record)
        return;
    if (!pRgn || !pRgn->GetData())
        record->updateRegion = QRegion();
    else
        record->updateRegion -= pRgn->GetData()->region;
}

void CWnd::UpdateWindow() {
    PaintNow(m_hWnd);
}

BOOL CWnd::RedrawWindow(LPCRECT lpRectUpdate, CRgn* prgnUpdate, UINT flags) {
    if (!Record())
        return FALSE;
    // The region wins when both a region and a rectangle are given.
    if (prgnUpdate && prgnUpdate->GetData()) {
        const QRegion region = prgnUpdate->GetData()->region;
        Redraw(m_hWnd, &region, flags);
    } else if (lpRectUpdate) {
        CRect r(*lpRectUpdate);
        r.NormalizeRect();
        const QRegion region(ToQRect(r));
        Redraw(m_hWnd, &region, flags);
    } else {
        Redraw(m_hWnd, nullptr, flags);
    }
    return TRUE;
}

BOOL CWnd::GetUpdateRect(LPRECT lpRect, BOOL) {
    CWindowRecord* record = Record();
    if (!record)
        return FALSE;
    // Only looks at the region, without taking it, so a later paint still receives it.
    const QRegion region = record->updateRegion.intersected(ClientRectOf(*record));
    if (lpRect)
        *lpRect = region.isEmpty() ? CRect() : FromQRect(region.boundingRect());
    return !region.isEmpty();
}

int CWnd::GetUpdateRgn(CRgn* pRgn, BOOL) {
    CWindowRecord* record = Record();
    if (!record || !pRgn)
        return RGN_ERROR;
    const QRegion region = record->updateRegion.intersected(ClientRectOf(*record));
    pRgn->SetData(std::make_shared<CRgnData>(CRgnData{region}));
    return RegionKind(region);
}

CDC* CWnd::BeginPaint(PAINTSTRUCT* lpPaint) {
    CWindowRecord* record = Record();
    if (!record || !lpPaint)
        return nullptr;
    bool erase = false;
    const QRegion region = TakeUpdateRegion(*record, erase);
    CRgn clip;
    SetRegion(clip, region);
    // The window owns the context through a unique_ptr, so the raw pointer handed out stays valid
    // while the list grows, until EndPaint or ReleaseDC erases it.
    record->dcs.push_back(std::make_unique<CWindowContext>(record->surface, &clip));
    CDC* dc = record->dcs.back().get();
    lpPaint->hdc = dc;
    lpPaint->rcPaint = region.isEmpty() ? CRect() : FromQRect(region.boundingRect());
    lpPaint->fErase = FALSE;
    // A nonzero answer means the background was erased, giving fErase FALSE; zero leaves it to the
    // painter, giving TRUE. Nothing is sent for an empty region.
    if (erase && !region.isEmpty())
        lpPaint->fErase = SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) ? FALSE : TRUE;
    return dc;
}

void CWnd::EndPaint(PAINTSTRUCT* lpPaint) {
    if (lpPaint && lpPaint->hdc) {
        ReleaseDC(lpPaint->hdc);
        // Cleared so that a second EndPaint on the same structure does nothing.
        lpPaint->hdc = nullptr;
    }
}

// Unlike BeginPaint, passes no clip region and leaves the update region alone. The context stays
// in the record's list until ReleaseDC.
CDC* CWnd::GetDC() {
    CWindowRecord* record = Record();
    if (!record)
        return nullptr;
    record->dcs.push_back(std::make_unique<CWindowContext>(record->surface, nullptr));
    return record->dcs.back().get();
}

CDC* CWnd::GetWindowDC() {
    return GetDC();
}

int CWnd::ReleaseDC(CDC* pDC) {
    CWindowRecord* record = Record();
    if (!record || !pDC)
        return 0;
    auto& dcs = record->dcs;
    // Only addresses are compared, so a context of another window, or one already released, is not
    // found and gives 0.
    const auto it = std::find_if(dcs.begin(), dcs.end(), [pDC](const auto& dc) { return dc.get() == pDC; });
    if (it == dcs.end())
        return 0;
    dcs.erase(it);
    return 1;
}

// --- The window context classes ---

CPaintDC::CPaintDC(CWnd* pWnd) {
    CWindowRecord* record = RecordOf(pWnd);
    if (!record)
        return;
    m_hWnd = pWnd->m_hWnd;
    bool erase = false;
    // The same steps as BeginPaint, except that this object is itself the context and does not
    // enter the window's list, so no EndPaint is needed.
    const QRegion region = TakeUpdateRegion(*record, erase);
    CRgn clip;
    SetRegion(clip, region);
    AttachSurface(record->surface, &clip);
    m_ps.hdc = this;
    m_ps.rcPaint = region.isEmpty() ? CRect() : FromQRect(region.boundingRect());
    // The handler gets the address as an integer, so it is converted to CDC* first, the type
    // BeginPaint passes too.
    if (erase && !region.isEmpty())
        m_ps.fErase =
            SendToWindow(m_hWnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(static_cast<CDC*>(this)), 0) ? FALSE
                                                                                                      : TRUE;
}

CPaintDC::~CPaintDC() = default;

CClientDC::CClientDC(CWnd* pWnd) {
    CWindowRecord* record = RecordOf(pWnd);
    if (!record)
        return;
    m_hWnd = pWnd->m_hWnd;
    // Attached without a clip region, and the update region is not taken, so a pending WM_PAINT
    // still comes.
    AttachSurface(record->surface, nullptr);
}

CClientDC::~CClientDC() = default;
