/*
 * Routes what is played on a page to the engine, the sequencer and the MIDI output. Pages ask
 * GetPagePlayTarget for the receiver at each use and get the installed target or the program's
 * own. The program's target has no state of its own: it looks up the global objects on each call.
 */
#include "ui/pages/base/play_target.h"

#include "dsp/engine_globals.h"
#include "dsp/midi_channel_state.h"
#include "engine/engine_lock.h"
#include "engine/midi/midi_ports.h"
#include "engine/sequencer/sequencer_player.h"
#include "engine/synth_engine.h"

#include <algorithm>

namespace {

constexpr int kModulationController = 1;

tagMidiChannelState& ChannelState(int nChannel) {
    // Clamps instead of rejecting: channel -3 uses channel 0, and a number past the end uses the
    // last channel.
    return g_MidiChannelState[std::clamp(nChannel, 0, kMidiChannels - 1)];
}

// The live engine, player and MIDI ports of the program.
class CProgramPlayTarget final : public IPagePlayTarget {
public:
    void DispatchMidi(DWORD dwMessage) override {
        // The lock is taken before the pointer test, so the test and the call fall under one hold.
        CSingleLock lock(GetEngineStateLock());
        if (g_pSynthEngine != nullptr)
            g_pSynthEngine->DispatchMidi(dwMessage);
    }
    void NoteOff(DWORD dwMessage) override {
        CSingleLock lock(GetEngineStateLock());
        if (g_pSynthEngine != nullptr)
            g_pSynthEngine->NoteOff(dwMessage);
    }
    void TriggerDrum(DWORD dwMessage) override {
        CSingleLock lock(GetEngineStateLock());
        if (g_pSynthEngine != nullptr)
            g_pSynthEngine->TriggerDrum(dwMessage);
    }
    void SetPitchBend(int nChannel, float fValue) override {
        CSingleLock lock(GetEngineStateLock());
        if (g_pSynthEngine != nullptr)
            ChannelState(nChannel).m_fPitchBend = fValue;
    }
    void SetModulation(int nChannel, float fValue) override {
        CSingleLock lock(GetEngineStateLock());
        if (g_pSynthEngine != nullptr)
            ChannelState(nChannel).m_fController[kModulationController] = fValue;
    }
    float GetPitchBend(int nChannel) override {
        CSingleLock lock(GetEngineStateLock());
        // Reads without an engine too, because the channel states are a global array; only the
        // setters need the engine.
        return ChannelState(nChannel).m_fPitchBend;
    }
    float GetModulation(int nChannel) override {
        CSingleLock lock(GetEngineStateLock());
        return ChannelState(nChannel).m_fController[kModulationController];
    }
    // The voices' serials are atomics the page may read while a block renders.
    bool GetActiveVoices(DWORD& dwMask) override {
        // When this returns false dwMask is left untouched, so the caller must check the result
        // before using it.
        if (g_pSynthEngine == nullptr)
            return false;
        dwMask = g_pSynthEngine->GetActiveVoices();
        return true;
    }
    void OutputMidi(DWORD dwMessage) override {
        CMidiStreamer& output = g_MidiDevices.GetOutput();
        if (output.IsReady())
            output.Output(dwMessage);
    }
    bool GetTransportFlags(DWORD& dwFlags) override {
        // As with the voices, dwFlags is written only on success.
        if (g_pSequencer == nullptr)
            return false;
        dwFlags = g_pSequencer->GetFlags();
        return true;
    }
    void QueueStepNote(const tagMidiShortMessage& note) override {
        if (g_pSequencer != nullptr)
            g_pSequencer->QueueStepNote(note);
    }
};

IPagePlayTarget* s_pInstalled = nullptr;

} // namespace

IPagePlayTarget& GetPagePlayTarget() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static CProgramPlayTarget program;
    return s_pInstalled != nullptr ? *s_pInstalled : program;
}

void SetPagePlayTarget(IPagePlayTarget* pTarget) {
    // Not owned: an installed target must outlive its use, or be taken out with null before it is
    // destroyed.
    s_pInstalled = pTarget;
}
