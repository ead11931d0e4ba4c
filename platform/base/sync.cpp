#include "platform/base/sync.h"

#include <cstdlib>

bool InitPriorityInheritingMutex(pthread_mutex_t& mutex, bool recursive) {
    pthread_mutexattr_t attr;
    if (pthread_mutexattr_init(&attr) != 0)
        return false;
    if (recursive)
        pthread_mutexattr_settype(&attr, PTHREAD_MUTEX_RECURSIVE);
    // Some kernels and sandboxes have no priority-inheriting futexes; glibc refuses the attribute or the
    // init there, and a plain mutex is the best we can do.
    bool made = pthread_mutexattr_setprotocol(&attr, PTHREAD_PRIO_INHERIT) == 0 &&
                pthread_mutex_init(&mutex, &attr) == 0;
    if (!made) {
        pthread_mutexattr_setprotocol(&attr, PTHREAD_PRIO_NONE);
        made = pthread_mutex_init(&mutex, &attr) == 0;
    }
    pthread_mutexattr_destroy(&attr);
    return made;
}

CCriticalSection::CCriticalSection() {
    // Without a mutex every lock of the program would be a lie; there is no sane way on.
    if (!InitPriorityInheritingMutex(m_mutex, true))
        std::abort();
}

CCriticalSection::~CCriticalSection() {
    pthread_mutex_destroy(&m_mutex);
}

bool CCriticalSection::Lock() {
    return pthread_mutex_lock(&m_mutex) == 0;
}

bool CCriticalSection::TryLock() {
    return pthread_mutex_trylock(&m_mutex) == 0;
}

bool CCriticalSection::Unlock() {
    return pthread_mutex_unlock(&m_mutex) == 0;
}

CSingleLock::CSingleLock(CCriticalSection& section, bool initialLock) : m_section(section) {
    if (initialLock)
        Lock();
}

CSingleLock::~CSingleLock() {
    Unlock();
}

bool CSingleLock::Lock() {
    if (m_bLocked)
        return true;
    m_bLocked = m_section.Lock();
    return m_bLocked;
}

bool CSingleLock::Unlock() {
    if (!m_bLocked)
        return true;
    m_bLocked = !m_section.Unlock();
    return !m_bLocked;
}
