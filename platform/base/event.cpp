#include "platform/base/event.h"

#include "platform/base/sync.h"

#include <cerrno>
#include <cstdlib>
#include <ctime>

namespace {

// One waiting thread: Set on any of its events wakes it, and it then looks at all of them again.
struct CWaiter {
    pthread_mutex_t mutex{};
    pthread_cond_t wake{};
    bool woken = false;

    CWaiter() {
        pthread_condattr_t attr;
        pthread_condattr_init(&attr);
        // Deadlines come from the monotonic clock; a wall-clock step must not stretch a wait.
        pthread_condattr_setclock(&attr, CLOCK_MONOTONIC);
        const bool made = InitPriorityInheritingMutex(mutex, false) && pthread_cond_init(&wake, &attr) == 0;
        pthread_condattr_destroy(&attr);
        if (!made)
            std::abort();
    }
    ~CWaiter() {
        pthread_cond_destroy(&wake);
        pthread_mutex_destroy(&mutex);
    }

    void Wake() {
        pthread_mutex_lock(&mutex);
        woken = true;
        pthread_cond_signal(&wake);
        pthread_mutex_unlock(&mutex);
    }

    // False when the deadline passed without a wake-up.
    bool Sleep(const std::chrono::steady_clock::time_point* deadline) {
        timespec until{};
        if (deadline) {
            const auto ns =
                std::chrono::duration_cast<std::chrono::nanoseconds>(deadline->time_since_epoch());
            until.tv_sec = static_cast<time_t>(ns.count() / 1000000000);
            until.tv_nsec = static_cast<long>(ns.count() % 1000000000);
        }
        pthread_mutex_lock(&mutex);
        while (!woken) {
            const int rc =
                deadline ? pthread_cond_timedwait(&wake, &mutex, &until) : pthread_cond_wait(&wake, &mutex);
            if (rc == ETIMEDOUT)
                break;
        }
        const bool wasWoken = woken;
        woken = false;
        pthread_mutex_unlock(&mutex);
        return wasWoken;
    }
};

} // namespace

struct CEvent::CWaitLink {
    CWaiter* waiter = nullptr;
    CWaitLink* prev = nullptr;
    CWaitLink* next = nullptr;
};

CEvent::CEvent(bool manualReset, bool initiallySet)
    : m_bSignalled(initiallySet), m_bManualReset(manualReset) {
    if (!InitPriorityInheritingMutex(m_mutex, false))
        std::abort();
}

CEvent::~CEvent() {
    pthread_mutex_destroy(&m_mutex);
}

void CEvent::Set() {
    pthread_mutex_lock(&m_mutex);
    m_bSignalled = true;
    // Every waiter looks again; with an auto-reset event only the first to get here consumes it.
    for (CWaitLink* link = m_pFirstWaiter; link; link = link->next)
        link->waiter->Wake();
    pthread_mutex_unlock(&m_mutex);
}

void CEvent::Reset() {
    pthread_mutex_lock(&m_mutex);
    m_bSignalled = false;
    pthread_mutex_unlock(&m_mutex);
}

DWORD CEvent::Wait(DWORD timeoutMs) {
    CEvent* const self[] = {this};
    const DWORD result = WaitForMultipleEvents(self, 1, timeoutMs);
    return result == WAIT_OBJECT_0 ? WAIT_OBJECT_0 : WAIT_TIMEOUT;
}

bool CEvent::WaitUntil(std::chrono::steady_clock::time_point deadline) {
    CEvent* const self[] = {this};
    return WaitForEvents(self, 1, &deadline) == WAIT_OBJECT_0;
}

// Called with m_mutex held.
void CEvent::Link(CWaitLink& link) {
    link.prev = nullptr;
    link.next = m_pFirstWaiter;
    if (m_pFirstWaiter)
        m_pFirstWaiter->prev = &link;
    m_pFirstWaiter = &link;
}

// Called with m_mutex held.
void CEvent::Unlink(CWaitLink& link) {
    if (link.prev)
        link.prev->next = link.next;
    else
        m_pFirstWaiter = link.next;
    if (link.next)
        link.next->prev = link.prev;
    link.prev = link.next = nullptr;
}

DWORD WaitForEvents(CEvent* const events[], DWORD count,
                    const std::chrono::steady_clock::time_point* deadline) {
    if (count == 0 || count > MAXIMUM_WAIT_OBJECTS)
        return WAIT_FAILED;
    bool anyEvent = false;
    for (DWORD i = 0; i < count; ++i)
        anyEvent = anyEvent || events[i] != nullptr;
    if (!anyEvent)
        return WAIT_FAILED;

    CWaiter waiter;
    CEvent::CWaitLink links[MAXIMUM_WAIT_OBJECTS];
    for (;;) {
        // Look at the events in index order, registering on each one found clear, so that a Set coming
        // after its look still wakes us. A set one ends the look; the links made so far are undone.
        DWORD looked = 0;
        DWORD signalled = count;
        for (; looked < count; ++looked) {
            CEvent* event = events[looked];
            if (!event)
                continue;
            pthread_mutex_lock(&event->m_mutex);
            if (event->m_bSignalled) {
                if (!event->m_bManualReset)
                    event->m_bSignalled = false;
                pthread_mutex_unlock(&event->m_mutex);
                signalled = looked;
                break;
            }
            links[looked].waiter = &waiter;
            event->Link(links[looked]);
            pthread_mutex_unlock(&event->m_mutex);
        }
        const bool woken = signalled < count || waiter.Sleep(deadline);
        for (DWORD i = 0; i < looked; ++i) {
            CEvent* event = events[i];
            if (!event)
                continue;
            pthread_mutex_lock(&event->m_mutex);
            event->Unlink(links[i]);
            pthread_mutex_unlock(&event->m_mutex);
        }
        if (signalled < count)
            return WAIT_OBJECT_0 + signalled;
        if (!woken)
            return WAIT_TIMEOUT;
    }
}

DWORD WaitForMultipleEvents(CEvent* const events[], DWORD count, DWORD timeoutMs) {
    if (timeoutMs == INFINITE)
        return WaitForEvents(events, count, nullptr);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    return WaitForEvents(events, count, &deadline);
}
