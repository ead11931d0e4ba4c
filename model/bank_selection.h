#pragma once
// The current entry of a bank or of a record's small fixed array: an index and the element it names,
// kept equal. Banks wrap Select and Step with their own names and the document notification. The engine
// reads the current entry from other threads, so both move as relaxed atomics.

#include "model/archive_checks.h"
#include "model/relaxed.h"

#include <algorithm>
#include <cassert>
#include <cstdint>

template <typename T> class CBankSelection {
public:
    CBankSelection(T* pItems, int nCount) : m_pItems(pItems), m_nCount(nCount), m_pCurrent(pItems) {
        assert(pItems != nullptr && nCount > 0);
    }
    // A copy would name the other owner's elements; owners copy the index instead.
    CBankSelection(const CBankSelection&) = delete;
    CBankSelection& operator=(const CBankSelection&) = delete;

    int GetIndex() const { return LoadRelaxed(m_nIndex); }
    T* GetCurrent() const { return LoadRelaxed(m_pCurrent); }
    int GetCount() const { return m_nCount; }
    T* GetItem(int nIndex) const { return m_pItems + nIndex; }

    // False when the index is the current one or lies outside the bank.
    bool Select(int nIndex) {
        if (nIndex == GetIndex() || !IsValidIndex(nIndex))
            return false;
        SetIndex(nIndex);
        return true;
    }

    // Moves by delta, stopping at the first and last entries; false when that is no move.
    bool Step(int nDelta) {
        const std::int64_t nTarget =
            std::clamp<std::int64_t>(std::int64_t{GetIndex()} + nDelta, 0, m_nCount - 1);
        return Select(static_cast<int>(nTarget));
    }

    void Reset() { SetIndex(0); }

    bool IsValidIndex(int nIndex) const { return nIndex >= 0 && nIndex < m_nCount; }

    // A current index read from a file; one outside the bank is a damaged file.
    void CheckLoadedIndex(int nIndex) const { CheckLoadedRange(nIndex, 0, m_nCount - 1); }

    // Restores an index read from a file and checked against the count, once the whole record has loaded.
    void SetLoadedIndex(int nIndex) {
        assert(IsValidIndex(nIndex));
        SetIndex(nIndex);
    }

private:
    void SetIndex(int nIndex) {
        StoreRelaxed(m_nIndex, std::int32_t{nIndex});
        StoreRelaxed(m_pCurrent, m_pItems + nIndex);
    }

    T* m_pItems = nullptr;
    int m_nCount = 0;
    std::int32_t m_nIndex = 0;
    T* m_pCurrent = nullptr;
};
