#include "platform/ui/testing/list_probe.h"

#include "platform/ui/qt_bridge.h"
#include "platform/ui/window_record.h"

bool IsListPaintingSuspended(CWnd* pWnd) {
    const CWindowRecord* record = RecordOf(pWnd);
    return record && record->bridge && record->bridge->Widget() &&
           !record->bridge->Widget()->updatesEnabled();
}
