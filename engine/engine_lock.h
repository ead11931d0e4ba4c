#pragma once
// The one lock of the real-time core. The render callback holds it for a whole block; every engine
// operation that changes voice, drum, delay, channel or DSP state takes it, and the sequencer player uses
// it as its state lock. One lock for both means there is no lock order to get wrong.
//
// It is recursive (the player's due events call back into the engine inside the block) and
// priority-inheriting (the audio thread never waits behind a preempted UI thread). It is made on first
// use and never destroyed, so it outlives the engine, the player and every static object that uses them.
//
// Nothing slow may run under it, and no streamer may be stopped or deleted while it is held: stopping
// waits for the callback, which may be waiting for this lock.

#include "platform/base/sync.h"

CCriticalSection& GetEngineStateLock();
