// The performance properties: the performance's own fields in a group above, its 16 parts as rows of
// a table below (mute, solo, channel, level, panning, name, timbre), OK and Cancel at the lower right.
#include "resources/dialogs/main/performance_dialog.h"

#include "platform/ui/resources.h"
#include "resources/dialogs/main/template_controls.h"

#include <array>

namespace {

using namespace template_controls;

// Columns of the parts' table: x and width of each.
constexpr short kLeft = kDlgMargin + kDlgGroupInset;
// Widths and gaps add up from left to right, so a changed width moves the columns after it and the
// dialog's right edge. Counted from kLeft, Mute starts at 12 + 4 = 16, Solo at 40, Channel at 66,
// Level at 100, Panning at 136, Name at 176 and Timbre at 276.
constexpr short kRowNumberWidth = 12;
constexpr short kMuteX = kLeft + kRowNumberWidth + 4;
constexpr short kSwitchWidth = 22;
constexpr short kSoloX = kMuteX + kSwitchWidth + 2;
constexpr short kChannelX = kSoloX + kSwitchWidth + 4;
constexpr short kChannelWidth = 30;
constexpr short kLevelX = kChannelX + kChannelWidth + 4;
constexpr short kLevelWidth = 32;
constexpr short kPanX = kLevelX + kLevelWidth + 4;
constexpr short kPanWidth = 36;
constexpr short kNameX = kPanX + kPanWidth + 4;
constexpr short kNameWidth = 96;
constexpr short kTimbreX = kNameX + kNameWidth + 4;
constexpr short kTimbreWidth = 150;
constexpr short kRight = kTimbreX + kTimbreWidth;
// The table ends 276 + 150 = 426 units right of kLeft; an inset and a margin on either side
// complete the width.
constexpr short kWidth = kRight + kDlgGroupInset + kDlgMargin;
constexpr short kGroupWidth = kWidth - 2 * kDlgMargin;
// A check box's square, centred under its caption.
constexpr short kBoxInset = (kSwitchWidth - kDlgCheckHeight) / 2;

// " Current Performance ": number, channel, master level and panning in a row, the name below.
constexpr short kPerformanceY = kDlgMargin;
constexpr short kFirstRowY = kPerformanceY + kDlgGroupTop;
constexpr short kNameRowY = kFirstRowY + kDlgFieldStep;
// Two rows: one step down to the second, then that row's own edit height.
constexpr short kPerformanceHeight = kDlgGroupTop + kDlgFieldStep + kDlgEditHeight + kDlgGroupBottom;
constexpr short kFieldLabelWidth = 40;
// The same running sum for the upper group: counted from kLeft, the fields start at 44, 122, 218
// and 300. The row ends at 336, inside the table's 426; kWidth does not take these widths into
// account, so widening them past 426 would run out of the group.
constexpr short kFieldX = kLeft + kFieldLabelWidth + 4;
constexpr short kNumberWidth = 30;
constexpr short kChannelLabelX = kFieldX + kNumberWidth + 14;
constexpr short kChannelLabelWidth = 30;
constexpr short kPerformanceChannelX = kChannelLabelX + kChannelLabelWidth + 4;
constexpr short kLevelLabelX = kPerformanceChannelX + kNumberWidth + 14;
constexpr short kLevelLabelWidth = 48;
constexpr short kPerformanceLevelX = kLevelLabelX + kLevelLabelWidth + 4;
constexpr short kPanLabelX = kPerformanceLevelX + kLevelWidth + 14;
constexpr short kPanLabelWidth = 32;
constexpr short kPerformancePanX = kPanLabelX + kPanLabelWidth + 4;

// " Parts ": the column captions, then one row a part.
constexpr short kPartsY = kPerformanceY + kPerformanceHeight + kDlgMargin;
constexpr short kCaptionY = kPartsY + kDlgGroupTop;
constexpr short kRowsY = kCaptionY + kDlgLabelHeight + 4;
constexpr short kRowStep = 14;
// Sixteen rows are fifteen steps apart (15 * 14 = 210), and the last one adds its edit height.
// kPartsY is taken off because kRowsY counts from the dialog's top, not from the group's.
constexpr short kPartsHeight =
    kRowsY + (kPerformanceRows - 1) * kRowStep + kDlgEditHeight + kDlgGroupBottom - kPartsY;

constexpr short kButtonY = kPartsY + kPartsHeight + kDlgMargin;
constexpr short kHeight = kButtonY + kDlgButtonHeight + kDlgMargin;

// Indexed by row like the id tables. With a larger kPerformanceRows the missing texts would be
// null pointers without a compile error.
constexpr const char* kRowNumbers[kPerformanceRows] = {"1", "2",  "3",  "4",  "5",  "6",  "7",  "8",
                                                       "9", "10", "11", "12", "13", "14", "15", "16"};

constexpr int kHeadItems = 11;   // the performance's group with its labels and fields
constexpr int kCaptionItems = 8; // the parts' group and its column captions
constexpr int kRowItems = 8;     // a row's number and seven controls
// 11 + 8 + 16 * 8 + 2 = 149, the last two being OK and Cancel.
constexpr int kItemCount = kHeadItems + kCaptionItems + kPerformanceRows * kRowItems + 2;

// Fills the array in the order of the calls, which is also the order in which Tab visits the
// controls.
constexpr std::array<tagDialogItemTemplate, kItemCount> MakeItems() {
    std::array<tagDialogItemTemplate, kItemCount> items{};
    int n = 0;
    // Runs at compile time: one item more than kItemCount writes past the array and stops the
    // build, but one item fewer leaves a blank entry at the end unnoticed. The counts above have
    // to follow each added or removed call.
    auto add = [&](const tagDialogItemTemplate& item) { items[n++] = item; };

    add(GroupBox(" Current Performance ", {kDlgMargin, kPerformanceY, kGroupWidth, kPerformanceHeight}));
    add(Label("Number", kLeft, kFirstRowY, kFieldLabelWidth));
    add(ReadOnlyField(IDC_NUMBER, kFieldX, kFirstRowY, kNumberWidth, ES_CENTER));
    // The mnemonic of a static text hands the focus to the control after it, so a label has to be
    // added right before its field.
    add(Label("&Channel", kChannelLabelX, kFirstRowY, kChannelLabelWidth));
    add(NumberField(IDC_PERFORMANCE_CHANNEL, kPerformanceChannelX, kFirstRowY, kNumberWidth, WS_GROUP));
    add(Label("&Master Level", kLevelLabelX, kFirstRowY, kLevelLabelWidth));
    add(NumberField(IDC_PERFORMANCE_LEVEL, kPerformanceLevelX, kFirstRowY, kLevelWidth, WS_GROUP));
    add(Label("&Panning", kPanLabelX, kFirstRowY, kPanLabelWidth));
    add(NumberField(IDC_PERFORMANCE_PAN, kPerformancePanX, kFirstRowY, kPanWidth, WS_GROUP));
    add(Label("&Name", kLeft, kNameRowY, kFieldLabelWidth));
    // Reaches from the first field to the right end of the panning field: 336 - 44 = 292 units.
    add(Edit(IDC_NAME, kFieldX, kNameRowY, static_cast<short>(kPerformancePanX + kPanWidth - kFieldX),
             WS_GROUP));

    add(GroupBox(" Parts ", {kDlgMargin, kPartsY, kGroupWidth, kPartsHeight}));
    // Text and not Label, as the captions stand in a line of their own and need no drop to a
    // field's text.
    add(Text("Mute", kMuteX, kCaptionY, kSwitchWidth, IDC_STATIC, SS_CENTER));
    add(Text("Solo", kSoloX, kCaptionY, kSwitchWidth, IDC_STATIC, SS_CENTER));
    add(Text("Channel", kChannelX, kCaptionY, kChannelWidth, IDC_STATIC, SS_CENTER));
    add(Text("Level", kLevelX, kCaptionY, kLevelWidth, IDC_STATIC, SS_CENTER));
    add(Text("Panning", kPanX, kCaptionY, kPanWidth, IDC_STATIC, SS_CENTER));
    add(Text("Name", static_cast<short>(kNameX + 2), kCaptionY, kNameWidth));
    add(Text("Timbre", static_cast<short>(kTimbreX + 2), kCaptionY, kTimbreWidth));

    for (int row = 0; row < kPerformanceRows; ++row) {
        // The top of the row's fields; Label and CheckBox add their own small offsets to it, so
        // the same y goes to all eight items.
        const short y = static_cast<short>(kRowsY + row * kRowStep);
        add(Label(kRowNumbers[row], kLeft, y, kRowNumberWidth, IDC_STATIC, SS_RIGHT));
        // Without a caption the box needs no more width than its height. WS_GROUP keeps the arrow
        // keys from moving on to the neighbouring control.
        add(CheckBox("", kPartMuteIds[row], kMuteX + kBoxInset, y, kDlgCheckHeight, WS_GROUP));
        add(CheckBox("", kPartSoloIds[row], kSoloX + kBoxInset, y, kDlgCheckHeight, WS_GROUP));
        add(NumberField(kPartChannelIds[row], kChannelX, y, kChannelWidth, WS_GROUP));
        add(NumberField(kPartLevelIds[row], kLevelX, y, kLevelWidth, WS_GROUP));
        add(NumberField(kPartPanIds[row], kPanX, y, kPanWidth, WS_GROUP));
        add(Edit(kPartNameIds[row], kNameX, y, kNameWidth, WS_GROUP));
        add(DropList(kPartTimbreIds[row], kTimbreX, y, kTimbreWidth, kDropListHeight, WS_GROUP));
    }

    // OK brings its own WS_GROUP, which ends the group of the last row's list; Cancel has none and
    // so shares a group with OK.
    add(OkButton(kWidth, kButtonY));
    add(CancelButton(kWidth, kButtonY));
    return items;
}

// A named constant with static storage, because MainDialog takes a span, which views the items
// without owning them.
constexpr std::array<tagDialogItemTemplate, kItemCount> kItems = MakeItems();
constexpr tagDialogTemplate kPerformanceEdit = MainDialog(kWidth, kHeight, "Performance Properties", kItems);
const CDialogTemplateRegistration g_performanceEdit(kDeliverableMain, IDD_PERFORMANCE_EDIT, kPerformanceEdit);

} // namespace
