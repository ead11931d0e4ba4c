/*
 * Runs the pattern bank: selection, reset, and loading and storing through the shared bank
 * helpers. As with a single pattern, the whole bank is read into a record before the first pattern
 * changes. CPattern's functions do the work for one pattern, and the bank adds its flag word and
 * current index.
 */
#include "model/pattern_bank.h"

IMPLEMENT_DYNCREATE(CPatternBank, CObjectRecord)

CPatternBank::CPatternBank() {
    Reset(false);
}

int CPatternBank::IndexOfPattern(const CPattern* pPattern) const {
    if (pPattern < m_Patterns || pPattern >= m_Patterns + kPatternCount)
        return -1;
    // The pointer difference counts whole patterns, not bytes: &m_Patterns[5] gives 5.
    return static_cast<int>(pPattern - m_Patterns);
}

bool CPatternBank::SelectPattern(int nIndex, bool bNotify) {
    if (!m_Selection.Select(nIndex))
        return false;
    if (bNotify)
        SetDocumentModified();
    return true;
}

bool CPatternBank::StepPattern(int nDelta) {
    if (!m_Selection.Step(nDelta))
        return false;
    SetDocumentModified();
    return true;
}

void CPatternBank::Reset(bool bNotify) {
    m_Selection.Reset();
    for (CPattern& pattern : m_Patterns)
        pattern.Reset();
    if (bNotify)
        SetDocumentModified();
}

void CPatternBank::LoadRecord(CArchive& ar, tagPatternBankRecord& record) {
    ReadBankRecord(ar, kPatternCount, CPattern::LoadRecord, record);
}

void CPatternBank::ApplyRecord(tagPatternBankRecord& record) {
    // The helper's result is the bank's flag word; the lambda takes the record by non-const
    // reference because the pattern takes over its event lists.
    m_dwFlags = ApplyBankRecord(record, m_Selection, [this](int i, tagPatternRecord& pattern) {
        m_Patterns[i].ApplyRecord(pattern);
    });
}

void CPatternBank::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        StoreBank(ar, *this, m_Selection);
        return;
    }
    tagPatternBankRecord record;
    LoadRecord(ar, record);
    ApplyRecord(record);
}
