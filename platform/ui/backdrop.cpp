// The transparent-child mode: a child's backing image starts each paint with the picture beneath it.

#include "platform/ui/backdrop.h"

#include "platform/ui/host_widget.h"
#include "platform/ui/window_record.h"

#include <QPainter>

#include <algorithm>

namespace {

// Draws a window's picture (its image and its visible children's) at an offset.
void DrawPicture(QPainter& painter, const CWindowRecord& record, QPoint offset) {
    // Without an image the window is skipped together with its children, since the recursion
    // starts below this test.
    if (!record.surface)
        return;
    painter.drawImage(offset, record.surface->image);
    for (HWND child : record.children) {
        const CWindowRecord* c = RecordOf(child);
        // A child's rectangle is relative to its parent, so the offsets add up: a child at (10,
        // 20) in a window drawn at (5, 5) lands at (15, 25).
        if (c && (c->style & WS_VISIBLE) && !c->destroying)
            DrawPicture(painter, *c, offset + QPoint(c->rect.left, c->rect.top));
    }
}

void InvalidateOverlap(CWindowRecord& target, const QRect& rectInTargetParent) {
    const QRect own(target.rect.left, target.rect.top, target.rect.Width(), target.rect.Height());
    const QRect overlap = own.intersected(rectInTargetParent);
    if (overlap.isEmpty() || !target.pWnd || target.destroying)
        return;
    // InvalidateRect wants the target's own coordinates: for a target at (50, 40), an overlap
    // starting at (60, 45) becomes (10, 5).
    const CRect local = FromQRect(overlap.translated(-own.topLeft()));
    target.pWnd->InvalidateRect(&local, TRUE);
}

} // namespace

bool ShowsParent(const CWindowRecord& record) {
    if (record.parent == kNoWindow)
        return false;
    if (record.exStyle & WS_EX_TRANSPARENT)
        return true;
    return record.wndClass && record.wndClass->showsParent;
}

void PaintBackdrop(CWindowRecord& record, const QRegion& region) {
    const CWindowRecord* parent = RecordOf(record.parent);
    if (!parent || !parent->surface || !record.surface || region.isEmpty())
        return;
    const QPoint origin(record.rect.left, record.rect.top);
    {
        // The block ends the painter before the update and the invalidations below, so it no
        // longer holds the image when other code may run.
        QPainter painter(&record.surface->image);
        painter.setClipRegion(region);
        // Source mode replaces the old pixels outright, so nothing of the previous paint shows
        // through. The siblings are then blended on top in the usual mode.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        // The parent's image is shifted back by the window's position: for a window at (30, 20),
        // parent pixel (30, 20) lands on (0, 0).
        painter.drawImage(-origin, parent->surface->image);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        // The siblings beneath it, as the screen stacks them (later children lie on top).
        for (HWND sibling : parent->children) {
            // The children are ordered from bottom to top, so the walk ends at the window itself;
            // what follows lies above it.
            if (sibling == record.hwnd)
                break;
            const CWindowRecord* s = RecordOf(sibling);
            if (s && (s->style & WS_VISIBLE) && !s->destroying)
                DrawPicture(painter, *s, QPoint(s->rect.left, s->rect.top) - origin);
        }
    }
    if (record.peer)
        record.peer->update(region);
    // The windows above took their backdrop from this image and are now out of date. The bounding
    // rectangle may exceed the region, which costs extra repainting but misses nothing.
    InvalidateShowingWindows(record, region.boundingRect());
}

void InvalidateShowingWindows(const CWindowRecord& record, const QRect& rect) {
    if (rect.isEmpty())
        return;
    // Handlers may destroy windows; work from handles.
    const std::vector<HWND> children = record.children;
    for (HWND child : children) {
        CWindowRecord* c = RecordOf(child);
        if (c && ShowsParent(*c))
            InvalidateOverlap(*c, rect);
    }
    const CWindowRecord* parent = RecordOf(record.parent);
    if (!parent)
        return;
    const std::vector<HWND> siblings = parent->children;
    const auto self = std::find(siblings.begin(), siblings.end(), record.hwnd);
    if (self == siblings.end())
        return;
    // Siblings are placed in the parent's coordinates, so the rectangle moves there first: (0, 0)
    // in a window at (30, 20) becomes (30, 20).
    const QRect inParent = rect.translated(record.rect.left, record.rect.top);
    // The walk starts after the window itself, as lower siblings do not show its picture.
    for (auto it = self + 1; it != siblings.end(); ++it) {
        CWindowRecord* s = RecordOf(*it);
        if (s && ShowsParent(*s))
            InvalidateOverlap(*s, inParent);
    }
}
