#pragma once
// The sound half of a document for the mixer page's tests (timbre bank first, as the parts point into
// it), and an offline engine over it on demand, with part metering and a plainly sounding timbre 0.

#include "engine/synth_engine.h"
#include "tests/engine/support/sound_model.h"
#include "ui/pages/mixer/mixer_bindings.h"

#include <gtest/gtest.h>

#include <memory>

class MixerModelTest : public ::testing::Test {
protected:
    void TearDown() override;

    CPerformance& Performance() { return *m_model.m_pPerformances->GetCurrentPerformance(); }
    CDrumkit& Drumkit() { return *m_model.m_pDrumkit; }
    CTimbreBank& Timbres() { return *m_model.m_pTimbres; }
    tagMixerModel Mixer() { return {&Performance(), &Drumkit()}; }

    // An engine rendering offline at 44.1 kHz with part metering on; timbre 0 sounds plainly.
    CSynthEngine& StartEngine();
    // Renders frames and returns the largest sample of the left output.
    float Render(int nFrames);

    CSoundModel m_model;
    std::unique_ptr<CSynthEngine> m_pEngine;
};

// MIDI note-on and note-off short messages.
DWORD NoteOn(int nChannel, int nNote);
DWORD NoteOff(int nChannel, int nNote);
