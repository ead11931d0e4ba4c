// The drumkit dialog: the kit's channel above, the definition of the drum chosen in the list below
// (its sound, then its pad), OK and Cancel at the lower right.
#include "resources/dialogs/main/drumkit_dialog.h"

#include "platform/ui/resources.h"
#include "resources/dialogs/main/template_controls.h"

namespace {

using namespace template_controls;

// The width is fixed here and the columns are fitted into it, so the fields that run up to the
// right edge absorb any change: raising it by 20 widens the wave and label fields by 20.
constexpr short kWidth = 280;
constexpr short kGroupWidth = kWidth - 2 * kDlgMargin;
constexpr short kLeft = kDlgMargin + kDlgGroupInset;
// The inner right edge, 280 less a margin and an inset. Buttons that close a row are placed back
// from it.
constexpr short kRight = kDlgMargin + kGroupWidth - kDlgGroupInset;
// Two columns of label and field; the left column's fields may run on with a button beside them.
constexpr short kLabelWidth = 40;
constexpr short kFieldX = kLeft + kLabelWidth + 4;
constexpr short kNumberWidth = 36;
// A fixed position, not derived from the left column. The left number fields end 40 + 4 + 36 = 80
// units after kLeft and have to stay clear of it.
constexpr short kRightLabelX = 150;
constexpr short kRightLabelWidth = 58;
constexpr short kRightFieldX = kRightLabelX + kRightLabelWidth + 4;
// The percent sign stands 3 units after the velocity range field: 150 + 58 + 4 = 212, plus 36 and
// 3 gives 251.
constexpr short kPercentX = kRightFieldX + kNumberWidth + 3;
// A text field with a button at its right, up to the group's inner edge.
constexpr short kWideButtonWidth = 80;
constexpr short kWideButtonX = kRight - kWideButtonWidth;
// The room left between the field column and the wide button, less a gap of 4.
constexpr short kTextFieldWidth = kWideButtonX - 4 - kFieldX;
constexpr short kSmallButtonWidth = 38;
constexpr short kClearX = kRight - kSmallButtonWidth;
// The two small buttons are placed from right to left: Clear touches the inner edge, Choose stands
// one button gap before it, and the wave field gets what remains.
constexpr short kChooseX = kClearX - kDlgButtonGap - kSmallButtonWidth;
constexpr short kWaveWidth = kChooseX - 4 - kFieldX;

// " Drumkit ": the channel and whether it becomes the default.
constexpr short kKitY = kDlgMargin;
// The kit group holds one row, so its height below has no step in it.
constexpr short kChannelY = kKitY + kDlgGroupTop;
constexpr short kKitHeight = kDlgGroupTop + kDlgEditHeight + kDlgGroupBottom;

// "Definition": the drum list, its sound and its pad.
constexpr short kDefinitionY = kKitY + kKitHeight + kDlgMargin;
constexpr short kDrumY = kDefinitionY + kDlgGroupTop;
constexpr short kDrumLabelWidth = 84;
// The drum list has a longer label, 84 instead of 40, so it starts 44 units to the right of the
// other fields and fills the row up to kRight.
constexpr short kDrumListX = kLeft + kDrumLabelWidth + 4;
// The 6 extra units above a caption set its block apart from the previous one; the pad caption
// uses the same spacing.
constexpr short kSoundCaptionY = kDrumY + kDlgFieldStep + 6;
constexpr short kWaveY = kSoundCaptionY + kDlgLabelHeight + 4;
constexpr short kLevelY = kWaveY + kDlgFieldStep;
constexpr short kNoteY = kLevelY + kDlgFieldStep;
constexpr short kPadCaptionY = kNoteY + kDlgFieldStep + 6;
constexpr short kLabelY = kPadCaptionY + kDlgLabelHeight + 4;
constexpr short kPadVelocityY = kLabelY + kDlgFieldStep;
// Measured from the last row back to the group's top instead of counted in steps. A row inserted
// in the chain above enlarges the group without a change here, provided the pad velocity stays
// last.
constexpr short kDefinitionHeight = kPadVelocityY + kDlgEditHeight + kDlgGroupBottom - kDefinitionY;

constexpr short kButtonY = kDefinitionY + kDefinitionHeight + kDlgMargin;
constexpr short kHeight = kButtonY + kDlgButtonHeight + kDlgMargin;

// WS_GROUP on the inputs makes each of them a group of its own, so arrow keys do not jump from one
// to another while Tab still visits them in this order. The drum list names kDropListHeight just
// because the style argument comes after it. Buttons beside a text field sit one unit higher than
// the field. The two captions have ids, unlike the plain labels, so code can reach them.
constexpr tagDialogItemTemplate kItems[] = {
    GroupBox(" Drumkit ", {kDlgMargin, kKitY, kGroupWidth, kKitHeight}),
    Label("&Channel", kLeft, kChannelY, kLabelWidth),
    NumberField(IDC_DRUMKIT_CHANNEL, kFieldX, kChannelY, kNumberWidth, WS_GROUP),
    CheckBox("&Save as default", IDC_DRUMKIT_SAVE_DEFAULT, kRightLabelX, kChannelY, 100, WS_GROUP),

    GroupBox("Definition", {kDlgMargin, kDefinitionY, kGroupWidth, kDefinitionHeight}),
    Label("Current &Drumdefinition", kLeft, kDrumY, kDrumLabelWidth),
    DropList(IDC_DRUMKIT_DRUM, kDrumListX, kDrumY, kRight - kDrumListX, kDropListHeight, WS_GROUP),

    Text("Drum / Percussion", kLeft, kSoundCaptionY, 120, IDC_DRUMKIT_SOUND_CAPTION),
    Label("&Wave", kLeft, kWaveY, kLabelWidth),
    ReadOnlyField(IDC_DRUMKIT_WAVE, kFieldX, kWaveY, kWaveWidth, WS_GROUP),
    PushButton("Ch&oose...", IDC_DRUMKIT_CHOOSE, kChooseX, kWaveY - 1, kSmallButtonWidth, WS_GROUP),
    PushButton("Cl&ear", IDC_DRUMKIT_CLEAR, kClearX, kWaveY - 1, kSmallButtonWidth, WS_GROUP),
    Label("&Level", kLeft, kLevelY, kLabelWidth),
    NumberField(IDC_DRUMKIT_LEVEL, kFieldX, kLevelY, kNumberWidth, WS_GROUP),
    Label("&Panning", kRightLabelX, kLevelY, kRightLabelWidth),
    NumberField(IDC_DRUMKIT_PAN, kRightFieldX, kLevelY, kNumberWidth, WS_GROUP),
    Label("&Note", kLeft, kNoteY, kLabelWidth),
    NumberField(IDC_DRUMKIT_NOTE, kFieldX, kNoteY, kNumberWidth, WS_GROUP),
    Label("Velocity &Range", kRightLabelX, kNoteY, kRightLabelWidth),
    NumberField(IDC_DRUMKIT_VELOCITY_RANGE, kRightFieldX, kNoteY, kNumberWidth, WS_GROUP),
    Label("%", kPercentX, kNoteY, 10),

    Text("Drum Pad", kLeft, kPadCaptionY, 120, IDC_DRUMKIT_PAD_CAPTION),
    Label("L&abel", kLeft, kLabelY, kLabelWidth),
    Edit(IDC_DRUMKIT_LABEL, kFieldX, kLabelY, kTextFieldWidth, WS_GROUP),
    PushButton("Copy Wa&ve Name", IDC_DRUMKIT_COPY_NAME, kWideButtonX, kLabelY - 1, kWideButtonWidth,
               WS_GROUP),
    Label("&Velocity", kLeft, kPadVelocityY, kLabelWidth),
    NumberField(IDC_DRUMKIT_PAD_VELOCITY, kFieldX, kPadVelocityY, kNumberWidth, WS_GROUP),

    OkButton(kWidth, kButtonY),
    CancelButton(kWidth, kButtonY),
};
constexpr tagDialogTemplate kDrumkit = MainDialog(kWidth, kHeight, "Drumkit", kItems);
// The object exists for its constructor, which receives the template under IDD_DRUMKIT. kDrumkit
// and kItems are static data, so they are still there whenever the dialog is opened.
const CDialogTemplateRegistration g_drumkit(kDeliverableMain, IDD_DRUMKIT, kDrumkit);

} // namespace
