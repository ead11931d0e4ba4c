#include "engine/sequencer_clock.h"

#include "engine/engine_lock.h"

namespace {
// Guarded by the engine state lock.
ISequencerClock* s_pSequencerClock = nullptr;
} // namespace

void SetSequencerClock(ISequencerClock* pClock) {
    CSingleLock lock(GetEngineStateLock());
    s_pSequencerClock = pClock;
}

ISequencerClock* GetSequencerClock() {
    return s_pSequencerClock;
}
