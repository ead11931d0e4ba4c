/*
 * Checks that the global MIDI channel states start neutral and return to that state on a reset,
 * and that the engine globals have their defaults. The tests read the globals directly, so the
 * checks of starting values need them untouched by earlier code.
 */
#include "dsp/engine_globals.h"
#include "dsp/midi_channel_state.h"

#include <gtest/gtest.h>

namespace {

// An assertion leaves the helper at the first wrong value, so a bad channel reports once and the
// caller goes on to the next.
void ExpectResetState(const tagMidiChannelState& state, int channel) {
    for (int i = 0; i < 128; ++i) {
        ASSERT_EQ(state.m_fKeyPressure[i], 0.0f) << channel;
        const float controller = i == kMidiControllerVolume ? 1.0f : (i == kMidiControllerPan ? 0.5f : 0.0f);
        ASSERT_EQ(state.m_fController[i], controller) << channel << " controller " << i;
    }
    ASSERT_EQ(state.m_fChannelPressure, 0.0f);
    ASSERT_EQ(state.m_fPitchBend, 0.0f); // not the +1/16383 a centred wheel message would store
}

TEST(MidiChannelState, StatesStartAndResetAtFullVolumeCentredWithoutBend) {
    for (int channel = 0; channel < kMidiChannels; ++channel)
        ExpectResetState(g_MidiChannelState[channel], channel);

    // Spoils a different kind of value on several channels, the first and last of MIDI's sixteen
    // among them.
    g_MidiChannelState[3].m_fController[kMidiControllerVolume] = 0.2f;
    g_MidiChannelState[3].m_fPitchBend = -1.0f;
    g_MidiChannelState[15].m_fKeyPressure[60] = 0.7f;
    g_MidiChannelState[0].m_fChannelPressure = 0.4f;
    ResetMidiChannelStates();
    for (int channel = 0; channel < kMidiChannels; ++channel)
        ExpectResetState(g_MidiChannelState[channel], channel);
}

TEST(EngineGlobals, Defaults) {
    EXPECT_EQ(g_nPolyphony, 32);
    EXPECT_EQ(g_nControlRateDivisor, 16);
    // The mask is the divisor minus one. As 16 is a power of two, a frame counter masked with 15
    // is zero once in 16 frames.
    EXPECT_EQ(g_nControlRateMask, 15);
    EXPECT_EQ(g_pSynthEngine, nullptr);
}

} // namespace
