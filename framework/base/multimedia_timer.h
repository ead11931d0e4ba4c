#pragma once
// Timers on the platform's multimedia timer service: a periodic or one-shot event that raises the timer
// resolution while it runs. Callbacks run on the timer's own thread, never on the user-interface thread.
//
// Start and Stop belong to the owner's thread; the object takes no lock, and whatever a callback touches
// is the owner's to guard. Two things are safe across threads all the same: a one-shot timer stops
// itself on its timer thread, and Stop from the owner waits for a callback in progress, so no callback
// runs once Stop has returned; IsRunning may be asked from any thread.

#include "platform/base/mm_timer.h"

#include <atomic>

// The function a timer calls with the owner's value.
using TimerFunction = void (*)(DWORD_PTR user);

class CTimer {
public:
    virtual ~CTimer() = default;
    virtual bool IsRunning() const = 0;
    virtual bool Start(UINT delay, bool oneShot, TimerFunction function, DWORD_PTR user) = 0;
    // Clears the period, one-shot flag, function and user value; true.
    virtual bool Stop();
    virtual void OnTimer() = 0;

    UINT GetTimerId() const { return m_uTimerId.load(std::memory_order_acquire); }

protected:
    // All zero while stopped.
    UINT m_uPeriod = 0; // the resolution raised for this timer, 0 = none
    bool m_bOneShot = false;
    TimerFunction m_pfnFunction = nullptr;
    DWORD_PTR m_dwUser = 0;
    // The service's event id, 0 = not running. Written last when starting and when stopping, so a
    // thread that sees it has the rest of the fields as they were then.
    std::atomic<UINT> m_uTimerId{0};
};

class CMultimediaTimer : public CTimer {
public:
    CMultimediaTimer() = default;
    ~CMultimediaTimer() override;
    CMultimediaTimer(const CMultimediaTimer&) = delete;
    CMultimediaTimer& operator=(const CMultimediaTimer&) = delete;

    bool IsRunning() const override;
    // Each event calls function(user), or OnTimer when no function is given; a one-shot timer then
    // stops itself. False when running already or the service refuses.
    bool Start(UINT delay, bool oneShot, TimerFunction function, DWORD_PTR user) override;
    // The service calls callback(id, user) itself; nothing stops a one-shot timer but Stop.
    bool StartCallback(UINT delay, LPTIMECALLBACK callback, DWORD_PTR user, bool oneShot);
    // Cancels the event (false, and nothing changes, when the service refuses) and lowers the
    // resolution again; false when that fails. True on a stopped timer.
    bool Stop() override;
    void OnTimer() override {}

private:
    static void Dispatch(UINT timerId, DWORD_PTR self);
    bool StartEvent(UINT delay, bool oneShot, TimerFunction function, DWORD_PTR user, LPTIMECALLBACK callback,
                    DWORD_PTR callbackValue);
    void ClearFields();
};
