#pragma once
// CDlgWaveArchive: "Wave Selection" of one sample of the drumkit wave archive, filtered by group, with
// a preview through the engine. The group list offers «All Groups» first, «Not assigned» (the samples
// without a group) second when there are such samples, then the group names in order; the group chosen
// last stays chosen for the next use (clamped into the list when the archive has fewer groups now).
// OK needs a chosen sample; after IDOK GetChosenIndex tells its archive index.

#include "platform/ui/combo_box.h"
#include "platform/ui/list_box.h"
#include "ui/dialogs/cool_dialog.h"

class CWaveArchive;

class CDlgWaveArchive : public CCoolDialog {
    DECLARE_DYNAMIC(CDlgWaveArchive)
public:
    // pArchive: the drumkit wave archive (null or closed: nothing to choose).
    explicit CDlgWaveArchive(CWaveArchive* pArchive, CWnd* pParentWnd = nullptr);
    ~CDlgWaveArchive() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnHelperIdle() override;

    // The archive index of the sample chosen with OK; -1 before.
    int GetChosenIndex() const { return m_nChosenIndex; }

    // The group position remembered between uses (program-wide).
    static int GetRememberedGroup();
    static void SetRememberedGroup(int nPosition);

    // The item values of the group entries.
    static constexpr DWORD_PTR kGroupNamed = 0;
    static constexpr DWORD_PTR kGroupAll = 1;
    static constexpr DWORD_PTR kGroupNotAssigned = 2;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnDestroy() override;

private:
    void FillGroups();
    void FillWaves();
    // The archive index of the selected sample, -1 for none.
    int GetSelectedWave() const;
    void PlaySelectedWave();

    CWaveArchive* m_pArchive = nullptr;
    CComboBox m_groups;
    CListBox m_waves;
    int m_nChosenIndex = -1;
};
