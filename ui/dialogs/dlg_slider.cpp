/*
 * Edits the slider lanes on m_tracks, a copy of the project's tracks, and shows one lane at a
 * time. Changes arrive through OnCommand and UWM_VALUE_CHANGED and go to the copy's current lane
 * at once; ShowLane then refreshes the fields where one setting governs others. OnOK compares the
 * copy with the project and assigns it as a whole if they differ, while Cancel just drops it. The
 * drum kit dialog stands apart, as it is handed the project itself.
 */
#include "ui/dialogs/dlg_slider.h"

#include "engine/engine_feedback.h"
#include "framework/app/framework_messages.h"
#include "model/project.h"
#include "model/update_hints.h"
#include "platform/ui/button.h"
#include "platform/ui/edit.h"
#include "resources/dialogs/main/slider_config_ids.h"
#include "ui/app/window_messages.h"
#include "ui/dialogs/dialog_fields.h"
#include "ui/dialogs/dlg_drumkit.h"
#include "ui/dialogs/working_copy.h"
#include "ui/events/multiple_events.h"

IMPLEMENT_DYNAMIC(CDlgSlider, CCoolDialog)

namespace {

// Lanes of these kinds follow one note or controller number; the first two show note names.
bool UsesData1(int nStatus) {
    // These are the MIDI status bytes for note on, polyphonic key pressure and control change,
    // with channel bits of zero. The match is exact: 0x91 would answer false.
    return nStatus == 0x90 || nStatus == 0xA0 || nStatus == 0xB0;
}
bool ShowsNoteNames(int nStatus) {
    return nStatus == 0x90 || nStatus == 0xA0;
}

// Compares the lane settings but ignores bits 8 to 15 of the flag word: 0x0103 and 0x0203 both
// reduce to 0x0003 and count as equal.
bool SameLane(const CSliderTrack& a, const CSliderTrack& b) {
    constexpr DWORD kVersionBits = 0xFF00;
    return (a.GetFlagWord() & ~kVersionBits) == (b.GetFlagWord() & ~kVersionBits) &&
           a.GetName() == b.GetName() && a.GetShortcut() == b.GetShortcut() &&
           a.GetStatus() == b.GetStatus() && a.GetChannel() == b.GetChannel() &&
           a.GetData1() == b.GetData1() && a.GetFixedValue() == b.GetFixedValue() &&
           a.GetCaptureWindow() == b.GetCaptureWindow();
}

} // namespace

// An nLane outside the range keeps the copy's own current lane. The capture field's range of 0 to
// 0 only stands until ShowLane sets the real one from the song's beat length.
CDlgSlider::CDlgSlider(CProject& project, CWaveArchive* pArchive, int nLane, CWnd* pParentWnd)
    : CCoolDialog(IDD_SLIDER_CONFIG, pParentWnd), m_project(project), m_pArchive(pArchive),
      m_tracks(project.GetSliderTracks()), m_editTrack(kEditDecimal, 1, 1, kSliderTrackCount),
      m_editChannel(kEditDecimal, 0, 0, 16, kEditBlankZero), m_editData1(kEditDecimal, 0, 0, 127),
      m_editFixedValue(kEditDecimal, 0, 0, 127), m_editCapture(kEditDecimal, 0, 0, 0) {
    if (nLane >= 0 && nLane < kSliderTrackCount) {
        CWorkingCopyEdit edit;
        m_tracks.SelectSliderTrack(nLane);
    }
}

CDlgSlider::~CDlgSlider() = default;

// Looks the lane up afresh each time, so it follows the copy's selection. A reference kept across
// a lane change would still mean the old lane.
CSliderTrack& CDlgSlider::Lane() {
    return *m_tracks.GetCurrentSliderTrack();
}

BOOL CDlgSlider::OnInitDialog() {
    CCoolDialog::OnInitDialog();
    m_editTrack.SubclassDlgItem(IDC_SLIDER_TRACK, this);
    m_editChannel.SubclassDlgItem(IDC_SLIDER_CHANNEL, this);
    m_editData1.SubclassDlgItem(IDC_SLIDER_DATA1, this);
    m_editFixedValue.SubclassDlgItem(IDC_SLIDER_FIXED_VALUE, this);
    m_editCapture.SubclassDlgItem(IDC_SLIDER_CAPTURE, this);
    m_listStatus.SubclassDlgItem(IDC_SLIDER_STATUS, this);
    FillList(m_listStatus, kEventStatusNames, -1);
    // Comes last because ShowLane writes to the fields attached above.
    ShowLane();
    return TRUE;
}

void CDlgSlider::ShowLane() {
    // Setting the texts below raises EN_CHANGE; this flag makes OnTextChanged ignore it.
    m_bShowing = true;
    CSliderTrack& lane = Lane();
    const bool bEnabled = lane.IsEnabled();
    const int nStatus = lane.GetStatus();
    m_editTrack.SetValue(m_tracks.GetCurrentIndex() + 1);
    CheckDlgButton(IDC_SLIDER_ENABLED, bEnabled ? BST_CHECKED : BST_UNCHECKED);
    // A disabled lane shows blank text and no status, but only on screen: the lane's stored values
    // are not touched here.
    SetDlgItemText(IDC_SLIDER_SHORTCUT, bEnabled ? lane.GetShortcut() : CString());
    SetDlgItemText(IDC_SLIDER_NAME, bEnabled ? lane.GetName() : CString());
    m_listStatus.SetCurSel(bEnabled ? GetEventStatusIndex(nStatus) : -1);
    m_editChannel.SetValue(lane.GetChannel() + 1);
    const bool bFixed = bEnabled && lane.IsFixedValueMode();
    const bool bExclusive = bEnabled && lane.IsExclusiveMode();
    CheckDlgButton(IDC_SLIDER_FIXED_MODE, bFixed ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_SLIDER_EXCLUSIVE, bExclusive ? BST_CHECKED : BST_UNCHECKED);

    const bool bData1 = bEnabled && UsesData1(nStatus);
    // The type is set before the value, so that the number appears as a note name or as a decimal
    // according to the status.
    m_editData1.SetType(ShowsNoteNames(nStatus) ? kEditNote : kEditDecimal);
    m_editData1.SetRangeAndValue(lane.GetData1(), 0, 127);
    ShowValueInUse(m_editData1, bData1);

    // A note lane starts at 1, because in MIDI a note on with velocity 0 means note off.
    m_editFixedValue.SetRangeAndValue(lane.GetFixedValue(), nStatus == 0x90 ? 1 : 0, 127);
    // If the field had to move the value into its range, the lane follows. A stored 0 in a 0x90
    // lane shows as 1 and is then stored as 1, but only in fixed value mode, where the value is in
    // use.
    if (bFixed && m_editFixedValue.GetValue() != lane.GetFixedValue()) {
        CWorkingCopyEdit edit;
        lane.SetFixedValue(m_editFixedValue.GetValue());
    }
    ShowValueInUse(m_editFixedValue, bFixed);

    // The capture window reaches one beat to either side: a beat length of 96 allows -96 to 96.
    const int nBeat = m_project.GetSong().GetBeatLength();
    m_editCapture.SetRangeAndValue(lane.GetCaptureWindow(), -nBeat, nBeat);
    ShowValueInUse(m_editCapture, bExclusive);

    // The enable box and the lane number are left out, so a disabled lane can still be switched on
    // or left for another.
    for (int nID : {IDC_SLIDER_SHORTCUT, IDC_SLIDER_NAME, IDC_SLIDER_STATUS, IDC_SLIDER_CHANNEL,
                    IDC_SLIDER_FIXED_MODE, IDC_SLIDER_EXCLUSIVE})
        m_helper.EnableItem(nID, bEnabled);
    m_bShowing = false;
}

// nValue is the number as shown, so lane and channel are lowered by one; channel 0 is stored as
// -1. Choosing another lane changes what every field refers to and needs ShowLane.
void CDlgSlider::OnValueChanged(int nID, int nValue) {
    CWorkingCopyEdit edit;
    switch (nID) {
    case IDC_SLIDER_TRACK:
        m_tracks.SelectSliderTrack(nValue - 1);
        ShowLane();
        break;
    case IDC_SLIDER_CHANNEL:
        Lane().SetChannel(nValue - 1);
        break;
    case IDC_SLIDER_DATA1:
        Lane().SetData1(nValue);
        break;
    case IDC_SLIDER_FIXED_VALUE:
        Lane().SetFixedValue(nValue);
        break;
    case IDC_SLIDER_CAPTURE:
        Lane().SetCaptureWindow(nValue);
        break;
    default:
        break;
    }
}

void CDlgSlider::OnTextChanged(int nID) {
    CWnd* pField = GetDlgItem(nID);
    // Only text typed into the focused field counts. Otherwise the blanks shown for a disabled
    // lane would overwrite its name and shortcut.
    if (m_bShowing || !pField || CWnd::GetFocus() != pField)
        return;
    CString text;
    pField->GetWindowText(text);
    CWorkingCopyEdit edit;
    if (nID == IDC_SLIDER_SHORTCUT)
        Lane().SetShortcut(text);
    else
        Lane().SetName(text);
}

void CDlgSlider::OnCheckChanged(int nID) {
    const bool bChecked = IsDlgButtonChecked(nID) == BST_CHECKED;
    {
        // The inner block ends this edit object before ShowLane, which may create one of its own.
        CWorkingCopyEdit edit;
        switch (nID) {
        case IDC_SLIDER_ENABLED:
            Lane().SetEnabled(bChecked);
            break;
        case IDC_SLIDER_FIXED_MODE:
            Lane().SetFixedValueMode(bChecked);
            break;
        case IDC_SLIDER_EXCLUSIVE:
            Lane().SetExclusiveMode(bChecked);
            break;
        default:
            break;
        }
    }
    ShowLane();
}

// The dialog's answer is not used: the feedback message is posted after OK and Cancel alike.
void CDlgSlider::OnDrumkit() {
    CDlgDrumkit dialog(m_project, m_pArchive, this);
    dialog.DoModal();
    PostFeedback(UWM_DRUMKIT_CHANGED, 0);
}

bool CDlgSlider::IsCopyChanged() const {
    const CSliderTracks& tracks = m_project.GetSliderTracks();
    // Merely choosing another lane counts as a change, so OK makes that lane current in the
    // project too.
    if (tracks.GetCurrentIndex() != m_tracks.GetCurrentIndex())
        return true;
    for (int i = 0; i < kSliderTrackCount; ++i) {
        if (!SameLane(*tracks.GetSliderTrack(i), *m_tracks.GetSliderTrack(i)))
            return true;
    }
    return false;
}

void CDlgSlider::OnOK() {
    // A value still being typed belongs to the lane shown.
    CommitFields({&m_editTrack, &m_editChannel, &m_editData1, &m_editFixedValue, &m_editCapture});
    CSliderTracks& tracks = m_project.GetSliderTracks();
    if (IsCopyChanged()) {
        bool bSwitched = false;
        // Must run before Assign, after which both sides hold the same enabled states and no
        // difference could be found. The views are told afterwards, when they can read the new
        // states.
        for (int i = 0; i < kSliderTrackCount; ++i)
            bSwitched =
                bSwitched || tracks.GetSliderTrack(i)->IsEnabled() != m_tracks.GetSliderTrack(i)->IsEnabled();
        tracks.Assign(m_tracks);
        if (bSwitched)
            tracks.UpdateAllViews(kHintSliderTrackEnabled);
    }
    CCoolDialog::OnOK();
}

BOOL CDlgSlider::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int nID = LOWORD(wParam);
    const UINT nCode = HIWORD(wParam);
    switch (nID) {
    case IDC_SLIDER_ENABLED:
    case IDC_SLIDER_FIXED_MODE:
    case IDC_SLIDER_EXCLUSIVE:
        if (nCode == BN_CLICKED) {
            OnCheckChanged(nID);
            return TRUE;
        }
        break;
    case IDC_SLIDER_STATUS:
        if (nCode == CBN_SELCHANGE) {
            const int nIndex = m_listStatus.GetCurSel();
            {
                CWorkingCopyEdit edit;
                // The list index picks the status, so kMultipleEventStatuses must keep the order
                // of the names in the list. No selection stores 0.
                Lane().SetStatus(nIndex >= 0 ? static_cast<int>(kMultipleEventStatuses[nIndex]) : 0);
            }
            // The status decides whether the data field is in use, how it is shown and the lowest
            // fixed value, so the lane is shown again.
            ShowLane();
            return TRUE;
        }
        break;
    case IDC_SLIDER_SHORTCUT:
    case IDC_SLIDER_NAME:
        if (nCode == EN_CHANGE) {
            OnTextChanged(nID);
            return TRUE;
        }
        break;
    case IDC_SLIDER_DRUMKIT:
        if (nCode == BN_CLICKED) {
            OnDrumkit();
            return TRUE;
        }
        break;
    default:
        break;
    }
    return CCoolDialog::OnCommand(wParam, lParam);
}

LRESULT CDlgSlider::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // The value fields report here with the control ID in wParam and the new number in lParam; the
    // message stops at this dialog.
    if (message == UWM_VALUE_CHANGED) {
        OnValueChanged(static_cast<int>(wParam), static_cast<int>(lParam));
        return 0;
    }
    return CCoolDialog::WindowProc(message, wParam, lParam);
}
