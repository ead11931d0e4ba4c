#pragma once
// The measures the dialog templates are laid out with, in dialog units of the dialog font (Tahoma 8,
// drawn with DejaVu Sans Condensed: one unit is 1.25 pixels across and 1.625 pixels down at 96 dots
// per inch). Templates that use them line up the same way: labels level with their fields, buttons of
// one size in the lower right corner, the default button first.
//
// Each deliverable's templates live in resources/dialogs/<deliverable>/ (framework, main, devices,
// downloader); every file there registers its tables (CDialogTemplateRegistration, dialog_template.h)
// and is built into that deliverable's template library, qv7_dialogs_<deliverable>. A test walks
// every registered template (tests/resources/dialog_templates_test.cpp).

constexpr short kDlgMargin = 7;       // from the client area's edges to the controls
constexpr short kDlgButtonWidth = 50; // OK, Cancel and their kind
constexpr short kDlgButtonHeight = 14;
constexpr short kDlgButtonGap = 4;    // between buttons side by side
constexpr short kDlgLabelHeight = 8;  // one line of text
constexpr short kDlgEditHeight = 12;  // an edit or a drop-down list
constexpr short kDlgLabelDrop = 2;    // a label beside an edit sits this much lower than the edit
constexpr short kDlgCheckHeight = 10; // a check box or radio button
constexpr short kDlgCheckStep = 12;   // from one check box row to the next
constexpr short kDlgFieldStep = 16;   // from one edit row to the next
constexpr short kDlgGroupTop = 12;    // from a group box's top to its first row
constexpr short kDlgGroupInset = 7;   // from a group box's sides to its controls
constexpr short kDlgGroupBottom = 6;  // from a group box's last row to its bottom
constexpr short kDlgFontPoints = 8;
constexpr const char* kDlgFontFace = "Tahoma";
