#pragma once
// The document's 128 timbres. Timbre i owns waves 2i and 2i+1 of the wave bank.

#include "model/bank_archive.h"
#include "model/timbre.h"

constexpr int kTimbreCount = 128;

// Loaded timbres are held as timbres: a fresh CTimbre is empty and costs nothing to make.
using tagTimbreBankRecord = tagBankRecord<CTimbre>;

class CTimbreBank : public CObjectRecord {
    DECLARE_DYNCREATE(CTimbreBank)
public:
    CTimbreBank();
    ~CTimbreBank() override = default;

    // The flag word, the current index, then the 128 timbres.
    void Serialize(CArchive& ar) override;
    static void LoadRecord(CArchive& ar, tagTimbreBankRecord& record);
    void ApplyRecord(tagTimbreBankRecord& record);

    // Unchecked; callers pass 0..127.
    CTimbre* GetTimbre(int nIndex) { return &m_Timbres[nIndex]; }
    const CTimbre* GetTimbre(int nIndex) const { return &m_Timbres[nIndex]; }
    int GetCurrentIndex() const { return m_Selection.GetIndex(); }
    CTimbre* GetCurrentTimbre() const { return m_Selection.GetCurrent(); }

    void Reset(bool bNotify);

private:
    CTimbre m_Timbres[kTimbreCount];
    CBankSelection<CTimbre> m_Selection{m_Timbres, kTimbreCount};
};
