#pragma once
// A loopback MIDI system for the streamer, capture and host tests: three output ports and two input
// ports, installed for the test's lifetime.

#include <gtest/gtest.h>

#include "platform/midi/loopback_midi.h"

class MidiTest : public ::testing::Test {
protected:
    MidiTest() { SetMidiBackend(&m_midi); }
    ~MidiTest() override { SetMidiBackend(nullptr); }

    // What the port was sent since the last call.
    std::vector<std::vector<BYTE>> Sent(const char* port) { return m_midi.TakeSent(port); }

    CLoopbackMidiBackend m_midi{{"Synth A", "Synth B", "Synth C"}, {"Keys A", "Keys B"}};
};

using MidiBytes = std::vector<std::vector<BYTE>>;
