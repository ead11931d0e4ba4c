#pragma once
// The document's 128 patterns with the current one, which the sequencer page edits.

#include "model/bank_archive.h"
#include "model/pattern.h"

#include <memory>

constexpr int kPatternCount = 128;

using tagPatternBankRecord = tagBankRecord<tagPatternRecord>;

class CPatternBank : public CObjectRecord {
    DECLARE_DYNCREATE(CPatternBank)
public:
    CPatternBank();
    ~CPatternBank() override = default;
    CPatternBank(const CPatternBank&) = delete;
    CPatternBank& operator=(const CPatternBank&) = delete;

    // The flag word, the current index, then the 128 patterns.
    void Serialize(CArchive& ar) override;
    static void LoadRecord(CArchive& ar, tagPatternBankRecord& record);
    // Takes the record's event lists; the record is left with the old ones.
    void ApplyRecord(tagPatternBankRecord& record);

    // Unchecked; callers pass 0..127.
    CPattern* GetPattern(int nIndex) { return &m_Patterns[nIndex]; }
    const CPattern* GetPattern(int nIndex) const { return &m_Patterns[nIndex]; }
    // The pattern's place in the bank, -1 when it is not one of its patterns.
    int IndexOfPattern(const CPattern* pPattern) const;
    int GetCurrentIndex() const { return m_Selection.GetIndex(); }
    CPattern* GetCurrentPattern() const { return m_Selection.GetCurrent(); }
    bool SelectPattern(int nIndex, bool bNotify = true);
    bool StepPattern(int nDelta);

    // Current index 0 and every pattern reset; pattern names and track flags stay.
    void Reset(bool bNotify);

private:
    CPattern m_Patterns[kPatternCount];
    CBankSelection<CPattern> m_Selection{m_Patterns, kPatternCount};
};
