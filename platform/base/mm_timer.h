#pragma once
// The multimedia timer service: periodic or one-shot callbacks on a thread of their own, at millisecond
// resolution.
//
// Every event gets its own time-critical thread and runs against absolute deadlines of the monotonic
// clock, so a late callback does not shift the ones after it; periods missed altogether are skipped,
// never delivered in a burst. Timer threads run with flush-to-zero, as audio threads do.
// Killing an event waits for a callback in progress, except when called from inside that callback:
// then it returns at once and no further callback comes.
//
// The functions go to the installed service: the system's, or a stand-in such as CManualTimerService.

#include "platform/base/types.h"

#include <cstdint>

using DWORD_PTR = std::uintptr_t;
using MMRESULT = UINT;

constexpr MMRESULT TIMERR_NOERROR = 0;
constexpr MMRESULT MMSYSERR_INVALPARAM = 11;
constexpr MMRESULT TIMERR_NOCANDO = 97;

constexpr UINT TIME_ONESHOT = 0;
constexpr UINT TIME_PERIODIC = 1;

// The periods, in milliseconds, that the service supports.
constexpr UINT kTimerPeriodMin = 1;
constexpr UINT kTimerPeriodMax = 1000000;

struct TIMECAPS {
    UINT wPeriodMin = 0;
    UINT wPeriodMax = 0;
};

// Runs on the timer's thread with the event id and the caller's value.
using LPTIMECALLBACK = void (*)(UINT timerId, DWORD_PTR user);

MMRESULT timeGetDevCaps(TIMECAPS* caps);
// Raises the timer resolution to period ms; counted, each call needs its timeEndPeriod with the same
// period. TIMERR_NOCANDO outside the supported periods or for an end without its begin.
MMRESULT timeBeginPeriod(UINT period);
MMRESULT timeEndPeriod(UINT period);
// Starts an event that calls callback(id, user) after delay ms, and then every delay ms when flags hold
// TIME_PERIODIC. A periodic delay of 0 runs at the minimum period; a delay beyond the maximum period
// is kept as it is. Returns the event id, 0 on failure (no callback).
// The resolution is accepted for compatibility: every event runs as accurately as the system allows.
UINT timeSetEvent(UINT delay, UINT resolution, LPTIMECALLBACK callback, DWORD_PTR user, UINT flags);
// Ends an event. Killing an event that is over already (a one-shot that has fired, or one killed
// before) succeeds; an id never handed out gives MMSYSERR_INVALPARAM.
MMRESULT timeKillEvent(UINT timerId);

// What the functions above go to.
class CTimerService {
public:
    virtual ~CTimerService() = default;
    virtual MMRESULT GetDevCaps(TIMECAPS& caps) = 0;
    virtual MMRESULT BeginPeriod(UINT period) = 0;
    virtual MMRESULT EndPeriod(UINT period) = 0;
    virtual UINT SetEvent(UINT delay, UINT resolution, LPTIMECALLBACK callback, DWORD_PTR user,
                          UINT flags) = 0;
    virtual MMRESULT KillEvent(UINT timerId) = 0;
};

// Puts a service in place of the current one and returns that; null puts the system's back. The swap
// is atomic, but no call may still be inside the service being replaced.
CTimerService* SetTimerService(CTimerService* service);
