#pragma once
// PNG pictures of dialogs, so a person can look at every dialog: with QV7_DUMP_DIR naming a folder,
// the dialog's client area with its controls is written to <QV7_DUMP_DIR>/<name>.png. Without
// QV7_DUMP_DIR nothing is written (and the dialog is still made, so a test sees it can be).

#include "platform/base/types.h"

class CDialog;
class CWnd;

// Shows the dialog and paints it (made modeless from its template when it has no window yet, and
// destroyed again afterwards), then writes the picture. Any dialog class works: its OnInitDialog runs
// as it does in a modal run. Returns true when the dialog could be shown; *pWritten (when given) tells
// whether a file was written.
bool DumpDialog(CDialog& dialog, const char* name, CWnd* pParent = nullptr, bool* pWritten = nullptr);
// Any registered template as a plain dialog (the template's deliverable, then the framework's).
bool DumpDialogTemplate(const char* deliverable, UINT nID, const char* name, CWnd* pParent = nullptr,
                        bool* pWritten = nullptr);
