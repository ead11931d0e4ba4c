#pragma once
// CDlgPerformanceEdit: "Performance Properties", one performance with its 16 parts on one screen: the
// performance's MIDI channel (0 shown empty: none), master level, panning and name, and for each part
// mute, solo, channel, level, panning, name and timbre. A muted part's row is greyed out. OK writes what
// the controls show through the model's setters (a level or panning only when the user changed its
// number); Cancel writes nothing. DoModal answers IDOK after the values were written; without a
// performance at that index it answers IDCANCEL at once.

#include "framework/controls/edit_value.h"
#include "platform/ui/combo_box.h"
#include "resources/dialogs/main/performance_dialog.h"
#include "ui/dialogs/cool_dialog.h"
#include "ui/dialogs/edit_scaled.h"

class CPerformance;
class CProject;

class CDlgPerformanceEdit : public CCoolDialog {
    DECLARE_DYNAMIC(CDlgPerformanceEdit)
public:
    // nIndex -1: the current performance.
    explicit CDlgPerformanceEdit(CProject& project, int nIndex = -1, CWnd* pParentWnd = nullptr);
    ~CDlgPerformanceEdit() override;

    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    // Greys out the rows of muted parts.
    void OnHelperIdle() override;

    int GetIndex() const { return m_nIndex; }
    CPerformance* GetPerformance() const { return m_pPerformance; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // The mute and solo boxes stand on the picture without a fill of their own.
    CBrush* OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) override;

private:
    struct tagPartRow {
        CEditValue channel{kEditDecimal, 1, 1, 16};
        CEditScaled level{1000, 0, 1000};
        CEditScaled pan{1000, -1000, 1000};
        CComboBox timbre;
    };

    bool IsSwitch(int nID) const;

    CProject& m_project;
    int m_nIndex = -1;
    CPerformance* m_pPerformance = nullptr;
    CEditValue m_editChannel{kEditDecimal, 0, 0, 16, kEditBlankZero};
    CEditScaled m_editLevel{1000, 0, 1000};
    CEditScaled m_editPan{1000, -1000, 1000};
    tagPartRow m_rows[kPerformanceRows];
};
