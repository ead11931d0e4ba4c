#pragma once
// The selection dialogs: a drop-down list of numbered objects (timbres, waves, performances, parts,
// tracks, patterns; drums in dlg_drum.h) to pick the current one from. OK makes the chosen one current;
// the left button opens the chosen object's name dialog (the performance properties for performances)
// and shows its entry again when that changed it. DoModal answers IDOK or IDCANCEL.

#include "platform/ui/combo_box.h"
#include "ui/dialogs/cool_dialog.h"

class CProject;

// What a selection dialog lists and what OK and the left button do, for one kind of object.
struct tagSelectionKind {
    UINT nTemplate = 0;
    int nListID = 0;
    int nButtonID = 0;
    int nCount = 0;
    int nDigits = 3; // the places of the entries' numbers (selection_entry.h)
    CString (*pfnName)(CProject&, int) = nullptr;
    int (*pfnCurrent)(CProject&) = nullptr;
    void (*pfnSelect)(CProject&, int) = nullptr;
    // The left button's dialog for object nIndex; true when it changed the object.
    bool (*pfnRunDialog)(CProject&, int nIndex, CWnd* pParent) = nullptr;
};

class CDlgSelection : public CCoolDialog {
    DECLARE_DYNAMIC(CDlgSelection)
public:
    ~CDlgSelection() override;

    BOOL OnInitDialog() override;
    void OnOK() override;

    // The list's selected entry, -1 for none.
    int GetSelection() const;

protected:
    CDlgSelection(const tagSelectionKind& kind, CProject& project, CWnd* pParentWnd);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // The list entry of object nIndex: its number and name.
    virtual CString GetEntryText(int nIndex) const;
    // The left button: the object's dialog for the selected entry, then its entry again when it changed.
    virtual void OnObjectButton();

    // Every entry again, entry nSelect selected.
    void FillEntries(int nSelect);

    const tagSelectionKind& m_kind;
    CProject& m_project;
    CComboBox m_list;
};

// The timbre of the current part of the current performance.
class CDlgTimbre : public CDlgSelection {
public:
    explicit CDlgTimbre(CProject& project, CWnd* pParentWnd = nullptr);
};

class CDlgWave : public CDlgSelection {
public:
    explicit CDlgWave(CProject& project, CWnd* pParentWnd = nullptr);
};

// "&Edit..." opens the performance properties.
class CDlgPerformance : public CDlgSelection {
public:
    explicit CDlgPerformance(CProject& project, CWnd* pParentWnd = nullptr);
};

// The parts of the current performance.
class CDlgPart : public CDlgSelection {
public:
    explicit CDlgPart(CProject& project, CWnd* pParentWnd = nullptr);
};

// The tracks of the current pattern.
class CDlgTrack : public CDlgSelection {
public:
    explicit CDlgTrack(CProject& project, CWnd* pParentWnd = nullptr);
};

class CDlgPattern : public CDlgSelection {
public:
    explicit CDlgPattern(CProject& project, CWnd* pParentWnd = nullptr);
};
