#include "platform/ui/testing/paint_probe.h"

#include "platform/ui/window_record.h"

unsigned GetDrawCount(const CWnd& wnd) {
    const CWindowRecord* record = RecordOf(&wnd);
    return record ? record->drawCount : 0;
}
