#pragma once
// Threads of the program: workers that may start suspended and may ask for real-time priority.

#include "platform/base/event.h"
#include "platform/base/types.h"

#include <memory>

using ThreadRoutine = DWORD (*)(void* param);

class CThread {
public:
    enum class Priority { Normal, TimeCritical };

    CThread() = default;
    // Waits for a thread that runs; a thread never resumed ends without running its routine.
    ~CThread();
    CThread(const CThread&) = delete;
    CThread& operator=(const CThread&) = delete;

    // Starts routine(param) on a new thread, or holds it until Resume when suspended. Time-critical asks
    // for SCHED_FIFO and runs at normal priority, silently, where that is not granted. False when a
    // thread exists already or none could be started.
    bool Create(ThreadRoutine routine, void* param, bool suspended = false,
                Priority priority = Priority::Normal);
    // Lets a suspended thread run; false when there is none waiting.
    bool Resume();
    // Waits for the routine to return; true when it has (the thread is then gone). False on time-out,
    // when there is no thread, or when called on the thread itself.
    bool Join(DWORD timeoutMs = INFINITE);
    // Lets the thread run on alone; it cleans up after itself.
    void Detach();

    bool IsCreated() const { return m_state != nullptr; }
    bool IsCurrent() const;
    // Whether the thread runs with real-time priority (known once it has started).
    bool IsTimeCritical() const;
    // The routine's result, once Join has succeeded.
    DWORD GetExitCode() const { return m_dwExitCode; }
    // Manual-reset, set when the routine has returned; null without a thread. Lets a wait watch the
    // thread together with other events.
    CEvent* GetEndEvent() const;

    struct CState;

private:
    std::shared_ptr<CState> m_state;
    pthread_t m_handle{};
    DWORD m_dwExitCode = 0;
};

// Asks real-time priority for the calling thread; false (and nothing changes) when it is not granted.
bool SetCurrentThreadTimeCritical();

// Flush-to-zero and denormals-are-zero on the calling thread: decaying filters and envelopes would
// otherwise crawl through denormal numbers. Audio threads call it first. No-op off x86.
void EnableFlushToZero();

// Gives up the processor for ms milliseconds; 0 only yields the rest of the time slice.
void Sleep(DWORD ms);
