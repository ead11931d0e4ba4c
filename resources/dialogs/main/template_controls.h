#pragma once
// Builders of the controls of the workstation's dialog templates, in the measures of dialog_layout.h:
// a label sits level with the field it names (kDlgLabelDrop lower than the field's top), fields and
// drop-down lists are one edit high, check boxes one check high, and the OK and Cancel pair stands in
// the lower right corner with the default button first.

#include "platform/ui/button.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/dialog.h"
#include "platform/ui/dialog_codes.h"
#include "platform/ui/edit.h"
#include "platform/ui/list_box.h"
#include "platform/ui/static_wnd.h"
#include "platform/ui/window_styles.h"
#include "resources/dialogs/dialog_layout.h"

namespace template_controls {

constexpr DWORD kWorkstationDialogStyle = DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU;

constexpr tagDialogTemplate MainDialog(short cx, short cy, const char* pszCaption,
                                       std::span<const tagDialogItemTemplate> items) {
    return {kWorkstationDialogStyle, 0, {0, 0, cx, cy}, pszCaption, kDlgFontFace, kDlgFontPoints, items};
}

constexpr tagDialogItemTemplate GroupBox(const char* pszCaption, tagDialogUnits rect, int nID = IDC_STATIC) {
    return {kButtonClassName, pszCaption, nID, BS_GROUPBOX | WS_VISIBLE, 0, rect};
}

// One line of text whose top is y (a caption over a section, a value shown on the picture).
constexpr tagDialogItemTemplate Text(const char* pszText, short x, short y, short cx, int nID = IDC_STATIC,
                                     DWORD dwStyle = SS_LEFT) {
    return {kStaticClassName, pszText, nID, dwStyle | WS_VISIBLE, 0, {x, y, cx, kDlgLabelHeight}};
}

// A label for the field whose top is y.
constexpr tagDialogItemTemplate Label(const char* pszText, short x, short y, short cx, int nID = IDC_STATIC,
                                      DWORD dwStyle = SS_LEFT) {
    return Text(pszText, x, static_cast<short>(y + kDlgLabelDrop), cx, nID, dwStyle);
}

// A text field; numeric edits of the framework subclass these.
constexpr tagDialogItemTemplate Edit(int nID, short x, short y, short cx, DWORD dwStyle = 0) {
    return {kEditClassName,
            "",
            nID,
            dwStyle | ES_AUTOHSCROLL | WS_TABSTOP | WS_VISIBLE,
            WS_EX_CLIENTEDGE,
            {x, y, cx, kDlgEditHeight}};
}

// The height of a drop-down list's face and dropped list together that shows about a dozen entries;
// a list of fewer entries drops only as far as they reach.
constexpr short kDropListHeight = 150;

// A field of numbers, centred.
constexpr tagDialogItemTemplate NumberField(int nID, short x, short y, short cx, DWORD dwStyle = 0) {
    return Edit(nID, x, y, cx, dwStyle | ES_CENTER);
}

// A field that shows what the user cannot type over; Tab passes it by.
constexpr tagDialogItemTemplate ReadOnlyField(int nID, short x, short y, short cx, DWORD dwStyle = 0) {
    return {kEditClassName,
            "",
            nID,
            dwStyle | ES_AUTOHSCROLL | ES_READONLY | WS_VISIBLE,
            WS_EX_CLIENTEDGE,
            {x, y, cx, kDlgEditHeight}};
}

// cy is the height of the face and the dropped list together.
constexpr tagDialogItemTemplate DropList(int nID, short x, short y, short cx, short cy = kDropListHeight,
                                         DWORD dwStyle = 0) {
    return {kComboBoxClassName, "", nID, dwStyle | CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE, 0,
            {x, y, cx, cy}};
}

// A check box in a row of fields whose top is y.
constexpr tagDialogItemTemplate CheckBox(const char* pszText, int nID, short x, short y, short cx,
                                         DWORD dwStyle = 0) {
    return {kButtonClassName,
            pszText,
            nID,
            dwStyle | BS_AUTOCHECKBOX | WS_TABSTOP | WS_VISIBLE,
            0,
            {x, static_cast<short>(y + 1), cx, kDlgCheckHeight}};
}

// The first radio button of a group carries WS_GROUP | WS_TABSTOP, the others neither.
constexpr tagDialogItemTemplate RadioButton(const char* pszText, int nID, short x, short y, short cx,
                                            bool bFirst) {
    return {kButtonClassName,
            pszText,
            nID,
            BS_AUTORADIOBUTTON | WS_VISIBLE | (bFirst ? WS_GROUP | WS_TABSTOP : 0),
            0,
            {x, static_cast<short>(y + 1), cx, kDlgCheckHeight}};
}

constexpr tagDialogItemTemplate PushButton(const char* pszText, int nID, short x, short y,
                                           short cx = kDlgButtonWidth, DWORD dwStyle = 0) {
    return {kButtonClassName,
            pszText,
            nID,
            dwStyle | BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE,
            0,
            {x, y, cx, kDlgButtonHeight}};
}

constexpr tagDialogItemTemplate DefaultButton(const char* pszText, int nID, short x, short y) {
    return {kButtonClassName,
            pszText,
            nID,
            BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP | WS_VISIBLE,
            0,
            {x, y, kDlgButtonWidth, kDlgButtonHeight}};
}

// The left edges of the OK and Cancel buttons in a dialog cx units wide.
constexpr short OkButtonX(short cx) {
    return static_cast<short>(cx - kDlgMargin - 2 * kDlgButtonWidth - kDlgButtonGap);
}
constexpr short CancelButtonX(short cx) {
    return static_cast<short>(cx - kDlgMargin - kDlgButtonWidth);
}

// The default button (IDOK, "OK" unless the dialog names its action) left of Cancel, in the lower
// right corner of a dialog cx units wide; both at y.
constexpr tagDialogItemTemplate OkButton(short cx, short y, const char* pszText = "OK") {
    return DefaultButton(pszText, IDOK, OkButtonX(cx), y);
}
constexpr tagDialogItemTemplate CancelButton(short cx, short y) {
    return PushButton("Cancel", IDCANCEL, CancelButtonX(cx), y);
}

// The row n of fields below the first one at y.
constexpr short FieldRow(short y, int n) {
    return static_cast<short>(y + n * kDlgFieldStep);
}

} // namespace template_controls
