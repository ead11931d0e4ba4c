/*
 * Asks for a source, a target and a name, then copies one wave within the bank. The fields count
 * from 1 and the bank from 0, so every crossing adds or subtracts 1. A new source number arrives
 * as UWM_VALUE_CHANGED and updates the names, while the idle update keeps the OK button in step
 * with CanCopy.
 */
#include "ui/dialogs/dlg_wave_copy.h"

#include "framework/app/framework_messages.h"
#include "model/project.h"
#include "platform/ui/data_exchange.h"
#include "resources/dialogs/main/wave_dialogs.h"

IMPLEMENT_DYNAMIC(CDlgWaveCopy, CCoolDialog)

CDlgWaveCopy::CDlgWaveCopy(CProject& project, CWnd* pParentWnd)
    : CCoolDialog(IDD_WAVE_COPY, pParentWnd), m_waves(project.GetWaveBank()),
      m_editFrom(kEditDecimal, 1, 1, kWaveCount), m_editTo(kEditDecimal, 1, 1, kWaveCount) {}

// The window is destroyed while the edit members attached to its controls still exist.
CDlgWaveCopy::~CDlgWaveCopy() {
    if (m_hWnd != kNoWindow && CWnd::FromHandle(m_hWnd) == this)
        DestroyWindow();
}

void CDlgWaveCopy::DoDataExchange(CDataExchange* pDX) {
    CCoolDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_COPY_FROM, m_editFrom);
    DDX_Control(pDX, IDC_COPY_TO, m_editTo);
}

BOOL CDlgWaveCopy::OnInitDialog() {
    CCoolDialog::OnInitDialog();
    m_nShownSource = m_waves.GetCurrentIndex();
    m_editFrom.SetValue(m_nShownSource + 1);
    // Both numbers start at the current wave, so CanCopy refuses until one of them changes.
    m_editTo.SetValue(m_nShownSource + 1);
    const CString name = m_waves.GetWave(m_nShownSource)->GetName();
    SetDlgItemText(IDC_COPY_FROM_NAME, name);
    SetDlgItemText(IDC_COPY_TO_NAME, name);
    OnHelperIdle();
    GotoDlgItem(IDC_COPY_TO);
    // FALSE keeps the focus just given to the target number; TRUE would let the dialog manager set
    // its default focus.
    return FALSE;
}

void CDlgWaveCopy::OnSourceCommitted(int nNumber) {
    const int nSource = nNumber - 1;
    if (nSource < 0 || nSource >= kWaveCount)
        return;
    const CString name = m_waves.GetWave(nSource)->GetName();
    SetDlgItemText(IDC_COPY_FROM_NAME, name);
    CString target;
    GetDlgItemText(IDC_COPY_TO_NAME, target);
    // A name the user typed stays; one that only followed the source follows it on.
    if (target.IsEmpty() || target == m_waves.GetWave(m_nShownSource)->GetName())
        SetDlgItemText(IDC_COPY_TO_NAME, name);
    // Comes last because the comparison above needs the previous source: going from "Bass" to
    // "Lead" renames a target still reading "Bass", but not one reading "My Bass".
    m_nShownSource = nSource;
}

bool CDlgWaveCopy::CanCopy() {
    return m_editFrom.GetValue() != m_editTo.GetValue() &&
           GetHelper().GetItemTextLength(IDC_COPY_TO_NAME) > 0;
}

void CDlgWaveCopy::OnHelperIdle() {
    GetHelper().EnableItem(IDOK, CanCopy());
}

void CDlgWaveCopy::OnOK() {
    // Checked again, as Enter may arrive before the idle update has disabled the button.
    if (!CanCopy())
        return;
    const int nTarget = m_editTo.GetValue() - 1;
    CString name;
    GetDlgItemText(IDC_COPY_TO_NAME, name);
    m_waves.CopyWave(m_editFrom.GetValue() - 1, nTarget, name);
    m_waves.SelectWave(nTarget);
    CCoolDialog::OnOK();
}

LRESULT CDlgWaveCopy::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == UWM_VALUE_CHANGED && static_cast<int>(wParam) == IDC_COPY_FROM) {
        OnSourceCommitted(static_cast<int>(lParam));
        return 0;
    }
    return CCoolDialog::WindowProc(message, wParam, lParam);
}
