/*
 * Two dialogs that gather the range, the event kinds and the paste mode for moving track events;
 * no event is touched here. Each constructor copies a global into m_settings and OnInitDialog
 * fills the controls from that copy. Notifications and the idle update carry edits back into it.
 * OnOK takes in what may still be pending and then stores the copy in the global.
 */
#include "ui/dialogs/dlg_track_copy.h"

#include "framework/app/framework_messages.h"
#include "framework/graphics/font_ex.h"
#include "model/project.h"
#include "model/track.h"
#include "platform/ui/button.h"
#include "resources/dialogs/main/track_copy_ids.h"
#include "ui/dialogs/song_fields.h"

IMPLEMENT_DYNAMIC(CDlgTrackCopy, CCoolDialog)
IMPLEMENT_DYNAMIC(CDlgTrackPaste, CCoolDialog)

tagTrackCopySettings g_TrackCopy;
tagTrackPasteSettings g_TrackPaste;

namespace {

// A row's index in kStatusEntries is also its position in the list box: ApplyAllRule and
// TakeCheckChanges pair checks with bits by index alone. So the list must keep the order of
// insertion, and " All" must stay at 0.
struct tagStatusEntry {
    const char* pszText;
    DWORD dwFilter;
};
// Entry 0 stands for every kind.
constexpr tagStatusEntry kStatusEntries[] = {
    {" All", kFilterAll},
    {" Note", kFilterNotes},
    {" Poly Aftertouch", kFilterKeyPressure},
    {" Channel Aftertouch", kFilterChannelPressure},
    {" Control", kFilterControllers},
    {" Program Change", kFilterProgramChanges},
    {" Pitch Wheel", kFilterPitchBend},
};
constexpr int kStatusEntryCount = static_cast<int>(std::size(kStatusEntries));

constexpr const char* kCutTitle = "Cut Track";
constexpr const char* kCutButton = "Cut";
// Ends without a blank, so the gap has to come from the caption it is put before: " Copy" would
// become " Cut and Copy".
constexpr const char* kCutCaptionPrefix = " Cut and";

// Enables a label and its field together; the label is drawn again on the picture.
void EnableLabelled(CDialog& dialog, int nLabel, int nField, bool bEnable) {
    for (int nID : {nLabel, nField}) {
        if (CWnd* pItem = dialog.GetDlgItem(nID)) {
            pItem->EnableWindow(bEnable);
            pItem->Invalidate();
        }
    }
}

bool IsRadioChecked(const CDialog& dialog, int nID) {
    return dialog.IsDlgButtonChecked(nID) == BST_CHECKED;
}

} // namespace

// --- Track Copy ---

CDlgTrackCopy::CDlgTrackCopy(CProject& project, bool bCut, CWnd* pParentWnd)
    : CCoolDialog(IDD_TRACK_COPY, pParentWnd), m_song(project.GetSong()), m_settings(g_TrackCopy),
      m_bCut(bCut), m_editFrom(0, 0, 0), m_editTo(0, 0, 0) {}

CDlgTrackCopy::~CDlgTrackCopy() = default;

BOOL CDlgTrackCopy::OnInitDialog() {
    CCoolDialog::OnInitDialog();
    if (m_bCut) {
        SetWindowText(kCutTitle);
        CString caption;
        GetDlgItemText(IDC_TRACK_COPY_GROUP, caption);
        SetDlgItemText(IDC_TRACK_COPY_GROUP, kCutCaptionPrefix + caption);
        SetDlgItemText(IDOK, kCutButton);
    }
    m_editFrom.SubclassDlgItem(IDC_TRACK_COPY_FROM, this);
    m_editTo.SubclassDlgItem(IDC_TRACK_COPY_TO, this);
    for (CEditSignature* pEdit : {&m_editFrom, &m_editTo})
        pEdit->SetFont(&GetBoldDialogFont());
    // The range is set along with the value, so a position remembered from a longer song is held
    // back: 5000 in a song of 3840 ticks shows as 3840.
    SetSongPosition(m_editFrom, m_song, m_settings.nFrom);
    SetSongPosition(m_editTo, m_song, m_settings.nTo);
    CheckRadioButton(IDC_TRACK_COPY_WHOLE, IDC_TRACK_COPY_LIMIT,
                     m_settings.bWholeTrack ? IDC_TRACK_COPY_WHOLE : IDC_TRACK_COPY_LIMIT);

    m_listStatus.SubclassDlgItem(IDC_TRACK_COPY_STATUS, this);
    m_listStatus.SetItemHeight(0, static_cast<UINT>(m_listStatus.GetItemHeight(0) + 3));
    for (const tagStatusEntry& entry : kStatusEntries) {
        const int nIndex = m_listStatus.AddString(entry.pszText);
        m_listStatus.SetCheck(nIndex, (m_settings.dwFilter & entry.dwFilter) ? BST_CHECKED : BST_UNCHECKED);
    }
    m_listStatus.SetCurSel(0);
    // Row 0 needs its check by now, because ApplyAllRule takes the state of " All" from the
    // control and not from dwFilter.
    ApplyAllRule();
    m_listStatus.SetCurSel(-1);
    return TRUE;
}

void CDlgTrackCopy::OnOK() {
    // Enter may come while a position is still being typed or before the idle update saw the choice.
    m_editFrom.ParseText(true);
    m_editTo.ParseText(true);
    m_settings.bWholeTrack = IsRadioChecked(*this, IDC_TRACK_COPY_WHOLE);
    g_TrackCopy = m_settings;
    CCoolDialog::OnOK();
}

// Goes from the check of row 0 to its bit, then from the bits to the other rows. It relies on
// kFilterAll being a bit of its own: with Note and Control chosen, checking " All" blanks and
// greys both rows, and unchecking it brings the two checks back from their untouched bits.
void CDlgTrackCopy::ApplyAllRule() {
    const bool bAll = m_listStatus.GetCheck(0) == BST_CHECKED;
    m_settings.dwFilter = bAll ? (m_settings.dwFilter | kFilterAll) : (m_settings.dwFilter & ~kFilterAll);
    for (int i = 1; i < kStatusEntryCount; ++i) {
        const bool bOwnBit = (m_settings.dwFilter & kStatusEntries[i].dwFilter) != 0;
        m_listStatus.SetCheck(i, !bAll && bOwnBit ? BST_CHECKED : BST_UNCHECKED);
        m_listStatus.Enable(i, !bAll);
    }
}

void CDlgTrackCopy::TakeCheckChanges() {
    // The notification names no entry: the one whose check no longer matches its bit changed.
    const bool bAll = m_listStatus.GetCheck(0) == BST_CHECKED;
    // The bit still holds the state before the click, so a mismatch means that row 0 itself was
    // toggled.
    if (bAll != ((m_settings.dwFilter & kFilterAll) != 0)) {
        ApplyAllRule();
        return;
    }
    // Going on would read the blanked rows as unchecked and wipe the choice that ApplyAllRule
    // restores later.
    if (bAll)
        return; // the kinds are greyed and keep their bits
    // Takes over all the kinds instead of searching for the changed one; a row that was not
    // clicked just gets the bit it already had.
    for (int i = 1; i < kStatusEntryCount; ++i) {
        const DWORD dwBit = kStatusEntries[i].dwFilter;
        if (m_listStatus.GetCheck(i) == BST_CHECKED)
            m_settings.dwFilter |= dwBit;
        else
            m_settings.dwFilter &= ~dwBit;
    }
}

// Keeps from <= to by pulling the other end along with the one just edited: with 0 to 960 shown,
// entering 1920 as the start moves the end to 1920 too. Equal ends are accepted; as the end is
// exclusive, they span nothing.
void CDlgTrackCopy::OnRangeChanged(int nID) {
    const int nFrom = m_editFrom.GetValue();
    const int nTo = m_editTo.GetValue();
    if (nID == IDC_TRACK_COPY_FROM && nFrom > nTo)
        m_editTo.SetValue(nFrom);
    else if (nID == IDC_TRACK_COPY_TO && nTo < nFrom)
        m_editFrom.SetValue(nTo);
    // Read from the fields again, since one of them may have been moved after nFrom and nTo were
    // taken.
    m_settings.nFrom = m_editFrom.GetValue();
    m_settings.nTo = m_editTo.GetValue();
}

void CDlgTrackCopy::OnHelperIdle() {
    CCoolDialog::OnHelperIdle();
    const bool bWhole = IsRadioChecked(*this, IDC_TRACK_COPY_WHOLE);
    // The radio buttons are polled here rather than handled in OnCommand. The first pass runs even
    // without a change, because the position fields have not yet been enabled or greyed to suit
    // the remembered choice.
    if (bWhole != m_settings.bWholeTrack || m_bFirstUpdate) {
        m_bFirstUpdate = false;
        m_settings.bWholeTrack = bWhole;
        EnableLabelled(*this, IDC_TRACK_COPY_FROM_LABEL, IDC_TRACK_COPY_FROM, !bWhole);
        EnableLabelled(*this, IDC_TRACK_COPY_TO_LABEL, IDC_TRACK_COPY_TO, !bWhole);
    }
    // With " All" off and no kind checked the filter is 0 and nothing would be taken.
    m_helper.EnableItem(IDOK, m_settings.dwFilter != 0);
}

BOOL CDlgTrackCopy::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == IDC_TRACK_COPY_STATUS) {
        switch (HIWORD(wParam)) {
        case LBN_SELCHANGE:
            m_listStatus.SetCurSel(-1); // entries are never shown selected
            return TRUE;
        case CLBN_CHKCHANGE:
            TakeCheckChanges();
            return TRUE;
        default:
            break;
        }
    }
    return CCoolDialog::OnCommand(wParam, lParam);
}

LRESULT CDlgTrackCopy::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == UWM_VALUE_CHANGED && (wParam == IDC_TRACK_COPY_FROM || wParam == IDC_TRACK_COPY_TO)) {
        OnRangeChanged(static_cast<int>(wParam));
        return 0;
    }
    return CCoolDialog::WindowProc(message, wParam, lParam);
}

// --- Paste Track ---

CDlgTrackPaste::CDlgTrackPaste(CProject& project, CWnd* pParentWnd)
    : CCoolDialog(IDD_TRACK_PASTE, pParentWnd), m_song(project.GetSong()), m_settings(g_TrackPaste),
      m_editFirst(0, 0, 0) {}

CDlgTrackPaste::~CDlgTrackPaste() = default;

BOOL CDlgTrackPaste::OnInitDialog() {
    CCoolDialog::OnInitDialog();
    m_editFirst.SubclassDlgItem(IDC_TRACK_PASTE_FIRST, this);
    m_editFirst.SetFont(&GetBoldDialogFont());
    SetSongPosition(m_editFirst, m_song, m_settings.nFirst);
    CheckRadioButton(IDC_TRACK_PASTE_ORIGINAL, IDC_TRACK_PASTE_REPOSITION,
                     m_settings.bKeepPositions ? IDC_TRACK_PASTE_ORIGINAL : IDC_TRACK_PASTE_REPOSITION);
    return TRUE;
}

void CDlgTrackPaste::OnOK() {
    // The field is not read here: nFirst is written only by WindowProc on UWM_VALUE_CHANGED, so
    // typed text has to be parsed before the settings are stored.
    m_editFirst.ParseText(true);
    m_settings.bKeepPositions = IsRadioChecked(*this, IDC_TRACK_PASTE_ORIGINAL);
    g_TrackPaste = m_settings;
    CCoolDialog::OnOK();
}

void CDlgTrackPaste::OnHelperIdle() {
    CCoolDialog::OnHelperIdle();
    const bool bKeep = IsRadioChecked(*this, IDC_TRACK_PASTE_ORIGINAL);
    // After the first pass only a real change gets through; otherwise the label and the field
    // would be invalidated and redrawn on each idle call.
    if (bKeep == m_settings.bKeepPositions && !m_bFirstUpdate)
        return;
    m_bFirstUpdate = false;
    m_settings.bKeepPositions = bKeep;
    EnableLabelled(*this, IDC_TRACK_PASTE_FIRST_LABEL, IDC_TRACK_PASTE_FIRST, !bKeep);
}

LRESULT CDlgTrackPaste::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == UWM_VALUE_CHANGED && wParam == IDC_TRACK_PASTE_FIRST) {
        // The message brings the new position in lParam. No second field depends on it, so it is
        // stored directly.
        m_settings.nFirst = static_cast<std::int32_t>(lParam);
        return 0;
    }
    return CCoolDialog::WindowProc(message, wParam, lParam);
}
