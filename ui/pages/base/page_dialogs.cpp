/*
 * Maps each page dialog code to a dialog class, runs it modally on the given project and returns
 * its result. Callers go through RunPageDialog, which picks the installed runner or, when there is
 * none, the built-in switch. The runner is one plain static pointer without a lock, so it should
 * be set and used on the same thread.
 */
#include "ui/pages/base/page_dialogs.h"

#include "ui/dialogs/dlg_drumkit.h"
#include "ui/dialogs/dlg_name.h"
#include "ui/dialogs/dlg_performance_edit.h"
#include "ui/dialogs/dlg_selection.h"
#include "ui/dialogs/dlg_wave_copy.h"
#include "ui/documents/drumkit_archive.h"

namespace {

PageDialogRunner s_pfnRunner = nullptr;

INT_PTR RunWorkstationDialog(EPageDialog dialog, CProject& project, CWnd* pParent) {
    // Each dialog is a temporary that lives until its DoModal has returned. A new EPageDialog
    // value needs its own case here.
    switch (dialog) {
    case EPageDialog::SelectPerformance:
        return CDlgPerformance(project, pParent).DoModal();
    case EPageDialog::SelectPart:
        return CDlgPart(project, pParent).DoModal();
    case EPageDialog::SelectTimbre:
        return CDlgTimbre(project, pParent).DoModal();
    case EPageDialog::SelectWave:
        return CDlgWave(project, pParent).DoModal();
    case EPageDialog::EditPerformance:
        return CDlgPerformanceEdit(project, -1, pParent).DoModal();
    case EPageDialog::EditDrumkit:
        return CDlgDrumkit(project, &g_DrumkitArchive, pParent).DoModal();
    case EPageDialog::RenamePerformance:
        return CDlgPerformanceName(project, -1, pParent).DoModal();
    case EPageDialog::RenamePart:
        return CDlgPartName(project, -1, pParent).DoModal();
    case EPageDialog::RenameTimbre:
        return CDlgTimbreName(project, -1, pParent).DoModal();
    case EPageDialog::RenameWave:
        return CDlgWaveName(project, -1, pParent).DoModal();
    case EPageDialog::WaveCopy:
        return CDlgWaveCopy(project, pParent).DoModal();
    }
    // Reached only by a value outside the enum, which then counts as a cancelled dialog.
    return IDCANCEL;
}

} // namespace

INT_PTR RunPageDialog(EPageDialog dialog, CProject& project, CWnd* pParent) {
    // The pointer is read at each call, so a new runner takes effect with the next dialog.
    return (s_pfnRunner != nullptr ? s_pfnRunner : RunWorkstationDialog)(dialog, project, pParent);
}

void SetPageDialogRunner(PageDialogRunner pfnRunner) {
    s_pfnRunner = pfnRunner;
}
