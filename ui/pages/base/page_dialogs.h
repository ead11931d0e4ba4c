#pragma once
// The dialogs the page base opens: the selections behind the command panel's select buttons and the
// commands every page has. They run through one replaceable runner, so the pages' tests can answer them
// without a modal loop.

#include "platform/base/types.h"

class CProject;
class CWnd;

enum class EPageDialog {
    SelectPerformance, // CDlgPerformance
    SelectPart,        // CDlgPart
    SelectTimbre,      // CDlgTimbre
    SelectWave,        // CDlgWave
    EditPerformance,   // CDlgPerformanceEdit
    EditDrumkit,       // CDlgDrumkit
    RenamePerformance, // CDlgPerformanceName
    RenamePart,        // CDlgPartName
    RenameTimbre,      // CDlgTimbreName
    RenameWave,        // CDlgWaveName
    WaveCopy,          // CDlgWaveCopy
};

// Runs the dialog modally over pParent; returns what DoModal returned (IDOK, IDCANCEL, or the wave copy's
// nonzero result after a copy).
using PageDialogRunner = INT_PTR (*)(EPageDialog dialog, CProject& project, CWnd* pParent);

INT_PTR RunPageDialog(EPageDialog dialog, CProject& project, CWnd* pParent);

// Null goes back to the workstation's dialogs.
void SetPageDialogRunner(PageDialogRunner pfnRunner);
