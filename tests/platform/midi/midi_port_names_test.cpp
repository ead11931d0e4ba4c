#include "platform/midi/midi_port_names.h"

#include <gtest/gtest.h>

namespace {

TEST(MidiPortNames, OurOwnClientsAreKnownByName) {
    const struct {
        const char* port;
        bool ours;
    } cases[] = {
        {"qv-7:QV-7 Out 130:0", true}, // ALSA
        {"qv-7:QV-7 In", true},        // JACK
        {"qv-7-01:QV-7 In", true},     // JACK's second client of the name
        {"qv-7-list:x", false},        // not a name JACK gives
        {"qv-7-:x", false},
        {"qv-77:QV-7 In", false},
        {"USB Keyboard:USB Keyboard MIDI 1 20:0", false},
        {"system:midi_capture_1", false},
        {"qv-7", false}, // no port part
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsOwnMidiPort(c.port), c.ours) << c.port;
}

// The numbers at the end of an ALSA name change when a device is plugged in again; stored names must
// not carry them.
TEST(MidiPortNames, AlsaNamesLoseTheirClientAndPortNumbers) {
    const struct {
        const char* full;
        const char* shown;
    } cases[] = {
        {"USB Keyboard:USB Keyboard MIDI 1 20:0", "USB Keyboard:USB Keyboard MIDI 1"},
        {"Midi Through:Midi Through Port-0 14:0", "Midi Through:Midi Through Port-0"},
        {"a2j:Keys [20] (capture): Keys MIDI 1", "a2j:Keys [20] (capture): Keys MIDI 1"},
        {"system:midi_capture_1", "system:midi_capture_1"},
        {"Synth:Port 1:2x", "Synth:Port 1:2x"},
        {"Synth:Port :0", "Synth:Port :0"},
        {"Synth:Port 12:", "Synth:Port 12:"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WithoutAlsaAddress(c.full), c.shown) << c.full;
}

} // namespace
