#pragma once
// The document's 256 waves; timbre i uses waves 2i and 2i+1 by default.

#include "model/bank_archive.h"
#include "model/wave.h"

constexpr int kWaveCount = 256;

using tagWaveBankRecord = tagBankRecord<tagWaveRecord>;

class CWaveBank : public CObjectRecord {
    DECLARE_DYNCREATE(CWaveBank)
public:
    CWaveBank() = default;
    ~CWaveBank() override = default;

    // The flag word, the current index, then the 256 waves.
    void Serialize(CArchive& ar) override;
    static void LoadRecord(CArchive& ar, tagWaveBankRecord& record);
    // Builds the record's tables aside (see CWave::StageRecord); nothing a voice reads changes.
    void StageRecord(const tagWaveBankRecord& record);
    void ApplyRecord(tagWaveBankRecord& record);
    // Builds the reset tables aside for the next Reset.
    void StageReset();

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
