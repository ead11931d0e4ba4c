#include "devices/direct_sound_streamer.h"

#include <gtest/gtest.h>

#include "devices/direct_sound_device.h"
#include "streamer_fixture.h"

namespace {

class PrimaryStreamerTest : public StreamerTest {
protected:
    // A raw 16-bit mono primary streamer with blocks of block bytes.
    CAudioStreamer* CreateCounting(DWORD block) {
        tagAudioStreamerConfig config{AUDIO_STREAMER_PRIMARY, 0, 44100, 16, 1, block};
        return CreateAudioStreamer(m_hWnd, &config, CounterRawCallback);
    }
    CDirectSoundDevice& Device() const { return CDirectSoundDevice::Get(); }
    // Waits until the writer has put blocks blocks into the ring in all.
    bool WaitForBlocks(size_t blocks) const {
        return WaitFor([&] { return Device().GetBlocksWritten() == blocks; });
    }
    // Pumps frames and waits for the blocks due by then: the first at once, then one each time the
    // cursor enters the block written last, that is once per block played.
    void Pump(DWORD frames, DWORD blockFrames) {
        ASSERT_TRUE(Sink()->Pump(frames));
        m_played += frames;
        ASSERT_TRUE(WaitForBlocks(m_played / blockFrames + 1)) << "after " << m_played << " frames";
    }

    size_t m_played = 0;
};

TEST_F(PrimaryStreamerTest, WritesOneBlockAheadOfThePlayCursorRoundTheRing) {
    CAudioStreamer* streamer = CreateCounting(8820);
    ASSERT_NE(streamer, nullptr);
    ASSERT_EQ(Device().GetSoundDevice().GetPrimaryBytes(), 65536u);
    EXPECT_TRUE(Device().IsWriting());
    // Pulls of up to one block, some of them leaving the cursor just short of the next block, some
    // just past its start, and some that bring no block due.
    const DWORD pumps[] = {100, 4410, 3000, 4409, 17, 4000, 1, 4410, 2205, 2205, 4410, 999};
    ASSERT_TRUE(WaitForBlocks(1));
    for (int lap = 0; lap < 3; ++lap) {
        for (DWORD frames : pumps)
            Pump(frames, 4410);
    }
    ASSERT_GT(m_played * 2, 2u * 65536u) << "the ring wrapped at least twice";
    EXPECT_EQ(TakeSamples(), ExpectedStream(4410, 0, m_played - 4410));
    EXPECT_TRUE(streamer->Delete());
}

TEST_F(PrimaryStreamerTest, ABlockAcrossTheRingsEndIsWrittenAsTwoRegions) {
    CAudioStreamer* streamer = CreateCounting(8820);
    ASSERT_NE(streamer, nullptr);
    // Blocks start at 8820, 17640, ... 61740, then 70560 - 65536 = 5024.
    ASSERT_TRUE(WaitForBlocks(1));
    for (int block = 2; block <= 7; ++block)
        Pump(4410, 4410);
    EXPECT_EQ(Log().calls.load(), 8) << "six whole blocks, then the one at 61740 in two regions";
    EXPECT_EQ(Log().lastFrames.load(), 5024u / 2) << "the second region runs up to 5024";
    EXPECT_EQ(Log().totalFrames.load(), 7u * 4410u);
    EXPECT_TRUE(streamer->Delete());
}

TEST_F(PrimaryStreamerTest, FloatCallbackIsAskedForTheFramesOfTheBlock) {
    tagAudioStreamerConfig config{AUDIO_STREAMER_PRIMARY, 0, 44100, 16, 2, 8820};
    CAudioStreamer* streamer = CreateAudioStreamer(m_hWnd, &config, ConstantFloatCallback);
    ASSERT_NE(streamer, nullptr);
    ASSERT_TRUE(WaitForBlocks(1));
    EXPECT_EQ(Log().lastFrames.load(), 2205u);
    ASSERT_TRUE(Sink()->Pump(2205 + 1));
    const std::vector<std::int16_t> samples = TakeSamples();
    EXPECT_EQ(samples[2 * 2205 - 1], 0);
    EXPECT_EQ(samples[2 * 2205], 16383);
    EXPECT_EQ(samples[2 * 2205 + 1], -8191);
    EXPECT_TRUE(streamer->Delete());
}

TEST_F(PrimaryStreamerTest, NoBlockAfterDestroy) {
    CAudioStreamer* streamer = CreateCounting(8820);
    ASSERT_NE(streamer, nullptr);
    ASSERT_TRUE(WaitForBlocks(1));
    ASSERT_TRUE(streamer->Destroy());
    EXPECT_FALSE(Device().IsWriting()) << "the writer is gone";
    EXPECT_EQ(Sink(), nullptr) << "the sink is closed";
    EXPECT_EQ(Log().calls.load(), 1);
    EXPECT_EQ(streamer->GetWaveObject(), nullptr);
    EXPECT_STREQ(streamer->GetName(), "Default output") << "named after its table entry even when stopped";
    EXPECT_TRUE(streamer->Delete());
}

TEST_F(PrimaryStreamerTest, DeleteKeepsTheStreamerWhileTheDeviceRefusesToClose) {
    CAudioStreamer* streamer = CreateCounting(8820);
    ASSERT_NE(streamer, nullptr);
    Sink()->SetRefuseClose(true);
    EXPECT_FALSE(streamer->Delete());
    EXPECT_NE(streamer->GetWaveObject(), nullptr);
    Sink()->SetRefuseClose(false);
    EXPECT_TRUE(streamer->Delete());
}

TEST_F(PrimaryStreamerTest, ASinkThatWillNotOpenFailsCreateAndLeavesTheDeviceClosed) {
    m_backend.SetRefuseOpen(true);
    EXPECT_EQ(CreateCounting(8820), nullptr);
    EXPECT_FALSE(Device().IsOpen());
    EXPECT_FALSE(Device().IsWriting());
    EXPECT_EQ(Log().calls.load(), 0);
}

class SecondaryStreamerTest : public StreamerTest {
protected:
    static constexpr DWORD kHalfFrames = 32;

    CSecondaryStreamer* CreateCounting(DWORD device = 0) {
        tagAudioStreamerConfig config{AUDIO_STREAMER_SECONDARY, device, 44100, 16, 1, kHalfFrames * 2};
        return static_cast<CSecondaryStreamer*>(CreateAudioStreamer(m_hWnd, &config, CounterRawCallback));
    }
    // Pumps frames; once the cursor has passed a half, waits for the worker to refill the other.
    void Pump(DWORD frames) {
        ASSERT_TRUE(Sink()->Pump(frames));
        m_played += frames;
        const int refills = static_cast<int>(m_played / kHalfFrames);
        ASSERT_TRUE(WaitFor([&] { return Log().calls.load(std::memory_order_acquire) == refills; }));
    }

    size_t m_played = 0;
};

TEST_F(SecondaryStreamerTest, PlaysTheWholeSilentBufferThenTheCallbackInOrder) {
    CSecondaryStreamer* streamer = CreateCounting();
    ASSERT_NE(streamer, nullptr);
    EXPECT_STREQ(streamer->GetName(), "Default output");
    // Late servicing: the worker may refill a half any time before the cursor comes back to it.
    for (DWORD frames : {32u, 10u, 22u, 31u, 1u, 32u, 17u, 15u, 32u, 32u, 5u})
        Pump(frames);
    EXPECT_EQ(TakeSamples(), ExpectedStream(2 * kHalfFrames, 0, m_played - 2 * kHalfFrames));
    EXPECT_EQ(Log().lastFrames.load(), kHalfFrames);
    EXPECT_TRUE(streamer->Delete());
}

TEST_F(SecondaryStreamerTest, NoCallbackAfterDestroyAndTheDeviceStaysOpen) {
    CSecondaryStreamer* streamer = CreateCounting();
    ASSERT_NE(streamer, nullptr);
    Pump(64);
    ASSERT_TRUE(streamer->Destroy());
    const int calls = Log().calls.load();
    ASSERT_TRUE(Sink()->Pump(256)) << "the device plays on, with nothing to mix";
    EXPECT_EQ(Log().calls.load(), calls);
    EXPECT_TRUE(CDirectSoundDevice::Get().IsOpen());
    EXPECT_TRUE(streamer->Delete());
}

TEST_F(SecondaryStreamerTest, StaysDeletableAfterAPrimaryStreamerClosedTheDevice) {
    CSecondaryStreamer* secondary = CreateCounting();
    ASSERT_NE(secondary, nullptr);
    Pump(64);
    tagAudioStreamerConfig config{AUDIO_STREAMER_PRIMARY, 0, 44100, 16, 1, 8820};
    CAudioStreamer* primary = CreateAudioStreamer(m_hWnd, &config, CounterRawCallback);
    ASSERT_NE(primary, nullptr);
    const int calls = Log().calls.load();
    EXPECT_TRUE(secondary->Delete()) << "its buffer went with the device; deleting it still works";
    EXPECT_EQ(Log().calls.load(), calls);
    EXPECT_TRUE(primary->Delete());
}

TEST_F(SecondaryStreamerTest, NoSecondaryWhileAPrimaryStreamerWritesTheDevice) {
    tagAudioStreamerConfig config{AUDIO_STREAMER_PRIMARY, 0, 44100, 16, 1, 8820};
    CAudioStreamer* primary = CreateAudioStreamer(m_hWnd, &config, CounterRawCallback);
    ASSERT_NE(primary, nullptr);
    EXPECT_EQ(CreateCounting(), nullptr);
    EXPECT_TRUE(primary->Delete());
}

TEST_F(SecondaryStreamerTest, TwoSecondariesAreMixed) {
    tagAudioStreamerConfig config{AUDIO_STREAMER_SECONDARY, 0, 44100, 16, 2, 16};
    CAudioStreamer* a = CreateAudioStreamer(m_hWnd, &config, ConstantFloatCallback);
    CAudioStreamer* b = CreateAudioStreamer(m_hWnd, &config, ConstantFloatCallback);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(Sink()->Pump(4)); // each buffer's middle: both refill their first halves
    ASSERT_TRUE(WaitFor([] { return Log().calls.load() == 2; }));
    ASSERT_TRUE(Sink()->Pump(4));
    ASSERT_TRUE(WaitFor([] { return Log().calls.load() == 4; }));
    // A worker converts one half before it renders the next, so the first halves are ready now.
    ASSERT_TRUE(Sink()->Pump(4));
    const std::vector<std::int16_t> samples = TakeSamples();
    ASSERT_EQ(samples.size(), 24u);
    EXPECT_EQ(samples[15], 0);
    EXPECT_EQ(samples[16], 2 * 16383);
    EXPECT_EQ(samples[17], 2 * -8191);
    EXPECT_TRUE(a->Delete());
    EXPECT_TRUE(b->Delete());
}

} // namespace
