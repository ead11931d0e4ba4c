#include "framework/base/multimedia_timer.h"

#include <algorithm>

bool CTimer::Stop() {
    m_uPeriod = 0;
    m_bOneShot = false;
    m_pfnFunction = nullptr;
    m_dwUser = 0;
    return true;
}

CMultimediaTimer::~CMultimediaTimer() {
    if (!CMultimediaTimer::Stop())
        ClearFields();
}

bool CMultimediaTimer::IsRunning() const {
    return GetTimerId() != 0;
}

bool CMultimediaTimer::Start(UINT delay, bool oneShot, TimerFunction function, DWORD_PTR user) {
    return StartEvent(delay, oneShot, function, user, Dispatch, reinterpret_cast<DWORD_PTR>(this));
}

bool CMultimediaTimer::StartCallback(UINT delay, LPTIMECALLBACK callback, DWORD_PTR user, bool oneShot) {
    return StartEvent(delay, oneShot, nullptr, user, callback, user);
}

bool CMultimediaTimer::StartEvent(UINT delay, bool oneShot, TimerFunction function, DWORD_PTR user,
                                  LPTIMECALLBACK callback, DWORD_PTR callbackValue) {
    if (IsRunning())
        return false;
    TIMECAPS caps;
    if (timeGetDevCaps(&caps) != TIMERR_NOERROR)
        return false;
    // The event keeps the delay asked for; only the resolution is held inside what the device can do.
    const UINT period = std::clamp(delay, caps.wPeriodMin, std::max(caps.wPeriodMin, caps.wPeriodMax));
    if (timeBeginPeriod(period) != TIMERR_NOERROR) {
        ClearFields();
        return false;
    }
    m_uPeriod = period;
    m_bOneShot = oneShot;
    m_pfnFunction = function;
    m_dwUser = user;
    const UINT id = timeSetEvent(delay, 0, callback, callbackValue, oneShot ? TIME_ONESHOT : TIME_PERIODIC);
    if (id == 0) {
        timeEndPeriod(period);
        ClearFields();
        return false;
    }
    m_uTimerId.store(id, std::memory_order_release);
    // The first event may be waiting for the id already (see Dispatch).
    m_uTimerId.notify_all();
    return true;
}

bool CMultimediaTimer::Stop() {
    const UINT id = GetTimerId();
    if (id != 0) {
        // Waits for a callback in progress, unless this is that callback.
        if (timeKillEvent(id) != TIMERR_NOERROR)
            return false;
        // A one-shot timer may have stopped itself in the callback we waited for.
        if (GetTimerId() != id)
            return true;
    }
    bool lowered = true;
    if (m_uPeriod != 0)
        lowered = timeEndPeriod(m_uPeriod) == TIMERR_NOERROR;
    CTimer::Stop();
    m_uTimerId.store(0, std::memory_order_release);
    return lowered;
}

void CMultimediaTimer::ClearFields() {
    CTimer::Stop();
    m_uTimerId.store(0, std::memory_order_release);
}

void CMultimediaTimer::Dispatch(UINT timerId, DWORD_PTR self) {
    auto* timer = reinterpret_cast<CMultimediaTimer*>(self);
    // The first event can come before Start has stored the id, and a Stop without the id would leave
    // the event running; Start stores it right after the service returns.
    timer->m_uTimerId.wait(0, std::memory_order_acquire);
    // Read before the call: once the function has stopped the timer, its owner may reuse the fields.
    const bool oneShot = timer->m_bOneShot;
    if (timer->m_pfnFunction)
        timer->m_pfnFunction(timer->m_dwUser);
    else
        timer->OnTimer();
    // Unless the function stopped it already; while the id is still this event's, a Stop elsewhere
    // waits for this callback to end.
    if (oneShot && timer->GetTimerId() == timerId)
        timer->Stop();
}
