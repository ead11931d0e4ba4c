/*
 * Checks that PCM bytes load as the expected floats, that a refused load leaves the previous sound
 * in place, and that rendering a block gives bit for bit what rendering frame by frame gives.
 * Format and Pcm16 build the header and the bytes that the cases hand to Load. A loaded sample
 * stays silent until Trigger, so the render tests load, set level or pan, trigger and only then
 * read frames. The block tests run two identically prepared samples side by side, one for each way
 * of rendering.
 */
#include "dsp/dsp_sample.h"

#include "tests/dsp/dsp_measure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

namespace {

// A negative blockAlign derives the frame size from the other arguments: 2 channels of 16 bits
// give 2 * 16 / 8 = 4 bytes. Zero is taken literally, so that a case can build a header with a
// block align of 0.
tWAVEFORMATEX Format(int channels, int bits, int blockAlign = -1) {
    tWAVEFORMATEX f;
    f.wFormatTag = 1;
    f.nChannels = static_cast<WORD>(channels);
    f.nSamplesPerSec = 44100;
    f.wBitsPerSample = static_cast<WORD>(bits);
    f.nBlockAlign = static_cast<WORD>(blockAlign >= 0 ? blockAlign : channels * bits / 8);
    f.nAvgBytesPerSec = f.nSamplesPerSec * f.nBlockAlign;
    return f;
}

// Writes the low byte first, so 16384 (0x4000) becomes 00 40 and -32768 becomes 00 80. Bits above
// the sixteenth are dropped, so values must fit a signed 16-bit sample.
std::vector<std::uint8_t> Pcm16(const std::vector<int>& values) {
    std::vector<std::uint8_t> bytes;
    for (int v : values) {
        bytes.push_back(static_cast<std::uint8_t>(v & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
    }
    return bytes;
}

struct LoadCase {
    const char* name;
    int channels;
    int bits;
    std::vector<std::uint8_t> data;
    bool keepStereo;
    // Its size is also the expected frame count. With keepStereo false and two channels it holds
    // the average of both.
    std::vector<float> left;
    std::vector<float> right; // empty: mono
};

// 8-bit samples are unsigned around 128, so 255 gives 127 / 128 = 0.9921875; 16-bit ones are
// signed and divided by 32768. Mixing averages the channels: bytes 0 and 255 are -1 and 0.9921875,
// which gives -0.00390625. In the odd case the third byte does not fill a frame and is ignored.
TEST(DspSample, LoadsPcmToFloat) {
    const LoadCase cases[] = {
        {"8-bit mono", 1, 8, {128, 0, 255}, false, {0.0f, -1.0f, 0.9921875f}, {}},
        {"8-bit stereo mixed", 2, 8, {0, 255, 128, 192}, false, {-0.00390625f, 0.25f}, {}},
        {"16-bit mono",
         1,
         16,
         Pcm16({0, -32768, 32767, 16384}),
         false,
         {0.0f, -1.0f, 32767.0f / 32768.0f, 0.5f},
         {}},
        {"16-bit stereo mixed",
         2,
         16,
         Pcm16({16384, -16384, 32767, 32767}),
         false,
         {0.0f, 32767.0f / 32768.0f},
         {}},
        {"16-bit stereo kept",
         2,
         16,
         Pcm16({16384, -16384, 100, 200}),
         true,
         {0.5f, 100.0f / 32768},
         {-0.5f, 200.0f / 32768}},
        {"odd trailing byte", 1, 16, {0x00, 0x40, 0x77}, false, {0.5f}, {}},
    };
    for (const LoadCase& c : cases) {
        CDspSample sample;
        const tWAVEFORMATEX format = Format(c.channels, c.bits);
        ASSERT_TRUE(sample.Load(&format, c.data.data(), static_cast<int>(c.data.size()), c.keepStereo))
            << c.name;
        // Must stop the test on a mismatch, because the loops below index the sample's buffers by
        // the expected sizes.
        ASSERT_EQ(sample.GetLength(), static_cast<int>(c.left.size())) << c.name;
        for (std::size_t i = 0; i < c.left.size(); ++i)
            EXPECT_FLOAT_EQ(sample.GetLeftData()[i], c.left[i]) << c.name << " frame " << i;
        if (c.right.empty()) {
            EXPECT_EQ(sample.GetRightData(), nullptr) << c.name;
        } else {
            for (std::size_t i = 0; i < c.right.size(); ++i)
                EXPECT_FLOAT_EQ(sample.GetRightData()[i], c.right[i]) << c.name << " frame " << i;
        }
        // The format stays that of the source: a stereo wave mixed down still reports two channels
        // although it has no right buffer.
        EXPECT_EQ(sample.GetFormat().nChannels, c.channels);
    }
}

// The length counts frames, not bytes or single values: 4000 bytes at 4 bytes a frame are 1000.
TEST(DspSample, SixteenBitStereoOfFourThousandBytesIsAThousandFrames) {
    std::vector<int> values;
    for (int i = 0; i < 1000; ++i) {
        values.push_back(i * 8);
        values.push_back(-i * 4);
    }
    const std::vector<std::uint8_t> data = Pcm16(values);
    ASSERT_EQ(data.size(), 4000u);
    const tWAVEFORMATEX format = Format(2, 16);
    CDspSample sample;
    ASSERT_TRUE(sample.Load(&format, data.data(), 4000, false));
    ASSERT_EQ(sample.GetLength(), 1000);
    // Frame 500 holds 4000 on the left and -2000 on the right, so the mix is 1000 / 32768, about
    // 0.0305.
    EXPECT_FLOAT_EQ(sample.GetLeftData()[500], (500 * 8 - 500 * 4) / 2 / 32768.0f);
}

// One good sound of 10 frames is loaded first and must survive each refusal. Byte 200 loads as 200
// / 128 - 1 = 0.5625, which the first sample has to keep.
TEST(DspSample, BadWavesAreRefusedAndKeepThePreviousSound) {
    const std::vector<std::uint8_t> data(64, 200);
    const tWAVEFORMATEX good = Format(1, 8);
    struct BadCase {
        const char* name;
        tWAVEFORMATEX format;
        int bytes;
    };
    // The case without channels passes its block align of 2 explicitly, since a derived one would
    // be 0 and the case would no longer test the channel count alone. Stereo 16-bit needs 4 bytes
    // a frame, so a block align of 2 is too small and 3 bytes hold no whole frame.
    const BadCase cases[] = {
        {"24-bit", Format(1, 24), 64},
        {"3 channels", Format(3, 16), 64},
        {"no channels", Format(0, 16, 2), 64},
        {"block align 0", Format(1, 16, 0), 64},
        {"block align smaller than a frame", Format(2, 16, 2), 64},
        {"no bytes", good, 0},
        {"negative bytes", good, -4},
        {"less than one frame", Format(2, 16), 3},
    };
    CDspSample sample;
    ASSERT_TRUE(sample.Load(&good, data.data(), 10, false));
    for (const BadCase& c : cases) {
        EXPECT_FALSE(sample.Load(&c.format, data.data(), c.bytes, false)) << c.name;
        EXPECT_EQ(sample.GetLength(), 10) << c.name;
        EXPECT_FLOAT_EQ(sample.GetLeftData()[0], 200.0f / 128.0f - 1.0f) << c.name;
    }
    // A null header and null data are refused in the same way, each with the other arguments
    // valid.
    EXPECT_FALSE(sample.Load(nullptr, data.data(), 10, false));
    EXPECT_FALSE(sample.Load(&good, nullptr, 10, false));
    EXPECT_EQ(sample.GetLength(), 10);
}

// Load leaves the position at the end, here 3, so a fresh sound is finished and renders silence
// instead of starting by itself.
TEST(DspSample, LoadedSampleWaitsAtItsEndUntilTriggered) {
    const std::vector<std::uint8_t> data = Pcm16({16384, 8192, -16384});
    const tWAVEFORMATEX format = Format(1, 16);
    CDspSample sample;
    // Set before Load on purpose: the uneven left and right values below show that loading keeps
    // the pan.
    sample.SetPan(0.5f);
    ASSERT_TRUE(sample.Load(&format, data.data(), 6, false));
    EXPECT_EQ(sample.GetPosition(), 3);
    EXPECT_TRUE(sample.IsFinished());
    // Starting from 1 shows that RenderFrame overwrites its outputs with silence and does not
    // merely leave them alone.
    float left = 1.0f;
    float right = 1.0f;
    sample.RenderFrame(left, right);
    EXPECT_EQ(left, 0.0f);
    EXPECT_EQ(right, 0.0f);

    sample.Trigger(0.5f);
    // The first sample is 16384 / 32768 = 0.5, and the trigger level of 0.5 makes it 0.25. A pan
    // of 0.5 leaves that on the right and halves it to 0.125 on the left.
    const float expectedLeft[] = {0.125f, 0.0625f, -0.125f};
    const float expectedRight[] = {0.25f, 0.125f, -0.25f};
    for (int i = 0; i < 3; ++i) {
        sample.RenderFrame(left, right);
        EXPECT_FLOAT_EQ(left, expectedLeft[i]) << i;
        EXPECT_FLOAT_EQ(right, expectedRight[i]) << i;
    }
    // Playing the last frame does not yet finish the sound. The next call finds no frame left,
    // gives silence and sets the flag.
    EXPECT_FALSE(sample.IsFinished());
    sample.RenderFrame(left, right);
    EXPECT_TRUE(sample.IsFinished());
    EXPECT_EQ(left, 0.0f);

    // Clearing also empties the format, so the channel count goes back to 0 along with the length.
    sample.Clear();
    EXPECT_EQ(sample.GetLeftData(), nullptr);
    EXPECT_EQ(sample.GetLength(), 0);
    EXPECT_EQ(sample.GetFormat().nChannels, 0);
}

// How a block render is checked against frame-by-frame rendering: frames rendered one by one first,
// then a block of frames.
struct tagBlockCase {
    // Its parity also picks the value the output buffers start with: 0.25 when even, -0 when odd.
    int framesBefore;
    int frames;
    // Passed to Load as keepStereo. The PCM used by both tests has two channels, so false means a
    // mix to mono.
    bool stereo;
};

// The block render adds exactly what frame-by-frame rendering gives, across the sound's end, and leaves
// the same position and finished flag.
void ExpectBlockMatchesFrames(const tWAVEFORMATEX& format, const std::vector<std::uint8_t>& pcm,
                              const tagBlockCase& c) {
    CDspSample block;
    CDspSample frames;
    for (CDspSample* s : {&block, &frames}) {
        // A failed assertion here leaves only this helper; the calling test goes on with its next
        // case.
        ASSERT_TRUE(s->Load(&format, pcm.data(), static_cast<std::int32_t>(pcm.size()), c.stereo));
        s->SetLevel(0.7f);
        s->SetPan(0.3f);
        s->Trigger(0.9f);
        // Moves both samples on by the same frames, so the block can start in the middle of the
        // sound or at its end.
        for (int i = 0; i < c.framesBefore; ++i) {
            float l;
            float r;
            s->RenderFrame(l, r);
        }
    }
    // Sums that flushed to -0 turn +0 when a silent frame is added, as frame by frame.
    std::vector<float> left(static_cast<std::size_t>(c.frames), c.framesBefore % 2 == 0 ? 0.25f : -0.0f);
    // Every buffer, expected ones included, starts as a copy of the same values, because RenderAdd
    // adds to what is there.
    std::vector<float> right = left;
    std::vector<float> sum = left;
    std::vector<float> expectLeft = left;
    std::vector<float> expectRight = left;
    std::vector<float> expectSum = left;
    block.RenderAdd(left.data(), right.data(), sum.data(), c.frames);
    for (int i = 0; i < c.frames; ++i) {
        float l;
        float r;
        frames.RenderFrame(l, r);
        expectLeft[i] += l;
        expectRight[i] += r;
        // The third buffer collects the larger of the two signed outputs, not their total: 0.2 and
        // -0.5 add 0.2.
        expectSum[i] += std::max(l, r);
    }
    SCOPED_TRACE(testing::Message() << "before " << c.framesBefore << ", frames " << c.frames << ", "
                                    << (c.stereo ? "stereo" : "mono"));
    // Comparing bit patterns tells -0 from +0, which float equality does not, and allows no
    // rounding difference between the two paths.
    auto bits = [](const std::vector<float>& v) {
        std::vector<std::uint32_t> b;
        for (const float x : v)
            b.push_back(std::bit_cast<std::uint32_t>(x));
        return b;
    };
    EXPECT_EQ(bits(left), bits(expectLeft));
    EXPECT_EQ(bits(right), bits(expectRight));
    EXPECT_EQ(bits(sum), bits(expectSum));
    EXPECT_EQ(block.GetPosition(), frames.GetPosition());
    EXPECT_EQ(block.IsFinished(), frames.IsFinished());
}

} // namespace

// Ten values make five stereo frames. The cases stop before the end, exactly on it and beyond it;
// with 5 frames before, the block starts when all frames are played but the finished flag is not
// yet set. The last case asks for no frames and must change nothing.
TEST(DspSample, RenderAddMatchesFrameByFrame) {
    const tWAVEFORMATEX format = Format(2, 16);
    const std::vector<std::uint8_t> pcm = Pcm16({1000, -2000, 3000, 4000, -5000, 600, 7000, -8000, 90, 100});
    const tagBlockCase cases[] = {{0, 3, true}, {0, 5, true},  {0, 9, false},
                                  {2, 6, true}, {5, 4, false}, {0, 0, true}};
    for (const tagBlockCase& c : cases)
        ExpectBlockMatchesFrames(format, pcm, c);
}

// A sound at another rate than the engine's is interpolated eight frames at a time in a block and one
// by one after them: both give the frames' own bits, up to and across the sound's end.
TEST(DspSample, RenderAddAtAnotherRateMatchesFrameByFrame) {
    // Declared ahead of the first rate change, since the rate is global and other tests count on
    // 44100 Hz.
    CSampleRateGuard guard;
    const tWAVEFORMATEX format = Format(2, 16);
    std::vector<int> values;
    // Spreads 150 stereo frames over -30000 to 30000, which fits 16 bits and makes neighbouring
    // samples differ widely.
    for (int i = 0; i < 2 * 150; ++i)
        values.push_back((i * 7919) % 60001 - 30000);
    const std::vector<std::uint8_t> pcm = Pcm16(values);
    // Block sizes of 7, 8 and 1 fall below, on and well below one group of eight frames; 64 and
    // 200 take many groups.
    const tagBlockCase cases[] = {{0, 7, true},   {0, 8, false},    {3, 64, true},   {3, 64, false},
                                  {0, 200, true}, {11, 200, false}, {140, 40, true}, {0, 1, false}};
    // The sound is at 44100 Hz, so its 150 frames last about 163 engine frames at 48000 Hz, 327 at
    // 96000, 75 at 22050 and 27 at 8000. The same cases therefore end inside the sound, cross its
    // end or start after it, depending on the rate.
    for (const float rate : {48000.0f, 96000.0f, 22050.0f, 8000.0f}) {
        SCOPED_TRACE(testing::Message() << "engine at " << rate << " Hz");
        ASSERT_TRUE(CDspObject::SetSampleRate(rate));
        for (const tagBlockCase& c : cases)
            ExpectBlockMatchesFrames(format, pcm, c);
    }
}
