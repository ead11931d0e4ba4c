/*
 * Works out and paints a control's frame from the styles in its window record. Painting and
 * measuring test the styles in the same order, client edge before static edge before border, so a
 * control with several gets only the first. Both use coordinates that start at 0, 0, whatever the
 * record's position.
 */
#include "platform/ui/control_frame.h"

#include "platform/ui/dc.h"
#include "platform/ui/sys_colors.h"
#include "platform/ui/window_record.h"

#include <algorithm>

int ControlFrameWidth(const CWindowRecord& record) {
    if (record.exStyle & WS_EX_CLIENTEDGE)
        return 2;
    if ((record.exStyle & WS_EX_STATICEDGE) || (record.style & WS_BORDER))
        return 1;
    return 0;
}

CRect ControlInnerRect(const CWindowRecord& record) {
    CRect inner(0, 0, record.rect.Width(), record.rect.Height());
    const int frame = ControlFrameWidth(record);
    inner.DeflateRect(frame, frame);
    // A control smaller than its frame gets an empty area, not an inverted one: 3 by 3 with a
    // client edge deflates to (2, 2, 1, 1) and becomes (2, 2, 2, 2).
    inner.right = std::max(inner.right, inner.left);
    inner.bottom = std::max(inner.bottom, inner.top);
    return inner;
}

void PaintControlFrame(CDC& dc, const CWindowRecord& record, COLORREF back) {
    CRect client(0, 0, record.rect.Width(), record.rect.Height());
    dc.FillSolidRect(&client, back);
    if (record.exStyle & WS_EX_CLIENTEDGE) {
        // Shadow at the top left and highlight at the bottom right make the edge look sunken.
        dc.Draw3dRect(&client, GetSysColor(COLOR_3DSHADOW), GetSysColor(COLOR_3DHIGHLIGHT));
        CRect inner = client;
        inner.DeflateRect(1, 1);
        dc.Draw3dRect(&inner, GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_3DLIGHT));
    } else if (record.exStyle & WS_EX_STATICEDGE) {
        dc.Draw3dRect(&client, GetSysColor(COLOR_3DSHADOW), GetSysColor(COLOR_3DHIGHLIGHT));
    } else if (record.style & WS_BORDER) {
        dc.Draw3dRect(&client, GetSysColor(COLOR_WINDOWFRAME), GetSysColor(COLOR_WINDOWFRAME));
    }
}
