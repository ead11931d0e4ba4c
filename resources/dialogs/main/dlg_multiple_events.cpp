// "Insert Multiple Events" (224): what to insert on the left, what varies on the right, where below.
#include "resources/dialogs/main/multiple_events_ids.h"
#include "resources/dialogs/main/template_controls.h"

namespace {

using namespace template_controls;

// Two groups side by side, each a column of labels and a column of fields.
constexpr short kGroupWidth = 160;
// Two groups of 160 and three margins make up the dialog's width, 320 plus three margins, so
// widening kGroupWidth by 10 widens the dialog by 20.
constexpr short kLeft = kDlgMargin;
constexpr short kRight = kLeft + kGroupWidth + kDlgMargin;
// Label, gap of 2 and list take 56 + 2 + 88 = 146 of the group's 160. The remaining 14 must hold
// the inset on both sides, so widening a label or list means widening kGroupWidth too.
constexpr short kLabelWidth = 56;
constexpr short kListWidth = 88;
constexpr short kNumberWidth = 44;
constexpr short kWidth = kRight + kGroupWidth + kDlgMargin;

constexpr short kUpperTop = kDlgMargin;
constexpr short kUpperRow = kUpperTop + kDlgGroupTop;
// Four rows, numbered 0 to 3, need three steps from the first to the last plus the height of the
// last field itself. A fifth row would make it four steps.
constexpr short kUpperHeight = kDlgGroupTop + 3 * kDlgFieldStep + kDlgEditHeight + kDlgGroupBottom;
constexpr short kLowerTop = kUpperTop + kUpperHeight + kDlgMargin;
constexpr short kLowerRow = kLowerTop + kDlgGroupTop;
// Three rows here, hence two steps. The upper and lower groups are sized separately, so adding a
// row to one leaves the height of the other alone but shifts what stands below it.
constexpr short kLowerHeight = kDlgGroupTop + 2 * kDlgFieldStep + kDlgEditHeight + kDlgGroupBottom;
constexpr short kButtons = kLowerTop + kLowerHeight + kDlgMargin;
constexpr short kHeight = kButtons + kDlgButtonHeight + kDlgMargin;

// Takes the left edge of a group, not of the dialog. The sum of two shorts is an int in C++, so
// the cast brings it back to the coordinate type.
constexpr short LabelX(short group) {
    return static_cast<short>(group + kDlgGroupInset);
}
// Builds on LabelX so that labels and fields move together: the field starts 58 units after its
// label, 56 for the label and 2 for the gap.
constexpr short FieldX(short group) {
    return static_cast<short>(LabelX(group) + kLabelWidth + 2);
}

// The left column of a group is listed completely before the right one, so Tab runs down a column
// before it changes sides. Each label comes directly before its field because its mnemonic moves
// the focus to the next control that accepts it. The letters are unique within the dialog, which
// is why the target data fields use D and A while the event's own use 1 and 2. The placement group
// spans both columns but reuses LabelX and FieldX, so its fields line up with those above.
constexpr tagDialogItemTemplate kItems[] = {
    GroupBox(" Event Definition ", {kLeft, kUpperTop, kGroupWidth, kUpperHeight}),
    Label("&Status", LabelX(kLeft), FieldRow(kUpperRow, 0), kLabelWidth),
    DropList(IDC_EVENTS_STATUS, FieldX(kLeft), FieldRow(kUpperRow, 0), kListWidth),
    Label("&Channel", LabelX(kLeft), FieldRow(kUpperRow, 1), kLabelWidth),
    Edit(IDC_EVENTS_CHANNEL, FieldX(kLeft), FieldRow(kUpperRow, 1), kNumberWidth),
    Label("Data &1", LabelX(kLeft), FieldRow(kUpperRow, 2), kLabelWidth),
    Edit(IDC_EVENTS_DATA1, FieldX(kLeft), FieldRow(kUpperRow, 2), kNumberWidth),
    Label("Data &2", LabelX(kLeft), FieldRow(kUpperRow, 3), kLabelWidth),
    Edit(IDC_EVENTS_DATA2, FieldX(kLeft), FieldRow(kUpperRow, 3), kNumberWidth),

    GroupBox(" Target Event ", {kRight, kUpperTop, kGroupWidth, kUpperHeight}),
    Label("&Mode", LabelX(kRight), FieldRow(kUpperRow, 0), kLabelWidth),
    DropList(IDC_EVENTS_MODE, FieldX(kRight), FieldRow(kUpperRow, 0), kListWidth),
    Label("&Variable", LabelX(kRight), FieldRow(kUpperRow, 1), kLabelWidth),
    DropList(IDC_EVENTS_VARIABLE, FieldX(kRight), FieldRow(kUpperRow, 1), kListWidth),
    Label("&Data 1", LabelX(kRight), FieldRow(kUpperRow, 2), kLabelWidth),
    Edit(IDC_EVENTS_TARGET_DATA1, FieldX(kRight), FieldRow(kUpperRow, 2), kNumberWidth),
    Label("D&ata 2", LabelX(kRight), FieldRow(kUpperRow, 3), kLabelWidth),
    Edit(IDC_EVENTS_TARGET_DATA2, FieldX(kRight), FieldRow(kUpperRow, 3), kNumberWidth),

    GroupBox(" Event Placement ", {kLeft, kLowerTop, kWidth - 2 * kDlgMargin, kLowerHeight}),
    Label("Start &Position", LabelX(kLeft), FieldRow(kLowerRow, 0), kLabelWidth),
    Edit(IDC_EVENTS_START, FieldX(kLeft), FieldRow(kLowerRow, 0), kListWidth),
    Label("&End Position", LabelX(kLeft), FieldRow(kLowerRow, 1), kLabelWidth),
    Edit(IDC_EVENTS_END, FieldX(kLeft), FieldRow(kLowerRow, 1), kListWidth),
    CheckBox("&Replace existing Events", IDC_EVENTS_REPLACE, LabelX(kLeft), FieldRow(kLowerRow, 2),
             kGroupWidth - 2 * kDlgGroupInset),
    Label("Placemen&t", LabelX(kRight), FieldRow(kLowerRow, 0), kLabelWidth),
    DropList(IDC_EVENTS_PLACEMENT, FieldX(kRight), FieldRow(kLowerRow, 0), kListWidth),
    Label("&Quantize", LabelX(kRight), FieldRow(kLowerRow, 1), kLabelWidth),
    DropList(IDC_EVENTS_QUANTIZE, FieldX(kRight), FieldRow(kLowerRow, 1), kListWidth),
    Label("&Note Length", LabelX(kRight), FieldRow(kLowerRow, 2), kLabelWidth),
    DropList(IDC_EVENTS_NOTE_LENGTH, FieldX(kRight), FieldRow(kLowerRow, 2), kListWidth),

    OkButton(kWidth, kButtons, "Insert"),
    CancelButton(kWidth, kButtons),
};

// Names such as kItems and kTemplate recur in the sibling dialog sources; the unnamed namespace
// gives them internal linkage, so they do not clash at link time.
constexpr tagDialogTemplate kTemplate = MainDialog(kWidth, kHeight, "Insert Multiple Events", kItems);
const CDialogTemplateRegistration g_registration(kDeliverableMain, IDD_MULTIPLE_EVENTS, kTemplate);

} // namespace
