/*
 * Manages the bank of performances and keeps the engine in step with the current one. Selecting,
 * stepping, resetting and loading all end in OnCurrentChanged, after the selection and contents
 * are in place. A refused selection or step returns early, without a push or a modified mark.
 */
#include "model/performance_bank.h"

#include "model/engine_link.h"

IMPLEMENT_DYNCREATE(CPerformanceBank, CObjectRecord)

CPerformanceBank::CPerformanceBank() {
    for (CPerformance& performance : m_Performances)
        performance.Reset(false);
}

// Both delays are pushed, since any of their settings may differ between two performances.
void CPerformanceBank::OnCurrentChanged() {
    PushDelaysToEngine(true, true);
    PushDrumVoicesToEngine(false);
}

bool CPerformanceBank::SelectPerformance(int nIndex, bool bNotify) {
    if (!m_Selection.Select(nIndex))
        return false;
    if (bNotify)
        SetDocumentModified();
    OnCurrentChanged();
    return true;
}

bool CPerformanceBank::StepPerformance(int nDelta) {
    if (!m_Selection.Step(nDelta))
        return false;
    SetDocumentModified();
    OnCurrentChanged();
    return true;
}

void CPerformanceBank::Reset(bool bNotify) {
    m_Selection.Reset();
    for (CPerformance& performance : m_Performances)
        performance.Reset(false);
    if (bNotify)
        SetDocumentModified();
    // Needed even if the index was already 0, because the contents of the current performance have
    // changed.
    OnCurrentChanged();
}

void CPerformanceBank::LoadRecord(CArchive& ar, tagPerformanceBankRecord& record) {
    ReadBankRecord(ar, kPerformanceCount, CPerformance::LoadRecord, record);
}

void CPerformanceBank::ApplyRecord(tagPerformanceBankRecord& record) {
    m_dwFlags = ApplyBankRecord(record, m_Selection, [this](int i, const tagPerformanceRecord& performance) {
        m_Performances[i].ApplyRecord(performance);
    });
    // The push waits until the helper has finished, so index and performances both come from the
    // record.
    OnCurrentChanged();
}

void CPerformanceBank::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        StoreBank(ar, *this, m_Selection);
        return;
    }
    tagPerformanceBankRecord record;
    LoadRecord(ar, record);
    ApplyRecord(record);
}
