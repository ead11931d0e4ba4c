/*
 * Feeds hand-written device lists to CRtAudioBackend::ArrangeOutputs and compares the labels,
 * order and default mark that come back, so the test opens no device itself.
 */
#include "platform/audio/rtaudio_sink.h"

#include <gtest/gtest.h>

namespace {

using Device = CRtAudioBackend::Device;
using Api = CRtAudioBackend::Api;

// Folds each name and its default flag into one string, so a single vector comparison checks
// prefix, order and mark together.
std::vector<std::string> Names(const std::vector<Device>& devices) {
    std::vector<std::string> names;
    for (const Device& device : devices)
        names.push_back(device.name + (device.isDefault ? " *" : ""));
    return names;
}

// RtAudio lists ALSA's cards first, calls the first card the default, and puts "default" last.
TEST(RtAudioOutputs, NameTheirSoundSystemAndPutAlsaDefaultFirst) {
    const std::vector<Device> alsa = {
        {0, "hw:HDA Intel PCH,0", true}, {1, "hw:USB Audio,0", false}, {2, "default", false}};
    const std::vector<Device> arranged = CRtAudioBackend::ArrangeOutputs(Api::Alsa, alsa);
    EXPECT_EQ(Names(arranged), (std::vector<std::string>{"ALSA: default *", "ALSA: hw:HDA Intel PCH,0",
                                                         "ALSA: hw:USB Audio,0"}));
    // Once the entry has moved, its index (0) and its id (2) differ, so the id has to travel with
    // the device.
    EXPECT_EQ(arranged[0].id, 2u) << "the entry still opens RtAudio's device";

    // With no entry named "default" nothing moves, and the first card keeps the mark it came with.
    const std::vector<Device> cardsOnly = {{0, "hw:HDA Intel PCH,0", true}, {1, "hw:USB Audio,0", false}};
    EXPECT_EQ(Names(CRtAudioBackend::ArrangeOutputs(Api::Alsa, cardsOnly)),
              (std::vector<std::string>{"ALSA: hw:HDA Intel PCH,0 *", "ALSA: hw:USB Audio,0"}));

    const std::vector<Device> pulse = {{0, "Built-in Audio", false}, {1, "default", true}};
    EXPECT_EQ(Names(CRtAudioBackend::ArrangeOutputs(Api::Pulse, pulse)),
              (std::vector<std::string>{"PulseAudio: Built-in Audio", "PulseAudio: default *"}))
        << "only ALSA's default is moved";
    EXPECT_TRUE(CRtAudioBackend::ArrangeOutputs(Api::Alsa, {}).empty());
}

} // namespace
