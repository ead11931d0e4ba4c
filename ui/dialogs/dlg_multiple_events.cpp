/*
 * Edits a private copy of g_MultipleEvents and, on OK, stores it back and inserts the events into
 * the current track. Number and position fields report through UWM_VALUE_CHANGED to
 * OnValueChanged, lists through CBN_SELCHANGE to OnListChanged, and both write into m_settings.
 * Where a change affects other controls, UpdateControlState normalizes the settings and shows them
 * again in the fields and lists, so m_settings rules and the controls follow it. The controls have
 * to be subclassed and filled before the first such pass, at the end of OnInitDialog.
 */
#include "ui/dialogs/dlg_multiple_events.h"

#include "engine/sequencer/sequencer_player.h"
#include "framework/app/framework_messages.h"
#include "model/project.h"
#include "platform/ui/button.h"
#include "resources/dialogs/main/multiple_events_ids.h"
#include "ui/dialogs/dialog_fields.h"
#include "ui/dialogs/song_fields.h"

IMPLEMENT_DYNAMIC(CDlgMultipleEvents, CCoolDialog)

namespace {

// An entry's position is the number stored in the settings (nMode here), so the order must agree
// with the constants it is compared with, such as kEventsFixedValues and kEventsFade. The same
// holds for the lists below.
constexpr const char* kModeEntries[] = {" Fixed Values", " Fade", " Random"};
constexpr const char* kVariableEntries[] = {" Data 1", " Data 2"};
constexpr const char* kPlacementEntries[] = {" Linear Values", " Quantized Positions"};
constexpr const char* kQuantizeEntries[kEventQuantizeCount] = {
    "   1 / 96", "   1 / 64", "   1 / 48",  "   1 / 32",  "   1 / 24",
    "   1 / 16", "   1 / 12", "   1 /   8", "   1 /   4", "   1 /   2"};
constexpr const char* kNoteLengthEntries[kNoteLengthCount] = {" Legato", " 1 / 2 of Quantize Raster",
                                                              " 1 / 4 of Quantize Raster",
                                                              " 1 / 8 of Quantize Raster", " Staccato"};

// In these two kinds of MIDI message data 1 is a key number, so its fields show note names; the
// other kinds show plain numbers.
bool ShowsNoteNames(const tagMultipleEventsSettings& settings) {
    return settings.nStatus == kEventStatusNote || settings.nStatus == kEventStatusPolyAftertouch;
}

} // namespace

CDlgMultipleEvents::CDlgMultipleEvents(CProject& project, CWnd* pParentWnd)
    : CCoolDialog(IDD_MULTIPLE_EVENTS, pParentWnd), m_project(project), m_editChannel(kEditDecimal, 1, 1, 16),
      m_editData1(kEditDecimal, 0, 0, 127), m_editData2(kEditDecimal, 0, 0, 127),
      m_editTargetData1(kEditDecimal, 0, 0, 127), m_editTargetData2(kEditDecimal, 0, 0, 127),
      m_editStart(0, 0, 0), m_editEnd(0, 0, 0) {
    // Runs before the copy is taken, so that anything it sets in the program-wide settings reaches
    // m_settings too.
    InitMultipleEventsEnd(project.GetSong().GetResolution());
    m_settings = g_MultipleEvents;
}

CDlgMultipleEvents::~CDlgMultipleEvents() = default;

BOOL CDlgMultipleEvents::OnInitDialog() {
    CCoolDialog::OnInitDialog();
    m_listStatus.SubclassDlgItem(IDC_EVENTS_STATUS, this);
    m_editChannel.SubclassDlgItem(IDC_EVENTS_CHANNEL, this);
    m_editData1.SubclassDlgItem(IDC_EVENTS_DATA1, this);
    m_editData2.SubclassDlgItem(IDC_EVENTS_DATA2, this);
    m_listMode.SubclassDlgItem(IDC_EVENTS_MODE, this);
    m_listVariable.SubclassDlgItem(IDC_EVENTS_VARIABLE, this);
    m_editTargetData1.SubclassDlgItem(IDC_EVENTS_TARGET_DATA1, this);
    m_editTargetData2.SubclassDlgItem(IDC_EVENTS_TARGET_DATA2, this);
    m_editStart.SubclassDlgItem(IDC_EVENTS_START, this);
    m_editEnd.SubclassDlgItem(IDC_EVENTS_END, this);
    m_listPlacement.SubclassDlgItem(IDC_EVENTS_PLACEMENT, this);
    m_listQuantize.SubclassDlgItem(IDC_EVENTS_QUANTIZE, this);
    m_listNoteLength.SubclassDlgItem(IDC_EVENTS_NOTE_LENGTH, this);
    // The lists start without a selection (-1); UpdateControlState selects the entries once the
    // settings are final.
    FillList(m_listStatus, kEventStatusNames, -1);
    FillList(m_listMode, kModeEntries, -1);
    FillList(m_listVariable, kVariableEntries, -1);
    FillList(m_listPlacement, kPlacementEntries, -1);
    FillList(m_listQuantize, kQuantizeEntries, -1);
    FillList(m_listNoteLength, kNoteLengthEntries, -1);

    const CSong& song = m_project.GetSong();
    SetSongPosition(m_editStart, song, m_settings.nStart);
    SetSongPosition(m_editEnd, song, m_settings.nEnd);
    // Positions beyond the song's end are not offered.
    m_settings.nStart = m_editStart.GetValue();
    m_settings.nEnd = m_editEnd.GetValue();
    CheckDlgButton(IDC_EVENTS_REPLACE, m_settings.bReplace ? BST_CHECKED : BST_UNCHECKED);
    // Comes last: it writes to the controls subclassed above and shows the start and end just read
    // back from their fields.
    UpdateControlState();
    return TRUE;
}

// Shows one target field in one of three states: varying (its own value, enabled), not varying
// (the fixed byte, disabled) or unused because the mode is fixed values.
void CDlgMultipleEvents::ShowTarget(CEditValue& target, int nTarget, int nFixed, bool bVaries) {
    // A target that does not vary shows the byte that stays fixed; with fixed values it shows nothing.
    target.SetValue(bVaries ? nTarget : nFixed);
    ShowValueInUse(target, m_settings.nMode != kEventsFixedValues);
    // Set after ShowValueInUse, so that bVaries has the last word: a fixed byte stays visible but
    // cannot be edited.
    target.EnableWindow(bVaries);
}

// Brings the settings into a consistent state and then shows them. It may change m_settings
// itself, so it has to run after the new value was stored, and the flags below are taken from the
// normalized settings.
void CDlgMultipleEvents::UpdateControlState() {
    tagMultipleEventsSettings& s = m_settings;
    NormalizeMultipleEvents(s);
    const bool bTwoBytes = HasSecondDataByte(s);
    const bool bFixedValues = s.nMode == kEventsFixedValues;
    const int nMinimum = GetMinimumData2(s);

    m_listStatus.SetCurSel(s.nStatus);
    m_editChannel.SetValue(s.nChannel);
    // Start and target of data 1 switch together, so that both ends of a fade read in the same
    // notation.
    for (CEditValue* pEdit : {&m_editData1, &m_editTargetData1})
        pEdit->SetType(ShowsNoteNames(s) ? kEditNote : kEditDecimal);
    m_editData1.SetRangeAndValue(s.nData1, 0, 127);
    m_editTargetData1.SetRangeAndValue(s.nTargetData1, 0, 127);
    // The lower limit of data 2 depends on the settings, so range and value are set together on
    // each pass, for the target as well.
    m_editData2.SetRangeAndValue(s.nData2, nMinimum, 127);
    m_editTargetData2.SetRangeAndValue(s.nTargetData2, nMinimum, 127);
    m_listMode.SetCurSel(s.nMode);

    if (bTwoBytes) {
        ShowChoiceInUse(m_listVariable, s.nVariable, !bFixedValues);
        ShowValueInUse(m_editData2, true);
        // Outside fixed values exactly one of the two targets varies. With data 60 and 100,
        // targets 72 and 20 and data 1 varying, the first target shows 72 and can be edited, while
        // the second shows the fixed 100, greyed; its stored 20 is not overwritten here.
        ShowTarget(m_editTargetData1, s.nTargetData1, s.nData1, !bFixedValues && VariesData1(s));
        ShowTarget(m_editTargetData2, s.nTargetData2, s.nData2, !bFixedValues && !VariesData1(s));
    } else {
        // Only data 1 can vary; the list says so, greyed.
        m_listVariable.SetCurSel(bFixedValues ? -1 : kVaryData1);
        m_listVariable.EnableWindow(FALSE);
        ShowValueInUse(m_editData2, false);
        ShowValueInUse(m_editTargetData2, false);
        ShowTarget(m_editTargetData1, s.nTargetData1, s.nData1, !bFixedValues);
    }

    m_listPlacement.SetCurSel(s.nPlacement);
    // Only a fade can choose its placement; in the other modes the entry stays visible but greyed.
    m_listPlacement.EnableWindow(s.nMode == kEventsFade);
    ShowChoiceInUse(m_listQuantize, s.nQuantize, UsesQuantizedPositions(s));
    ShowChoiceInUse(m_listNoteLength, s.nNoteLength, s.nStatus == kEventStatusNote);
    m_editStart.SetValue(s.nStart);
    m_editEnd.SetValue(s.nEnd);
}

// An empty stretch has no room for events, so OK is greyed while start and end are equal. Testing
// for inequality is enough, because OnValueChanged keeps the end from lying before the start.
void CDlgMultipleEvents::OnHelperIdle() {
    CCoolDialog::OnHelperIdle();
    m_helper.EnableItem(IDOK, m_settings.nEnd != m_settings.nStart);
}

// Takes a committed field value into the settings. Data 1 and data 2 also refresh the controls,
// since a target that does not vary displays the same byte; the channel and the targets are only
// stored.
void CDlgMultipleEvents::OnValueChanged(int nID, int nValue) {
    tagMultipleEventsSettings& s = m_settings;
    switch (nID) {
    case IDC_EVENTS_CHANNEL:
        s.nChannel = nValue;
        break;
    case IDC_EVENTS_DATA1:
        s.nData1 = nValue;
        UpdateControlState();
        break;
    case IDC_EVENTS_DATA2:
        s.nData2 = nValue;
        UpdateControlState();
        break;
    case IDC_EVENTS_TARGET_DATA1:
        s.nTargetData1 = nValue;
        break;
    case IDC_EVENTS_TARGET_DATA2:
        s.nTargetData2 = nValue;
        break;
    case IDC_EVENTS_START:
        s.nStart = nValue;
        // The field just edited wins and drags the other one along: with the end at 480, a start
        // of 960 moves the end to 960 too. The stretch is then empty and OK greyed until the end
        // is moved on.
        if (s.nStart > s.nEnd) {
            s.nEnd = s.nStart;
            m_editEnd.SetValue(s.nEnd);
        }
        break;
    case IDC_EVENTS_END:
        s.nEnd = nValue;
        // The same rule the other way round: with the start at 960, an end of 480 pulls the start
        // back to 480.
        if (s.nEnd < s.nStart) {
            s.nStart = s.nEnd;
            m_editStart.SetValue(s.nStart);
        }
        break;
    default:
        break;
    }
}

// Stores the new choice of one of the dialog's lists; false means that nID is none of them, and
// OnCommand then passes the message on.
bool CDlgMultipleEvents::OnListChanged(int nID) {
    tagMultipleEventsSettings& s = m_settings;
    struct tagList {
        int nID;
        CComboBox* pList;
        int* pnSetting;
        // Set for the lists whose choice decides what other controls show or allow; the rest are
        // just stored.
        bool bStateChanges;
    };
    const tagList lists[] = {
        {IDC_EVENTS_STATUS, &m_listStatus, &s.nStatus, true},
        {IDC_EVENTS_MODE, &m_listMode, &s.nMode, true},
        {IDC_EVENTS_VARIABLE, &m_listVariable, &s.nVariable, true},
        {IDC_EVENTS_PLACEMENT, &m_listPlacement, &s.nPlacement, true},
        {IDC_EVENTS_QUANTIZE, &m_listQuantize, &s.nQuantize, false},
        {IDC_EVENTS_NOTE_LENGTH, &m_listNoteLength, &s.nNoteLength, false},
    };
    for (const tagList& list : lists) {
        if (list.nID != nID)
            continue;
        const int nEntry = list.pList->GetCurSel();
        // Without a selection GetCurSel gives -1, which is no valid setting, so the old one is
        // kept.
        if (nEntry >= 0)
            *list.pnSetting = nEntry;
        if (list.bStateChanges)
            UpdateControlState();
        return true;
    }
    return false;
}

void CDlgMultipleEvents::OnOK() {
    // What is still being typed counts, and it may move the stretch, so it goes before any deletion.
    CommitFields({&m_editChannel, &m_editData1, &m_editData2, &m_editTargetData1, &m_editTargetData2,
                  &m_editStart, &m_editEnd});
    // Stored after the commit, so that the next dialog opens with the values that were really
    // used.
    g_MultipleEvents = m_settings;
    CTrack* pTrack = m_project.GetPatternBank().GetCurrentPattern()->GetCurrentTrack();
    InsertMultipleEvents(*pTrack, m_settings, m_project.GetSong().GetResolution());
    // Follows the insertion, so that the sequencer is handed the track with its new events;
    // without a sequencer the track is changed all the same.
    if (g_pSequencer)
        g_pSequencer->ScheduleTrack(pTrack);
    CCoolDialog::OnOK();
}

// The low word of wParam is the control's ID, the high word its notification; what is not handled
// here, the buttons included, goes to the base class.
BOOL CDlgMultipleEvents::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int nID = LOWORD(wParam);
    if (HIWORD(wParam) == CBN_SELCHANGE && OnListChanged(nID))
        return TRUE;
    if (nID == IDC_EVENTS_REPLACE && HIWORD(wParam) == BN_CLICKED) {
        m_settings.bReplace = IsDlgButtonChecked(IDC_EVENTS_REPLACE) == BST_CHECKED;
        return TRUE;
    }
    return CCoolDialog::OnCommand(wParam, lParam);
}

LRESULT CDlgMultipleEvents::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // wParam carries the ID of the field and lParam its new value.
    if (message == UWM_VALUE_CHANGED) {
        OnValueChanged(static_cast<int>(wParam), static_cast<int>(lParam));
        return 0;
    }
    return CCoolDialog::WindowProc(message, wParam, lParam);
}
