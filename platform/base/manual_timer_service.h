#pragma once
// A timer service for tests: events fire only when the test fires them, on the test's own thread.
// Single-threaded: install it, drive it and uninstall it from one thread.

#include "platform/base/mm_timer.h"

#include <map>
#include <vector>

class CManualTimerService final : public CTimerService {
public:
    struct CEventRecord {
        UINT id = 0;
        UINT delay = 0;
        UINT resolution = 0;
        LPTIMECALLBACK callback = nullptr;
        DWORD_PTR user = 0;
        bool periodic = false;
    };

    CManualTimerService() = default;
    ~CManualTimerService() override;
    CManualTimerService(const CManualTimerService&) = delete;
    CManualTimerService& operator=(const CManualTimerService&) = delete;

    void Install();
    void Uninstall();

    // Calls the event's callback once; a one-shot event is then over. False when no such event lives.
    bool Fire(UINT timerId);
    // Fires every live event once, in the order they were set; returns how many fired.
    int FireAll();

    const CEventRecord* FindEvent(UINT timerId) const;
    int GetEventCount() const { return static_cast<int>(m_events.size()); }
    // How many begins of this period are not yet ended.
    unsigned GetPeriodCount(UINT period) const;

    // Make the service refuse, to exercise its callers' failure paths.
    void RefuseDevCaps(bool refuse) { m_bRefuseDevCaps = refuse; }
    void RefuseBeginPeriod(bool refuse) { m_bRefuseBeginPeriod = refuse; }
    void RefuseSetEvent(bool refuse) { m_bRefuseSetEvent = refuse; }
    void RefuseKillEvent(bool refuse) { m_bRefuseKillEvent = refuse; }

    MMRESULT GetDevCaps(TIMECAPS& caps) override;
    MMRESULT BeginPeriod(UINT period) override;
    MMRESULT EndPeriod(UINT period) override;
    UINT SetEvent(UINT delay, UINT resolution, LPTIMECALLBACK callback, DWORD_PTR user, UINT flags) override;
    MMRESULT KillEvent(UINT timerId) override;

private:
    std::vector<CEventRecord> m_events;
    std::map<UINT, unsigned> m_periods;
    UINT m_nextId = 1;
    CTimerService* m_pPrevious = nullptr;
    bool m_bInstalled = false;
    bool m_bRefuseDevCaps = false;
    bool m_bRefuseBeginPeriod = false;
    bool m_bRefuseSetEvent = false;
    bool m_bRefuseKillEvent = false;
};
