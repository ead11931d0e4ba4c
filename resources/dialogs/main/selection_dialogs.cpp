// The seven selection dialogs and the six name dialogs: one layout each, with the group caption, the
// list id and the left button of the kind.
#include "resources/dialogs/main/selection_dialogs.h"

#include "platform/ui/resources.h"
#include "resources/dialogs/main/template_controls.h"

#include <array>

namespace {

using namespace template_controls;

// A group box across the dialog with one row of label and field, and the buttons below it: the left
// button at the left edge, OK and Cancel at the right.
constexpr short kWidth = 236;
// Starts at the left margin and ends at the right one.
constexpr short kGroupWidth = kWidth - 2 * kDlgMargin;
constexpr short kLabelX = kDlgMargin + kDlgGroupInset;
constexpr short kLabelWidth = 36;
constexpr short kFieldX = kLabelX + kLabelWidth + 4;
// From the field's left edge to one inset before the group's right edge; with the sums above, 196
// units less two margins and two insets.
constexpr short kFieldWidth = kDlgMargin + kGroupWidth - kDlgGroupInset - kFieldX;

// The first row inside the group, used by both kinds of dialog.
constexpr short kRowY = kDlgMargin + kDlgGroupTop;
// Selection: "&Selection" and the list in the group.
constexpr short kSelectionGroupHeight = kDlgGroupTop + kDlgEditHeight + kDlgGroupBottom;
// The group starts one margin down, so its bottom is kDlgMargin plus its height; the second margin
// is the gap above the buttons.
constexpr short kSelectionButtonY = kDlgMargin + kSelectionGroupHeight + kDlgMargin;
constexpr short kSelectionHeight = kSelectionButtonY + kDlgButtonHeight + kDlgMargin;

using SelectionItems = std::array<tagDialogItemTemplate, 6>;

// Builds the controls of one selection dialog; the kinds differ in the group caption, the list's
// id and the left button. The order is the tab order: list, left button, OK, Cancel. The label has
// to stay right before the list, or Alt+S would lead elsewhere.
constexpr SelectionItems MakeSelectionItems(const char* pszGroup, int nListID, int nButtonID,
                                            const char* pszButton) {
    // The outer braces are the std::array's, the inner ones those of the array inside it. A
    // seventh item would not compile, while a missing one would leave a blank entry.
    return {{
        GroupBox(pszGroup, {kDlgMargin, kDlgMargin, kGroupWidth, kSelectionGroupHeight}),
        Label("&Selection", kLabelX, kRowY, kLabelWidth),
        DropList(nListID, kFieldX, kRowY, kFieldWidth, kDropListHeight, WS_GROUP),
        PushButton(pszButton, nButtonID, kDlgMargin, kSelectionButtonY, kDlgButtonWidth, WS_GROUP),
        OkButton(kWidth, kSelectionButtonY),
        CancelButton(kWidth, kSelectionButtonY),
    }};
}

// The items pass on to MainDialog as a span, without a copy. They have to be a named constant such
// as kTimbreItems; the direct result of MakeSelectionItems would be gone at the end of the
// declaration.
constexpr tagDialogTemplate MakeSelection(const char* pszTitle, const SelectionItems& items) {
    return MainDialog(kWidth, kSelectionHeight, pszTitle, items);
}

constexpr SelectionItems kTimbreItems =
    MakeSelectionItems(" Current Timbre ", IDC_TIMBRE_LIST, IDC_RENAME, "&Rename...");
constexpr SelectionItems kWaveItems =
    MakeSelectionItems(" Current Wave ", IDC_WAVE_LIST, IDC_RENAME, "&Rename...");
// Performances and drums have "&Edit..." with IDC_EDIT_OBJECT where the other five kinds have
// "&Rename..." with IDC_RENAME, so the id alone tells which dialog the left button asks for.
constexpr SelectionItems kPerformanceItems =
    MakeSelectionItems(" Current Performance ", IDC_PERFORMANCE_LIST, IDC_EDIT_OBJECT, "&Edit...");
constexpr SelectionItems kPartItems =
    MakeSelectionItems(" Current Part ", IDC_PART_LIST, IDC_RENAME, "&Rename...");
constexpr SelectionItems kTrackItems =
    MakeSelectionItems(" Current Track ", IDC_TRACK_LIST, IDC_RENAME, "&Rename...");
constexpr SelectionItems kPatternItems =
    MakeSelectionItems(" Current Pattern ", IDC_PATTERN_LIST, IDC_RENAME, "&Rename...");
// Drums are the one kind here without a name dialog below.
constexpr SelectionItems kDrumItems =
    MakeSelectionItems(" Current Drum ", IDC_DRUM_LIST, IDC_EDIT_OBJECT, "&Edit...");

constexpr tagDialogTemplate kTimbreSelection = MakeSelection("Timbre Selection", kTimbreItems);
// The wave archive dialog bears the same title; the two are told apart by their template ids.
constexpr tagDialogTemplate kWaveSelection = MakeSelection("Wave Selection", kWaveItems);
constexpr tagDialogTemplate kPerformanceSelection = MakeSelection("Performance Selection", kPerformanceItems);
constexpr tagDialogTemplate kPartSelection = MakeSelection("Part Selection", kPartItems);
constexpr tagDialogTemplate kTrackSelection = MakeSelection("Track Selection", kTrackItems);
constexpr tagDialogTemplate kPatternSelection = MakeSelection("Pattern Selection", kPatternItems);
constexpr tagDialogTemplate kDrumSelection = MakeSelection("Drum Selection", kDrumItems);

// Each registration ties a template id to its template during static initialization; the templates
// are compile-time constants and so are ready by then. Since they share one type, a swapped pair
// would compile and put the wrong dialog under an id.
const CDialogTemplateRegistration g_timbreSelection(kDeliverableMain, IDD_TIMBRE_SELECTION, kTimbreSelection);
const CDialogTemplateRegistration g_waveSelection(kDeliverableMain, IDD_WAVE_SELECTION, kWaveSelection);
const CDialogTemplateRegistration g_performanceSelection(kDeliverableMain, IDD_PERFORMANCE_SELECTION,
                                                         kPerformanceSelection);
const CDialogTemplateRegistration g_partSelection(kDeliverableMain, IDD_PART_SELECTION, kPartSelection);
const CDialogTemplateRegistration g_trackSelection(kDeliverableMain, IDD_TRACK_SELECTION, kTrackSelection);
const CDialogTemplateRegistration g_patternSelection(kDeliverableMain, IDD_PATTERN_SELECTION,
                                                     kPatternSelection);
const CDialogTemplateRegistration g_drumSelection(kDeliverableMain, IDD_DRUM_SELECTION, kDrumSelection);

// Name: "Number" (read-only) and "&Name" in the group, OK and Cancel below.
constexpr short kNumberWidth = 30;
// The second row, one field step below the number.
constexpr short kNameRowY = kRowY + kDlgFieldStep;
// One field step taller than the selection group, for the second row; the buttons and the dialog's
// lower edge move down by the same amount.
constexpr short kNameGroupHeight = kDlgGroupTop + kDlgFieldStep + kDlgEditHeight + kDlgGroupBottom;
constexpr short kNameButtonY = kDlgMargin + kNameGroupHeight + kDlgMargin;
constexpr short kNameHeight = kNameButtonY + kDlgButtonHeight + kDlgMargin;

using NameItems = std::array<tagDialogItemTemplate, 7>;

// Builds the controls of one name dialog; just the group caption varies. IDC_NUMBER and IDC_NAME
// are the same in all six, so code can fill and read them without knowing the kind. The read-only
// number is no tab stop, which makes the name the first control that Tab reaches.
constexpr NameItems MakeNameItems(const char* pszGroup) {
    return {{
        GroupBox(pszGroup, {kDlgMargin, kDlgMargin, kGroupWidth, kNameGroupHeight}),
        Label("Number", kLabelX, kRowY, kLabelWidth),
        ReadOnlyField(IDC_NUMBER, kFieldX, kRowY, kNumberWidth, ES_CENTER),
        Label("&Name", kLabelX, kNameRowY, kLabelWidth),
        Edit(IDC_NAME, kFieldX, kNameRowY, kFieldWidth, WS_GROUP),
        OkButton(kWidth, kNameButtonY),
        CancelButton(kWidth, kNameButtonY),
    }};
}

// As with MakeSelection, the items have to outlive the template.
constexpr tagDialogTemplate MakeName(const char* pszTitle, const NameItems& items) {
    return MainDialog(kWidth, kNameHeight, pszTitle, items);
}

constexpr NameItems kTimbreNameItems = MakeNameItems(" Current Timbre ");
constexpr NameItems kWaveNameItems = MakeNameItems(" Current Wave ");
// Besides this dialog, which holds number and name alone, a performance has the larger properties
// dialog with the same two ids.
constexpr NameItems kPerformanceNameItems = MakeNameItems(" Current Performance ");
constexpr NameItems kPartNameItems = MakeNameItems(" Current Part ");
constexpr NameItems kTrackNameItems = MakeNameItems(" Current Track ");
constexpr NameItems kPatternNameItems = MakeNameItems(" Current Pattern ");

constexpr tagDialogTemplate kTimbreName = MakeName("Timbre Name", kTimbreNameItems);
constexpr tagDialogTemplate kWaveName = MakeName("Wave Name", kWaveNameItems);
constexpr tagDialogTemplate kPerformanceName = MakeName("Performance Name", kPerformanceNameItems);
constexpr tagDialogTemplate kPartName = MakeName("Part Name", kPartNameItems);
constexpr tagDialogTemplate kTrackName = MakeName("Track Name", kTrackNameItems);
constexpr tagDialogTemplate kPatternName = MakeName("Pattern Name", kPatternNameItems);

// Six registrations against seven selections, as drums have no entry.
const CDialogTemplateRegistration g_timbreName(kDeliverableMain, IDD_TIMBRE_NAME, kTimbreName);
const CDialogTemplateRegistration g_waveName(kDeliverableMain, IDD_WAVE_NAME, kWaveName);
const CDialogTemplateRegistration g_performanceName(kDeliverableMain, IDD_PERFORMANCE_NAME, kPerformanceName);
const CDialogTemplateRegistration g_partName(kDeliverableMain, IDD_PART_NAME, kPartName);
const CDialogTemplateRegistration g_trackName(kDeliverableMain, IDD_TRACK_NAME, kTrackName);
const CDialogTemplateRegistration g_patternName(kDeliverableMain, IDD_PATTERN_NAME, kPatternName);

} // namespace
