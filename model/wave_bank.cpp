/*
 * Changes, copies, resets and archives a document's waves, leaving index checks and stepping to
 * the selection. Loading has two phases: LoadRecord fills a separate record, then ApplyRecord puts
 * it into the waves and the selection, so an exception while reading leaves the bank as it was.
 */
#include "model/wave_bank.h"

IMPLEMENT_DYNCREATE(CWaveBank, CObjectRecord)

bool CWaveBank::SelectWave(int nIndex) {
    if (!m_Selection.Select(nIndex))
        return false;
    SetDocumentModified();
    return true;
}

bool CWaveBank::StepWave(int nDelta) {
    if (!m_Selection.Step(nDelta))
        return false;
    SetDocumentModified();
    return true;
}

bool CWaveBank::CopyWave(int nSource, int nDestination, const CString& name) {
    // Both indices are checked before either is used on the array. A wave copied onto itself is
    // refused, even when a new name is given.
    if (nSource == nDestination || !m_Selection.IsValidIndex(nSource) ||
        !m_Selection.IsValidIndex(nDestination))
        return false;
    const CWave& source = m_Waves[nSource];
    CWave& destination = m_Waves[nDestination];
    destination.SetName(name.IsEmpty() ? source.GetName() : name);
    destination.SetHarmonics(source.GetHarmonics());
    SetDocumentModified();
    return true;
}

void CWaveBank::Reset(bool bNotify) {
    m_Selection.Reset();
    // The waves are reset with false, and the document is marked at most once, below.
    for (CWave& wave : m_Waves)
        wave.Reset(false);
    if (bNotify)
        SetDocumentModified();
}

void CWaveBank::StageReset() {
    for (CWave& wave : m_Waves)
        wave.StageReset();
}

void CWaveBank::LoadRecord(CArchive& ar, tagWaveBankRecord& record) {
    ReadBankRecord(ar, kWaveCount, CWave::LoadRecord, record);
}

void CWaveBank::StageRecord(const tagWaveBankRecord& record) {
    // m_nCount must not exceed kWaveCount, as m_Waves is indexed without a check.
    for (int i = 0; i < record.m_nCount; ++i)
        m_Waves[i].StageRecord(record.m_pItems[i]);
}

void CWaveBank::ApplyRecord(tagWaveBankRecord& record) {
    m_dwFlags = ApplyBankRecord(record, m_Selection,
                                [this](int i, const tagWaveRecord& wave) { m_Waves[i].ApplyRecord(wave); });
}

void CWaveBank::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        StoreBank(ar, *this, m_Selection);
        return;
    }
    tagWaveBankRecord record;
    LoadRecord(ar, record);
    ApplyRecord(record);
}
