#pragma once
// What tests do with the Qt message boxes and file dialogs that the window layer opens when no answerer
// is installed: look at the one open now and answer it, as a user would. Tests call these from a
// zero-time Qt timer (qt_probe.h), which fires inside the dialog's modal loop.

#include "platform/base/cstring.h"

#include <vector>

struct tagOpenQtDialog {
    CString strTitle;
    CString strText;              // a message box's text
    std::vector<CString> buttons; // a message box's button texts, without '&'
    bool bFileDialog = false;
};

// False when no Qt dialog is open.
bool GetOpenQtDialog(tagOpenQtDialog& rDialog);
// Clicks the open message box's button of that text ('&' left out); false when there is none.
bool ClickOpenQtMessageBoxButton(const char* text);
// Closes the open dialog as Esc does.
bool RejectOpenQtDialog();
// Chooses the path in the open file dialog and accepts it.
bool AcceptOpenQtFileDialog(const char* path);
