/*
 * Draws a scroll arrow button from plain filled rectangles: the face first, then its edges, then
 * the arrow as one-pixel strips whose length grows or shrinks by two. The caller passes in all the
 * state, so nothing is kept between calls.
 */
#include "platform/ui/scroll_parts.h"

#include "platform/ui/dc.h"
#include "platform/ui/sys_colors.h"

void DrawScrollArrowButton(CDC& dc, const CRect& rect, int rows, EArrowDirection direction, bool pressed,
                           bool enabled) {
    if (rect.IsRectEmpty())
        return;
    dc.FillSolidRect(&rect, GetSysColor(COLOR_BTNFACE));
    if (pressed) {
        dc.Draw3dRect(&rect, GetSysColor(COLOR_3DSHADOW), GetSysColor(COLOR_3DSHADOW));
    } else {
        dc.Draw3dRect(&rect, GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_3DDKSHADOW));
        CRect inner = rect;
        inner.DeflateRect(1, 1);
        dc.Draw3dRect(&inner, GetSysColor(COLOR_3DHIGHLIGHT), GetSysColor(COLOR_3DSHADOW));
    }
    // Moving the arrow one pixel right and down goes with the flat pressed edge to make the button
    // look pushed in.
    const int shift = pressed ? 1 : 0;
    const COLORREF colour = GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
    const bool vertical = direction == EArrowDirection::Up || direction == EArrowDirection::Down;
    const bool pointsBack = direction == EArrowDirection::Up || direction == EArrowDirection::Left;
    if (vertical) {
        const int centreX = rect.left + rect.Width() / 2 + shift;
        const int top = rect.top + (rect.Height() - rows) / 2 + shift;
        for (int row = 0; row < rows; ++row) {
            // With 3 rows an up arrow takes half 0, 1, 2 and so widths 1, 3, 5; a down arrow
            // counts back and gives 5, 3, 1.
            const int half = pointsBack ? row : rows - 1 - row;
            dc.FillSolidRect(centreX - half, top + row, 2 * half + 1, 1, colour);
        }
        return;
    }
    const int centreY = rect.top + rect.Height() / 2 + shift;
    const int left = rect.left + (rect.Width() - rows) / 2 + shift;
    for (int column = 0; column < rows; ++column) {
        const int half = pointsBack ? column : rows - 1 - column;
        dc.FillSolidRect(left + column, centreY - half, 1, 2 * half + 1, colour);
    }
}
