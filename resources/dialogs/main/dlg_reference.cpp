// "Reference" (216): where the reference lies above, what it plays below.
#include "resources/dialogs/main/reference_ids.h"
#include "resources/dialogs/main/template_controls.h"

namespace {

using namespace template_controls;

// Here the width is a result, not an input: label, gap and widest field determine the group, and
// the group determines the dialog.
constexpr short kLabelWidth = 40;
constexpr short kLabel = kDlgMargin + kDlgGroupInset;
constexpr short kField = kLabel + kLabelWidth + 2;
constexpr short kFieldWidth = 150;
// Section, position and length use this narrower width, while the name and pattern fields use the
// full 150 and set the group's size.
constexpr short kPositionWidth = 88;
// kField already contains the left margin, which lies outside the group, so it is taken off again.
// What is left is 40 + 2 + 150 = 192 plus an inset on either side.
constexpr short kGroupWidth = kField + kFieldWidth + kDlgGroupInset - kDlgMargin;
constexpr short kWidth = kGroupWidth + 2 * kDlgMargin;

constexpr short kPlacementTop = kDlgMargin;
constexpr short kPlacementRow = kPlacementTop + kDlgGroupTop;
// Three rows, so two steps and the last field's height.
constexpr short kPlacementHeight = kDlgGroupTop + 2 * kDlgFieldStep + kDlgEditHeight + kDlgGroupBottom;
constexpr short kPropertiesTop = kPlacementTop + kPlacementHeight + kDlgMargin;
constexpr short kPropertiesRow = kPropertiesTop + kDlgGroupTop;
// Two rows, so a single step. A new property row needs another one here, and the buttons and
// dialog height then follow.
constexpr short kPropertiesHeight = kDlgGroupTop + kDlgFieldStep + kDlgEditHeight + kDlgGroupBottom;
constexpr short kButtons = kPropertiesTop + kPropertiesHeight + kDlgMargin;
constexpr short kHeight = kButtons + kDlgButtonHeight + kDlgMargin;

// The rename button shares the bottom row but starts at the left margin, while OK and Cancel are
// placed from the dialog's width. Narrowing the dialog would bring the two sides together. As it
// is listed before OK, Tab reaches it between the pattern list and OK.
constexpr tagDialogItemTemplate kItems[] = {
    GroupBox(" Placement ", {kDlgMargin, kPlacementTop, kGroupWidth, kPlacementHeight}),
    Label("&Section", kLabel, FieldRow(kPlacementRow, 0), kLabelWidth),
    DropList(IDC_REFERENCE_SECTION, kField, FieldRow(kPlacementRow, 0), kPositionWidth),
    Label("&Position", kLabel, FieldRow(kPlacementRow, 1), kLabelWidth),
    Edit(IDC_REFERENCE_POSITION, kField, FieldRow(kPlacementRow, 1), kPositionWidth),
    Label("&Length", kLabel, FieldRow(kPlacementRow, 2), kLabelWidth),
    Edit(IDC_REFERENCE_LENGTH, kField, FieldRow(kPlacementRow, 2), kPositionWidth),

    GroupBox(" Properties ", {kDlgMargin, kPropertiesTop, kGroupWidth, kPropertiesHeight}),
    Label("&Name", kLabel, FieldRow(kPropertiesRow, 0), kLabelWidth),
    Edit(IDC_REFERENCE_NAME, kField, FieldRow(kPropertiesRow, 0), kFieldWidth),
    Label("P&attern", kLabel, FieldRow(kPropertiesRow, 1), kLabelWidth),
    DropList(IDC_REFERENCE_PATTERN, kField, FieldRow(kPropertiesRow, 1), kFieldWidth),

    PushButton("&Rename Pattern...", IDC_REFERENCE_RENAME_PATTERN, kDlgMargin, kButtons, 72),
    OkButton(kWidth, kButtons),
    CancelButton(kWidth, kButtons),
};

constexpr tagDialogTemplate kTemplate = MainDialog(kWidth, kHeight, "Reference", kItems);
const CDialogTemplateRegistration g_registration(kDeliverableMain, IDD_REFERENCE, kTemplate);

} // namespace
