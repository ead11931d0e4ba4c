#pragma once
// The document's 256 waves; timbre i uses waves 2i and 2i+1 by default.

#include "model/bank_selection.h"
#include "model/wave.h"

constexpr int kWaveCount = 256;

class CWaveBank : public CObjectRecord {
    DECLARE_DYNCREATE(CWaveBank)
public:
    CWaveBank() = default;
    ~CWaveBank() override = default;

    // The flag word, the current index, then the 256 waves.
    void Serialize(CArchive& ar) override;

    // Unchecked; callers pass 0..255.
    CWave* GetWave(int nIndex) { return &m_Waves[nIndex]; }
    const CWave* GetWave(int nIndex) const { return &m_Waves[nIndex]; }
    int GetCurrentIndex() const { return m_Selection.GetIndex(); }
    CWave* GetCurrentWave() const { return m_Selection.GetCurrent(); }

    bool SelectWave(int nIndex);
    bool StepWave(int nDelta);
    // The destination takes the source's partials and the given name (the source's when it is empty).
    bool CopyWave(int nSource, int nDestination, const CString& name = CString());

    void Reset(bool bNotify);

private:
    CWave m_Waves[kWaveCount];
    CBankSelection<CWave> m_Selection{m_Waves, kWaveCount};
};
