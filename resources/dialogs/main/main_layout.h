#pragma once
// What the workstation's templates share besides the measures of dialog_layout.h: the dialog style,
// and OK (the default button) and Cancel side by side in the lower right corner.

#include "platform/ui/button.h"
#include "platform/ui/dialog_codes.h"
#include "platform/ui/dialog_template.h"
#include "platform/ui/window_styles.h"
#include "resources/dialogs/dialog_layout.h"

constexpr DWORD kMainDialogStyle = DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU;

// Cancel ends at the right margin of a dialog nDialogWidth wide, OK stands left of it; both at y.
constexpr tagDialogItemTemplate MakeCancelButton(short nDialogWidth, short y) {
    return {"Button",
            "Cancel",
            IDCANCEL,
            BS_PUSHBUTTON | WS_VISIBLE | WS_TABSTOP,
            0,
            {static_cast<short>(nDialogWidth - kDlgMargin - kDlgButtonWidth), y, kDlgButtonWidth,
             kDlgButtonHeight}};
}

constexpr tagDialogItemTemplate MakeOkButton(short nDialogWidth, short y) {
    return {"Button",
            "OK",
            IDOK,
            BS_DEFPUSHBUTTON | WS_VISIBLE | WS_TABSTOP | WS_GROUP,
            0,
            {static_cast<short>(nDialogWidth - kDlgMargin - 2 * kDlgButtonWidth - kDlgButtonGap), y,
             kDlgButtonWidth, kDlgButtonHeight}};
}
