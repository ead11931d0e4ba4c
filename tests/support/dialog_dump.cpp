/*
 * Shows a dialog without a modal loop, lets its queued work finish and has its surface written as
 * a picture.
 */
#include "tests/support/dialog_dump.h"

#include "platform/ui/app.h"
#include "platform/ui/dialog.h"
#include "tests/support/surface_dump.h"

bool DumpDialog(CDialog& dialog, const char* name, CWnd* pParent, bool* pWritten) {
    if (pWritten)
        *pWritten = false;
    // A handle that no longer belongs to a window object counts as no window. A dialog that was
    // already open stays open afterwards; one made here is destroyed again.
    const bool made = dialog.m_hWnd == kNoWindow || !CWnd::FromHandle(dialog.m_hWnd);
    if (made && !dialog.Create(dialog.GetTemplateId(), pParent))
        return false;
    dialog.ShowWindow(SW_SHOWNORMAL);
    // Erasing posts work of its own (a dialog's images): everything is delivered before the picture.
    PumpWaitingMessages();
    PumpWaitingMessages();
    const bool written = DumpSurface(&dialog, name);
    if (pWritten)
        *pWritten = written;
    if (made)
        dialog.DestroyWindow();
    return true;
}

bool DumpDialogTemplate(const char* deliverable, UINT nID, const char* name, CWnd* pParent, bool* pWritten) {
    CDialog dialog(nID, pParent);
    dialog.SetTemplateDeliverable(deliverable);
    return DumpDialog(dialog, name, pParent, pWritten);
}
