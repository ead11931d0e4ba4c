#pragma once
// What the render callback needs of the sequencer player: its sample clock, advanced by one for every
// rendered frame. The player implements it and registers itself; without a player the callback renders
// the voices alone.
//
// Every call happens on the audio thread with the engine state lock held (GetEngineStateLock), which is
// also the player's state lock, so a step may dispatch due events into the engine (DispatchMidi), stop
// the transport at the song's end and post its notification, all inside the block.
//
// The callback renders in runs of frames: it asks how many of the coming frames are quiet (the clock
// only counts), renders those in one go, and gives every other frame a full step first. The result is
// the same as stepping before every frame.

#include "platform/base/types.h"

class ISequencerClock {
public:
    virtual ~ISequencerClock() = default;

    // How many of the next frames, at most limit, the clock passes without anything happening: no event
    // falls due and the song does not end in them. 0 when the next frame needs a full step.
    virtual DWORD GetQuietFrames(DWORD limit) const = 0;
    // Counts frames that GetQuietFrames called quiet (a stopped clock ignores them).
    virtual void SkipQuietFrames(DWORD frames) = 0;
    // The full step before one frame: when the clock runs, the end of the song stops it; otherwise the
    // position moves on by one and the events that fell due are dispatched.
    virtual void OnRenderFrame() = 0;
};

// Registers the player whose clock the render callback steps; null removes it. Takes the engine state
// lock, so a registration never lands in the middle of a block and the player may go away safely once
// it has removed itself.
void SetSequencerClock(ISequencerClock* pClock);
// The registered player, or null. Read by the render callback under the engine state lock.
ISequencerClock* GetSequencerClock();
