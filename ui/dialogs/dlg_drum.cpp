#include "ui/dialogs/dlg_drum.h"

#include "model/project.h"
#include "resources/dialogs/main/selection_dialogs.h"
#include "ui/dialogs/dlg_drumkit.h"
#include "ui/dialogs/selection_entry.h"

CDlgDrum::CDlgDrum(CProject& project, CWaveArchive* pArchive, CWnd* pParentWnd)
    : CDlgSelection(IDD_DRUM_SELECTION, IDC_DRUM_LIST, IDC_EDIT_OBJECT, kDrumCount, 3, project, pParentWnd),
      m_pArchive(pArchive), m_nRememberedDrum(project.GetDrumkit().GetCurrentDrumIndex()) {}

CString CDlgDrum::GetEntryText(int nIndex) const {
    const CDrumkit& drumkit = m_project.GetDrumkit();
    if (drumkit.GetDrumWave(nIndex) == 0)
        return FormatSelectionNumber(nIndex, 3) + g_pszEmptyDrumEntry;
    return CDlgSelection::GetEntryText(nIndex);
}

CString CDlgDrum::GetEntryName(int nIndex) const {
    return m_project.GetDrumkit().GetDrumDescription(nIndex);
}

int CDlgDrum::GetCurrentIndex() const {
    return m_project.GetDrumkit().GetCurrentDrumIndex();
}

void CDlgDrum::Select(int nIndex) {
    m_project.GetDrumkit().SelectDrum(nIndex);
}

bool CDlgDrum::RunObjectDialog(int nIndex) {
    m_project.GetDrumkit().SelectDrum(nIndex);
    CDlgDrumkit dialog(m_project, m_pArchive, this);
    return dialog.DoModal() == IDOK;
}

void CDlgDrum::OnObjectButton() {
    const int nSelection = GetSelection();
    if (nSelection < 0)
        return;
    if (RunObjectDialog(nSelection))
        FillList(nSelection);
}

void CDlgDrum::OnCancel() {
    m_project.GetDrumkit().SelectDrum(m_nRememberedDrum);
    CDlgSelection::OnCancel();
}
