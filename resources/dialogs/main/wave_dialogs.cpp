// The wave copy dialog and the wave archive selection.
#include "resources/dialogs/main/wave_dialogs.h"

#include "platform/ui/resources.h"
#include "resources/dialogs/main/template_controls.h"

namespace {

using namespace template_controls;

// --- Wave Selection: the group list above the list of its samples, Play below it at the left ---

constexpr short kArchiveWidth = 220;
constexpr short kArchiveLabelWidth = 28;
// The list starts 28 + 4 = 32 units right of the margin, past its label.
constexpr short kArchiveFieldX = kDlgMargin + kArchiveLabelWidth + 4;
// The common right edge of the group list and the sample list.
constexpr short kArchiveRight = kArchiveWidth - kDlgMargin;
constexpr short kWavesLabelY = kDlgMargin + kDlgFieldStep + 2;
constexpr short kWavesY = kWavesLabelY + kDlgLabelHeight + 2;
constexpr short kWavesHeight = 112;
// The positions build on each other downwards, so a change of kWavesHeight moves the buttons and
// the dialog's lower edge with it.
constexpr short kArchiveButtonY = kWavesY + kWavesHeight + kDlgMargin;
constexpr short kArchiveHeight = kArchiveButtonY + kDlgButtonHeight + kDlgMargin;

// Both lists sort their entries, so an added string may land anywhere and its index does not tell
// the order of adding. LBS_NOTIFY makes the list box report selection changes and double clicks to
// the dialog. "&Waves" comes right before the list box so that Alt+W leads there.
constexpr tagDialogItemTemplate kArchiveItems[] = {
    Label("&Group", kDlgMargin, kDlgMargin, kArchiveLabelWidth),
    DropList(IDC_ARCHIVE_GROUP, kArchiveFieldX, kDlgMargin, kArchiveRight - kArchiveFieldX, kDropListHeight,
             CBS_SORT),
    Text("&Waves", kDlgMargin, kWavesLabelY, kArchiveLabelWidth),
    {kListBoxClassName,
     "",
     IDC_ARCHIVE_WAVES,
     LBS_NOTIFY | LBS_SORT | WS_VSCROLL | WS_VISIBLE | WS_TABSTOP,
     WS_EX_CLIENTEDGE,
     {kDlgMargin, kWavesY, kArchiveRight - kDlgMargin, kWavesHeight}},
    PushButton("&Play", IDC_ARCHIVE_PLAY, kDlgMargin, kArchiveButtonY),
    OkButton(kArchiveWidth, kArchiveButtonY),
    CancelButton(kArchiveWidth, kArchiveButtonY),
};
constexpr tagDialogTemplate kArchive =
    MainDialog(kArchiveWidth, kArchiveHeight, "Wave Selection", kArchiveItems);
const CDialogTemplateRegistration g_archive(kDeliverableMain, IDD_WAVE_ARCHIVE, kArchive);

// --- Wave Copy: number and name of the source and of the target in two columns ---

constexpr short kCopyWidth = 236;
constexpr short kCopyGroupWidth = kCopyWidth - 2 * kDlgMargin;
constexpr short kCopyLabelX = kDlgMargin + kDlgGroupInset;
constexpr short kCopyLabelWidth = 28;
constexpr short kCopyNumberX = kCopyLabelX + kCopyLabelWidth + 4;
constexpr short kCopyNumberWidth = 36;
constexpr short kCopyNameX = kCopyNumberX + kCopyNumberWidth + 6;
// The name column takes what is left up to one inset before the group's right edge; it starts 28 +
// 4 + 36 + 6 = 74 units right of the labels.
constexpr short kCopyNameWidth = kDlgMargin + kCopyGroupWidth - kDlgGroupInset - kCopyNameX;
constexpr short kCopyHeadY = kDlgMargin + kDlgGroupTop;
constexpr short kCopyFromY = kCopyHeadY + kDlgLabelHeight + 4;
constexpr short kCopyToY = kCopyFromY + kDlgFieldStep;
// kCopyToY counts from the dialog's top and the group starts at kDlgMargin, hence the subtraction.
constexpr short kCopyGroupHeight = kCopyToY + kDlgEditHeight + kDlgGroupBottom - kDlgMargin;
constexpr short kCopyButtonY = kDlgMargin + kCopyGroupHeight + kDlgMargin;
constexpr short kCopyHeight = kCopyButtonY + kDlgButtonHeight + kDlgMargin;

// Tab goes from the source number to the target number and on to the target name; the source name
// is read-only and passed by. The mnemonics of "&From" and "&To" lead to the number fields, which
// follow them directly.
constexpr tagDialogItemTemplate kCopyItems[] = {
    GroupBox(" Copy Wave ", {kDlgMargin, kDlgMargin, kCopyGroupWidth, kCopyGroupHeight}),
    Text("Number", kCopyNumberX, kCopyHeadY, kCopyNumberWidth, IDC_STATIC, SS_CENTER),
    Text("Name", kCopyNameX + 2, kCopyHeadY, kCopyNameWidth - 2),
    Label("&From", kCopyLabelX, kCopyFromY, kCopyLabelWidth),
    NumberField(IDC_COPY_FROM, kCopyNumberX, kCopyFromY, kCopyNumberWidth, WS_GROUP),
    ReadOnlyField(IDC_COPY_FROM_NAME, kCopyNameX, kCopyFromY, kCopyNameWidth),
    Label("&To", kCopyLabelX, kCopyToY, kCopyLabelWidth),
    NumberField(IDC_COPY_TO, kCopyNumberX, kCopyToY, kCopyNumberWidth, WS_GROUP),
    Edit(IDC_COPY_TO_NAME, kCopyNameX, kCopyToY, kCopyNameWidth),
    OkButton(kCopyWidth, kCopyButtonY),
    CancelButton(kCopyWidth, kCopyButtonY),
};
constexpr tagDialogTemplate kCopy = MainDialog(kCopyWidth, kCopyHeight, "Wave Copy", kCopyItems);
// Registered during static initialization, when the constant kCopy is already complete.
const CDialogTemplateRegistration g_copy(kDeliverableMain, IDD_WAVE_COPY, kCopy);

} // namespace
