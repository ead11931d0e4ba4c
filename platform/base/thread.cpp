/*
 * Runs a routine on a pthread, with the state shared between the owning object and the thread
 * through a shared_ptr. The new thread first waits on a resume event, which Create sets at once
 * unless the start is suspended; it then runs the routine, stores the result and sets the end
 * event. Join waits on that event before it reaps the pthread, which is how it can time out. The
 * remaining functions change the calling thread's priority or floating-point mode, or make it
 * sleep.
 */
#include "platform/base/thread.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <sched.h>
#include <thread>

#if defined(__SSE__) || defined(__x86_64__)
#include <xmmintrin.h>
#endif

namespace {

// High enough to beat ordinary real-time helpers, below the kernel's own per-CPU threads.
constexpr int kTimeCriticalPriority = 80;

} // namespace

struct CThread::CState {
    ThreadRoutine routine = nullptr;
    void* param = nullptr;
    bool timeCriticalWanted = false;
    CEvent resume{true, false};
    CEvent ended{true, false};
    std::atomic<bool> abandoned{false};
    std::atomic<bool> timeCritical{false};
    std::atomic<bool> resumed{false};
    DWORD exitCode = 0;
};

namespace {

void* ThreadMain(void* arg) {
    // The thread holds its own reference, so a detached thread outlives its CThread safely.
    std::shared_ptr<CThread::CState> state(std::move(*static_cast<std::shared_ptr<CThread::CState>*>(arg)));
    delete static_cast<std::shared_ptr<CThread::CState>*>(arg);
    state->resume.Wait(INFINITE);
    if (!state->abandoned.load()) {
        if (state->timeCriticalWanted)
            state->timeCritical.store(SetCurrentThreadTimeCritical());
        state->exitCode = state->routine(state->param);
    }
    // Set after exitCode is stored, so a joiner woken by it reads the finished value.
    state->ended.Set();
    return nullptr;
}

} // namespace

CThread::~CThread() {
    if (!m_state)
        return;
    // A thread cannot wait for itself; it ends on its own.
    if (IsCurrent()) {
        Detach();
        return;
    }
    if (!m_state->resumed.load()) {
        // The flag must be set before the event, or the woken thread could miss it and run the
        // routine.
        m_state->abandoned.store(true);
        m_state->resume.Set();
    }
    Join(INFINITE);
}

bool CThread::Create(ThreadRoutine routine, void* param, bool suspended, Priority priority) {
    if (m_state || !routine)
        return false;
    auto state = std::make_shared<CState>();
    state->routine = routine;
    state->param = param;
    state->timeCriticalWanted = priority == Priority::TimeCritical;
    if (!suspended) {
        state->resumed.store(true);
        state->resume.Set();
    }
    // The new thread takes over this heap copy and deletes it; when pthread_create fails no thread
    // will, so it is deleted here.
    auto* arg = new std::shared_ptr<CState>(state);
    if (pthread_create(&m_handle, nullptr, ThreadMain, arg) != 0) {
        delete arg;
        return false;
    }
    m_state = std::move(state);
    m_dwExitCode = 0;
    return true;
}

bool CThread::Resume() {
    // The exchange lets one caller win: a second Resume, or one on a thread created running,
    // returns false.
    if (!m_state || m_state->resumed.exchange(true))
        return false;
    m_state->resume.Set();
    return true;
}

bool CThread::Join(DWORD timeoutMs) {
    if (!m_state || IsCurrent())
        return false;
    if (m_state->ended.Wait(timeoutMs) != WAIT_OBJECT_0)
        return false;
    // pthread_join has no time limit, so it comes after the event, when the thread has only to
    // return.
    pthread_join(m_handle, nullptr);
    m_dwExitCode = m_state->exitCode;
    m_state.reset();
    return true;
}

void CThread::Detach() {
    if (!m_state)
        return;
    pthread_detach(m_handle);
    m_state.reset();
}

bool CThread::IsCurrent() const {
    return m_state && pthread_equal(m_handle, pthread_self());
}

bool CThread::IsTimeCritical() const {
    return m_state && m_state->timeCritical.load();
}

// Points into the shared state, so it must not be used once Join or Detach has let that go.
CEvent* CThread::GetEndEvent() const {
    return m_state ? &m_state->ended : nullptr;
}

bool SetCurrentThreadTimeCritical() {
    const int lowest = sched_get_priority_min(SCHED_FIFO);
    const int highest = sched_get_priority_max(SCHED_FIFO);
    if (lowest < 0 || highest < 0)
        return false;
    sched_param param{};
    // With a range of 1 to 99 the 80 stays; a range ending at 50 would give 50.
    param.sched_priority = std::clamp(kTimeCriticalPriority, lowest, highest);
    return pthread_setschedparam(pthread_self(), SCHED_FIFO, &param) == 0;
}

void EnableFlushToZero() {
#if defined(__SSE__) || defined(__x86_64__)
    constexpr unsigned kFlushToZero = 0x8000;
    constexpr unsigned kDenormalsAreZero = 0x0040;
    _mm_setcsr(_mm_getcsr() | kFlushToZero | kDenormalsAreZero);
#endif
}

void Sleep(DWORD ms) {
    if (ms == 0) {
        sched_yield();
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}
