#pragma once
// CDlgDrumkit: "Drumkit", the project's drumkit: its MIDI channel and, for the drum chosen in the list,
// the sample from the drumkit wave archive, level, panning, trigger note, velocity range, pad label and
// pad velocity. It edits a copy of the drumkit: a field stores into the copy when it is committed (it
// loses the focus, its typed number rests); OK commits what is being typed and writes the whole copy
// back to the project's drumkit, which tells the engine the drums that changed. Cancel writes nothing.
// DoModal answers IDOK when the copy was written back.

#include "framework/controls/edit_value.h"
#include "model/drumkit.h"
#include "platform/ui/combo_box.h"
#include "ui/dialogs/cool_dialog.h"
#include "ui/dialogs/edit_scaled.h"

class CProject;
class CWaveArchive;

class CDlgDrumkit : public CCoolDialog {
    DECLARE_DYNAMIC(CDlgDrumkit)
public:
    // pArchive: the drumkit wave archive, where the samples come from (null or closed: none to choose
    // and no descriptions).
    CDlgDrumkit(CProject& project, CWaveArchive* pArchive, CWnd* pParentWnd = nullptr);
    ~CDlgDrumkit() override;

    BOOL OnInitDialog() override;
    void OnOK() override;

    const CDrumkit& GetWorkingCopy() const { return m_copy; }

    // The list entry of drum nDrum (0..19): " Drum:   1 - Drum Pad:   1 (normal)" ... " Drum: 20 -
    // Drum Pad: 10 (shift)".
    static CString FormatDrumEntry(int nDrum);
    // The background of the sample's description.
    static constexpr COLORREF kWaveFieldColor = RGB(240, 240, 240);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    CBrush* OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) override;

private:
    // The drum chosen in the list, -1 for none.
    int GetDrum() const;
    void ShowDrum();
    // A committed numeric field into the copy.
    void StoreValue(int nID);
    void StoreLabel();
    CString DescriptionOf(std::uint64_t nWave) const;
    void OnChoose();
    void OnClear();
    void OnCopyWaveName();

    CDrumkit& m_drumkit;
    CWaveArchive* m_pArchive = nullptr;
    CEditValue m_editChannel{kEditDecimal, 1, 1, 16};
    CComboBox m_listDrum;
    CEditScaled m_editLevel{1000, 0, 1000};
    CEditScaled m_editPan{1000, -1000, 1000};
    CEditValue m_editNote{kEditNote, 0, 0, 127};
    CEditScaled m_editVelocityRange{100, 0, 100};
    CEditValue m_editPadVelocity{kEditDecimal, 1, 1, 127};
    CBrush m_brWave;
    CDrumkit m_copy;
};
