// The drumkit dialog: the kit's channel above, the definition of the drum chosen in the list below
// (its sound, then its pad), OK and Cancel at the lower right.
#include "resources/dialogs/main/drumkit_dialog.h"

#include "platform/ui/combo_box.h"
#include "platform/ui/edit.h"
#include "platform/ui/resources.h"
#include "resources/dialogs/main/main_layout.h"

namespace {

constexpr DWORD kLabel = SS_LEFT | WS_VISIBLE;
constexpr DWORD kField = ES_AUTOHSCROLL | WS_VISIBLE | WS_TABSTOP | WS_GROUP;
constexpr DWORD kNumber = ES_CENTER | WS_VISIBLE | WS_TABSTOP | WS_GROUP;
constexpr DWORD kButton = BS_PUSHBUTTON | WS_VISIBLE | WS_TABSTOP | WS_GROUP;

constexpr short kWidth = 280;
constexpr short kGroupWidth = kWidth - 2 * kDlgMargin;
constexpr short kLeft = kDlgMargin + kDlgGroupInset;
constexpr short kRight = kDlgMargin + kGroupWidth - kDlgGroupInset;
// Two columns of label and field; the left column's fields may run on with a button beside them.
constexpr short kLabelWidth = 40;
constexpr short kFieldX = kLeft + kLabelWidth + 4;
constexpr short kNumberWidth = 36;
constexpr short kRightLabelX = 150;
constexpr short kRightLabelWidth = 58;
constexpr short kRightFieldX = kRightLabelX + kRightLabelWidth + 4;
constexpr short kPercentX = kRightFieldX + kNumberWidth + 3;
// A text field with a button at its right, up to the group's inner edge.
constexpr short kWideButtonWidth = 80;
constexpr short kWideButtonX = kRight - kWideButtonWidth;
constexpr short kTextFieldWidth = kWideButtonX - 4 - kFieldX;
constexpr short kSmallButtonWidth = 38;
constexpr short kClearX = kRight - kSmallButtonWidth;
constexpr short kChooseX = kClearX - kDlgButtonGap - kSmallButtonWidth;
constexpr short kWaveWidth = kChooseX - 4 - kFieldX;

// " Drumkit ": the channel and whether it becomes the default.
constexpr short kKitY = kDlgMargin;
constexpr short kChannelY = kKitY + kDlgGroupTop;
constexpr short kKitHeight = kDlgGroupTop + kDlgEditHeight + kDlgGroupBottom;

// "Definition": the drum list, its sound and its pad.
constexpr short kDefinitionY = kKitY + kKitHeight + kDlgMargin;
constexpr short kDrumY = kDefinitionY + kDlgGroupTop;
constexpr short kDrumLabelWidth = 84;
constexpr short kDrumListX = kLeft + kDrumLabelWidth + 4;
constexpr short kSoundCaptionY = kDrumY + kDlgFieldStep + 6;
constexpr short kWaveY = kSoundCaptionY + kDlgLabelHeight + 4;
constexpr short kLevelY = kWaveY + kDlgFieldStep;
constexpr short kNoteY = kLevelY + kDlgFieldStep;
constexpr short kPadCaptionY = kNoteY + kDlgFieldStep + 6;
constexpr short kLabelY = kPadCaptionY + kDlgLabelHeight + 4;
constexpr short kPadVelocityY = kLabelY + kDlgFieldStep;
constexpr short kDefinitionHeight = kPadVelocityY + kDlgEditHeight + kDlgGroupBottom - kDefinitionY;

constexpr short kButtonY = kDefinitionY + kDefinitionHeight + kDlgMargin;
constexpr short kHeight = kButtonY + kDlgButtonHeight + kDlgMargin;

constexpr short Drop(short y) {
    return y + kDlgLabelDrop;
}

constexpr tagDialogItemTemplate kItems[] = {
    {"Button",
     " Drumkit ",
     IDC_STATIC,
     BS_GROUPBOX | WS_VISIBLE,
     0,
     {kDlgMargin, kKitY, kGroupWidth, kKitHeight}},
    {"Static", "&Channel", IDC_STATIC, kLabel, 0, {kLeft, Drop(kChannelY), kLabelWidth, kDlgLabelHeight}},
    {"Edit",
     "",
     IDC_DRUMKIT_CHANNEL,
     kNumber,
     WS_EX_CLIENTEDGE,
     {kFieldX, kChannelY, kNumberWidth, kDlgEditHeight}},
    {"Button",
     "&Save as default",
     IDC_DRUMKIT_SAVE_DEFAULT,
     BS_AUTOCHECKBOX | WS_VISIBLE | WS_TABSTOP | WS_GROUP,
     0,
     {kRightLabelX, kChannelY + 1, 100, kDlgCheckHeight}},

    {"Button",
     "Definition",
     IDC_STATIC,
     BS_GROUPBOX | WS_VISIBLE,
     0,
     {kDlgMargin, kDefinitionY, kGroupWidth, kDefinitionHeight}},
    {"Static",
     "Current &Drumdefinition",
     IDC_STATIC,
     kLabel,
     0,
     {kLeft, Drop(kDrumY), kDrumLabelWidth, kDlgLabelHeight}},
    {"ComboBox",
     "",
     IDC_DRUMKIT_DRUM,
     CBS_DROPDOWNLIST | WS_VSCROLL | WS_VISIBLE | WS_TABSTOP | WS_GROUP,
     0,
     {kDrumListX, kDrumY, kRight - kDrumListX, 160}},

    {"Static",
     "Drum / Percussion",
     IDC_DRUMKIT_SOUND_CAPTION,
     kLabel,
     0,
     {kLeft, kSoundCaptionY, 120, kDlgLabelHeight}},
    {"Static", "&Wave", IDC_STATIC, kLabel, 0, {kLeft, Drop(kWaveY), kLabelWidth, kDlgLabelHeight}},
    {"Edit",
     "",
     IDC_DRUMKIT_WAVE,
     ES_AUTOHSCROLL | ES_READONLY | WS_VISIBLE | WS_GROUP,
     WS_EX_CLIENTEDGE,
     {kFieldX, kWaveY, kWaveWidth, kDlgEditHeight}},
    {"Button",
     "Ch&oose...",
     IDC_DRUMKIT_CHOOSE,
     kButton,
     0,
     {kChooseX, kWaveY - 1, kSmallButtonWidth, kDlgButtonHeight}},
    {"Button",
     "Cl&ear",
     IDC_DRUMKIT_CLEAR,
     kButton,
     0,
     {kClearX, kWaveY - 1, kSmallButtonWidth, kDlgButtonHeight}},
    {"Static", "&Level", IDC_STATIC, kLabel, 0, {kLeft, Drop(kLevelY), kLabelWidth, kDlgLabelHeight}},
    {"Edit",
     "",
     IDC_DRUMKIT_LEVEL,
     kNumber,
     WS_EX_CLIENTEDGE,
     {kFieldX, kLevelY, kNumberWidth, kDlgEditHeight}},
    {"Static",
     "&Panning",
     IDC_STATIC,
     kLabel,
     0,
     {kRightLabelX, Drop(kLevelY), kRightLabelWidth, kDlgLabelHeight}},
    {"Edit",
     "",
     IDC_DRUMKIT_PAN,
     kNumber,
     WS_EX_CLIENTEDGE,
     {kRightFieldX, kLevelY, kNumberWidth, kDlgEditHeight}},
    {"Static", "&Note", IDC_STATIC, kLabel, 0, {kLeft, Drop(kNoteY), kLabelWidth, kDlgLabelHeight}},
    {"Edit",
     "",
     IDC_DRUMKIT_NOTE,
     kNumber,
     WS_EX_CLIENTEDGE,
     {kFieldX, kNoteY, kNumberWidth, kDlgEditHeight}},
    {"Static",
     "Velocity &Range",
     IDC_STATIC,
     kLabel,
     0,
     {kRightLabelX, Drop(kNoteY), kRightLabelWidth, kDlgLabelHeight}},
    {"Edit",
     "",
     IDC_DRUMKIT_VELOCITY_RANGE,
     kNumber,
     WS_EX_CLIENTEDGE,
     {kRightFieldX, kNoteY, kNumberWidth, kDlgEditHeight}},
    {"Static", "%", IDC_STATIC, kLabel, 0, {kPercentX, Drop(kNoteY), 10, kDlgLabelHeight}},

    {"Static", "Drum Pad", IDC_DRUMKIT_PAD_CAPTION, kLabel, 0, {kLeft, kPadCaptionY, 120, kDlgLabelHeight}},
    {"Static", "L&abel", IDC_STATIC, kLabel, 0, {kLeft, Drop(kLabelY), kLabelWidth, kDlgLabelHeight}},
    {"Edit",
     "",
     IDC_DRUMKIT_LABEL,
     kField,
     WS_EX_CLIENTEDGE,
     {kFieldX, kLabelY, kTextFieldWidth, kDlgEditHeight}},
    {"Button",
     "Copy Wa&ve Name",
     IDC_DRUMKIT_COPY_NAME,
     kButton,
     0,
     {kWideButtonX, kLabelY - 1, kWideButtonWidth, kDlgButtonHeight}},
    {"Static",
     "&Velocity",
     IDC_STATIC,
     kLabel,
     0,
     {kLeft, Drop(kPadVelocityY), kLabelWidth, kDlgLabelHeight}},
    {"Edit",
     "",
     IDC_DRUMKIT_PAD_VELOCITY,
     kNumber,
     WS_EX_CLIENTEDGE,
     {kFieldX, kPadVelocityY, kNumberWidth, kDlgEditHeight}},

    MakeOkButton(kWidth, kButtonY),
    MakeCancelButton(kWidth, kButtonY),
};
constexpr tagDialogTemplate kDrumkit = {
    kMainDialogStyle, 0, {0, 0, kWidth, kHeight}, "Drumkit", kDlgFontFace, kDlgFontPoints, kItems};
const CDialogTemplateRegistration g_drumkit(kDeliverableMain, IDD_DRUMKIT, kDrumkit);

} // namespace
