/*
 * Supplies millisecond time from the steady clock, or from a manual clock while one is installed.
 * One atomic pointer picks the source: readers load it, and Install and Uninstall change it by
 * compare-and-exchange.
 */
#include "platform/base/clock.h"

#include <chrono>

namespace {

std::atomic<CManualClock*> g_pManualClock{nullptr};

DWORD SteadyMilliseconds() {
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(since).count();
    // Wrapping to 32 bits is the clock's contract.
    return static_cast<DWORD>(static_cast<std::uint64_t>(ms));
}

} // namespace

DWORD timeGetTime() {
    const CManualClock* manual = g_pManualClock.load(std::memory_order_acquire);
    return manual ? manual->Now() : SteadyMilliseconds();
}

DWORD GetTickCount() {
    return timeGetTime();
}

CManualClock::~CManualClock() {
    Uninstall();
}

bool CManualClock::Install() {
    CManualClock* expected = nullptr;
    if (g_pManualClock.compare_exchange_strong(expected, this, std::memory_order_acq_rel))
        return true;
    // A failed exchange loads the current pointer into expected, so reinstalling the same clock
    // succeeds.
    return expected == this;
}

void CManualClock::Uninstall() {
    CManualClock* expected = this;
    // Only our own pointer is cleared, so another installed clock stays.
    g_pManualClock.compare_exchange_strong(expected, nullptr, std::memory_order_acq_rel);
}

bool CManualClock::IsInstalled() const {
    return g_pManualClock.load(std::memory_order_acquire) == this;
}
