/*
 * Sets up, resets, stores and loads the whole bank of timbres. A load first fills a separate
 * record and only then applies it, so one that ends in an exception while reading leaves the
 * timbres and the selection as they were.
 */
#include "model/timbre_bank.h"

IMPLEMENT_DYNCREATE(CTimbreBank, CObjectRecord)

CTimbreBank::CTimbreBank() {
    for (int i = 0; i < kTimbreCount; ++i) {
        // The slot goes first, because Reset derives the timbre's own waves from it.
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

void CTimbreBank::LoadRecord(CArchive& ar, tagTimbreBankRecord& record) {
    ReadBankRecord(
        ar, kTimbreCount, [](CArchive& archive, CTimbre& timbre) { timbre.Serialize(archive); }, record);
}

void CTimbreBank::ApplyRecord(tagTimbreBankRecord& record) {
    m_dwFlags = ApplyBankRecord(record, m_Selection,
                                [this](int i, const CTimbre& timbre) { m_Timbres[i].AssignStored(timbre); });
}

void CTimbreBank::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        StoreBank(ar, *this, m_Selection);
        return;
    }
    tagTimbreBankRecord record;
    LoadRecord(ar, record);
    ApplyRecord(record);
}
