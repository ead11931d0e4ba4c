#pragma once
// The millisecond clocks of the program, and a manual clock that tests install in their place.
//
// Both clocks count milliseconds of a monotonic clock as a 32-bit value that wraps after 49.7 days, so
// callers compare differences, never absolute values. Reading them takes no lock and allocates nothing:
// the audio, MIDI and timer threads call them.

#include "platform/base/types.h"

#include <atomic>

// Milliseconds of the monotonic clock (or of the installed manual clock).
DWORD timeGetTime();
// The same clock; both names are used by the code.
DWORD GetTickCount();

// A clock that moves only when a test moves it. While installed, timeGetTime and GetTickCount read it.
// Install and Uninstall swap an atomic pointer; a clock must be uninstalled (its destructor does it)
// before it goes away, and no other thread may still be reading it then.
class CManualClock {
public:
    explicit CManualClock(DWORD start = 0) : m_now(start) {}
    ~CManualClock();
    CManualClock(const CManualClock&) = delete;
    CManualClock& operator=(const CManualClock&) = delete;

    // False when another manual clock is installed already.
    bool Install();
    void Uninstall();
    bool IsInstalled() const;

    DWORD Now() const { return m_now.load(std::memory_order_acquire); }
    void Set(DWORD now) { m_now.store(now, std::memory_order_release); }
    void Advance(DWORD ms) { m_now.fetch_add(ms, std::memory_order_acq_rel); }

private:
    std::atomic<DWORD> m_now{0};
};
