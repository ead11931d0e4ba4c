#pragma once
// The name dialogs: one timbre, wave, performance, part, track or pattern with its number (read-only)
// and its name. OK renames it; DoModal answers IDOK only when the name changed. Index -1 means the
// current object of the kind (the current part's timbre for timbres); the object is looked up when the
// dialog is made, and without one (no current object, an index outside the bank) DoModal answers
// IDCANCEL at once.

#include "ui/dialogs/cool_dialog.h"

class CName;
class CProject;

// An object to rename and its index in its bank or small array; none: no index, no object.
struct tagNamedObject {
    int nIndex = -1;
    CName* pObject = nullptr;
};

class CDlgName : public CCoolDialog {
    DECLARE_DYNAMIC(CDlgName)
public:
    ~CDlgName() override;

    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    // The index the object was found at (-1 when none was) and the object.
    int GetIndex() const { return m_nIndex; }
    CName* GetObject() const { return m_pObject; }

protected:
    CDlgName(UINT nIDTemplate, const tagNamedObject& named, CWnd* pParentWnd);

private:
    int m_nIndex = -1;
    CName* m_pObject = nullptr;
};

class CDlgTimbreName : public CDlgName {
public:
    explicit CDlgTimbreName(CProject& project, int nIndex = -1, CWnd* pParentWnd = nullptr);
};

class CDlgWaveName : public CDlgName {
public:
    explicit CDlgWaveName(CProject& project, int nIndex = -1, CWnd* pParentWnd = nullptr);
};

class CDlgPerformanceName : public CDlgName {
public:
    explicit CDlgPerformanceName(CProject& project, int nIndex = -1, CWnd* pParentWnd = nullptr);
};

// A part of the current performance.
class CDlgPartName : public CDlgName {
public:
    explicit CDlgPartName(CProject& project, int nIndex = -1, CWnd* pParentWnd = nullptr);
};

// A track of the current pattern.
class CDlgTrackName : public CDlgName {
public:
    explicit CDlgTrackName(CProject& project, int nIndex = -1, CWnd* pParentWnd = nullptr);
};

class CDlgPatternName : public CDlgName {
public:
    explicit CDlgPatternName(CProject& project, int nIndex = -1, CWnd* pParentWnd = nullptr);
};
