#include "platform/base/mm_timer.h"

#include "platform/base/event.h"
#include "platform/base/thread.h"

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>

namespace {

using Clock = std::chrono::steady_clock;

struct CTimerEvent {
    UINT id = 0;
    UINT delay = 0;
    bool periodic = false;
    LPTIMECALLBACK callback = nullptr;
    DWORD_PTR user = 0;
    Clock::time_point created;
    // Set once when the event is killed; wakes the thread out of its wait for the next deadline.
    CEvent killed{true, false};
    // Set by the thread after its last callback has returned.
    CEvent done{true, false};
};

// The event whose callback runs on this thread, so a kill from inside it does not wait for itself.
thread_local const CTimerEvent* t_pRunningEvent = nullptr;

class CSystemTimerService final : public CTimerService {
public:
    MMRESULT GetDevCaps(TIMECAPS& caps) override;
    MMRESULT BeginPeriod(UINT period) override;
    MMRESULT EndPeriod(UINT period) override;
    UINT SetEvent(UINT delay, UINT resolution, LPTIMECALLBACK callback, DWORD_PTR user, UINT flags) override;
    MMRESULT KillEvent(UINT timerId) override;

private:
    static DWORD TimerThread(void* param);
    void Run(CTimerEvent& event);
    void Forget(UINT timerId);

    std::mutex m_mutex;
    // An event stays listed until its thread has made its last callback, so a kill from another
    // thread can still find it and wait.
    std::map<UINT, std::shared_ptr<CTimerEvent>> m_events;
    std::map<UINT, unsigned> m_periods;
    UINT m_nextId = 1;
};

struct CTimerThreadStart {
    CSystemTimerService* service = nullptr;
    std::shared_ptr<CTimerEvent> event;
};

MMRESULT CSystemTimerService::GetDevCaps(TIMECAPS& caps) {
    caps.wPeriodMin = kTimerPeriodMin;
    caps.wPeriodMax = kTimerPeriodMax;
    return TIMERR_NOERROR;
}

MMRESULT CSystemTimerService::BeginPeriod(UINT period) {
    if (period < kTimerPeriodMin || period > kTimerPeriodMax)
        return TIMERR_NOCANDO;
    std::lock_guard lock(m_mutex);
    ++m_periods[period];
    return TIMERR_NOERROR;
}

MMRESULT CSystemTimerService::EndPeriod(UINT period) {
    std::lock_guard lock(m_mutex);
    auto it = m_periods.find(period);
    if (it == m_periods.end())
        return TIMERR_NOCANDO;
    if (--it->second == 0)
        m_periods.erase(it);
    return TIMERR_NOERROR;
}

UINT CSystemTimerService::SetEvent(UINT delay, UINT, LPTIMECALLBACK callback, DWORD_PTR user, UINT flags) {
    if (!callback)
        return 0;
    auto event = std::make_shared<CTimerEvent>();
    event->delay = delay;
    event->periodic = (flags & TIME_PERIODIC) != 0;
    event->callback = callback;
    event->user = user;
    event->created = Clock::now();

    std::lock_guard lock(m_mutex);
    if (m_nextId == 0)
        m_nextId = 1;
    const UINT id = m_nextId;
    event->id = id;
    auto* start = new CTimerThreadStart{this, event};
    // The thread ends by itself after its last callback; nobody joins it. It cannot reach the table
    // before we let go of the lock, so the event is listed before its first callback.
    CThread thread;
    if (!thread.Create(TimerThread, start, false, CThread::Priority::TimeCritical)) {
        delete start;
        return 0;
    }
    thread.Detach();
    ++m_nextId;
    m_events.emplace(id, std::move(event));
    return id;
}

MMRESULT CSystemTimerService::KillEvent(UINT timerId) {
    std::shared_ptr<CTimerEvent> event;
    {
        std::lock_guard lock(m_mutex);
        auto it = m_events.find(timerId);
        if (it == m_events.end())
            return timerId != 0 && timerId < m_nextId ? TIMERR_NOERROR : MMSYSERR_INVALPARAM;
        event = it->second;
    }
    event->killed.Set();
    if (t_pRunningEvent != event.get())
        event->done.Wait(INFINITE);
    return TIMERR_NOERROR;
}

DWORD CSystemTimerService::TimerThread(void* param) {
    std::unique_ptr<CTimerThreadStart> start(static_cast<CTimerThreadStart*>(param));
    start->service->Run(*start->event);
    return 0;
}

void CSystemTimerService::Run(CTimerEvent& event) {
    // Some callbacks render audio (a sound buffer written from a 1 ms tick).
    EnableFlushToZero();
    const auto period =
        std::chrono::milliseconds(event.delay < kTimerPeriodMin ? kTimerPeriodMin : event.delay);
    auto deadline = event.created + std::chrono::milliseconds(event.delay);
    while (!event.killed.WaitUntil(deadline)) {
        t_pRunningEvent = &event;
        event.callback(event.id, event.user);
        t_pRunningEvent = nullptr;
        if (!event.periodic)
            break;
        deadline += period;
        const auto now = Clock::now();
        if (deadline <= now)
            deadline += period * ((now - deadline) / period + 1);
    }
    Forget(event.id);
    event.done.Set();
}

void CSystemTimerService::Forget(UINT timerId) {
    std::lock_guard lock(m_mutex);
    m_events.erase(timerId);
}

CSystemTimerService& SystemTimerService() {
    // Never destroyed: timers may still be killed while static objects go away at exit.
    static auto* service = new CSystemTimerService;
    return *service;
}

std::atomic<CTimerService*> g_pTimerService{nullptr};

CTimerService& CurrentTimerService() {
    CTimerService* service = g_pTimerService.load(std::memory_order_acquire);
    return service ? *service : SystemTimerService();
}

} // namespace

CTimerService* SetTimerService(CTimerService* service) {
    CTimerService* previous = g_pTimerService.exchange(service, std::memory_order_acq_rel);
    return previous ? previous : &SystemTimerService();
}

MMRESULT timeGetDevCaps(TIMECAPS* caps) {
    if (!caps)
        return MMSYSERR_INVALPARAM;
    return CurrentTimerService().GetDevCaps(*caps);
}

MMRESULT timeBeginPeriod(UINT period) {
    return CurrentTimerService().BeginPeriod(period);
}

MMRESULT timeEndPeriod(UINT period) {
    return CurrentTimerService().EndPeriod(period);
}

UINT timeSetEvent(UINT delay, UINT resolution, LPTIMECALLBACK callback, DWORD_PTR user, UINT flags) {
    return CurrentTimerService().SetEvent(delay, resolution, callback, user, flags);
}

MMRESULT timeKillEvent(UINT timerId) {
    return CurrentTimerService().KillEvent(timerId);
}
