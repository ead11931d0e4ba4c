/*
 * Gives self-drawn controls their background brush and their edges. A control first calls
 * AskParentForColors, which prepares the context and returns a brush, then hands that brush to
 * FillBackground, and draws its edge last so the fill doesn't cover it.
 */
#include "platform/ui/control_paint.h"

#include "platform/ui/dc.h"
#include "platform/ui/gdi_data.h"
#include "platform/ui/gdi_objects.h"
#include "platform/ui/sys_colors.h"
#include "platform/ui/window_record.h"

namespace {

int DefaultBackground(UINT nCtlColor) {
    switch (nCtlColor) {
    case CTLCOLOR_EDIT:
    case CTLCOLOR_LISTBOX:
        return COLOR_WINDOW;
    case CTLCOLOR_SCROLLBAR:
        return COLOR_SCROLLBAR;
    default:
        return COLOR_BTNFACE;
    }
}

} // namespace

CBrush* AskParentForColors(CWnd& control, CDC& dc, UINT nCtlColor) {
    const int background = DefaultBackground(nCtlColor);
    // Set before the parent is asked, so whatever the parent changes in the context stays in
    // force.
    dc.SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
    dc.SetBkColor(GetSysColor(background));
    const CWindowRecord* record = RecordOf(&control);
    if (!record)
        return GetSysColorBrush(background);
    // A window without a parent asks its owner; with neither, the system brush is used.
    const HWND parent = record->parent != kNoWindow ? record->parent : record->owner;
    LRESULT answer = 0;
    // The WM_CTLCOLOR messages follow the order of the CTLCOLOR_ kinds, so the sum picks the right
    // one. The parent receives the CDC's address and must answer with a CBrush pointer that
    // outlives the painting, or 0.
    if (parent != kNoWindow)
        answer = SendToWindow(parent, WM_CTLCOLORMSGBOX + nCtlColor, reinterpret_cast<WPARAM>(&dc),
                              static_cast<LPARAM>(control.m_hWnd));
    auto* brush = reinterpret_cast<CBrush*>(answer);
    return brush ? brush : GetSysColorBrush(background);
}

bool IsNullBrush(const CBrush* pBrush) {
    return !pBrush || !pBrush->GetData() || pBrush->GetData()->kind == CBrushData::EKind::Null;
}

void FillBackground(CDC& dc, const CRect& rect, CBrush* pBrush) {
    if (!IsNullBrush(pBrush))
        dc.FillRect(&rect, pBrush);
}

void DrawRaisedEdge(CDC& dc, const CRect& rect) {
    dc.Draw3dRect(&rect, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_3DDKSHADOW));
    CRect inner = rect;
    inner.DeflateRect(1, 1);
    dc.Draw3dRect(&inner, GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_BTNSHADOW));
}

// For a 10 by 10 rectangle the shadow frame covers 0 to 8 and the highlight frame 1 to 9, both
// ways. The highlight is drawn second and wins where they cross.
void DrawEtchedFrame(CDC& dc, const CRect& rect) {
    CRect outer = rect;
    outer.right -= 1;
    outer.bottom -= 1;
    dc.Draw3dRect(&outer, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNSHADOW));
    CRect inner = rect;
    inner.left += 1;
    inner.top += 1;
    dc.Draw3dRect(&inner, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNHIGHLIGHT));
}
