#include "engine/engine_lock.h"

CCriticalSection& GetEngineStateLock() {
    // Deliberately never destroyed: threads may still lock it while static objects are torn down.
    static CCriticalSection* const s_pLock = new CCriticalSection();
    return *s_pLock;
}
