#pragma once
// Where a page sends what the musician plays on it: the synthesizer engine, the MIDI output and the
// sequencer's step recorder. The program's target reaches the live engine (g_pSynthEngine), player
// (g_pSequencer) and MIDI ports (g_MidiDevices); each call does nothing while its receiver is missing,
// and every call that touches what the audio thread reads holds the engine state lock. Nothing slow runs
// under it: the MIDI output and the step queue (whose lock is never held with the state lock) are called
// outside. Tests put a recorder in its place.

#include "devices/midi_short_message.h"
#include "platform/base/types.h"

class IPagePlayTarget {
public:
    virtual ~IPagePlayTarget() = default;

    // The synthesizer.
    virtual void DispatchMidi(DWORD dwMessage) = 0;
    virtual void NoteOff(DWORD dwMessage) = 0;
    virtual void TriggerDrum(DWORD dwMessage) = 0;
    // The channel state's pitch bend (-1..1) and controller 1 (0..1), written directly, not as MIDI.
    virtual void SetPitchBend(int nChannel, float fValue) = 0;
    virtual void SetModulation(int nChannel, float fValue) = 0;
    virtual float GetPitchBend(int nChannel) = 0;
    virtual float GetModulation(int nChannel) = 0;
    // False while there is no engine.
    virtual bool GetActiveVoices(DWORD& dwMask) = 0;

    // The MIDI output, when it is open.
    virtual void OutputMidi(DWORD dwMessage) = 0;

    // The player: its transport flags (false while there is none) and the step-recording queue.
    virtual bool GetTransportFlags(DWORD& dwFlags) = 0;
    virtual void QueueStepNote(const tagMidiShortMessage& note) = 0;
};

// The target the pages use now: the one installed, else the program's.
IPagePlayTarget& GetPagePlayTarget();
// Null goes back to the program's target.
void SetPagePlayTarget(IPagePlayTarget* pTarget);
