/*
 * Opens a Qt dialog without blocking and runs our own message loop until its finished signal sets
 * a flag. Handlers run by that loop may destroy windows, so owner and focus are looked up again by
 * handle afterwards.
 */
#include "platform/ui/qt_modal.h"

#include "platform/ui/app.h"
#include "platform/ui/cursor.h"
#include "platform/ui/host_widget.h"
#include "platform/ui/window_record.h"

#include <QDialog>
#include <QWindow>

HWND DefaultOwnerWindow() {
    const HWND focusTop = TopLevelOf(GetFocusWindow());
    if (focusTop != kNoWindow && !IsInputBlocked(focusTop))
        return focusTop;
    CWnd* main = AfxGetMainWnd();
    return main ? TopLevelOf(main->m_hWnd) : kNoWindow;
}

int RunQtDialogModal(QDialog& dialog, HWND hOwner) {
    CWaitCursorPause pause;
    const HWND focusBefore = GetFocusWindow();
    CWnd* owner = CWnd::FromHandle(hOwner);
    // An owner that was already disabled stays disabled afterwards, as only a change made here is
    // undone.
    const bool disableOwner = owner && owner->IsWindowEnabled();
    if (disableOwner)
        owner->EnableWindow(FALSE);
    if (const CWindowRecord* record = RecordOf(hOwner); record && record->peer) {
        // winId() makes Qt create the native windows; before that windowHandle() may be null and
        // there is nothing to link.
        dialog.winId();
        record->peer->winId();
        if (QWindow* window = dialog.windowHandle())
            window->setTransientParent(record->peer->windowHandle());
    }
    dialog.setWindowModality(Qt::ApplicationModal);
    bool finished = false;
    int result = QDialog::Rejected;
    QObject::connect(&dialog, &QDialog::finished, &dialog, [&](int code) {
        finished = true;
        result = code;
    });
    dialog.open();
    // When the loop ends before the dialog has, done() emits finished, which sets the result to
    // Rejected.
    if (!RunLoopUntil([&] { return finished; }) && !finished)
        dialog.done(QDialog::Rejected);
    dialog.hide();
    if (CWnd* ownerAfter = CWnd::FromHandle(hOwner); ownerAfter && disableOwner)
        ownerAfter->EnableWindow(TRUE);
    if (CWindowRecord* record = RecordOf(hOwner); record && record->peer && (record->style & WS_VISIBLE))
        record->peer->activateWindow();
    if (RecordOf(focusBefore) && !IsInputBlocked(focusBefore))
        SetFocusWindow(focusBefore);
    return result;
}
