#pragma once
// The service that runs window timers (CWnd::SetTimer). The program uses Qt timers; tests install a
// CManualWindowTimerService and move its time by hand, so no test waits for time to pass.

#include "platform/base/types.h"

#include <cstdint>
#include <functional>
#include <vector>

class CWindowTimerService {
public:
    virtual ~CWindowTimerService();
    // Starts a periodic timer; onTick runs on the user-interface thread every elapse milliseconds
    // until Stop. Returns a token (never 0).
    virtual std::uint64_t Start(UINT nElapse, std::function<void()> onTick) = 0;
    virtual void Stop(std::uint64_t token) = 0;
};

// The service in use (the Qt one unless a test installed another).
CWindowTimerService& GetWindowTimerService();
// The program's own service, on Qt timers of the user-interface thread.
CWindowTimerService& GetQtWindowTimerService();

class CManualWindowTimerService final : public CWindowTimerService {
public:
    CManualWindowTimerService() = default;
    // Uninstalls itself; timers still running on it stop.
    ~CManualWindowTimerService() override;
    CManualWindowTimerService(const CManualWindowTimerService&) = delete;
    CManualWindowTimerService& operator=(const CManualWindowTimerService&) = delete;

    // Timers set from now on run on this service.
    void Install();
    void Uninstall();

    // Moves time forward; every timer whose period ends on the way ticks, in time order (timers due
    // at the same moment in the order they were started), once per period passed.
    void Advance(UINT nMilliseconds);
    DWORD Now() const { return m_now; }
    int GetRunningCount() const { return static_cast<int>(m_timers.size()); }

    std::uint64_t Start(UINT nElapse, std::function<void()> onTick) override;
    void Stop(std::uint64_t token) override;

private:
    struct CTimer {
        std::uint64_t token = 0;
        UINT elapse = 0;
        std::uint64_t due = 0;
        std::function<void()> onTick;
    };
    std::vector<CTimer> m_timers;
    std::uint64_t m_now = 0;
    std::uint64_t m_nextToken = 1;
    CWindowTimerService* m_pPrevious = nullptr;
    bool m_bInstalled = false;
};
