/*
 * Replaces the global operator new and delete so that the bytes held between a start and a stop
 * can be measured. The new forms lead to Allocate, which puts a header in front of the block, and
 * the delete forms lead to Release, which finds the start of the allocation through that header.
 * Both update one global count without a lock.
 */
#include "tests/fuzz/allocation_counter.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>

// Every form of the global operator new and delete is replaced, since a sanitizer runtime replaces the
// forms it is not given and would then free blocks it did not make.

namespace {

struct tagAllocationCount {
    bool m_bCounting = false;
    std::size_t m_nCurrent = 0;
    std::size_t m_nPeak = 0;
};
tagAllocationCount g_Count;

// In front of every block: its size and the offset back to the start of the allocation.
struct tagBlockHeader {
    std::size_t m_nSize;
    std::size_t m_nOffset;
};

void* Allocate(std::size_t nSize, std::size_t nAlign) {
    // The gap before the block is one whole alignment unit: it keeps the block aligned and leaves
    // room for the header directly in front of it.
    const std::size_t nOffset = std::max<std::size_t>(nAlign, alignof(std::max_align_t));
    // aligned_alloc wants a multiple of the alignment, so gap and size are rounded up together: 20
    // bytes at alignment 16 give (20 + 16 + 15) / 16 * 16 = 48.
    const std::size_t nTotal = (nSize + nOffset + nOffset - 1) / nOffset * nOffset;
    auto* pBase = static_cast<unsigned char*>(std::aligned_alloc(nOffset, nTotal));
    if (pBase == nullptr)
        return nullptr;
    unsigned char* pBlock = pBase + nOffset;
    *(reinterpret_cast<tagBlockHeader*>(pBlock) - 1) = {nSize, nOffset};
    if (g_Count.m_bCounting) {
        // Counts the bytes asked for, without the gap or the rounding.
        g_Count.m_nCurrent += nSize;
        g_Count.m_nPeak = std::max(g_Count.m_nPeak, g_Count.m_nCurrent);
    }
    return pBlock;
}

void* AllocateOrThrow(std::size_t nSize, std::size_t nAlign) {
    void* p = Allocate(nSize, nAlign);
    if (p == nullptr)
        throw std::bad_alloc();
    return p;
}

void Release(void* p) noexcept {
    if (p == nullptr)
        return;
    // Copied out first, because the header lies inside the memory about to be freed.
    const tagBlockHeader header = *(static_cast<tagBlockHeader*>(p) - 1);
    // A block made before counting started may be freed during it. It was never added, so the
    // subtraction stops at zero instead of wrapping round.
    if (g_Count.m_bCounting)
        g_Count.m_nCurrent -= std::min(header.m_nSize, g_Count.m_nCurrent);
    std::free(static_cast<unsigned char*>(p) - header.m_nOffset);
}

constexpr std::size_t kPlain = alignof(std::max_align_t);

} // namespace

void StartCountingAllocations() {
    // Blocks already alive are left out: the peak measures only what is allocated from here on.
    g_Count = {true, 0, 0};
}

std::size_t StopCountingAllocations() {
    g_Count.m_bCounting = false;
    return g_Count.m_nPeak;
}

void* operator new(std::size_t n) {
    return AllocateOrThrow(n, kPlain);
}
void* operator new[](std::size_t n) {
    return AllocateOrThrow(n, kPlain);
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    return Allocate(n, kPlain);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    return Allocate(n, kPlain);
}
void* operator new(std::size_t n, std::align_val_t a) {
    return AllocateOrThrow(n, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t n, std::align_val_t a) {
    return AllocateOrThrow(n, static_cast<std::size_t>(a));
}
void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    return Allocate(n, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    return Allocate(n, static_cast<std::size_t>(a));
}

void operator delete(void* p) noexcept {
    Release(p);
}
void operator delete[](void* p) noexcept {
    Release(p);
}
// The size passed in is not needed, since the header holds the size that was counted.
void operator delete(void* p, std::size_t) noexcept {
    Release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    Release(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    Release(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    Release(p);
}
// The alignment is not needed either; the header's offset leads back to the start of the
// allocation.
void operator delete(void* p, std::align_val_t) noexcept {
    Release(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    Release(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    Release(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    Release(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    Release(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    Release(p);
}
