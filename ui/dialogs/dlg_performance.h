#pragma once
// CDlgPerformance: "Performance Selection", the current performance from the 128 of the bank;
// "&Edit..." opens the performance properties of the chosen one.

#include "ui/dialogs/dlg_selection.h"

class CDlgPerformance : public CDlgSelection {
public:
    explicit CDlgPerformance(CProject& project, CWnd* pParentWnd = nullptr);

protected:
    CString GetEntryName(int nIndex) const override;
    int GetCurrentIndex() const override;
    // With notification.
    void Select(int nIndex) override;
    bool RunObjectDialog(int nIndex) override;
};
