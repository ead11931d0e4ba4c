#pragma once
// Events that threads wait on, alone or several at once.
//
// An auto-reset event stays set until one wait consumes it; a manual-reset event stays set until Reset.
// Set never allocates and holds only short internal locks (priority-inheriting where the system has
// them), so the audio, MIDI and timer threads may signal from their callbacks.

#include "platform/base/types.h"

#include <chrono>
#include <pthread.h>

constexpr DWORD INFINITE = 0xFFFFFFFF;
constexpr DWORD WAIT_OBJECT_0 = 0;
constexpr DWORD WAIT_TIMEOUT = 258;
constexpr DWORD WAIT_FAILED = 0xFFFFFFFF;
// The most events one wait may watch.
constexpr DWORD MAXIMUM_WAIT_OBJECTS = 64;

class CEvent {
public:
    explicit CEvent(bool manualReset = false, bool initiallySet = false);
    // No thread may still be waiting on the event.
    ~CEvent();
    CEvent(const CEvent&) = delete;
    CEvent& operator=(const CEvent&) = delete;

    void Set();
    void Reset();
    bool IsManualReset() const { return m_bManualReset; }

    // WAIT_OBJECT_0 when the event was set (an auto-reset one is consumed), WAIT_TIMEOUT otherwise.
    DWORD Wait(DWORD timeoutMs = INFINITE);
    // True when the event was set before the deadline of the monotonic clock.
    bool WaitUntil(std::chrono::steady_clock::time_point deadline);

    // One registration of a waiting thread on this event; defined with the waits.
    struct CWaitLink;

private:
    friend DWORD WaitForEvents(CEvent* const events[], DWORD count,
                               const std::chrono::steady_clock::time_point* deadline);
    void Link(CWaitLink& link);
    void Unlink(CWaitLink& link);

    pthread_mutex_t m_mutex{};
    CWaitLink* m_pFirstWaiter = nullptr;
    bool m_bSignalled = false;
    const bool m_bManualReset = false;
};

// Waits until any of the events is set and returns WAIT_OBJECT_0 + the lowest index of a set one; only
// that event is consumed (when auto-reset). Null entries are skipped. WAIT_TIMEOUT after timeoutMs
// (INFINITE waits for ever); WAIT_FAILED when count is 0, above MAXIMUM_WAIT_OBJECTS or all entries are
// null.
DWORD WaitForMultipleEvents(CEvent* const events[], DWORD count, DWORD timeoutMs);

// The same with an absolute deadline of the monotonic clock; null waits for ever.
DWORD WaitForEvents(CEvent* const events[], DWORD count,
                    const std::chrono::steady_clock::time_point* deadline);
