#include "model/timbre_bank.h"

#include "model/bank_archive.h"

IMPLEMENT_DYNCREATE(CTimbreBank, CObjectRecord)

CTimbreBank::CTimbreBank() {
    for (int i = 0; i < kTimbreCount; ++i) {
        m_Timbres[i].SetSlotIndex(i);
        m_Timbres[i].Reset(false);
    }
}

void CTimbreBank::Reset(bool bNotify) {
    m_Selection.Reset();
    for (int i = 0; i < kTimbreCount; ++i) {
        m_Timbres[i].SetSlotIndex(i);
        m_Timbres[i].Reset(false);
    }
    if (bNotify)
        SetDocumentModified();
}

void CTimbreBank::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        StoreBank(ar, *this, m_Selection);
        return;
    }
    m_dwFlags = LoadBank<CTimbre>(
        ar, m_Selection, [](CArchive& archive, CTimbre& timbre) { timbre.Serialize(archive); },
        [this](int i, const CTimbre& timbre) { m_Timbres[i].AssignStored(timbre); });
}
