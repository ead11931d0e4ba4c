/*
 * Reads the draw counters kept in the window records, for one window or summed recursively over a
 * window and its descendants; a window without a record counts as 0.
 */
#include "platform/ui/testing/paint_probe.h"

#include "platform/ui/window_record.h"

namespace {

unsigned TreeDrawCount(HWND hWnd) {
    const CWindowRecord* record = RecordOf(hWnd);
    if (!record)
        return 0;
    unsigned count = record->drawCount;
    for (HWND child : record->children)
        count += TreeDrawCount(child);
    return count;
}

} // namespace

unsigned GetDrawCount(const CWnd& wnd) {
    const CWindowRecord* record = RecordOf(&wnd);
    return record ? record->drawCount : 0;
}

unsigned GetTreeDrawCount(const CWnd& wnd) {
    return TreeDrawCount(wnd.m_hWnd);
}
