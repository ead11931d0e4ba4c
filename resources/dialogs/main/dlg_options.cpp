// "Options" (202): the default project across the top, the synthesizer and keyboard settings on the
// left, feedback and step recording on the right, the song of the project at the bottom.
#include "resources/dialogs/main/options_ids.h"
#include "resources/dialogs/main/template_controls.h"

namespace {

using namespace template_controls;

// The width grows from the columns: two of 164 and three margins give 328 plus three margins. The
// full-width groups lose the two outer margins again and end exactly where the right column ends.
constexpr short kColumnWidth = 164;
constexpr short kLeft = kDlgMargin;
constexpr short kRight = kLeft + kColumnWidth + kDlgMargin;
constexpr short kWidth = kRight + kColumnWidth + kDlgMargin;
constexpr short kFullWidth = kWidth - 2 * kDlgMargin;
constexpr short kLeftLabel = kLeft + kDlgGroupInset;
constexpr short kRightLabel = kRight + kDlgGroupInset;
constexpr short kNumberWidth = 44;
constexpr short kListWidth = 88;
// The synthesizer's long labels set the field column on the left; the right column and the full-width
// groups have shorter ones.
constexpr short kLeftField = kLeftLabel + 104 + 2;
// Used by the groups that span the dialog. Their fields start 58 units after the label, well to
// the left of the synthesizer's, which start 106 after it.
constexpr short kShortLabel = 56;
constexpr short kWideField = kLeftLabel + kShortLabel + 2;
constexpr short kRightField = kRightLabel + 60 + 2;
// The inner right edge of the right column is also that of the full-width groups, since both end
// at the same outer edge. Controls that should fill a row take their width as this value minus
// their own X.
constexpr short kRightInner = kRight + kColumnWidth - kDlgGroupInset;

// A group of n rows of fields.
constexpr short FieldGroupHeight(int nRows) {
    // The first row costs only the field's height and each further one a step, so one row adds no
    // step and two add one. The count has to be at least 1; with 0 a step would be subtracted.
    return static_cast<short>(kDlgGroupTop + (nRows - 1) * kDlgFieldStep + kDlgEditHeight + kDlgGroupBottom);
}

// From here down a group's top is the previous top plus the previous height and a margin. The left
// and right groups of a band share one top and one height, so a row added on either side has to be
// allowed for in that shared height.
constexpr short kCommonTop = kDlgMargin;
constexpr short kCommonHeight = FieldGroupHeight(1);
constexpr short kUpperTop = kCommonTop + kCommonHeight + kDlgMargin;
// Three rows of fields and a check box beside five check boxes.
constexpr short kUpperHeight = kDlgGroupTop + 3 * kDlgFieldStep + kDlgCheckHeight + kDlgGroupBottom;
constexpr short kMiddleTop = kUpperTop + kUpperHeight + kDlgMargin;
constexpr short kMiddleHeight = FieldGroupHeight(2);
constexpr short kSongTop = kMiddleTop + kMiddleHeight + kDlgMargin;
constexpr short kSongHeight = FieldGroupHeight(2);
constexpr short kButtons = kSongTop + kSongHeight + kDlgMargin;
constexpr short kHeight = kButtons + kDlgButtonHeight + kDlgMargin;

// Expects the top of the group's frame and adds the caption space itself. Passing a position that
// already includes kDlgGroupTop would push the row down twice.
constexpr short Row(short groupTop, int n) {
    return FieldRow(static_cast<short>(groupTop + kDlgGroupTop), n);
}
// Check boxes follow their own, separate step, so five of them share a band with three field rows
// and a check box. The -1 lifts them slightly against the field rows; row 0 lies at groupTop +
// kDlgGroupTop - 1.
constexpr short CheckRow(short groupTop, int n) {
    return static_cast<short>(groupTop + kDlgGroupTop + n * kDlgCheckStep - 1);
}

// The browse button ends at kRightInner, and the project field gives up these 16 units and a gap
// of 4 to make room for it.
constexpr short kBrowseWidth = 16;

// The browse button is spelled out as a raw item so that it can take the edit field's height and
// sit flush beside it. The choices under visual feedback are indented by 10 and narrowed by the
// same 10, which keeps their right edge in line with the check box above. The two channel radio
// buttons must stay adjacent; WS_GROUP on the "Capture Window" label starts a new group after
// them, so arrow keys do not run on into the recording settings. That label names IDC_STATIC just
// to reach the style argument behind it.
constexpr tagDialogItemTemplate kItems[] = {
    GroupBox(" Common ", {kLeft, kCommonTop, kFullWidth, kCommonHeight}),
    Label("Default &Project", kLeftLabel, Row(kCommonTop, 0), kShortLabel),
    Edit(IDC_OPTIONS_DEFAULT_PROJECT, kWideField, Row(kCommonTop, 0),
         kRightInner - kBrowseWidth - 4 - kWideField),
    {kButtonClassName,
     "&...",
     IDC_OPTIONS_BROWSE,
     BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE,
     0,
     {static_cast<short>(kRightInner - kBrowseWidth), Row(kCommonTop, 0), kBrowseWidth, kDlgEditHeight}},

    GroupBox(" Synthesizer ", {kLeft, kUpperTop, kColumnWidth, kUpperHeight}),
    Label("Ma&ximum Voice Count (1...32)", kLeftLabel, Row(kUpperTop, 0), 104),
    Edit(IDC_OPTIONS_VOICES, kLeftField, Row(kUpperTop, 0), kNumberWidth),
    Label("&Modulation Ratio", kLeftLabel, Row(kUpperTop, 1), 104),
    DropList(IDC_OPTIONS_MODULATION_RATIO, kLeftField, Row(kUpperTop, 1), kNumberWidth),
    Label("&Global MIDI-Channel", kLeftLabel, Row(kUpperTop, 2), 104),
    Edit(IDC_OPTIONS_GLOBAL_CHANNEL, kLeftField, Row(kUpperTop, 2), kNumberWidth),
    CheckBox("&Save as default", IDC_OPTIONS_SAVE_DEFAULT, kLeftLabel, Row(kUpperTop, 3) - 2,
             kColumnWidth - 2 * kDlgGroupInset),

    GroupBox(" Virtual Keyboard ", {kLeft, kMiddleTop, kColumnWidth, kMiddleHeight}),
    Label("&Base Note", kLeftLabel, Row(kMiddleTop, 0), 104),
    Edit(IDC_OPTIONS_BASE_NOTE, kLeftField, Row(kMiddleTop, 0), kNumberWidth),
    Label("&Velocity", kLeftLabel, Row(kMiddleTop, 1), 104),
    Edit(IDC_OPTIONS_VELOCITY, kLeftField, Row(kMiddleTop, 1), kNumberWidth),

    GroupBox(" Visual Feedback ", {kRight, kUpperTop, kColumnWidth, kUpperHeight}),
    CheckBox("&Enable Visual Feedback", IDC_OPTIONS_VISUAL_FEEDBACK, kRightLabel, CheckRow(kUpperTop, 0),
             kColumnWidth - 2 * kDlgGroupInset),
    CheckBox("Enable &Keyboard", IDC_OPTIONS_KEYBOARD, kRightLabel + 10, CheckRow(kUpperTop, 1),
             kColumnWidth - 2 * kDlgGroupInset - 10),
    CheckBox("Enable &Wheels", IDC_OPTIONS_WHEELS, kRightLabel + 10, CheckRow(kUpperTop, 2),
             kColumnWidth - 2 * kDlgGroupInset - 10),
    RadioButton("&All Channels", IDC_OPTIONS_ALL_CHANNELS, kRightLabel + 10, CheckRow(kUpperTop, 3),
                kColumnWidth - 2 * kDlgGroupInset - 10, true),
    RadioButton("&Current Channel", IDC_OPTIONS_CURRENT_CHANNEL, kRightLabel + 10, CheckRow(kUpperTop, 4),
                kColumnWidth - 2 * kDlgGroupInset - 10, false),

    GroupBox(" Step by Step Recording ", {kRight, kMiddleTop, kColumnWidth, kMiddleHeight}),
    Label("Capture Wind&ow", kRightLabel, Row(kMiddleTop, 0), 60, IDC_STATIC, SS_LEFT | WS_GROUP),
    Edit(IDC_OPTIONS_CAPTURE_WINDOW, kRightField, Row(kMiddleTop, 0), kNumberWidth),
    Label("ms", kRightField + kNumberWidth + 3, Row(kMiddleTop, 0), 16),
    Label("Note &Duration", kRightLabel, Row(kMiddleTop, 1), 60),
    DropList(IDC_OPTIONS_NOTE_DURATION, kRightField, Row(kMiddleTop, 1), kRightInner - kRightField),

    GroupBox(" Song Settings ", {kLeft, kSongTop, kFullWidth, kSongHeight}),
    Label("Current Project", kLeftLabel, Row(kSongTop, 0), kShortLabel),
    Edit(IDC_OPTIONS_CURRENT_PROJECT, kWideField, Row(kSongTop, 0), kRightInner - kWideField, ES_READONLY),
    Label("Song &Length", kLeftLabel, Row(kSongTop, 1), kShortLabel),
    Edit(IDC_OPTIONS_SONG_LENGTH, kWideField, Row(kSongTop, 1), kNumberWidth),
    Label("Bars", kWideField + kNumberWidth + 3, Row(kSongTop, 1), 24),
    Label("&Resolution", kRightLabel, Row(kSongTop, 1), 60),
    DropList(IDC_OPTIONS_RESOLUTION, kRightField, Row(kSongTop, 1), kNumberWidth),
    Label("Ticks", kRightField + kNumberWidth + 3, Row(kSongTop, 1), 24),

    OkButton(kWidth, kButtons),
    CancelButton(kWidth, kButtons),
};

constexpr tagDialogTemplate kTemplate = MainDialog(kWidth, kHeight, "Options", kItems);
// Nothing else here refers to this object. It passes the deliverable, the id and the template to
// its constructor, so removing it as a leftover would drop the link between IDD_OPTIONS and this
// layout.
const CDialogTemplateRegistration g_registration(kDeliverableMain, IDD_OPTIONS, kTemplate);

} // namespace
