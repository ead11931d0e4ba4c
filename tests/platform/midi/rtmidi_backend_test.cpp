#include "platform/midi/rtmidi_backend.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include "platform/midi/midi_in_device.h"
#include "platform/midi/midi_out_device.h"

namespace {

class CNullInput : public MidiInputHandler {
public:
    void OnMidiMessage(const BYTE*, size_t) override {}
};

void ExpectNoMidiSystem(CRtMidiBackend& backend) {
    EXPECT_FALSE(backend.IsAvailable());
    EXPECT_EQ(backend.GetApi(), CRtMidiBackend::Api::None);
    EXPECT_EQ(backend.GetOutputCount(), 0u);
    EXPECT_EQ(backend.GetInputCount(), 0u);
    CString name;
    EXPECT_FALSE(backend.GetOutputName(0, name));
    MidiPortRequest ours;
    ours.bVirtual = true;
    EXPECT_EQ(backend.OpenOutput(ours), nullptr);
    CNullInput handler;
    EXPECT_EQ(backend.OpenInput(ours, &handler), nullptr);

    // The device APIs on top see no ports at all, not even our own.
    SetMidiBackend(&backend);
    EXPECT_FALSE(CMidiOutDevice::HasMapper());
    EXPECT_EQ(CMidiInDevice::GetDeviceCount(), 0u);
    SetMidiBackend(nullptr);
}

TEST(RtMidiBackend, ChosenNoneIsNoMidiSystem) {
    CRtMidiBackend backend(CRtMidiBackend::Api::None);
    ExpectNoMidiSystem(backend);
}

// Machines (and containers) without the sequencer module: RtMidi would throw; the program runs on.
TEST(RtMidiBackend, AlsaWithoutASequencerIsNoMidiSystem) {
    if (access("/dev/snd/seq", F_OK) == 0)
        GTEST_SKIP() << "this machine has an ALSA sequencer";
    CRtMidiBackend backend(CRtMidiBackend::Api::Alsa);
    ExpectNoMidiSystem(backend);
}

} // namespace
