#pragma once
// "Reference": one pattern reference of the song, its section row, start, length, name and pattern.
// The arrangement grid opens it for a new or an existing reference; the values reach the reference only
// on OK, each through its setter, so a value left as it was changes nothing.

#include "framework/controls/edit_signature.h"
#include "platform/ui/combo_box.h"
#include "ui/dialogs/cool_dialog.h"

class CProject;
class CReference;

class CDlgReference : public CCoolDialog {
    DECLARE_DYNAMIC(CDlgReference)
public:
    CDlgReference(CProject& project, CReference& reference, CWnd* pParentWnd = nullptr);
    ~CDlgReference() override;

    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    // A name that is empty or still the automatic one of the pattern chosen before follows the pattern.
    void OnPatternChanged();
    void OnRenamePattern();
    CString PatternEntry(int nPattern) const;

    CProject& m_project;
    CReference& m_reference;
    int m_nLastPattern = 0;
    CComboBox m_listSection;
    CEditSignature m_editPosition;
    CEditSignature m_editLength;
    CComboBox m_listPattern;
};
