// "Configure Slider Editor" (226): the lane and its name on the left, the events it shows on the right.
#include "resources/dialogs/main/slider_config_ids.h"
#include "resources/dialogs/main/template_controls.h"

namespace {

using namespace template_controls;

// Both columns live in one group, and each X is built on the one before it. Widening the name
// field therefore moves the right column and enlarges the group and the dialog as well.
constexpr short kLeftLabel = kDlgMargin + kDlgGroupInset;
constexpr short kLeftLabelWidth = 40;
constexpr short kLeftField = kLeftLabel + kLeftLabelWidth + 2;
constexpr short kNameWidth = 96;
// The 12 separates the columns. With 40 + 2 + 96 before it, the right labels start 150 units after
// the left ones.
constexpr short kRightLabel = kLeftField + kNameWidth + 12;
constexpr short kRightLabelWidth = 56;
constexpr short kRightField = kRightLabel + kRightLabelWidth + 2;
constexpr short kListWidth = 88;
constexpr short kNumberWidth = 44;
// Runs from the group's edge to the end of the lists: 150 to the right labels, 58 to their fields
// and 88 for a list, 296 in all, plus an inset on either side.
constexpr short kGroupWidth = kRightField + kListWidth + kDlgGroupInset - kDlgMargin;
constexpr short kWidth = kGroupWidth + 2 * kDlgMargin;

constexpr short kGroupTop = kDlgMargin;
constexpr short kRow = kGroupTop + kDlgGroupTop;
// The right column sets the height with its six rows, 0 to 5, hence five steps. The left column
// stops at row 3, so two more rows fit there without a change.
constexpr short kGroupHeight = kDlgGroupTop + 5 * kDlgFieldStep + kDlgEditHeight + kDlgGroupBottom;
constexpr short kButtons = kGroupTop + kGroupHeight + kDlgMargin;
constexpr short kHeight = kButtons + kDlgButtonHeight + kDlgMargin;

// Tab goes down the left column first and then the right, as the items are listed. "Fixed Value"
// is a check box standing in the label column, so it serves as the caption of the number field
// beside it and must keep within the label width of 56. "Exclusive Mode" has no field and spans
// both columns, 56 + 2 + 88 = 146. "Enabled" starts at the field column to line up with the name
// above it.
constexpr tagDialogItemTemplate kItems[] = {
    GroupBox(" Event Definition ", {kDlgMargin, kGroupTop, kGroupWidth, kGroupHeight}),
    Label("&Track", kLeftLabel, FieldRow(kRow, 0), kLeftLabelWidth),
    Edit(IDC_SLIDER_TRACK, kLeftField, FieldRow(kRow, 0), kNumberWidth),
    Label("Sh&ortcut", kLeftLabel, FieldRow(kRow, 1), kLeftLabelWidth),
    Edit(IDC_SLIDER_SHORTCUT, kLeftField, FieldRow(kRow, 1), kNumberWidth, ES_CENTER),
    Label("&Name", kLeftLabel, FieldRow(kRow, 2), kLeftLabelWidth),
    Edit(IDC_SLIDER_NAME, kLeftField, FieldRow(kRow, 2), kNameWidth),
    CheckBox("&Enabled", IDC_SLIDER_ENABLED, kLeftField, FieldRow(kRow, 3), kNameWidth),

    Label("&Status", kRightLabel, FieldRow(kRow, 0), kRightLabelWidth),
    DropList(IDC_SLIDER_STATUS, kRightField, FieldRow(kRow, 0), kListWidth),
    Label("&Channel", kRightLabel, FieldRow(kRow, 1), kRightLabelWidth),
    Edit(IDC_SLIDER_CHANNEL, kRightField, FieldRow(kRow, 1), kNumberWidth),
    Label("Data &1", kRightLabel, FieldRow(kRow, 2), kRightLabelWidth),
    Edit(IDC_SLIDER_DATA1, kRightField, FieldRow(kRow, 2), kNumberWidth),
    CheckBox("&Fixed Value", IDC_SLIDER_FIXED_MODE, kRightLabel, FieldRow(kRow, 3), kRightLabelWidth),
    Edit(IDC_SLIDER_FIXED_VALUE, kRightField, FieldRow(kRow, 3), kNumberWidth),
    CheckBox("E&xclusive Mode", IDC_SLIDER_EXCLUSIVE, kRightLabel, FieldRow(kRow, 4),
             kRightLabelWidth + 2 + kListWidth),
    Label("Capt&ure  +/-", kRightLabel, FieldRow(kRow, 5), kRightLabelWidth),
    Edit(IDC_SLIDER_CAPTURE, kRightField, FieldRow(kRow, 5), kNumberWidth),
    Label("Ticks", kRightField + kNumberWidth + 3, FieldRow(kRow, 5), 24),

    PushButton("&Drumkit...", IDC_SLIDER_DRUMKIT, kDlgMargin, kButtons),
    OkButton(kWidth, kButtons),
    CancelButton(kWidth, kButtons),
};

constexpr tagDialogTemplate kTemplate = MainDialog(kWidth, kHeight, "Configure Slider Editor", kItems);
const CDialogTemplateRegistration g_registration(kDeliverableMain, IDD_SLIDER_CONFIG, kTemplate);

} // namespace
