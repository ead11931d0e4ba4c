#pragma once
// CDlgWaveCopy: "Wave Copy", one wave of the wave bank copied onto another under a name of the
// user's. The source's name follows the "&From" number; the copy's name follows it too until the user
// types one of their own. OK can be pressed only while the two numbers differ and the name is not
// empty; it copies the partials and the name, and the copy becomes the current wave.

#include "framework/controls/edit_value.h"
#include "ui/dialogs/cool_dialog.h"

class CProject;
class CWaveBank;

class CDlgWaveCopy : public CCoolDialog {
    DECLARE_DYNAMIC(CDlgWaveCopy)
public:
    explicit CDlgWaveCopy(CProject& project, CWnd* pParentWnd = nullptr);
    ~CDlgWaveCopy() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnHelperIdle() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    bool CanCopy();
    void OnSourceCommitted(int nNumber);

    CWaveBank& m_waves;
    CEditValue m_editFrom;
    CEditValue m_editTo;
    // The source wave whose name the fields show.
    int m_nShownSource = 0;
};
