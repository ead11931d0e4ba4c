#pragma once
// Where the player's events and its transport's silencing go: the synthesizer engine, or a test's
// recorder. Called from the UI thread and, for due events, from the render callback with the state
// lock held.

#include "platform/base/types.h"

class ISequencerMidiSink {
public:
    virtual ~ISequencerMidiSink() = default;
    virtual void DispatchMidi(DWORD dwMessage) = 0;
    virtual void AllVoicesOff() = 0;
    virtual void ResetControllers() = 0;
};

// The live engine (g_pSynthEngine); every call is skipped while there is none.
class CEngineMidiSink : public ISequencerMidiSink {
public:
    void DispatchMidi(DWORD dwMessage) override;
    void AllVoicesOff() override;
    void ResetControllers() override;
};
