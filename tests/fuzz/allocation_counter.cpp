#include "tests/fuzz/allocation_counter.h"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace {

struct tagAllocationCount {
    bool m_bCounting = false;
    std::size_t m_nCurrent = 0;
    std::size_t m_nPeak = 0;
};
tagAllocationCount g_Count;

// Every block carries its size in front, so a release knows what to take off.
constexpr std::size_t kHeader = alignof(std::max_align_t);

} // namespace

void StartCountingAllocations() {
    g_Count = {true, 0, 0};
}

std::size_t StopCountingAllocations() {
    g_Count.m_bCounting = false;
    return g_Count.m_nPeak;
}

void* operator new(std::size_t nSize) {
    auto* pBlock = static_cast<unsigned char*>(std::malloc(nSize + kHeader));
    if (pBlock == nullptr)
        throw std::bad_alloc();
    *reinterpret_cast<std::size_t*>(pBlock) = nSize;
    if (g_Count.m_bCounting) {
        g_Count.m_nCurrent += nSize;
        g_Count.m_nPeak = std::max(g_Count.m_nPeak, g_Count.m_nCurrent);
    }
    return pBlock + kHeader;
}

void operator delete(void* p) noexcept {
    if (p == nullptr)
        return;
    unsigned char* pBlock = static_cast<unsigned char*>(p) - kHeader;
    const std::size_t nSize = *reinterpret_cast<std::size_t*>(pBlock);
    if (g_Count.m_bCounting)
        g_Count.m_nCurrent -= std::min(nSize, g_Count.m_nCurrent);
    std::free(pBlock);
}

void operator delete(void* p, std::size_t) noexcept {
    ::operator delete(p);
}
