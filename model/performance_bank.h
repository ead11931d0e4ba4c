#pragma once
// The document's 128 performances; the current one is what the engine plays.

#include "model/bank_archive.h"
#include "model/performance.h"

constexpr int kPerformanceCount = 128;

using tagPerformanceBankRecord = tagBankRecord<tagPerformanceRecord>;

class CPerformanceBank : public CObjectRecord {
    DECLARE_DYNCREATE(CPerformanceBank)
public:
    CPerformanceBank();
    ~CPerformanceBank() override = default;

    // The flag word, the current index, then the 128 performances.
    void Serialize(CArchive& ar) override;
    static void LoadRecord(CArchive& ar, tagPerformanceBankRecord& record);
    // Then the engine takes the current performance's delays and drum levels.
    void ApplyRecord(tagPerformanceBankRecord& record);

    // Unchecked; callers pass 0..127.
    CPerformance* GetPerformance(int nIndex) { return &m_Performances[nIndex]; }
    const CPerformance* GetPerformance(int nIndex) const { return &m_Performances[nIndex]; }
    int GetCurrentIndex() const { return m_Selection.GetIndex(); }
    CPerformance* GetCurrentPerformance() const { return m_Selection.GetCurrent(); }

    // The engine follows program changes with bNotify false: nothing is marked modified. Either way the
    // engine takes the new performance's delays and drum levels.
    bool SelectPerformance(int nIndex, bool bNotify = true);
    bool StepPerformance(int nDelta);

    void Reset(bool bNotify);

private:
    void OnCurrentChanged();

    CPerformance m_Performances[kPerformanceCount];
    CBankSelection<CPerformance> m_Selection{m_Performances, kPerformanceCount};
};
