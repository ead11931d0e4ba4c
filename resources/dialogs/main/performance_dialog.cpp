// The performance properties: the performance's own fields in a group above, its 16 parts as rows of
// a table below (mute, solo, channel, level, panning, name, timbre), OK and Cancel at the lower right.
#include "resources/dialogs/main/performance_dialog.h"

#include "platform/ui/combo_box.h"
#include "platform/ui/edit.h"
#include "platform/ui/resources.h"
#include "resources/dialogs/main/main_layout.h"

#include <array>

namespace {

constexpr DWORD kLabel = SS_LEFT | WS_VISIBLE;
constexpr DWORD kNumber = ES_CENTER | WS_VISIBLE | WS_TABSTOP | WS_GROUP;
constexpr DWORD kText = ES_AUTOHSCROLL | WS_VISIBLE | WS_TABSTOP | WS_GROUP;
constexpr DWORD kCheck = BS_AUTOCHECKBOX | WS_VISIBLE | WS_TABSTOP | WS_GROUP;

// Columns of the parts' table: x and width of each.
constexpr short kLeft = kDlgMargin + kDlgGroupInset;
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
constexpr short kWidth = kRight + kDlgGroupInset + kDlgMargin;
constexpr short kGroupWidth = kWidth - 2 * kDlgMargin;
// A check box's square, centred under its caption.
constexpr short kBoxSize = 10;
constexpr short kBoxInset = (kSwitchWidth - kBoxSize) / 2;

// " Current Performance ": number, channel, master level and panning in a row, the name below.
constexpr short kPerformanceY = kDlgMargin;
constexpr short kFirstRowY = kPerformanceY + kDlgGroupTop;
constexpr short kNameRowY = kFirstRowY + kDlgFieldStep;
constexpr short kPerformanceHeight = kDlgGroupTop + kDlgFieldStep + kDlgEditHeight + kDlgGroupBottom;
constexpr short kFieldLabelWidth = 40;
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
constexpr short kPartsHeight =
    kRowsY + (kPerformanceRows - 1) * kRowStep + kDlgEditHeight + kDlgGroupBottom - kPartsY;

constexpr short kButtonY = kPartsY + kPartsHeight + kDlgMargin;
constexpr short kHeight = kButtonY + kDlgButtonHeight + kDlgMargin;

constexpr const char* kRowNumbers[kPerformanceRows] = {"1", "2",  "3",  "4",  "5",  "6",  "7",  "8",
                                                       "9", "10", "11", "12", "13", "14", "15", "16"};

constexpr int kHeadItems = 11;   // the performance's group with its labels and fields
constexpr int kCaptionItems = 8; // the parts' group and its column captions
constexpr int kRowItems = 8;     // a row's number and seven controls
constexpr int kItemCount = kHeadItems + kCaptionItems + kPerformanceRows * kRowItems + 2;

constexpr std::array<tagDialogItemTemplate, kItemCount> MakeItems() {
    std::array<tagDialogItemTemplate, kItemCount> items{};
    int n = 0;
    auto add = [&](const char* pszClass, const char* pszText, int nID, DWORD dwStyle, DWORD dwExStyle,
                   tagDialogUnits rect) { items[n++] = {pszClass, pszText, nID, dwStyle, dwExStyle, rect}; };
    const short drop = kDlgLabelDrop;

    add("Button", " Current Performance ", IDC_STATIC, BS_GROUPBOX | WS_VISIBLE, 0,
        {kDlgMargin, kPerformanceY, kGroupWidth, kPerformanceHeight});
    add("Static", "Number", IDC_STATIC, kLabel, 0,
        {kLeft, static_cast<short>(kFirstRowY + drop), kFieldLabelWidth, kDlgLabelHeight});
    add("Edit", "", IDC_NUMBER, ES_CENTER | ES_READONLY | WS_VISIBLE, WS_EX_CLIENTEDGE,
        {kFieldX, kFirstRowY, kNumberWidth, kDlgEditHeight});
    add("Static", "&Channel", IDC_STATIC, kLabel, 0,
        {kChannelLabelX, static_cast<short>(kFirstRowY + drop), kChannelLabelWidth, kDlgLabelHeight});
    add("Edit", "", IDC_PERFORMANCE_CHANNEL, kNumber, WS_EX_CLIENTEDGE,
        {kPerformanceChannelX, kFirstRowY, kNumberWidth, kDlgEditHeight});
    add("Static", "&Master Level", IDC_STATIC, kLabel, 0,
        {kLevelLabelX, static_cast<short>(kFirstRowY + drop), kLevelLabelWidth, kDlgLabelHeight});
    add("Edit", "", IDC_PERFORMANCE_LEVEL, kNumber, WS_EX_CLIENTEDGE,
        {kPerformanceLevelX, kFirstRowY, kLevelWidth, kDlgEditHeight});
    add("Static", "&Panning", IDC_STATIC, kLabel, 0,
        {kPanLabelX, static_cast<short>(kFirstRowY + drop), kPanLabelWidth, kDlgLabelHeight});
    add("Edit", "", IDC_PERFORMANCE_PAN, kNumber, WS_EX_CLIENTEDGE,
        {kPerformancePanX, kFirstRowY, kPanWidth, kDlgEditHeight});
    add("Static", "&Name", IDC_STATIC, kLabel, 0,
        {kLeft, static_cast<short>(kNameRowY + drop), kFieldLabelWidth, kDlgLabelHeight});
    add("Edit", "", IDC_NAME, kText, WS_EX_CLIENTEDGE,
        {kFieldX, kNameRowY, static_cast<short>(kPerformancePanX + kPanWidth - kFieldX), kDlgEditHeight});

    add("Button", " Parts ", IDC_STATIC, BS_GROUPBOX | WS_VISIBLE, 0,
        {kDlgMargin, kPartsY, kGroupWidth, kPartsHeight});
    add("Static", "Mute", IDC_STATIC, SS_CENTER | WS_VISIBLE, 0,
        {kMuteX, kCaptionY, kSwitchWidth, kDlgLabelHeight});
    add("Static", "Solo", IDC_STATIC, SS_CENTER | WS_VISIBLE, 0,
        {kSoloX, kCaptionY, kSwitchWidth, kDlgLabelHeight});
    add("Static", "Channel", IDC_STATIC, SS_CENTER | WS_VISIBLE, 0,
        {kChannelX, kCaptionY, kChannelWidth, kDlgLabelHeight});
    add("Static", "Level", IDC_STATIC, SS_CENTER | WS_VISIBLE, 0,
        {kLevelX, kCaptionY, kLevelWidth, kDlgLabelHeight});
    add("Static", "Panning", IDC_STATIC, SS_CENTER | WS_VISIBLE, 0,
        {kPanX, kCaptionY, kPanWidth, kDlgLabelHeight});
    add("Static", "Name", IDC_STATIC, kLabel, 0,
        {static_cast<short>(kNameX + 2), kCaptionY, kNameWidth, kDlgLabelHeight});
    add("Static", "Timbre", IDC_STATIC, kLabel, 0,
        {static_cast<short>(kTimbreX + 2), kCaptionY, kTimbreWidth, kDlgLabelHeight});

    for (int row = 0; row < kPerformanceRows; ++row) {
        const short y = static_cast<short>(kRowsY + row * kRowStep);
        add("Static", kRowNumbers[row], IDC_STATIC, SS_RIGHT | WS_VISIBLE, 0,
            {kLeft, static_cast<short>(y + drop), kRowNumberWidth, kDlgLabelHeight});
        add("Button", "", kPartMuteIds[row], kCheck, 0,
            {static_cast<short>(kMuteX + kBoxInset), static_cast<short>(y + 1), kBoxSize, kBoxSize});
        add("Button", "", kPartSoloIds[row], kCheck, 0,
            {static_cast<short>(kSoloX + kBoxInset), static_cast<short>(y + 1), kBoxSize, kBoxSize});
        add("Edit", "", kPartChannelIds[row], kNumber, WS_EX_CLIENTEDGE,
            {kChannelX, y, kChannelWidth, kDlgEditHeight});
        add("Edit", "", kPartLevelIds[row], kNumber, WS_EX_CLIENTEDGE,
            {kLevelX, y, kLevelWidth, kDlgEditHeight});
        add("Edit", "", kPartPanIds[row], kNumber, WS_EX_CLIENTEDGE, {kPanX, y, kPanWidth, kDlgEditHeight});
        add("Edit", "", kPartNameIds[row], kText, WS_EX_CLIENTEDGE, {kNameX, y, kNameWidth, kDlgEditHeight});
        add("ComboBox", "", kPartTimbreIds[row],
            CBS_DROPDOWNLIST | WS_VSCROLL | WS_VISIBLE | WS_TABSTOP | WS_GROUP, 0,
            {kTimbreX, y, kTimbreWidth, 150});
    }

    items[n++] = MakeOkButton(kWidth, kButtonY);
    items[n++] = MakeCancelButton(kWidth, kButtonY);
    return items;
}

constexpr std::array<tagDialogItemTemplate, kItemCount> kItems = MakeItems();
constexpr tagDialogTemplate kPerformanceEdit = {
    kMainDialogStyle, 0,     {0, 0, kWidth, kHeight}, "Performance Properties", kDlgFontFace,
    kDlgFontPoints,   kItems};
const CDialogTemplateRegistration g_performanceEdit(kDeliverableMain, IDD_PERFORMANCE_EDIT, kPerformanceEdit);

} // namespace
