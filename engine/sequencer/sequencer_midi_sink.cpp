/*
 * Reads g_pSynthEngine afresh on every call and keeps no copy, so an engine created or replaced
 * after the sink is picked up.
 */
#include "engine/sequencer/sequencer_midi_sink.h"

#include "dsp/engine_globals.h"
#include "engine/synth_engine.h"

void CEngineMidiSink::DispatchMidi(DWORD dwMessage) {
    if (g_pSynthEngine != nullptr)
        g_pSynthEngine->DispatchMidi(dwMessage);
}

void CEngineMidiSink::AllVoicesOff() {
    if (g_pSynthEngine != nullptr)
        g_pSynthEngine->AllVoicesOff();
}

void CEngineMidiSink::ResetControllers() {
    if (g_pSynthEngine != nullptr)
        g_pSynthEngine->ResetControllers();
}
