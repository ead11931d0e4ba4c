#pragma once
// The one growable array of the program. It grows and shrinks by a fixed step, may own the objects its
// pointers address, and may keep one empty block instead of freeing it, so lists that fill and empty
// often (timers, idle clients) do not reallocate every time.
//
// Element kinds:
// - pointers: null is never stored; an owning array deletes its elements;
// - plain values (timer ids, floats): stored as they are;
// - texts and other classes: the block holds constructed (empty) objects; growing moves them.

#include <cassert>
#include <cstdint>
#include <limits>
#include <new>
#include <type_traits>
#include <utility>

template <typename T> class CArrayEx {
public:
    explicit CArrayEx(int nGrowStep = 64, bool bOwns = false, bool bKeep = false)
        : m_nGrowStep(nGrowStep), m_bKeep(bKeep), m_bOwns(bOwns) {}
    virtual ~CArrayEx() { FreeAll(); }

    CArrayEx(const CArrayEx&) = delete;
    CArrayEx& operator=(const CArrayEx&) = delete;

    int GetCount() const { return m_nCount; }
    int GetSize() const { return m_nCount; }
    bool IsEmpty() const { return m_nCount == 0; }
    int GetCapacity() const { return m_nCapacity; }
    int GetGrowStep() const { return m_nGrowStep; }
    bool IsOwner() const { return m_bOwns; }
    void SetOwner(bool bOwns) { m_bOwns = bOwns; }
    bool IsKeepingBlock() const { return m_bKeep; }
    void SetKeepBlock(bool bKeep) { m_bKeep = bKeep; }

    // Slots nulled by the owner and not yet compacted away (event and reference arrays).
    int GetRemovedCount() const { return m_nRemoved; }
    void SetRemovedCount(int nRemoved) { m_nRemoved = nRemoved; }

    T* GetData() { return m_pItems; }
    const T* GetData() const { return m_pItems; }
    T* begin() { return m_pItems; }
    T* end() { return m_pEnd; }
    const T* begin() const { return m_pItems; }
    const T* end() const { return m_pEnd; }

    // Indexes are the caller's to check, as for the whole program; debug builds assert them.
    T& operator[](int nIndex) {
        assert(nIndex >= 0 && nIndex < m_nCount);
        return m_pItems[nIndex];
    }
    const T& operator[](int nIndex) const {
        assert(nIndex >= 0 && nIndex < m_nCount);
        return m_pItems[nIndex];
    }
    const T& GetAt(int nIndex) const { return (*this)[nIndex]; }
    void SetAt(int nIndex, T element) { (*this)[nIndex] = std::move(element); }

    // Index of the first element equal to the given one, -1 when there is none.
    int Find(const T& element) const {
        for (int i = 0; i < m_nCount; ++i)
            if (m_pItems[i] == element)
                return i;
        return -1;
    }

    // Appends; -1 for a null pointer or when the array cannot grow, else the new element's index.
    int Add(T element) {
        if (IsNull(element))
            return -1;
        if (m_nCount == m_nCapacity && !Grow())
            return -1;
        m_pItems[m_nCount] = std::move(element);
        SetCount(m_nCount + 1);
        return m_nCount - 1;
    }

    // Inserts at the index clamped to 0..count; -1 for a null pointer or a failed growth.
    int InsertAt(int nIndex, T element) {
        if (IsNull(element))
            return -1;
        if (m_nCount == m_nCapacity && !Grow())
            return -1;
        if (nIndex < 0)
            nIndex = 0;
        if (nIndex > m_nCount)
            nIndex = m_nCount;
        for (int i = m_nCount; i > nIndex; --i)
            m_pItems[i] = std::move(m_pItems[i - 1]);
        m_pItems[nIndex] = std::move(element);
        SetCount(m_nCount + 1);
        return nIndex;
    }

    // Closes the gap at the index and compacts when a whole step has become free; returns the new count,
    // -1 when the array is empty or the compaction failed. The removed element is not deleted.
    int RemoveAt(int nIndex) {
        if (m_nCount == 0)
            return -1;
        assert(nIndex >= 0 && nIndex < m_nCount);
        for (int i = nIndex; i + 1 < m_nCount; ++i)
            m_pItems[i] = std::move(m_pItems[i + 1]);
        m_pItems[m_nCount - 1] = T{};
        SetCount(m_nCount - 1);
        if (m_nCount == m_nCapacity - m_nGrowStep && !Compact())
            return -1;
        return m_nCount;
    }

    int Remove(const T& element) {
        const int nIndex = Find(element);
        if (nIndex < 0)
            return -1;
        return RemoveAt(nIndex);
    }

    // One more step of room; false (nothing changed) when the block cannot be allocated.
    bool Grow() {
        if (m_nGrowStep <= 0 || m_nCapacity > std::numeric_limits<int>::max() - m_nGrowStep)
            return false;
        return Reallocate(m_nCapacity + m_nGrowStep);
    }

    // Room for nCount elements, in whole grow steps and one allocation; false (nothing changed) when the
    // block cannot be allocated. Readers that know a count up front reserve it before they add.
    bool Reserve(int nCount) {
        if (nCount <= m_nCapacity)
            return true;
        if (m_nGrowStep <= 0)
            return false;
        const std::int64_t nSteps = (std::int64_t{nCount} + m_nGrowStep - 1) / m_nGrowStep;
        const std::int64_t nCapacity = nSteps * m_nGrowStep;
        if (nCapacity > std::numeric_limits<int>::max())
            return false;
        return Reallocate(static_cast<int>(nCapacity));
    }

    // One step less room, or no block at all when only one step is left (unless the block is kept).
    bool Compact() {
        if (m_pItems == nullptr)
            return true;
        if (m_nGrowStep <= 0 || m_nCount > m_nCapacity - m_nGrowStep)
            return false;
        if (m_nCapacity == m_nGrowStep) {
            if (!m_bKeep && !m_bKeepLastBlock)
                FreeBlock();
            return true;
        }
        return Reallocate(m_nCapacity - m_nGrowStep);
    }

    // Empties the array (deleting owned elements); with the keep flag one empty block is made again.
    // Trades the elements (and the count of removed entries) with another array; each keeps its own
    // grow step, ownership and block policy. Nothing is allocated or freed.
    void Swap(CArrayEx& other) noexcept {
        std::swap(m_pItems, other.m_pItems);
        std::swap(m_pEnd, other.m_pEnd);
        std::swap(m_nCount, other.m_nCount);
        std::swap(m_nCapacity, other.m_nCapacity);
        std::swap(m_nRemoved, other.m_nRemoved);
    }

    void RemoveAll() {
        FreeAll();
        m_nRemoved = 0;
        if (m_bKeep || m_bKeepLastBlock)
            Grow();
    }

protected:
    // The timer-id array never gives its last block back.
    void SetKeepLastBlock() { m_bKeepLastBlock = true; }

private:
    static bool IsNull(const T& element) {
        if constexpr (std::is_pointer_v<T>)
            return element == nullptr;
        else
            return false;
    }

    void SetCount(int nCount) {
        m_nCount = nCount;
        m_pEnd = m_pItems + nCount;
    }

    bool Reallocate(int nCapacity) {
        T* pItems = new (std::nothrow) T[static_cast<std::size_t>(nCapacity)]();
        if (pItems == nullptr)
            return false;
        for (int i = 0; i < m_nCount; ++i)
            pItems[i] = std::move(m_pItems[i]);
        delete[] m_pItems;
        m_pItems = pItems;
        m_nCapacity = nCapacity;
        SetCount(m_nCount);
        return true;
    }

    void FreeBlock() {
        delete[] m_pItems;
        m_pItems = nullptr;
        m_nCapacity = 0;
        SetCount(0);
    }

    void FreeAll() {
        if constexpr (std::is_pointer_v<T>) {
            if (m_bOwns)
                for (int i = 0; i < m_nCount; ++i)
                    delete m_pItems[i];
        }
        FreeBlock();
    }

    T* m_pItems = nullptr;
    T* m_pEnd = nullptr;
    std::int32_t m_nCount = 0;
    std::int32_t m_nCapacity = 0;
    std::int32_t m_nGrowStep = 64;
    bool m_bKeep = false;
    bool m_bOwns = false;
    std::int32_t m_nRemoved = 0;
    bool m_bKeepLastBlock = false;
};

// Running timer ids of a control container: the last block stays allocated once made.
class CTimerIdArray : public CArrayEx<std::uint32_t> {
public:
    explicit CTimerIdArray(int nGrowStep = 64) : CArrayEx<std::uint32_t>(nGrowStep) { SetKeepLastBlock(); }
};
