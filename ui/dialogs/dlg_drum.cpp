/*
 * Fits the drumkit's drums into the general selection dialog: kDrums supplies the template, the
 * count and the functions that describe, read and set the current drum. The edit button changes
 * the current drum in the project at once, so the constructor remembers the earlier one and
 * OnCancel puts it back.
 */
#include "ui/dialogs/dlg_drum.h"

#include "model/project.h"
#include "resources/dialogs/main/selection_dialogs.h"
#include "ui/dialogs/dlg_drumkit.h"
#include "ui/dialogs/selection_entry.h"

namespace {

const tagSelectionKind kDrums = {
    IDD_DRUM_SELECTION,
    IDC_DRUM_LIST,
    IDC_EDIT_OBJECT,
    kDrumCount,
    3,
    [](CProject& p, int i) { return p.GetDrumkit().GetDrumDescription(i); },
    [](CProject& p) { return p.GetDrumkit().GetCurrentDrumIndex(); },
    [](CProject& p, int i) { p.GetDrumkit().SelectDrum(i); },
    nullptr, // the drumkit dialog needs the archive: OnObjectButton
};

} // namespace

CDlgDrum::CDlgDrum(CProject& project, CWaveArchive* pArchive, CWnd* pParentWnd)
    : CDlgSelection(kDrums, project, pParentWnd), m_pArchive(pArchive),
      m_nRememberedDrum(project.GetDrumkit().GetCurrentDrumIndex()) {}

CString CDlgDrum::GetEntryText(int nIndex) const {
    // A wave id of 0 marks a drum without a sample.
    if (m_project.GetDrumkit().GetDrumWave(nIndex) == 0)
        return FormatSelectionNumber(nIndex, m_kind.nDigits) + g_pszEmptyDrumEntry;
    return CDlgSelection::GetEntryText(nIndex);
}

void CDlgDrum::OnObjectButton() {
    const int nSelection = GetSelection();
    if (nSelection < 0)
        return;
    // CDlgDrumkit copies the drumkit in its constructor and opens on the current drum, so the
    // choice has to be made before the dialog is built.
    m_project.GetDrumkit().SelectDrum(nSelection);
    CDlgDrumkit dialog(m_project, m_pArchive, this);
    if (dialog.DoModal() == IDOK)
        FillEntries(nSelection);
}

void CDlgDrum::OnCancel() {
    m_project.GetDrumkit().SelectDrum(m_nRememberedDrum);
    CDlgSelection::OnCancel();
}
