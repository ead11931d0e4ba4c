// "Track Copy" (222), which the cut command retitles, and "Paste Track" (223): which events, from
// where, and where they land.
#include "resources/dialogs/main/template_controls.h"
#include "resources/dialogs/main/track_copy_ids.h"

namespace {

using namespace template_controls;

// The constants up to kFieldsRow are shared by both dialogs, so a change to them moves the
// controls in Track Copy and in Paste Track alike.
constexpr short kInner = kDlgMargin + kDlgGroupInset;
// The position fields stand below their radio button, indented under its text.
constexpr short kIndent = kInner + 10;
constexpr short kPositionLabelWidth = 54;
// The indent of 10, the label of 54 and the gap of 2 put the position fields 66 units to the right
// of the radio buttons.
constexpr short kPositionField = kIndent + kPositionLabelWidth + 2;
constexpr short kPositionWidth = 88;
// Lets the radio buttons reach as far right as the position fields: 66 + 88 = 154 units from the
// inner edge.
constexpr short kRadioWidth = kPositionField + kPositionWidth - kInner;
constexpr short kRow = kDlgMargin + kDlgGroupTop;
// Leaves room for the two radio buttons, one check step apart, and 2 more units before the first
// position field.
constexpr short kFieldsRow = kRow + 2 * kDlgCheckStep + 2;

// --- Track Copy: the range on the left, the kinds of events on the right ---
constexpr short kListX = kPositionField + kPositionWidth + 12;
constexpr short kListWidth = 92;
// Seven entries of the status list, whose items the dialog makes three pixels taller than a check
// list's own.
constexpr short kListHeight = 86;
// The list starts 166 units after the inner edge, 66 + 88 + 12, and is 92 wide, so the group is
// 258 plus an inset on either side.
constexpr short kCopyGroupWidth = kListX + kListWidth + kDlgGroupInset - kDlgMargin;
// The height comes from the right column alone: label, gap and list. The radio buttons and
// position fields are not part of the sum, so a row added on the left has to be checked against it
// by hand.
constexpr short kCopyGroupHeight = kDlgGroupTop + kDlgLabelHeight + 2 + kListHeight + kDlgGroupBottom;
constexpr short kCopyWidth = kCopyGroupWidth + 2 * kDlgMargin;
constexpr short kCopyButtons = kDlgMargin + kCopyGroupHeight + kDlgMargin;
constexpr short kCopyHeight = kCopyButtons + kDlgButtonHeight + kDlgMargin;

// WS_GROUP on the "From Position" label closes the radio group, so arrow keys stay between the two
// choices. The position labels and the group box have ids so that code can address them like the
// fields. The list is owner-drawn but has LBS_HASSTRINGS, so it still stores its item texts.
// LBS_NOINTEGRALHEIGHT keeps the height given here; without it the system would shrink the list to
// a whole number of items.
constexpr tagDialogItemTemplate kCopyItems[] = {
    GroupBox(" Copy Events to Clipboard ", {kDlgMargin, kDlgMargin, kCopyGroupWidth, kCopyGroupHeight},
             IDC_TRACK_COPY_GROUP),
    RadioButton("&Whole Track", IDC_TRACK_COPY_WHOLE, kInner, kRow - 1, kRadioWidth, true),
    RadioButton("&Position Limit", IDC_TRACK_COPY_LIMIT, kInner, kRow - 1 + kDlgCheckStep, kRadioWidth,
                false),
    Label("&From Position", kIndent, FieldRow(kFieldsRow, 0), kPositionLabelWidth, IDC_TRACK_COPY_FROM_LABEL,
          SS_LEFT | WS_GROUP),
    Edit(IDC_TRACK_COPY_FROM, kPositionField, FieldRow(kFieldsRow, 0), kPositionWidth),
    Label("&To Position", kIndent, FieldRow(kFieldsRow, 1), kPositionLabelWidth, IDC_TRACK_COPY_TO_LABEL),
    Edit(IDC_TRACK_COPY_TO, kPositionField, FieldRow(kFieldsRow, 1), kPositionWidth),
    {kStaticClassName,
     "&MIDI-Status",
     IDC_STATIC,
     SS_LEFT | WS_VISIBLE,
     0,
     {kListX, kRow, kListWidth, kDlgLabelHeight}},
    {kListBoxClassName,
     "",
     IDC_TRACK_COPY_STATUS,
     LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT | WS_TABSTOP | WS_VISIBLE,
     WS_EX_CLIENTEDGE,
     {kListX, static_cast<short>(kRow + kDlgLabelHeight + 2), kListWidth, kListHeight}},

    OkButton(kCopyWidth, kCopyButtons, "Copy"),
    CancelButton(kCopyWidth, kCopyButtons),
};

constexpr tagDialogTemplate kCopy = MainDialog(kCopyWidth, kCopyHeight, "Track Copy", kCopyItems);
const CDialogTemplateRegistration g_copy(kDeliverableMain, IDD_TRACK_COPY, kCopy);

// --- Paste Track ---
constexpr short kPasteGroupWidth = kPositionField + kPositionWidth + kDlgGroupInset - kDlgMargin;
// kFieldsRow counts from the dialog's top, so the margin above the group is taken off first. One
// position field and the bottom space follow, as this dialog has a single field row.
constexpr short kPasteGroupHeight = kFieldsRow - kDlgMargin + kDlgEditHeight + kDlgGroupBottom;
constexpr short kPasteWidth = kPasteGroupWidth + 2 * kDlgMargin;
constexpr short kPasteButtons = kDlgMargin + kPasteGroupHeight + kDlgMargin;
constexpr short kPasteHeight = kPasteButtons + kDlgButtonHeight + kDlgMargin;

// Follows the pattern of the copy dialog: two radio buttons, then a label with WS_GROUP that ends
// their group, then the field indented under the second choice.
constexpr tagDialogItemTemplate kPasteItems[] = {
    GroupBox(" Paste Events from Clipboard ", {kDlgMargin, kDlgMargin, kPasteGroupWidth, kPasteGroupHeight}),
    RadioButton("&Original Positions", IDC_TRACK_PASTE_ORIGINAL, kInner, kRow - 1, kRadioWidth, true),
    RadioButton("&Reposition Events", IDC_TRACK_PASTE_REPOSITION, kInner, kRow - 1 + kDlgCheckStep,
                kRadioWidth, false),
    Label("&First Position", kIndent, FieldRow(kFieldsRow, 0), kPositionLabelWidth,
          IDC_TRACK_PASTE_FIRST_LABEL, SS_LEFT | WS_GROUP),
    Edit(IDC_TRACK_PASTE_FIRST, kPositionField, FieldRow(kFieldsRow, 0), kPositionWidth),

    OkButton(kPasteWidth, kPasteButtons, "Paste"),
    CancelButton(kPasteWidth, kPasteButtons),
};

constexpr tagDialogTemplate kPaste = MainDialog(kPasteWidth, kPasteHeight, "Paste Track", kPasteItems);
// A second registration in the same source, with its own id and template; the two dialogs share
// constants but are otherwise independent.
const CDialogTemplateRegistration g_paste(kDeliverableMain, IDD_TRACK_PASTE, kPaste);

} // namespace
