/*
 * Links the numbered selection list to the project's performance bank: names and the current index
 * are read from the bank, a choice is passed back to it, and the edit dialog reports a change as
 * true only when it closes with IDOK.
 */
#include "ui/dialogs/dlg_performance.h"

#include "model/project.h"
#include "resources/dialogs/main/selection_dialogs.h"
#include "ui/dialogs/dlg_performance_edit.h"

CDlgPerformance::CDlgPerformance(CProject& project, CWnd* pParentWnd)
    : CDlgSelection(IDD_PERFORMANCE_SELECTION, IDC_PERFORMANCE_LIST, IDC_EDIT_OBJECT, kPerformanceCount, 3,
                    project, pParentWnd) {}

CString CDlgPerformance::GetEntryName(int nIndex) const {
    return m_project.GetPerformanceBank().GetPerformance(nIndex)->GetName();
}

int CDlgPerformance::GetCurrentIndex() const {
    return m_project.GetPerformanceBank().GetCurrentIndex();
}

void CDlgPerformance::Select(int nIndex) {
    m_project.GetPerformanceBank().SelectPerformance(nIndex, true);
}

bool CDlgPerformance::RunObjectDialog(int nIndex) {
    CDlgPerformanceEdit dialog(m_project, nIndex, this);
    return dialog.DoModal() == IDOK;
}
