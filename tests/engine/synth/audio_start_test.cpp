// Starting the audio streamer: sample rate, configuration, failure report, stopping.

#include "tests/engine/synth/engine_fixture.h"

#include "tests/engine/synth/fake_streamer.h"

namespace {

// The failure handler is installed as a plain function, so its count lives at file level; SetUp
// zeroes it.
int s_nFailures = 0;
void CountFailure() {
    ++s_nFailures;
}

class AudioStartTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The factory and the handler belong to the class, not to one engine, so TearDown has to
        // clear them for the tests that follow.
        CSynthEngine::SetStreamerFactory(&CreateFakeStreamer);
        CSynthEngine::SetAudioFailureHandler(&CountFailure);
        SetFakeStreamerRefuses(false);
        s_nFailures = 0;
    }
    void TearDown() override {
        EngineTest::TearDown();
        CSynthEngine::SetStreamerFactory(nullptr);
        CSynthEngine::SetAudioFailureHandler(nullptr);
        // The rate is global too. Putting it back gives the next case a known 44100 to compare
        // against when its own rate is refused.
        CDspObject::SetSampleRate(44100.0f);
    }
};

TEST_F(AudioStartTest, StartAudioSetsTheRateAndKeepsTheStreamersConfiguration) {
    CAudioStreamer* streamer = Engine().StartAudio(FakeConfig(48000));
    ASSERT_NE(streamer, nullptr);
    EXPECT_EQ(Engine().GetStreamer(), streamer);
    EXPECT_EQ(g_fDspSampleRate, 48000.0f);
    // The line holds one second, so its slot count equals the rate.
    EXPECT_EQ(Engine().GetDelayA().GetLength(), 48000);
    EXPECT_EQ(GetFakeStreamerCallback(), &CSynthEngine::RenderCallback);
    tagAudioStreamerConfig* config = ConfigRecord();
    Engine().GetStreamerConfig(config);
    EXPECT_EQ(ConfigRate(config), 48000u);
    EXPECT_EQ(ConfigBits(config), 16u); // the streamer's defaults came back
    EXPECT_EQ(ConfigBuffer(config), 8192u);

    // A second start replaces the streamer; a stop releases it and notes are ignored again.
    Engine().StartAudio(FakeConfig(44100));
    // A count of 1 after two starts shows that the first streamer was released, not left beside
    // the new one.
    EXPECT_EQ(GetFakeStreamerCount(), 1);
    Engine().StopAudio();
    EXPECT_EQ(GetFakeStreamerCount(), 0);
    Engine().DispatchMidi(NoteOnMessage(0, 60));
    EXPECT_EQ(Engine().GetActiveVoices(), 0u);
}

TEST_F(AudioStartTest, AFailedStartReportsOnceAndLeavesNoStreamer) {
    SetFakeStreamerRefuses(true);
    EXPECT_EQ(Engine().StartAudio(FakeConfig(44100)), nullptr);
    EXPECT_EQ(s_nFailures, 1);
    EXPECT_FALSE(Engine().HasAudio());
    tagAudioStreamerConfig* config = ConfigRecord();
    Engine().GetStreamerConfig(config);
    EXPECT_EQ(ConfigRate(config), 0u);
}

// Rates outside 8000..384000 Hz are refused with no audio and the rate left as it was; the ends of the
// range render, their delay lines sized to them.
TEST_F(AudioStartTest, SampleRatesOutsideTheSupportedRangeAreRefused) {
    struct tagCase {
        float rate;
        bool supported;
    };
    const tagCase cases[] = {
        {1e9f, false}, {384001.0f, false}, {7999.0f, false}, {8000.0f, true}, {384000.0f, true}};
    for (const tagCase& c : cases) {
        for (const bool offline : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.rate << (offline ? " Hz offline" : " Hz streamer"));
            // Each pass needs a fresh engine, a rate of 44100 and a failure count of 0. Tearing
            // down first keeps the calls paired with those the test framework makes around the
            // body.
            TearDown();
            SetUp();
            const bool started = offline
                                     ? Engine().StartOffline(c.rate)
                                     : Engine().StartAudio(FakeConfig(static_cast<DWORD>(c.rate))) != nullptr;
            EXPECT_EQ(started, c.supported);
            EXPECT_EQ(Engine().HasAudio(), c.supported);
            // The condition groups as (offline || supported) ? 0 : 1. The handler hears only of a
            // refused streamer start, while a refused offline start just returns false.
            EXPECT_EQ(s_nFailures, offline || c.supported ? 0 : 1);
            EXPECT_EQ(g_fDspSampleRate, c.supported ? c.rate : 44100.0f);
            EXPECT_EQ(Engine().GetDelayA().GetLength(), static_cast<std::int32_t>(g_fDspSampleRate));
            if (!c.supported)
                continue;
            Engine().DispatchMidi(NoteOnMessage(0, 60));
            // A tenth of a second: 800 frames at 8000 Hz, 38400 at 384000 Hz.
            const tagStereoBuffer out = Render(static_cast<int>(c.rate) / 10);
            EXPECT_GT(Rms(out.left, 0, static_cast<int>(c.rate) / 10), 1e-3);
        }
    }
}

TEST_F(AudioStartTest, TheEngineReleasesItsStreamerWhenDestroyed) {
    Engine().StartAudio(FakeConfig(44100));
    ASSERT_EQ(GetFakeStreamerCount(), 1);
    m_pEngine.reset();
    EXPECT_EQ(GetFakeStreamerCount(), 0);
    EXPECT_EQ(g_pSynthEngine, nullptr);
    // Without an engine the callback renders silence.
    float left[4] = {1, 1, 1, 1};
    // Both buffers start at 1, so zeros afterwards show that the callback wrote silence rather
    // than leaving them alone.
    float right[4] = {1, 1, 1, 1};
    float* channels[2] = {left, right};
    CSynthEngine::RenderCallback(channels, 4);
    EXPECT_EQ(left[3], 0.0f);
    EXPECT_EQ(right[0], 0.0f);
}

} // namespace
