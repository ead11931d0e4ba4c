/*
 * Runs wave streamers against outputs that play when the test pumps them, so playing time is under
 * the test's control. A pump consumes frames from the queued blocks, and a worker thread refills
 * the finished blocks through the callback and queues them again. Two blocks circulate, and both
 * start out silent. Because the worker runs on its own, a test must wait until both are queued
 * before it pumps again, or it may hear silence in the middle of the stream. What was played is
 * then compared sample by sample with the callback's running counter.
 */
#include "devices/wave_streamer.h"

#include <gtest/gtest.h>

#include "devices/wave_out.h"
#include "streamer_fixture.h"

namespace {

// The streamer takes its block size in bytes; a 16-bit mono frame has 2, so the block is 64 bytes.
constexpr DWORD kBlockFrames = 32;

class WaveStreamerTest : public StreamerTest {
protected:
    // A raw 16-bit mono streamer on device number, blocks of 32 frames.
    CWaveStreamer* CreateCounting(DWORD device = 0) {
        tagAudioStreamerConfig config{AUDIO_STREAMER_WAVE, device, 44100, 16, 1, kBlockFrames * 2};
        // The cast fits because the config asks for AUDIO_STREAMER_WAVE. A null result stays null
        // through it, so the tests can still check for failure.
        return static_cast<CWaveStreamer*>(CreateAudioStreamer(m_hWnd, &config, CounterRawCallback));
    }
    // Pumps frames and waits until the worker has queued both headers again.
    void PumpAndSettle(CWaveStreamer* streamer, DWORD frames, size_t output = 0) {
        // A fatal assertion leaves this helper but not the test that called it, so the test goes
        // on after a failure here.
        ASSERT_TRUE(Sink(output)->Pump(frames));
        ASSERT_TRUE(WaitFor([&] { return streamer->GetWaveOut()->GetDevice().GetQueuedCount() == 2; }));
    }
};

TEST_F(WaveStreamerTest, PlaysTwoSilentBlocksThenTheCallbackInOrder) {
    CWaveStreamer* streamer = CreateCounting();
    ASSERT_NE(streamer, nullptr);
    EXPECT_STREQ(streamer->GetName(), "Default output");
    // The pumps stop inside a block (10 and 22, 5 and 27), at its end, and after two blocks at
    // once. They add up to 225 frames: 64 silent ones from the first two blocks, then counter
    // values 0 to 160.
    for (DWORD frames : {32u, 32u, 10u, 22u, 32u, 5u, 27u, 64u, 1u})
        PumpAndSettle(streamer, frames);
    const size_t played = 32 + 32 + 10 + 22 + 32 + 5 + 27 + 64 + 1;
    EXPECT_EQ(TakeSamples(), ExpectedStream(2 * kBlockFrames, 0, played - 2 * kBlockFrames));
    // The callback is asked for whole blocks, however the pumps cut them.
    EXPECT_EQ(Log().lastFrames.load(), kBlockFrames);
    EXPECT_TRUE(streamer->Delete());
}

TEST_F(WaveStreamerTest, ALateWorkerMeansSilenceAndThenTheStreamGoesOnInOrder) {
    CWaveStreamer* streamer = CreateCounting();
    ASSERT_NE(streamer, nullptr);
    // These two pumps use up the silent blocks; afterwards the counter values 0 to 63 are queued.
    PumpAndSettle(streamer, 32);
    PumpAndSettle(streamer, 32);
    Log().gate.Reset(); // the worker blocks inside its next callback
    // Finishing this block wakes the worker, which then hangs in the callback. The next pump plays
    // the second queued block, 32 to 63, and leaves the queue empty.
    ASSERT_TRUE(Sink()->Pump(32));
    ASSERT_TRUE(Sink()->Pump(32));
    ASSERT_TRUE(Sink()->Pump(16)); // nothing queued: silence
    Log().gate.Set();
    // The opened gate lets the worker refill both blocks, with 64 to 95 and 96 to 127.
    ASSERT_TRUE(WaitFor([&] { return streamer->GetWaveOut()->GetDevice().GetQueuedCount() == 2; }));
    ASSERT_TRUE(Sink()->Pump(64));
    std::vector<std::int16_t> expected = ExpectedStream(64, 0, 64);
    // The gap is 16 silent frames, and the counter goes on at 64: a late worker delays samples but
    // loses none.
    const std::vector<std::int16_t> rest = ExpectedStream(16, 64, 64);
    expected.insert(expected.end(), rest.begin(), rest.end());
    EXPECT_EQ(TakeSamples(), expected);
    EXPECT_EQ(streamer->GetWaveOut()->GetDevice().GetStarvationCount(), 1u);
    EXPECT_TRUE(streamer->Delete());
}

TEST_F(WaveStreamerTest, DeviceNumbersSelectTheMapperOrAnOutput) {
    CWaveStreamer* streamer = CreateCounting(2);
    ASSERT_NE(streamer, nullptr);
    EXPECT_STREQ(streamer->GetName(), "Manual B");
    // Number 0 is the default output and higher numbers count the outputs from 1, so device 2 is
    // the sink with index 1 and the default one stays unopened.
    EXPECT_EQ(Sink(0), nullptr);
    PumpAndSettle(streamer, 64, 1);
    EXPECT_EQ(TakeSamples(1).size(), 64u);
    EXPECT_TRUE(streamer->Delete());
}

TEST_F(WaveStreamerTest, NoCallbackAfterDestroy) {
    CWaveStreamer* streamer = CreateCounting();
    ASSERT_NE(streamer, nullptr);
    PumpAndSettle(streamer, 64);
    ASSERT_TRUE(streamer->Destroy());
    // Taken after Destroy has returned, so any later callback would change it.
    const int calls = Log().calls.load();
    EXPECT_FALSE(Sink()) << "the device is closed";
    EXPECT_EQ(Log().calls.load(), calls);
    EXPECT_EQ(streamer->GetName(), nullptr);
    EXPECT_EQ(streamer->GetWaveObject(), nullptr);
    EXPECT_TRUE(streamer->Destroy()) << "already stopped";
    // Destroy stops the stream but leaves the object in place, as the calls above rely on; Delete
    // is still needed.
    EXPECT_TRUE(streamer->Delete());
}

TEST_F(WaveStreamerTest, DeleteKeepsTheStreamerWhileTheDeviceRefusesToClose) {
    CWaveStreamer* streamer = CreateCounting();
    ASSERT_NE(streamer, nullptr);
    PumpAndSettle(streamer, 64);
    // A refused close makes Delete fail before the object is given up, so the pointer stays valid
    // and the call can be repeated once the device lets go.
    Sink()->SetRefuseClose(true);
    EXPECT_FALSE(streamer->Delete());
    EXPECT_NE(streamer->GetWaveObject(), nullptr) << "the streamer is still there";
    const int calls = Log().calls.load();
    Sink()->Pump(64); // the worker has ended: the device plays what is left, then silence
    EXPECT_EQ(Log().calls.load(), calls);
    Sink()->SetRefuseClose(false);
    EXPECT_TRUE(streamer->Delete());
}

TEST_F(WaveStreamerTest, FloatCallbackGetsTheFramesOfOneBlock) {
    struct Case {
        DWORD bits, channels, block, frames;
    };
    // The frames are the block bytes over the frame size: 8820 / 4 is 2205 for 16-bit stereo, 8820
    // / 1 is 8820 for 8-bit mono.
    for (const Case& c : {Case{16, 2, 8820, 2205}, Case{8, 1, 8820, 8820}}) {
        tagAudioStreamerConfig config{AUDIO_STREAMER_WAVE, 0, 44100, c.bits, c.channels, c.block};
        CAudioStreamer* streamer = CreateAudioStreamer(m_hWnd, &config, ConstantFloatCallback);
        ASSERT_NE(streamer, nullptr);
        ASSERT_TRUE(Sink()->Pump(c.frames));
        ASSERT_TRUE(WaitFor([] { return Log().calls.load() >= 1; }));
        EXPECT_EQ(Log().lastFrames.load(), c.frames);
        EXPECT_TRUE(streamer->Delete());
        // Reset after Delete, when no worker can count any more. Otherwise the next case's wait
        // would be met at once by this case's calls.
        Log().calls = 0;
    }
}

TEST_F(WaveStreamerTest, ConvertsTheFloatChannelsIntoTheDeviceFormat) {
    // 16 bytes are 4 stereo frames, or 8 samples. Three pumped blocks give 24 samples, of which
    // the first 16 are the silent blocks.
    tagAudioStreamerConfig config{AUDIO_STREAMER_WAVE, 0, 44100, 16, 2, 16};
    CAudioStreamer* streamer = CreateAudioStreamer(m_hWnd, &config, ConstantFloatCallback);
    ASSERT_NE(streamer, nullptr);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(Sink()->Pump(4));
        ASSERT_TRUE(WaitFor([&] {
            return static_cast<CWaveStreamer*>(streamer)->GetWaveOut()->GetDevice().GetQueuedCount() == 2;
        }));
    }
    const std::vector<std::int16_t> samples = TakeSamples();
    ASSERT_EQ(samples.size(), 24u);
    EXPECT_EQ(samples[15], 0) << "two silent blocks first";
    // Left comes first in a frame. About half of full scale on the left and minus a quarter on the
    // right would reveal swapped channels or a lost sign.
    EXPECT_EQ(samples[16], 16383);
    EXPECT_EQ(samples[17], -8191);
    EXPECT_TRUE(streamer->Delete());
}

} // namespace
