// The wave copy dialog and the wave archive selection.
#include "resources/dialogs/main/wave_dialogs.h"

#include "platform/ui/combo_box.h"
#include "platform/ui/edit.h"
#include "platform/ui/list_box.h"
#include "platform/ui/resources.h"
#include "resources/dialogs/main/main_layout.h"

namespace {

// --- Wave Selection: the group list above the list of its samples, Play below it at the left ---

constexpr short kArchiveWidth = 220;
constexpr short kArchiveLabelWidth = 28;
constexpr short kArchiveFieldX = kDlgMargin + kArchiveLabelWidth + 4;
constexpr short kArchiveRight = kArchiveWidth - kDlgMargin;
constexpr short kWavesLabelY = kDlgMargin + kDlgFieldStep + 2;
constexpr short kWavesY = kWavesLabelY + kDlgLabelHeight + 2;
constexpr short kWavesHeight = 112;
constexpr short kArchiveButtonY = kWavesY + kWavesHeight + kDlgMargin;
constexpr short kArchiveHeight = kArchiveButtonY + kDlgButtonHeight + kDlgMargin;

constexpr tagDialogItemTemplate kArchiveItems[] = {
    {"Static",
     "&Group",
     IDC_STATIC,
     SS_LEFT | WS_VISIBLE,
     0,
     {kDlgMargin, kDlgMargin + kDlgLabelDrop, kArchiveLabelWidth, kDlgLabelHeight}},
    {"ComboBox",
     "",
     IDC_ARCHIVE_GROUP,
     CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_VISIBLE | WS_TABSTOP,
     0,
     {kArchiveFieldX, kDlgMargin, kArchiveRight - kArchiveFieldX, 120}},
    {"Static",
     "&Waves",
     IDC_STATIC,
     SS_LEFT | WS_VISIBLE,
     0,
     {kDlgMargin, kWavesLabelY, kArchiveLabelWidth, kDlgLabelHeight}},
    {"ListBox",
     "",
     IDC_ARCHIVE_WAVES,
     LBS_NOTIFY | LBS_SORT | WS_VSCROLL | WS_VISIBLE | WS_TABSTOP,
     WS_EX_CLIENTEDGE,
     {kDlgMargin, kWavesY, kArchiveRight - kDlgMargin, kWavesHeight}},
    {"Button",
     "&Play",
     IDC_ARCHIVE_PLAY,
     BS_PUSHBUTTON | WS_VISIBLE | WS_TABSTOP,
     0,
     {kDlgMargin, kArchiveButtonY, kDlgButtonWidth, kDlgButtonHeight}},
    MakeOkButton(kArchiveWidth, kArchiveButtonY),
    MakeCancelButton(kArchiveWidth, kArchiveButtonY),
};
constexpr tagDialogTemplate kArchive = {kMainDialogStyle,
                                        0,
                                        {0, 0, kArchiveWidth, kArchiveHeight},
                                        "Wave Selection",
                                        kDlgFontFace,
                                        kDlgFontPoints,
                                        kArchiveItems};
const CDialogTemplateRegistration g_archive(kDeliverableMain, IDD_WAVE_ARCHIVE, kArchive);

// --- Wave Copy: number and name of the source and of the target in two columns ---

constexpr short kCopyWidth = 236;
constexpr short kCopyGroupWidth = kCopyWidth - 2 * kDlgMargin;
constexpr short kCopyLabelX = kDlgMargin + kDlgGroupInset;
constexpr short kCopyLabelWidth = 28;
constexpr short kCopyNumberX = kCopyLabelX + kCopyLabelWidth + 4;
constexpr short kCopyNumberWidth = 36;
constexpr short kCopyNameX = kCopyNumberX + kCopyNumberWidth + 6;
constexpr short kCopyNameWidth = kDlgMargin + kCopyGroupWidth - kDlgGroupInset - kCopyNameX;
constexpr short kCopyHeadY = kDlgMargin + kDlgGroupTop;
constexpr short kCopyFromY = kCopyHeadY + kDlgLabelHeight + 4;
constexpr short kCopyToY = kCopyFromY + kDlgFieldStep;
constexpr short kCopyGroupHeight = kCopyToY + kDlgEditHeight + kDlgGroupBottom - kDlgMargin;
constexpr short kCopyButtonY = kDlgMargin + kCopyGroupHeight + kDlgMargin;
constexpr short kCopyHeight = kCopyButtonY + kDlgButtonHeight + kDlgMargin;

constexpr tagDialogItemTemplate kCopyItems[] = {
    {"Button",
     " Copy Wave ",
     IDC_STATIC,
     BS_GROUPBOX | WS_VISIBLE,
     0,
     {kDlgMargin, kDlgMargin, kCopyGroupWidth, kCopyGroupHeight}},
    {"Static",
     "Number",
     IDC_STATIC,
     SS_CENTER | WS_VISIBLE,
     0,
     {kCopyNumberX, kCopyHeadY, kCopyNumberWidth, kDlgLabelHeight}},
    {"Static",
     "Name",
     IDC_STATIC,
     SS_LEFT | WS_VISIBLE,
     0,
     {kCopyNameX + 2, kCopyHeadY, kCopyNameWidth - 2, kDlgLabelHeight}},
    {"Static",
     "&From",
     IDC_STATIC,
     SS_LEFT | WS_VISIBLE,
     0,
     {kCopyLabelX, kCopyFromY + kDlgLabelDrop, kCopyLabelWidth, kDlgLabelHeight}},
    {"Edit",
     "",
     IDC_COPY_FROM,
     ES_CENTER | WS_VISIBLE | WS_TABSTOP | WS_GROUP,
     WS_EX_CLIENTEDGE,
     {kCopyNumberX, kCopyFromY, kCopyNumberWidth, kDlgEditHeight}},
    {"Edit",
     "",
     IDC_COPY_FROM_NAME,
     ES_AUTOHSCROLL | ES_READONLY | WS_VISIBLE,
     WS_EX_CLIENTEDGE,
     {kCopyNameX, kCopyFromY, kCopyNameWidth, kDlgEditHeight}},
    {"Static",
     "&To",
     IDC_STATIC,
     SS_LEFT | WS_VISIBLE,
     0,
     {kCopyLabelX, kCopyToY + kDlgLabelDrop, kCopyLabelWidth, kDlgLabelHeight}},
    {"Edit",
     "",
     IDC_COPY_TO,
     ES_CENTER | WS_VISIBLE | WS_TABSTOP | WS_GROUP,
     WS_EX_CLIENTEDGE,
     {kCopyNumberX, kCopyToY, kCopyNumberWidth, kDlgEditHeight}},
    {"Edit",
     "",
     IDC_COPY_TO_NAME,
     ES_AUTOHSCROLL | WS_VISIBLE | WS_TABSTOP,
     WS_EX_CLIENTEDGE,
     {kCopyNameX, kCopyToY, kCopyNameWidth, kDlgEditHeight}},
    MakeOkButton(kCopyWidth, kCopyButtonY),
    MakeCancelButton(kCopyWidth, kCopyButtonY),
};
constexpr tagDialogTemplate kCopy = {
    kMainDialogStyle, 0,         {0, 0, kCopyWidth, kCopyHeight}, "Wave Copy", kDlgFontFace,
    kDlgFontPoints,   kCopyItems};
const CDialogTemplateRegistration g_copy(kDeliverableMain, IDD_WAVE_COPY, kCopy);

} // namespace
