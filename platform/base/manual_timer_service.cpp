/*
 * Keeps timer events in a plain list and runs their callbacks only when Fire or FireAll is called,
 * so no clock or thread is involved. Install routes the global timer functions here through
 * SetTimerService, and Uninstall puts the earlier service back. SetEvent adds a record, Fire looks
 * it up by id, and a one-shot record goes after its callback. Periods are only counted, and the
 * refuse flags make the matching calls fail before they change anything.
 */
#include "platform/base/manual_timer_service.h"

#include <algorithm>

CManualTimerService::~CManualTimerService() {
    // Without this the global timer functions would go on calling a destroyed object.
    Uninstall();
}

void CManualTimerService::Install() {
    // A second pass would get this object back as its own predecessor, and Uninstall would then
    // leave it in place.
    if (m_bInstalled)
        return;
    m_pPrevious = SetTimerService(this);
    m_bInstalled = true;
}

void CManualTimerService::Uninstall() {
    if (!m_bInstalled)
        return;
    // Services installed on top of one another must be uninstalled in reverse order, since each
    // restores the one it found.
    SetTimerService(m_pPrevious);
    m_bInstalled = false;
}

bool CManualTimerService::Fire(UINT timerId) {
    const CEventRecord* found = FindEvent(timerId);
    if (!found)
        return false;
    // The callback may kill or set events, which moves the records; work on a copy.
    const CEventRecord event = *found;
    event.callback(event.id, event.user);
    // Erasing by id is harmless when the callback has already killed its own event: nothing
    // matches.
    if (!event.periodic)
        std::erase_if(m_events, [&](const CEventRecord& e) { return e.id == timerId; });
    return true;
}

int CManualTimerService::FireAll() {
    // Callbacks may change m_events, so the ids are taken first. An event set by a callback waits
    // for the next call, and one killed before its turn is not counted: with 1, 2 and 3 listed, if
    // 1 kills 2 the result is 2.
    std::vector<UINT> ids;
    for (const CEventRecord& event : m_events)
        ids.push_back(event.id);
    int fired = 0;
    for (UINT id : ids)
        fired += Fire(id) ? 1 : 0;
    return fired;
}

// The pointer goes into the vector, so use it before the next SetEvent, KillEvent or Fire.
const CManualTimerService::CEventRecord* CManualTimerService::FindEvent(UINT timerId) const {
    auto it = std::find_if(m_events.begin(), m_events.end(),
                           [&](const CEventRecord& e) { return e.id == timerId; });
    return it == m_events.end() ? nullptr : &*it;
}

unsigned CManualTimerService::GetPeriodCount(UINT period) const {
    auto it = m_periods.find(period);
    return it == m_periods.end() ? 0 : it->second;
}

MMRESULT CManualTimerService::GetDevCaps(TIMECAPS& caps) {
    if (m_bRefuseDevCaps)
        return TIMERR_NOCANDO;
    caps.wPeriodMin = kTimerPeriodMin;
    caps.wPeriodMax = kTimerPeriodMax;
    return TIMERR_NOERROR;
}

MMRESULT CManualTimerService::BeginPeriod(UINT period) {
    if (m_bRefuseBeginPeriod || period < kTimerPeriodMin || period > kTimerPeriodMax)
        return TIMERR_NOCANDO;
    ++m_periods[period];
    return TIMERR_NOERROR;
}

MMRESULT CManualTimerService::EndPeriod(UINT period) {
    auto it = m_periods.find(period);
    if (it == m_periods.end())
        return TIMERR_NOCANDO;
    // Dropping the entry at zero makes an end without its begin fail the lookup above, and keeps
    // the count from wrapping below zero.
    if (--it->second == 0)
        m_periods.erase(it);
    return TIMERR_NOERROR;
}

UINT CManualTimerService::SetEvent(UINT delay, UINT resolution, LPTIMECALLBACK callback, DWORD_PTR user,
                                   UINT flags) {
    if (m_bRefuseSetEvent || !callback)
        return 0;
    // Ids start at 1, because 0 tells the caller that no event was set.
    const UINT id = m_nextId++;
    m_events.push_back({id, delay, resolution, callback, user, (flags & TIME_PERIODIC) != 0});
    return id;
}

MMRESULT CManualTimerService::KillEvent(UINT timerId) {
    if (m_bRefuseKillEvent)
        return TIMERR_NOCANDO;
    // As the system's service: an event that is over already counts as killed.
    if (timerId == 0 || timerId >= m_nextId)
        return MMSYSERR_INVALPARAM;
    std::erase_if(m_events, [&](const CEventRecord& e) { return e.id == timerId; });
    return TIMERR_NOERROR;
}
