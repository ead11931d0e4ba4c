#include "ui/pages/base/page_dialogs.h"

#include "platform/ui/dialog_codes.h"

namespace {

// Stand-in until the workstation's dialogs are linked in: every dialog is cancelled.
INT_PTR RunWorkstationDialog(EPageDialog /*dialog*/, CProject& /*project*/, CWnd* /*pParent*/) {
    return IDCANCEL;
}

PageDialogRunner s_pfnRunner = nullptr;

} // namespace

INT_PTR RunPageDialog(EPageDialog dialog, CProject& project, CWnd* pParent) {
    return (s_pfnRunner != nullptr ? s_pfnRunner : RunWorkstationDialog)(dialog, project, pParent);
}

void SetPageDialogRunner(PageDialogRunner pfnRunner) {
    s_pfnRunner = pfnRunner;
}
