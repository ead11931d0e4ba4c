/*
 * Runs a synth engine offline over the fixture's sound model, so that tests can send it notes and
 * measure what a block plays. StartEngine has to come before Render, which uses the engine without
 * checking for it.
 */
#include "tests/ui/pages/mixer/mixer_model_fixture.h"

#include "dsp/dsp_object.h"
#include "dsp/dsp_seed.h"
#include "dsp/engine_globals.h"
#include "dsp/midi_channel_state.h"
#include "model/timbre.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

DWORD FixedSeed() {
    return 12345;
}

} // namespace

void MixerModelTest::TearDown() {
    m_pEngine.reset();
    SetDspSeedSource(nullptr);
}

CSynthEngine& MixerModelTest::StartEngine() {
    // The fixed seed, the sample rate and the channel states are set before the engine is
    // constructed, so each test starts from the same state.
    SetDspSeedSource(&FixedSeed);
    CDspObject::SetSampleRate(44100.0f);
    ResetMidiChannelStates();
    CTimbre& timbre = *Timbres().GetTimbre(0);
    timbre.SetParameter(87, 1.0f); // oscillator A alone in the mixer
    timbre.SetParameter(88, 0.0f);
    timbre.SetParameter(35, 1.0f); // filter open
    m_pEngine = std::make_unique<CSynthEngine>(m_model.EngineModel());
    m_pEngine->StartOffline(44100.0f);
    m_pEngine->SetPartMetering(true);
    return *m_pEngine;
}

float MixerModelTest::Render(int nFrames) {
    std::vector<float> left(static_cast<std::size_t>(nFrames));
    std::vector<float> right(static_cast<std::size_t>(nFrames));
    m_pEngine->Render(left.data(), right.data(), static_cast<DWORD>(nFrames));
    float fPeak = 0.0f;
    for (float f : left)
        fPeak = std::max(fPeak, std::fabs(f));
    return fPeak;
}

DWORD NoteOn(int nChannel, int nNote) {
    // Status and channel fill the low byte, then come the note and the velocity 100: channel 3
    // with note 64 gives 0x644093.
    return 0x90u | static_cast<DWORD>(nChannel) | (static_cast<DWORD>(nNote) << 8) | (100u << 16);
}
DWORD NoteOff(int nChannel, int nNote) {
    return 0x80u | static_cast<DWORD>(nChannel) | (static_cast<DWORD>(nNote) << 8);
}
