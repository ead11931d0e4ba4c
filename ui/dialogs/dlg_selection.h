#pragma once
// The selection dialogs: a drop-down list of numbered objects (timbres, waves, parts, tracks, patterns;
// performances and drums in dlg_performance.h and dlg_drum.h) to pick the current one from. OK makes
// the chosen one current; the left button opens the chosen object's name (or edit) dialog and shows
// its entry again afterwards. DoModal answers IDOK or IDCANCEL.

#include "platform/ui/combo_box.h"
#include "ui/dialogs/cool_dialog.h"

class CProject;

class CDlgSelection : public CCoolDialog {
    DECLARE_DYNAMIC(CDlgSelection)
public:
    ~CDlgSelection() override;

    BOOL OnInitDialog() override;
    void OnOK() override;

    // The list's selected entry, -1 for none.
    int GetSelection() const;

protected:
    // nDigits: the places of the entries' numbers (see selection_entry.h).
    CDlgSelection(UINT nIDTemplate, int nListID, int nButtonID, int nCount, int nDigits, CProject& project,
                  CWnd* pParentWnd);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // The list entry of object nIndex; the default numbers the object's name.
    virtual CString GetEntryText(int nIndex) const;
    virtual CString GetEntryName(int nIndex) const = 0;
    virtual int GetCurrentIndex() const = 0;
    // Makes object nIndex the current one.
    virtual void Select(int nIndex) = 0;
    // Runs the dialog of the left button for object nIndex; true when it changed the object.
    virtual bool RunObjectDialog(int nIndex) = 0;
    // The left button: the object dialog for the selected entry, then its entry again when it changed.
    virtual void OnObjectButton();

    // Every entry again, entry nSelect selected.
    void FillList(int nSelect);

    CProject& m_project;
    CComboBox m_list;

private:
    int m_nListID = 0;
    int m_nButtonID = 0;
    int m_nCount = 0;
    int m_nDigits = 3;
};

class CDlgTimbre : public CDlgSelection {
public:
    explicit CDlgTimbre(CProject& project, CWnd* pParentWnd = nullptr);

protected:
    CString GetEntryName(int nIndex) const override;
    int GetCurrentIndex() const override;
    // The timbre of the current part of the current performance, with notification.
    void Select(int nIndex) override;
    bool RunObjectDialog(int nIndex) override;
};

class CDlgWave : public CDlgSelection {
public:
    explicit CDlgWave(CProject& project, CWnd* pParentWnd = nullptr);

protected:
    CString GetEntryName(int nIndex) const override;
    int GetCurrentIndex() const override;
    void Select(int nIndex) override;
    bool RunObjectDialog(int nIndex) override;
};

// The parts of the current performance.
class CDlgPart : public CDlgSelection {
public:
    explicit CDlgPart(CProject& project, CWnd* pParentWnd = nullptr);

protected:
    CString GetEntryName(int nIndex) const override;
    int GetCurrentIndex() const override;
    void Select(int nIndex) override;
    bool RunObjectDialog(int nIndex) override;
};

// The tracks of the current pattern.
class CDlgTrack : public CDlgSelection {
public:
    explicit CDlgTrack(CProject& project, CWnd* pParentWnd = nullptr);

protected:
    CString GetEntryName(int nIndex) const override;
    int GetCurrentIndex() const override;
    void Select(int nIndex) override;
    bool RunObjectDialog(int nIndex) override;
};

class CDlgPattern : public CDlgSelection {
public:
    explicit CDlgPattern(CProject& project, CWnd* pParentWnd = nullptr);

protected:
    CString GetEntryName(int nIndex) const override;
    int GetCurrentIndex() const override;
    // With notification.
    void Select(int nIndex) override;
    bool RunObjectDialog(int nIndex) override;
};
