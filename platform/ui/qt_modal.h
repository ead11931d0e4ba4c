#pragma once
// Runs a Qt dialog (a message box, a file dialog) as a modal window of ours: its owner is disabled
// and keeps it above itself, the wait cursor pauses, the loop goes on delivering our messages, timers
// and paints (without idle processing), and afterwards the owner is enabled again and gets its focus
// back. Only platform/ui sources include this header.

#include "platform/base/types.h"

class QDialog;

// The QDialog's result; QDialog::Rejected when a quit (PostQuitMessage) closed it.
int RunQtDialogModal(QDialog& dialog, HWND hOwner);
// The window a message box or file dialog without an owner of its own belongs to: the top-level
// window holding the focus (a modal dialog), else the main window; 0 for none.
HWND DefaultOwnerWindow();
