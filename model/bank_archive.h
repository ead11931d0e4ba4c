#pragma once
// Storing and loading a bank: its flag word, the current index, then every element in order.
// Loading reads and checks every element into a temporary before the live bank changes, so a damaged
// file leaves the bank as it was.

#include "framework/base/object_ex.h"
#include "model/bank_selection.h"
#include "platform/base/archive.h"

#include <cstdint>
#include <memory>

template <typename T> void StoreBank(CArchive& ar, CObjectRecord& bank, const CBankSelection<T>& selection) {
    bank.CObjectRecord::Serialize(ar);
    ar << static_cast<std::int32_t>(selection.GetIndex());
    for (int i = 0; i < selection.GetCount(); ++i)
        selection.GetItem(i)->Serialize(ar);
}

// read(ar, Record&) reads one element; apply(index, const Record&) puts it in place once all have
// been read. Returns the bank's flag word for the caller to keep.
template <typename Record, typename T, typename Read, typename Apply>
DWORD LoadBank(CArchive& ar, CBankSelection<T>& selection, Read read, Apply apply) {
    CObjectRecord header;
    header.Serialize(ar);
    std::int32_t nIndex = 0;
    ar >> nIndex;
    selection.CheckLoadedIndex(nIndex);
    const int nCount = selection.GetCount();
    const auto loaded = std::make_unique<Record[]>(nCount);
    for (int i = 0; i < nCount; ++i)
        read(ar, loaded[i]);

    selection.SetLoadedIndex(nIndex);
    for (int i = 0; i < nCount; ++i)
        apply(i, loaded[i]);
    return header.GetFlagWord();
}
