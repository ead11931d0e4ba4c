#include "model/wave_bank.h"

#include "model/bank_archive.h"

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
    for (CWave& wave : m_Waves)
        wave.Reset(false);
    if (bNotify)
        SetDocumentModified();
}

void CWaveBank::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        StoreBank(ar, *this, m_Selection);
        return;
    }
    m_dwFlags = LoadBank<tagWaveRecord>(
        ar, m_Selection, CWave::LoadRecord,
        [this](int i, const tagWaveRecord& record) { m_Waves[i].ApplyRecord(record); });
}
