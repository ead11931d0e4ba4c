/*
 * Defines the channel states and resets them by assigning a fresh value, which restores the
 * header's defaults.
 */
#include "dsp/midi_channel_state.h"

constinit tagMidiChannelState g_MidiChannelState[kMidiChannels];

void ResetMidiChannelState(tagMidiChannelState& state) {
    state = tagMidiChannelState{};
}

void ResetMidiChannelStates() {
    for (tagMidiChannelState& state : g_MidiChannelState)
        ResetMidiChannelState(state);
}
