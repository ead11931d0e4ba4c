/*
 * Edits a copy of the drumkit and writes it to the project's drumkit only on OK; closing the
 * dialog in another way drops the copy. The drum list decides which drum the other fields belong
 * to: ShowDrum fills them from the copy, and changes are stored back under the selected drum.
 * Number fields report through WindowProc, while the list, the label and the buttons report
 * through OnCommand.
 */
#include "ui/dialogs/dlg_drumkit.h"

#include "devices/wave_archive.h"
#include "framework/app/framework_messages.h"
#include "framework/graphics/font_ex.h"
#include "model/project.h"
#include "platform/ui/button.h"
#include "platform/ui/data_exchange.h"
#include "platform/ui/dc.h"
#include "platform/ui/edit.h"
#include "resources/dialogs/main/drumkit_dialog.h"
#include "ui/dialogs/dialog_fields.h"
#include "ui/dialogs/dlg_wave_archive.h"
#include "ui/settings/app_settings.h"

IMPLEMENT_DYNAMIC(CDlgDrumkit, CCoolDialog)

namespace {

// Each pad plays two drums, one normal and one with shift, so there are half as many pads as
// drums.
constexpr int kPadCount = kDrumCount / 2;

// A one-digit number gets two blanks more, as wide as the digit it lacks.
CString DrumNumber(int nNumber) {
    CString text;
    text.Format(nNumber < 10 ? "  %d" : "%d", nNumber);
    return text;
}

} // namespace

// Indexes count from 0 and the shown numbers from 1. With 20 drums, index 12 reads as drum 13 on
// pad 3 with shift, since 12 % 10 + 1 = 3 and 12 is not below 10.
CString CDlgDrumkit::FormatDrumEntry(int nDrum) {
    CString entry;
    entry.Format(" Drum: %s - Drum Pad: %s (%s)", DrumNumber(nDrum + 1).GetString(),
                 DrumNumber(nDrum % kPadCount + 1).GetString(), nDrum < kPadCount ? "normal" : "shift");
    return entry;
}

CDlgDrumkit::CDlgDrumkit(CProject& project, CWaveArchive* pArchive, CWnd* pParentWnd)
    : CCoolDialog(IDD_DRUMKIT, pParentWnd), m_drumkit(project.GetDrumkit()), m_pArchive(pArchive),
      m_copy(project.GetDrumkit()) {
    m_brWave.CreateSolidBrush(kWaveFieldColor);
}

// The window has to go while the control members still exist, which is no longer so when the base
// destructor runs.
CDlgDrumkit::~CDlgDrumkit() {
    if (m_hWnd != kNoWindow && CWnd::FromHandle(m_hWnd) == this)
        DestroyWindow();
}

void CDlgDrumkit::DoDataExchange(CDataExchange* pDX) {
    CCoolDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_DRUMKIT_CHANNEL, m_editChannel);
    DDX_Control(pDX, IDC_DRUMKIT_DRUM, m_listDrum);
    DDX_Control(pDX, IDC_DRUMKIT_LEVEL, m_editLevel);
    DDX_Control(pDX, IDC_DRUMKIT_PAN, m_editPan);
    DDX_Control(pDX, IDC_DRUMKIT_NOTE, m_editNote);
    DDX_Control(pDX, IDC_DRUMKIT_VELOCITY_RANGE, m_editVelocityRange);
    DDX_Control(pDX, IDC_DRUMKIT_PAD_VELOCITY, m_editPadVelocity);
}

BOOL CDlgDrumkit::OnInitDialog() {
    CCoolDialog::OnInitDialog();
    GetDlgItem(IDC_DRUMKIT_SOUND_CAPTION)->SetFont(&GetBoldDialogFont());
    GetDlgItem(IDC_DRUMKIT_PAD_CAPTION)->SetFont(&GetBoldDialogFont());
    // The limit of an edit control does not count the terminating null, hence one less than the
    // label size.
    SendDlgItemMessage(IDC_DRUMKIT_LABEL, EM_LIMITTEXT, kPadLabelSize - 1);
    for (int i = 0; i < kDrumCount; ++i)
        m_listDrum.AddString(FormatDrumEntry(i));
    // The drumkit counts channels from 0 and the field from 1: channel 9 shows as 10, and
    // StoreValue takes the 1 off again.
    m_editChannel.SetValue(m_copy.GetChannel() + 1);
    m_listDrum.SetCurSel(m_copy.GetCurrentDrumIndex());
    // Selecting an entry from code sends no CBN_SELCHANGE, so the fields have to be filled by a
    // direct call.
    ShowDrum();
    return TRUE;
}

// The result is -1 while the list has no window or no selection. Callers test for it before they
// use the number as a drum index.
int CDlgDrumkit::GetDrum() const {
    const int nDrum = m_listDrum.m_hWnd != kNoWindow ? m_listDrum.GetCurSel() : -1;
    return nDrum >= 0 && nDrum < kDrumCount ? nDrum : -1;
}

// Gives an empty text for a drum without a wave and for an archive that is absent or not ready.
CString CDlgDrumkit::DescriptionOf(std::uint64_t nWave) const {
    if (nWave == 0 || m_pArchive == nullptr || !m_pArchive->IsReady())
        return CString();
    return CString(m_pArchive->GetDescription(static_cast<ULONGLONG>(nWave)));
}

void CDlgDrumkit::ShowDrum() {
    const int nDrum = GetDrum();
    if (nDrum < 0)
        return;
    // Taken by value, so the fields below are filled from one state of the drum.
    const tagDrumDefinition drum = m_copy.GetDrum(nDrum);
    m_editLevel.SetFloat(drum.m_fLevel);
    m_editPan.SetFloat(drum.m_fPan);
    m_editNote.SetValue(drum.m_nNote);
    m_editVelocityRange.SetFloat(drum.m_fVelocityRange);
    SetDlgItemText(IDC_DRUMKIT_WAVE, DescriptionOf(drum.m_nWave));
    SetDlgItemText(IDC_DRUMKIT_LABEL, m_copy.GetPadLabel(nDrum));
    m_editPadVelocity.SetValue(drum.m_nPadVelocity);
}

void CDlgDrumkit::StoreValue(int nID) {
    // The channel belongs to the whole drumkit, so it is stored before the test for a selected
    // drum.
    if (nID == IDC_DRUMKIT_CHANNEL) {
        m_copy.SetChannel(m_editChannel.GetValue() - 1, false);
        return;
    }
    const int nDrum = GetDrum();
    if (nDrum < 0)
        return;
    // A float field stores only a number the user changed, and then shows what the copy holds.
    auto storeScaled = [this, nDrum](CEditScaled& field, bool (CDrumkit::*pSetter)(int, float, bool),
                                     float (CDrumkit::*pGetter)(int) const) {
        // A field the user left alone is not written back, so merely showing a drum does not alter
        // its numbers.
        if (!field.IsChanged())
            return;
        (m_copy.*pSetter)(nDrum, field.GetFloat(), false);
        // The value is read back so that the field shows what the setter made of the typed number.
        field.SetFloat((m_copy.*pGetter)(nDrum));
    };
    switch (nID) {
    case IDC_DRUMKIT_LEVEL:
        storeScaled(m_editLevel, &CDrumkit::SetDrumLevel, &CDrumkit::GetDrumLevel);
        break;
    case IDC_DRUMKIT_PAN:
        storeScaled(m_editPan, &CDrumkit::SetDrumPan, &CDrumkit::GetDrumPan);
        break;
    case IDC_DRUMKIT_VELOCITY_RANGE:
        storeScaled(m_editVelocityRange, &CDrumkit::SetDrumVelocityRange, &CDrumkit::GetDrumVelocityRange);
        break;
    case IDC_DRUMKIT_NOTE:
        m_copy.SetDrumNote(nDrum, m_editNote.GetValue(), false);
        break;
    case IDC_DRUMKIT_PAD_VELOCITY:
        m_copy.SetPadVelocity(nDrum, m_editPadVelocity.GetValue(), false);
        break;
    default:
        break;
    }
}

// The label is a plain edit control that sends no UWM_VALUE_CHANGED. It is stored when it loses
// the focus, and once more in OnOK, because the Enter key can close the dialog while the focus is
// still in the label.
void CDlgDrumkit::StoreLabel() {
    const int nDrum = GetDrum();
    if (nDrum < 0)
        return;
    CString label;
    GetDlgItemText(IDC_DRUMKIT_LABEL, label);
    m_copy.SetPadLabel(nDrum, label, false);
}

void CDlgDrumkit::OnChoose() {
    const int nDrum = GetDrum();
    if (nDrum < 0)
        return;
    CDlgWaveArchive dialog(m_pArchive, this);
    if (dialog.DoModal() != IDOK || dialog.GetChosenIndex() < 0 || m_pArchive == nullptr)
        return;
    const int nIndex = dialog.GetChosenIndex();
    const CString description = m_pArchive->GetDescription(nIndex);
    // The copy keeps the wave's id and not its index in the archive; DescriptionOf looks the
    // description up by the same id.
    m_copy.SetDrumWave(nDrum, m_pArchive->GetID(nIndex), false);
    SetDlgItemText(IDC_DRUMKIT_WAVE, description);
    CString label;
    GetDlgItemText(IDC_DRUMKIT_LABEL, label);
    // A label that is already there stays; only an empty one takes the description of the chosen
    // wave.
    if (!label.IsEmpty())
        return;
    SetDlgItemText(IDC_DRUMKIT_LABEL, description);
    m_copy.SetPadLabel(nDrum, description, false);
}

void CDlgDrumkit::OnClear() {
    const int nDrum = GetDrum();
    if (nDrum < 0)
        return;
    // Clearing removes the wave alone. The label and the other values of the drum stay.
    m_copy.SetDrumWave(nDrum, 0, false);
    SetDlgItemText(IDC_DRUMKIT_WAVE, "");
}

// The shown description replaces the label even when it is empty, so for a drum without a wave
// this clears the label.
void CDlgDrumkit::OnCopyWaveName() {
    const int nDrum = GetDrum();
    if (nDrum < 0)
        return;
    CString description;
    GetDlgItemText(IDC_DRUMKIT_WAVE, description);
    SetDlgItemText(IDC_DRUMKIT_LABEL, description);
    m_copy.SetPadLabel(nDrum, description, false);
}

void CDlgDrumkit::OnOK() {
    // What is being typed into any field goes into the copy first.
    CommitFields(
        {&m_editChannel, &m_editLevel, &m_editPan, &m_editNote, &m_editVelocityRange, &m_editPadVelocity});
    // The order matters: committing the fields sends their changes through WindowProc into
    // StoreValue, and the label follows, so the copy is complete before it is transferred below.
    StoreLabel();
    m_drumkit.SetChannel(m_copy.GetChannel());
    if (GetDrum() >= 0)
        m_drumkit.SelectDrum(GetDrum());
    // Every drum is written, not only the selected one, since the user may have edited several
    // while the dialog was open.
    for (int i = 0; i < kDrumCount; ++i)
        m_drumkit.SetDrum(i, m_copy.GetDrum(i));
    // The channel goes to the settings in the drumkit's own count from 0, and only when the box is
    // checked.
    if (IsDlgButtonChecked(IDC_DRUMKIT_SAVE_DEFAULT) == BST_CHECKED)
        CAppSettings::SetDrumkitMidiChannel(m_copy.GetChannel());
    CCoolDialog::OnOK();
}

LRESULT CDlgDrumkit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == UWM_VALUE_CHANGED) {
        StoreValue(static_cast<int>(wParam));
        return 0;
    }
    return CCoolDialog::WindowProc(message, wParam, lParam);
}

BOOL CDlgDrumkit::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int nID = LOWORD(wParam);
    const UINT nCode = HIWORD(wParam);
    switch (nID) {
    case IDC_DRUMKIT_DRUM:
        if (nCode == CBN_SELCHANGE)
            ShowDrum();
        break;
    case IDC_DRUMKIT_LABEL:
        // A click on the drum list takes the focus from the label before the selection changes, so
        // the text is stored under the drum it was typed for.
        if (nCode == EN_KILLFOCUS)
            StoreLabel();
        break;
    case IDC_DRUMKIT_CHOOSE:
        if (nCode == BN_CLICKED)
            OnChoose();
        break;
    case IDC_DRUMKIT_CLEAR:
        if (nCode == BN_CLICKED)
            OnClear();
        break;
    case IDC_DRUMKIT_COPY_NAME:
        if (nCode == BN_CLICKED)
            OnCopyWaveName();
        break;
    default:
        break;
    }
    // Commands handled above are passed on as well; the base class also turns the OK and Cancel
    // buttons into OnOK and OnCancel.
    return CCoolDialog::OnCommand(wParam, lParam);
}

CBrush* CDlgDrumkit::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
    // The base class goes first so that its colours can be replaced for the wave field. Text
    // background and brush share one colour there, which keeps the text from standing on a box of
    // its own.
    CBrush* pBrush = CCoolDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    if (pWnd != nullptr && pWnd->GetDlgCtrlID() == IDC_DRUMKIT_WAVE) {
        pDC->SetBkColor(kWaveFieldColor);
        return &m_brWave;
    }
    return pBrush;
}
