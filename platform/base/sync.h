#pragma once
// Critical sections: recursive mutexes that lend their owner the priority of a real-time thread waiting
// for them, so the audio thread never waits behind a preempted user-interface thread.

#include <pthread.h>

// Initialises a priority-inheriting mutex; falls back to a plain one where the system has no priority
// inheritance. Recursive when asked. False only when no mutex could be made at all.
bool InitPriorityInheritingMutex(pthread_mutex_t& mutex, bool recursive);

// A recursive, priority-inheriting lock. The owner thread may lock it again; each Lock needs its Unlock.
class CCriticalSection {
public:
    CCriticalSection();
    ~CCriticalSection();
    CCriticalSection(const CCriticalSection&) = delete;
    CCriticalSection& operator=(const CCriticalSection&) = delete;

    bool Lock();
    bool TryLock();
    bool Unlock();

private:
    pthread_mutex_t m_mutex{};
};

// Holds a critical section for a scope; Unlock lets it go early.
class CSingleLock {
public:
    explicit CSingleLock(CCriticalSection& section, bool initialLock = true);
    ~CSingleLock();
    CSingleLock(const CSingleLock&) = delete;
    CSingleLock& operator=(const CSingleLock&) = delete;

    bool Lock();
    bool Unlock();
    bool IsLocked() const { return m_bLocked; }

private:
    CCriticalSection& m_section;
    bool m_bLocked = false;
};
