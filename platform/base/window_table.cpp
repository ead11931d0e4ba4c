#include "platform/base/window_table.h"

#include <atomic>
#include <mutex>

namespace {

// A handle is generation << kIndexBits | slot index; generations start at 1, so no handle is 0.
constexpr unsigned kIndexBits = 14;
constexpr HWND kIndexMask = (1u << kIndexBits) - 1;
constexpr HWND kGenerationMax = 0xFFFFFFFFu >> kIndexBits;
static_assert(kMaxWindows == kIndexMask + 1, "the slot index must cover the table");

struct CSlot {
    // The live handle of the slot, 0 while free; read without the lock.
    std::atomic<HWND> handle{0};
    std::atomic<void*> target{nullptr};
    // The generation handed out last; changed under the lock only.
    HWND generation = 0;
};

std::mutex g_tableMutex;
CSlot g_slots[kMaxWindows];
// Slots are taken round the table, so a freed slot is reused as late as possible.
unsigned g_nextSlot = 0;

const CSlot* LiveSlot(HWND hWnd) {
    if (hWnd == kNoWindow)
        return nullptr;
    const CSlot& slot = g_slots[hWnd & kIndexMask];
    return slot.handle.load(std::memory_order_acquire) == hWnd ? &slot : nullptr;
}

} // namespace

HWND RegisterWindow(void* target) {
    std::lock_guard lock(g_tableMutex);
    for (unsigned tried = 0; tried < kMaxWindows; ++tried) {
        const unsigned index = (g_nextSlot + tried) % kMaxWindows;
        CSlot& slot = g_slots[index];
        if (slot.handle.load(std::memory_order_relaxed) != 0)
            continue;
        slot.generation = slot.generation == kGenerationMax ? 1 : slot.generation + 1;
        const HWND handle = (slot.generation << kIndexBits) | index;
        slot.target.store(target, std::memory_order_release);
        slot.handle.store(handle, std::memory_order_release);
        g_nextSlot = (index + 1) % kMaxWindows;
        return handle;
    }
    return kNoWindow;
}

bool UnregisterWindow(HWND hWnd) {
    std::lock_guard lock(g_tableMutex);
    if (!LiveSlot(hWnd))
        return false;
    CSlot& slot = g_slots[hWnd & kIndexMask];
    slot.handle.store(0, std::memory_order_release);
    slot.target.store(nullptr, std::memory_order_release);
    return true;
}

bool IsWindow(HWND hWnd) {
    return LiveSlot(hWnd) != nullptr;
}

void* GetWindowTarget(HWND hWnd) {
    const CSlot* slot = LiveSlot(hWnd);
    if (!slot)
        return nullptr;
    void* target = slot->target.load(std::memory_order_acquire);
    // The window may have gone between the two reads.
    return slot->handle.load(std::memory_order_acquire) == hWnd ? target : nullptr;
}
