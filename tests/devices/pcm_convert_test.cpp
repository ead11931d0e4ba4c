/*
 * Pins down how float samples become 16-bit and 8-bit PCM, first value by value and then for whole
 * frames in stereo, left-only mono and averaged mono.
 */
#include "devices/pcm_convert.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

struct ConversionCase {
    float input;
    int pcm16;
    int pcm8;
};

// In range the results match x * 32767 for 16 bits and 127 + x * 127 for 8 bits, with the fraction
// dropped: 0.5 gives 16383 and 190. Silence in 8 bits is 127.
const ConversionCase kConversions[] = {
    {1.5f, 32767, 255},
    {1.0f, 32767, 254},
    {0.5f, 16383, 190},
    {0.0f, 0, 127},
    {-1.0f, -32767, 0},
    {-1.5f, -32768, 0},
    {std::numeric_limits<float>::quiet_NaN(), 0, 127},
    {std::numeric_limits<float>::infinity(), 32767, 255},
    {-std::numeric_limits<float>::infinity(), -32768, 0},
};

TEST(PcmConvert, ClampsInFloatDomainAndTurnsNaNIntoSilence) {
    for (const ConversionCase& c : kConversions) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(FloatToPcm16(c.input), c.pcm16);
        EXPECT_EQ(FloatToPcm8(c.input), c.pcm8);
    }
}

TEST(PcmConvert, StereoFramesStoreLeftThenRightLittleEndian) {
    float left[] = {1.0f, 0.0f};
    float right[] = {-1.0f, 0.5f};
    float* channels[] = {left, right};
    BYTE pcm[8] = {};
    ConvertFloatFrames(channels, 2, 16, 2, pcm);
    // Per frame: 1.0 is 0x7FFF and -1.0 is -32767 = 0x8001, then 0 and 0.5 = 0x3FFF.
    const BYTE expected[] = {0xFF, 0x7F, 0x01, 0x80, 0x00, 0x00, 0xFF, 0x3F};
    EXPECT_EQ(0, std::memcmp(pcm, expected, sizeof expected));
}

TEST(PcmConvert, MonoOutputTakesTheLeftChannelOnly) {
    float left[] = {0.5f};
    // The null right channel proves that mono output does not read it.
    float* channels[] = {left, nullptr};
    BYTE pcm[1] = {};
    ConvertFloatFrames(channels, 1, 8, 1, pcm);
    EXPECT_EQ(pcm[0], 190);
}

TEST(PcmConvert, MonoMeanHalvesTheSumOfTheConvertedValues) {
    float left[] = {1.0f, 1.0f};
    float right[] = {-1.0f, 0.0f};
    BYTE pcm[4] = {};
    ConvertFloatFramesToMonoMean(left, right, 2, 16, pcm);
    EXPECT_EQ(pcm[0] | (pcm[1] << 8), 0);
    // (32767 + 0) / 2 = 16383.5, of which the fraction is dropped.
    EXPECT_EQ(pcm[2] | (pcm[3] << 8), 16383);
}

} // namespace
