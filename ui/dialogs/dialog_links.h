#pragma once
// The dialogs that the reference and slider-editor dialogs open from their buttons: the pattern name
// dialog and the drumkit dialog. They are built apart from these two; the program installs them here,
// and while one is missing its button is greyed.

class CProject;
class CWnd;

struct tagDialogLinks {
    // Runs the name dialog of pattern nPattern (0..127); true when the name changed.
    bool (*pfnRenamePattern)(CProject& project, int nPattern, CWnd* pParent) = nullptr;
    // Runs the drumkit dialog; true when it wrote the drumkit.
    bool (*pfnEditDrumkit)(CProject& project, CWnd* pParent) = nullptr;
};

// A default-built record removes them.
void SetDialogLinks(const tagDialogLinks& links);
const tagDialogLinks& GetDialogLinks();
