/*
 * Shows the stored application settings, the feedback flags and three project values, and writes
 * them back on OK. OnInitDialog fills the controls and remembers the song values shown; until OnOK
 * nothing outside the dialog changes, and browsing only replaces the text of the path field.
 * Several settings exist twice, as a stored value in CAppSettings and as a global in use
 * (g_dwFlags, g_nStepCaptureWindow, g_nStepNoteDuration), and OnOK has to update both. WriteSong
 * finishes the work by comparing the song fields with the remembered values.
 */
#include "ui/dialogs/dlg_options.h"

#include "engine/engine_feedback.h"
#include "engine/sequencer/sequencer_player.h"
#include "model/project.h"
#include "platform/base/mul_div.h"
#include "platform/ui/button.h"
#include "platform/ui/cursor.h"
#include "platform/ui/file_dialog.h"
#include "resources/dialogs/main/options_ids.h"
#include "ui/dialogs/dialog_fields.h"
#include "ui/settings/app_settings.h"
#include "ui/settings/int_settings.h"
#include "ui/settings/step_note_duration.h"

IMPLEMENT_DYNAMIC(CDlgOptions, CCoolDialog)

namespace {

// The setting is the entry's position, not the ratio: entry n stands for 2 to the power n, so 3
// means 8 and 10 means 1024.
constexpr const char* kModulationRatios[kMaxModulationRatio + 1] = {
    "       1", "       2", "       4", "       8", "     16", "     32",
    "     64",  "   128",   "   256",   "   512",   " 1024"};
constexpr const char* kNoteDurations[kMaxStepNoteDuration + 1] = {
    " Legato", " 1 / 2 of Note Length", " 1 / 4 of Note Length", " 1 / 8 of Note Length", " Staccato"};
// The position is the song's resolution index, so the order must match what SetResolutionIndex
// expects.
constexpr const char* kResolutionEntries[kResolutionCount] = {"     96", "   384", "   768", " 1536"};

constexpr int kMaxSongBars = 9999;
constexpr const char* kProjectFilter = "Veltrani QV-7 Projectfiles (*.qv7)|*.qv7|All Files (*.*)|*.*||";
constexpr const char* kChooseProjectTitle = "Choose Default Project";

// The feedback boxes and the bit each one stands for.
struct tagFlagBox {
    int nID;
    DWORD dwFlag;
};
// OnInitDialog and CheckedFlags both walk this table, so a new flag needs only a row here and its
// box. The current channel box is absent because it has no bit of its own: it is the opposite of
// kFlagAllChannels.
constexpr tagFlagBox kFlagBoxes[] = {
    {IDC_OPTIONS_VISUAL_FEEDBACK, kFlagVisualFeedback},
    {IDC_OPTIONS_KEYBOARD, kFlagKeyboardFeedback},
    {IDC_OPTIONS_WHEELS, kFlagWheelFeedback},
    {IDC_OPTIONS_ALL_CHANNELS, kFlagAllChannels},
};
// The boxes that mean something only while visual feedback is on.
constexpr int kFeedbackDetails[] = {IDC_OPTIONS_KEYBOARD, IDC_OPTIONS_WHEELS, IDC_OPTIONS_ALL_CHANNELS,
                                    IDC_OPTIONS_CURRENT_CHANNEL};

// The length of a bar in ticks: resolution 384 in 3/4 time gives 384 * 3 / 4 = 288. The result is
// at least 1 because OnInitDialog divides by it.
int TicksPerBar(int nResolution, const CSong& song) {
    return std::max(MulDiv(nResolution, song.GetNumerator(), song.GetDenominator()), 1);
}

} // namespace

CDlgOptions::CDlgOptions(CProject& project, const CString& strCurrentProject, IFeedbackDisplay* pDisplay,
                         CWnd* pParentWnd)
    : CCoolDialog(IDD_OPTIONS, pParentWnd), m_project(project), m_strCurrentProject(strCurrentProject),
      m_pDisplay(pDisplay), m_editVoices(kEditDecimal, kMaxPolyphony, 1, kMaxPolyphony),
      m_editGlobalChannel(kEditDecimal, 0, 0, 16, kEditBlankZero),
      m_editBaseNote(kEditNote, kDefaultKeyboardNote, 0, kMaxKeyboardNote),
      m_editVelocity(kEditDecimal, kDefaultKeyboardVelocity, 1, 127),
      m_editCaptureWindow(kEditDecimal, kDefaultStepCaptureWindow, 0, kMaxStepCaptureWindow),
      m_editSongLength(kEditDecimal, 1, 1, kMaxSongBars) {}

CDlgOptions::~CDlgOptions() = default;

BOOL CDlgOptions::OnInitDialog() {
    CCoolDialog::OnInitDialog();
    SetDlgItemText(IDC_OPTIONS_DEFAULT_PROJECT, CAppSettings::GetDefaultProjectPath());

    m_editVoices.SubclassDlgItem(IDC_OPTIONS_VOICES, this);
    m_editVoices.SetValue(CAppSettings::GetMaxVoiceCount());
    m_listModulationRatio.SubclassDlgItem(IDC_OPTIONS_MODULATION_RATIO, this);
    FillList(m_listModulationRatio, kModulationRatios, CAppSettings::GetModulationRatio());
    m_editGlobalChannel.SubclassDlgItem(IDC_OPTIONS_GLOBAL_CHANNEL, this);
    // Channels are stored from 0 and shown from 1. A stored -1 becomes 0, which the field leaves
    // blank; OnOK subtracts the 1 again.
    m_editGlobalChannel.SetValue(m_project.GetGlobalChannel() + 1);

    m_editBaseNote.SubclassDlgItem(IDC_OPTIONS_BASE_NOTE, this);
    m_editBaseNote.SetValue(CAppSettings::GetKeyboardNote());
    m_editVelocity.SubclassDlgItem(IDC_OPTIONS_VELOCITY, this);
    m_editVelocity.SetValue(CAppSettings::GetKeyboardVelocity());

    // Read once, so that all boxes show the same state of the flags.
    const DWORD dwFlags = g_dwFlags.load();
    for (const tagFlagBox& box : kFlagBoxes)
        CheckDlgButton(box.nID, (dwFlags & box.dwFlag) ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_OPTIONS_CURRENT_CHANNEL, (dwFlags & kFlagAllChannels) ? BST_UNCHECKED : BST_CHECKED);

    m_editCaptureWindow.SubclassDlgItem(IDC_OPTIONS_CAPTURE_WINDOW, this);
    m_editCaptureWindow.SetValue(CAppSettings::GetStepCaptureWindow());
    m_listNoteDuration.SubclassDlgItem(IDC_OPTIONS_NOTE_DURATION, this);
    FillList(m_listNoteDuration, kNoteDurations, CAppSettings::GetStepNoteDuration());

    const CSong& song = m_project.GetSong();
    SetDlgItemText(IDC_OPTIONS_CURRENT_PROJECT, m_strCurrentProject);
    m_editSongLength.SubclassDlgItem(IDC_OPTIONS_SONG_LENGTH, this);
    // Whole bars only: 1000 ticks at 288 a bar show as 3, and the remaining 136 ticks are not
    // visible.
    m_editSongLength.SetValue(song.GetLength() / TicksPerBar(song.GetResolution(), song));
    // Read back from the field rather than computed, so that WriteSong compares like with like
    // even if the field adjusted the value.
    m_nShownBars = m_editSongLength.GetValue();
    m_listResolution.SubclassDlgItem(IDC_OPTIONS_RESOLUTION, this);
    m_nShownResolution = song.GetResolutionIndex();
    FillList(m_listResolution, kResolutionEntries, m_nShownResolution);

    GotoDlgItem(IDOK);
    // The focus was set to OK by hand, and FALSE keeps the dialog manager from moving it.
    return FALSE;
}

// The detail boxes follow the visual feedback box from here, so its click needs no handler. Greyed
// boxes keep their check marks, and CheckedFlags still reads them: the details survive switching
// feedback off and on.
void CDlgOptions::OnHelperIdle() {
    CCoolDialog::OnHelperIdle();
    const bool bFeedback = IsDlgButtonChecked(IDC_OPTIONS_VISUAL_FEEDBACK) == BST_CHECKED;
    for (int nID : kFeedbackDetails)
        m_helper.EnableItem(nID, bFeedback);
}

void CDlgOptions::OnBrowse() {
    CString path;
    GetDlgItemText(IDC_OPTIONS_DEFAULT_PROJECT, path);
    // Starts from the path in the field, which may be typed and not yet stored. The choice goes
    // back into the field only, so Cancel in the options still discards it.
    CFileDialog dialog(TRUE, g_pszProjectExtension, path, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY,
                       kProjectFilter, this);
    dialog.m_ofn.lpstrTitle = kChooseProjectTitle;
    if (dialog.DoModal() == IDOK)
        SetDlgItemText(IDC_OPTIONS_DEFAULT_PROJECT, dialog.GetPathName());
}

// Builds the flags from zero, so the result has only bits listed in kFlagBoxes; OnOK replaces the
// whole flag word with it.
DWORD CDlgOptions::CheckedFlags() const {
    DWORD dwFlags = 0;
    for (const tagFlagBox& box : kFlagBoxes) {
        if (IsDlgButtonChecked(box.nID) == BST_CHECKED)
            dwFlags |= box.dwFlag;
    }
    return dwFlags;
}

void CDlgOptions::WriteSong() {
    // Only what the user changed: a song length that is no whole number of bars stays as it is.
    CSong& song = m_project.GetSong();
    const int nBars = m_editSongLength.GetValue();
    const int nResolution = m_listResolution.GetCurSel();
    // No selection (-1) counts as unchanged.
    const bool bNewResolution = nResolution >= 0 && nResolution != m_nShownResolution;
    // Has to come before the length, because TicksPerBar below reads the resolution from the song.
    // Going from 384 to 768 in 4/4, 10 bars are then written as 7680 ticks.
    if (bNewResolution)
        song.SetResolutionIndex(nResolution);
    // A new resolution rewrites the length even if the bars were not touched, since a bar now has
    // another number of ticks. With neither changed, the 1000 ticks shown as 3 bars stay 1000 and
    // are not cut to 864.
    if (bNewResolution || nBars != m_nShownBars)
        song.SetLength(nBars * TicksPerBar(song.GetResolution(), song));
}

void CDlgOptions::OnOK() {
    CWaitCursor wait;
    CString path;
    GetDlgItemText(IDC_OPTIONS_DEFAULT_PROJECT, path);
    CAppSettings::SetDefaultProjectPath(path);
    CAppSettings::SetMaxVoiceCount(m_editVoices.GetValue());
    // Without a selection the stored ratio is kept, as is the note duration further down.
    if (m_listModulationRatio.GetCurSel() >= 0)
        CAppSettings::SetModulationRatio(m_listModulationRatio.GetCurSel());

    const int nChannel = m_editGlobalChannel.GetValue() - 1;
    m_project.SetGlobalChannel(nChannel);
    // The project gets the channel in any case; the application's own setting follows only if this
    // box is checked.
    if (IsDlgButtonChecked(IDC_OPTIONS_SAVE_DEFAULT) == BST_CHECKED)
        CAppSettings::SetGlobalMidiChannel(nChannel);

    CAppSettings::SetKeyboardNote(m_editBaseNote.GetValue());
    CAppSettings::SetKeyboardVelocity(m_editVelocity.GetValue());

    const DWORD dwFlags = CheckedFlags();
    // The global puts the flags into use at once, the setting keeps them. This goes before the
    // display is cleared, so that the old flags are no longer in force by then.
    g_dwFlags.store(dwFlags);
    CAppSettings::SetFlags(dwFlags);
    // The keyboard and the wheels no longer follow the engine: they show nothing played.
    const bool bVisual = (dwFlags & kFlagVisualFeedback) != 0;
    // Keyboard and wheels are judged separately: with visual feedback on, the keyboard off and the
    // wheels on, the notes are cleared and the wheels left alone. With visual feedback off both
    // are reset, whatever their own boxes say.
    if (m_pDisplay && (!bVisual || !(dwFlags & kFlagKeyboardFeedback)))
        m_pDisplay->ClearKeyboardNotes();
    if (m_pDisplay && (!bVisual || !(dwFlags & kFlagWheelFeedback)))
        m_pDisplay->ResetWheels();

    g_nStepCaptureWindow = m_editCaptureWindow.GetValue();
    CAppSettings::SetStepCaptureWindow(g_nStepCaptureWindow);
    if (m_listNoteDuration.GetCurSel() >= 0) {
        g_nStepNoteDuration = m_listNoteDuration.GetCurSel();
        CAppSettings::SetStepNoteDuration(g_nStepNoteDuration);
    }
    // Called before the base class closes the dialog, since it still reads the song fields.
    WriteSong();
    CCoolDialog::OnOK();
}

BOOL CDlgOptions::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == IDC_OPTIONS_BROWSE && HIWORD(wParam) == BN_CLICKED) {
        OnBrowse();
        return TRUE;
    }
    return CCoolDialog::OnCommand(wParam, lParam);
}
