#pragma once
// Storing and loading a bank: its flag word, the current index, then every element in order.
// Loading reads and checks every element into a record before the live bank changes, so a damaged
// file leaves the bank as it was. Whole-project loads keep the records of several banks and swap them
// all in at once.

#include "framework/base/object_ex.h"
#include "model/archive_checks.h"
#include "model/bank_selection.h"
#include "platform/base/archive.h"

#include <cstdint>
#include <memory>

// A bank as read from a file, checked but not yet applied.
template <typename Record> struct tagBankRecord {
    DWORD m_dwFlags = 0;
    std::int32_t m_nIndex = 0;
    int m_nCount = 0;
    std::unique_ptr<Record[]> m_pItems;
};

template <typename T> void StoreBank(CArchive& ar, CObjectRecord& bank, const CBankSelection<T>& selection) {
    bank.CObjectRecord::Serialize(ar);
    ar << static_cast<std::int32_t>(selection.GetIndex());
    for (int i = 0; i < selection.GetCount(); ++i)
        selection.GetItem(i)->Serialize(ar);
}

// read(ar, Record&) reads and checks one element.
template <typename Record, typename Read>
void ReadBankRecord(CArchive& ar, int nCount, Read read, tagBankRecord<Record>& record) {
    CObjectRecord header;
    header.Serialize(ar);
    std::int32_t nIndex = 0;
    ar >> nIndex;
    CheckLoadedRange(nIndex, 0, nCount - 1);
    auto pItems = std::make_unique<Record[]>(static_cast<std::size_t>(nCount));
    for (int i = 0; i < nCount; ++i)
        read(ar, pItems[i]);
    record.m_dwFlags = header.GetFlagWord();
    record.m_nIndex = nIndex;
    record.m_nCount = nCount;
    record.m_pItems = std::move(pItems);
}

// apply(index, Record&) puts one element in place. Returns the bank's flag word for the caller to keep.
template <typename Record, typename T, typename Apply>
DWORD ApplyBankRecord(tagBankRecord<Record>& record, CBankSelection<T>& selection, Apply apply) {
    selection.SetLoadedIndex(record.m_nIndex);
    for (int i = 0; i < record.m_nCount; ++i)
        apply(i, record.m_pItems[i]);
    return record.m_dwFlags;
}
