#pragma once
// The controller state of one MIDI channel, kept outside the voices so that a note started later still
// hears the wheel, pressure and controllers sent before it. Every entry is one float, written and read
// whole; values are 0..1 (the MIDI value / 127) but the pitch bend, which is -1..+1.

#include <cstdint>

constexpr int kMidiChannels = 16;
constexpr int kMidiControllerVolume = 7;
constexpr int kMidiControllerPan = 10;

struct tagMidiChannelState {
    float m_fKeyPressure[128] = {};
    // Reset values: every controller 0, but volume at 1.0 and pan centred at 0.5.
    float m_fController[128] = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.5f};
    float m_fChannelPressure = 0.0f;
    float m_fPitchBend = 0.0f;
};

static_assert(sizeof(tagMidiChannelState) == 258 * sizeof(float));
static_assert(kMidiControllerVolume == 7 && kMidiControllerPan == 10, "the reset values above rely on them");

// The 16 channel states, in their reset state before the program starts.
extern tagMidiChannelState g_MidiChannelState[kMidiChannels];

void ResetMidiChannelState(tagMidiChannelState& state);
void ResetMidiChannelStates();
