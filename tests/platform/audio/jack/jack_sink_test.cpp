// Our JACK client on a real jackd2 server of the test's own: the dummy driver at 48 kHz, 256 frames.

#include "platform/audio/jack_sink.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/audio/jack_backend.h"
#include "tests/platform/audio/servers/jack_recorder.h"
#include "tests/platform/audio/servers/private_jack_server.h"
#include "tests/platform/audio/servers/real_server.h"

namespace {

using namespace std::chrono_literals;

constexpr DWORD kServerRate = 48000;
constexpr DWORD kServerPeriod = 256;

// Starts a new server for each test. StartPlaying then brings up one sink and its callback, and
// may be called again within a test to change the format.
class JackServer : public ::testing::Test {
protected:
    void SetUp() override {
        if (!m_server.Start(kServerRate, kServerPeriod))
            QV7_SERVER_MISSING(m_server.GetProblem());
    }

    // Opens the sink of the server's first output for format, starts it and waits for its first pulls.
    void StartPlaying(const AudioSinkFormat& format) {
        // The sink pulls from the old callback until it is closed, so it must be closed before the
        // next lines replace that callback.
        if (m_sink)
            m_sink->Close();
        m_backend.EnumerateOutputs();
        m_callback = std::make_unique<CPaceCallback>(format);
        StartOutput(m_backend, format, *m_callback, m_sink);
    }

    // Members are destroyed in reverse order, so the server, declared first, outlasts the backend
    // and the sink that use it.
    CPrivateJackServer m_server;
    CJackBackend m_backend;
    std::unique_ptr<CPaceCallback> m_callback;
    std::unique_ptr<AudioSink> m_sink; // closed before the callback goes
};

TEST_F(JackServer, PlaysAtTheServerRateIntoThePlaybackPortsAndIsHeardAtOurs) {
    const std::vector<AudioOutputInfo> outputs = m_backend.EnumerateOutputs();
    ASSERT_EQ(outputs.size(), 1u);
    EXPECT_EQ(outputs[0].name, "JACK: system");
    EXPECT_TRUE(outputs[0].isDefault);

    // 16-bit stereo, and 8-bit mono, which plays on both ports.
    const AudioSinkFormat formats[] = {{44100, 16, 2}, {44100, 8, 1}};
    for (const AudioSinkFormat& format : formats) {
        SCOPED_TRACE(testing::Message() << format.bits << " bits, " << format.channels << " channels");
        // A failed ASSERT in a helper only leaves the helper; this wrapper stops the test as well,
        // before m_sink is used.
        ASSERT_NO_FATAL_FAILURE(StartPlaying(format));
        EXPECT_EQ(m_sink->GetOpenedRate(), kServerRate) << "asked for 44,100 Hz, the server runs at 48 kHz";
        const std::string client = static_cast<CJackSink&>(*m_sink).GetClientName();
        EXPECT_EQ(client, "qv-7");

        CJackRecorder recorder;
        ASSERT_TRUE(recorder.Open());
        ASSERT_TRUE(recorder.ConnectFrom(client, CJackSink::kLeftPortName, CJackSink::kRightPortName));
        EXPECT_TRUE(recorder.AreConnected(client + ":" + CJackSink::kLeftPortName, "system:playback_1"));
        EXPECT_TRUE(recorder.AreConnected(client + ":" + CJackSink::kRightPortName, "system:playback_2"));
        ASSERT_TRUE(recorder.WaitForSound(5s));
        EXPECT_EQ(recorder.GetLeft(), CPaceCallback::kLeft);
        // A mono stream has only the left value, and the right port must play it too.
        EXPECT_EQ(recorder.GetRight(), format.channels == 2 ? CPaceCallback::kRight : CPaceCallback::kLeft);
    }
}

TEST_F(JackServer, KeepsTheServerRateThroughBufferSizeChanges) {
    ASSERT_NO_FATAL_FAILURE(StartPlaying({44100, 16, 2}));
    CJackRecorder recorder;
    ASSERT_TRUE(recorder.Open());
    // The first round measures at the period the server started with and changes nothing. At 48
    // kHz the next two make a cycle last about 2.7 ms and 21.3 ms.
    for (const DWORD frames : {kServerPeriod, 128u, 1024u}) {
        SCOPED_TRACE(testing::Message() << frames << " frames a cycle");
        if (frames != kServerPeriod) {
            ASSERT_TRUE(recorder.SetBufferSize(frames));
        }
        // Waits until cycles of the new size arrive, so that the pace is not measured across the
        // change.
        ASSERT_TRUE(recorder.WaitForCycleFrames(frames, 5s));
        ExpectServerPace(MeasureJackPace(*m_callback, *m_sink, recorder, 1s), kServerRate);
    }
}

TEST_F(JackServer, CountsTheXrunOfAClientThatHoldsUpOneCycle) {
    ASSERT_NO_FATAL_FAILURE(StartPlaying({48000, 16, 2}));
    CJackRecorder recorder;
    ASSERT_TRUE(recorder.Open());
    // Counts from here, as underruns during start-up may already have been added.
    const DWORD before = m_sink->GetUnderrunCount();
    recorder.HoldUpNextCycle(50ms); // about ten cycles of 256 frames
    const auto giveUp = std::chrono::steady_clock::now() + 5s;
    // The count rises some time after the hold-up, so the loop polls it; on a time-out the check
    // below fails.
    while (m_sink->GetUnderrunCount() == before && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(1ms);
    EXPECT_GT(m_sink->GetUnderrunCount(), before);
}

TEST_F(JackServer, ServerCrashedWhilePlayingLeavesTheSinkLostUntilItIsBack) {
    const AudioSinkFormat format{48000, 16, 2};
    ASSERT_NO_FATAL_FAILURE(StartPlaying(format));
    // The count is not tied to this sink, so only its rise by one is checked.
    const unsigned lostBefore = GetLostAudioSinkCount();

    m_server.Crash();
    const auto closing = std::chrono::steady_clock::now();
    // Stop and Close must succeed without a server to answer them, and within a second, not hang
    // on it.
    EXPECT_TRUE(m_sink->Stop());
    EXPECT_TRUE(m_sink->Close());
    EXPECT_LT(std::chrono::steady_clock::now() - closing, 1s);
    EXPECT_TRUE(m_sink->IsLost());
    EXPECT_FALSE(m_sink->IsOpen());
    EXPECT_EQ(GetLostAudioSinkCount(), lostBefore + 1) << "one loss, told once";
    EXPECT_FALSE(m_sink->Start());

    // Once the server is back the same sink opens and plays again.
    ASSERT_TRUE(m_server.Start(kServerRate, kServerPeriod)) << m_server.GetProblem();
    CPaceCallback again(format);
    ASSERT_TRUE(m_sink->Open(format, 512, &again));
    EXPECT_FALSE(m_sink->IsLost());
    ASSERT_TRUE(m_sink->Start());
    EXPECT_TRUE(again.WaitForPulls(5s));
    // The callback "again" is a local and is destroyed before the fixture's m_sink, so the sink
    // has to be closed here.
    EXPECT_TRUE(m_sink->Close());
}

// A user's stop of the server (SIGTERM) tells its clients first; the sink notices it while it plays.
TEST_F(JackServer, ServerStoppedWhilePlayingIsNoticedBeforeClose) {
    ASSERT_NO_FATAL_FAILURE(StartPlaying({48000, 16, 2}));
    m_server.Stop();
    EXPECT_TRUE(WaitForLoss(*m_sink, 2s)) << "the shutdown notice marks the sink while it plays";
    const std::uint64_t pulled = m_callback->GetFrames();
    // 50 ms spans about nine cycles of 256 frames at 48 kHz, so a sink still pulling would show in
    // the count.
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(m_callback->GetFrames(), pulled) << "a lost sink pulls nothing";
    const auto closing = std::chrono::steady_clock::now();
    EXPECT_TRUE(m_sink->Close());
    EXPECT_LT(std::chrono::steady_clock::now() - closing, 1s);
}

} // namespace
