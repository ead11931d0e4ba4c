// Window timers: a table from (window, id) to a running timer of the timer service. A tick finds its
// entry again before it sends WM_TIMER, so a timer killed or set again, even inside its own WM_TIMER,
// never ticks with its old identity.

#include "platform/ui/window_timers.h"

#include "platform/ui/window_record.h"

#include <QTimer>

#include <algorithm>
#include <map>

namespace {

// Window timers on Qt timers of the user-interface thread.
class CQtWindowTimerService final : public CWindowTimerService {
public:
    std::uint64_t Start(UINT nElapse, std::function<void()> onTick) override {
        const std::uint64_t token = m_nextToken++;
        auto* timer = new QTimer;
        timer->setTimerType(Qt::PreciseTimer);
        timer->setInterval(static_cast<int>(nElapse));
        QObject::connect(timer, &QTimer::timeout, [this, token, onTick = std::move(onTick)] {
            // Ticks nest when a tick runs a modal loop, in which other timers tick.
            m_firing.push_back(token);
            onTick();
            m_firing.pop_back();
        });
        m_timers[token] = timer;
        timer->start();
        return token;
    }

    void Stop(std::uint64_t token) override {
        const auto it = m_timers.find(token);
        if (it == m_timers.end())
            return;
        QTimer* timer = it->second;
        m_timers.erase(it);
        timer->stop();
        // A timer stopped inside its own tick (or inside a tick nested in it) is deleted once the tick
        // has returned.
        if (std::find(m_firing.begin(), m_firing.end(), token) != m_firing.end())
            timer->deleteLater();
        else
            delete timer;
    }

private:
    std::map<std::uint64_t, QTimer*> m_timers;
    std::uint64_t m_nextToken = 1;
    std::vector<std::uint64_t> m_firing; // the tokens whose ticks run now, innermost last
};

CWindowTimerService* g_service = nullptr;

struct CTimerEntry {
    HWND hWnd = kNoWindow;
    UINT_PTR id = 0;
    std::uint64_t token = 0;
    std::uint64_t serial = 0;
    CWindowTimerService* service = nullptr;
};

std::vector<CTimerEntry>& Timers() {
    static std::vector<CTimerEntry> s_timers;
    return s_timers;
}

std::uint64_t g_nextSerial = 1;

auto FindTimer(HWND hWnd, UINT_PTR id) {
    auto& timers = Timers();
    return std::find_if(timers.begin(), timers.end(),
                        [&](const CTimerEntry& e) { return e.hWnd == hWnd && e.id == id; });
}

void StopEntry(const CTimerEntry& entry) {
    if (entry.service)
        entry.service->Stop(entry.token);
}

void OnTick(HWND hWnd, UINT_PTR id, std::uint64_t serial) {
    const auto it = FindTimer(hWnd, id);
    if (it == Timers().end() || it->serial != serial)
        return;
    MSG msg{hWnd, WM_TIMER, id, 0, 0, GetLastMousePosition()};
    DispatchLoopMessage(msg);
}

// Timers of a service that goes away lose it (they can no longer tick).
void ForgetService(CWindowTimerService* service) {
    for (CTimerEntry& entry : Timers()) {
        if (entry.service == service)
            entry.service = nullptr;
    }
}

} // namespace

CWindowTimerService::~CWindowTimerService() = default;

CWindowTimerService& GetQtWindowTimerService() {
    static CQtWindowTimerService* s_qt = new CQtWindowTimerService;
    return *s_qt;
}

CWindowTimerService& GetWindowTimerService() {
    return g_service ? *g_service : GetQtWindowTimerService();
}

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, void*) {
    CWindowRecord* record = Record();
    if (!record || record->destroying)
        return 0;
    KillTimer(nIDEvent);
    const HWND hWnd = m_hWnd;
    const std::uint64_t serial = g_nextSerial++;
    CWindowTimerService& service = GetWindowTimerService();
    const UINT elapse = std::max<UINT>(nElapse, 10);
    const std::uint64_t token =
        service.Start(elapse, [hWnd, nIDEvent, serial] { OnTick(hWnd, nIDEvent, serial); });
    Timers().push_back(CTimerEntry{hWnd, nIDEvent, token, serial, &service});
    return nIDEvent;
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent) {
    const auto it = FindTimer(m_hWnd, nIDEvent);
    if (it == Timers().end())
        return FALSE;
    const CTimerEntry entry = *it;
    Timers().erase(it);
    StopEntry(entry);
    return TRUE;
}

void KillAllTimers(HWND hWnd) {
    auto& timers = Timers();
    std::vector<CTimerEntry> dead;
    for (auto it = timers.begin(); it != timers.end();) {
        if (it->hWnd == hWnd) {
            dead.push_back(*it);
            it = timers.erase(it);
        } else {
            ++it;
        }
    }
    for (const CTimerEntry& entry : dead)
        StopEntry(entry);
}

// --- The manual service ---

CManualWindowTimerService::~CManualWindowTimerService() {
    Uninstall();
    ForgetService(this);
}

void CManualWindowTimerService::Install() {
    if (m_bInstalled)
        return;
    m_pPrevious = g_service;
    g_service = this;
    m_bInstalled = true;
}

void CManualWindowTimerService::Uninstall() {
    if (!m_bInstalled)
        return;
    if (g_service == this)
        g_service = m_pPrevious;
    m_bInstalled = false;
}

std::uint64_t CManualWindowTimerService::Start(UINT nElapse, std::function<void()> onTick) {
    CTimer timer;
    timer.token = m_nextToken++;
    timer.elapse = std::max<UINT>(nElapse, 1);
    timer.due = m_now + timer.elapse;
    timer.onTick = std::move(onTick);
    m_timers.push_back(std::move(timer));
    return m_timers.back().token;
}

void CManualWindowTimerService::Stop(std::uint64_t token) {
    m_timers.erase(std::remove_if(m_timers.begin(), m_timers.end(),
                                  [token](const CTimer& t) { return t.token == token; }),
                   m_timers.end());
}

void CManualWindowTimerService::Advance(UINT nMilliseconds) {
    const std::uint64_t end = m_now + nMilliseconds;
    for (;;) {
        // The next timer due by the end, earliest first; equal times in the order they were started.
        auto next = m_timers.end();
        for (auto it = m_timers.begin(); it != m_timers.end(); ++it) {
            if (it->due <= end && (next == m_timers.end() || it->due < next->due))
                next = it;
        }
        if (next == m_timers.end())
            break;
        m_now = next->due;
        next->due += next->elapse;
        // The tick may start and stop timers, so it runs on a copy.
        const std::function<void()> tick = next->onTick;
        tick();
    }
    m_now = end;
}
