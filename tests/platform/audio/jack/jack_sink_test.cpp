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

class JackServer : public ::testing::Test {
protected:
    void SetUp() override {
        if (!m_server.Start(kServerRate, kServerPeriod))
            QV7_SERVER_MISSING(m_server.GetProblem());
    }

    // The sink of the backend's first output, open and started.
    std::unique_ptr<AudioSink> OpenPlaying(CPaceCallback& callback, const AudioSinkFormat& format) {
        std::unique_ptr<AudioSink> sink = m_backend.CreateSink(0);
        if (!sink || !sink->Open(format, 512, &callback) || !sink->Start())
            return nullptr;
        return sink;
    }

    CPrivateJackServer m_server;
    CJackBackend m_backend;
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
        CPaceCallback callback(format);
        std::unique_ptr<AudioSink> sink = OpenPlaying(callback, format);
        ASSERT_TRUE(sink);
        EXPECT_EQ(sink->GetOpenedRate(), kServerRate) << "asked for 44,100 Hz, the server runs at 48 kHz";
        const std::string client = static_cast<CJackSink&>(*sink).GetClientName();
        EXPECT_EQ(client, "qv-7");

        CJackRecorder recorder;
        ASSERT_TRUE(recorder.Open());
        ASSERT_TRUE(recorder.ConnectFrom(client, CJackSink::kLeftPortName, CJackSink::kRightPortName));
        EXPECT_TRUE(recorder.AreConnected(client + ":" + CJackSink::kLeftPortName, "system:playback_1"));
        EXPECT_TRUE(recorder.AreConnected(client + ":" + CJackSink::kRightPortName, "system:playback_2"));
        ASSERT_TRUE(recorder.WaitForSound(5s));
        EXPECT_EQ(recorder.GetLeft(), CPaceCallback::kLeft);
        EXPECT_EQ(recorder.GetRight(), format.channels == 2 ? CPaceCallback::kRight : CPaceCallback::kLeft);
        recorder.Close();
        EXPECT_TRUE(sink->Close());
    }
}

TEST_F(JackServer, KeepsTheServerRateThroughBufferSizeChanges) {
    m_backend.EnumerateOutputs();
    const AudioSinkFormat format{44100, 16, 2};
    CPaceCallback callback(format);
    std::unique_ptr<AudioSink> sink = OpenPlaying(callback, format);
    ASSERT_TRUE(sink);
    CJackRecorder recorder;
    ASSERT_TRUE(recorder.Open());
    ASSERT_TRUE(callback.WaitForPulls(5s));
    for (const DWORD frames : {kServerPeriod, 128u, 1024u}) {
        SCOPED_TRACE(testing::Message() << frames << " frames a cycle");
        if (frames != kServerPeriod) {
            ASSERT_TRUE(recorder.SetBufferSize(frames));
        }
        ASSERT_TRUE(recorder.WaitForCycleFrames(frames, 5s));
        ExpectServerPace(MeasureJackPace(callback, *sink, recorder, 1s), kServerRate);
    }
    recorder.Close();
    EXPECT_TRUE(sink->Close());
}

TEST_F(JackServer, CountsTheXrunOfAClientThatHoldsUpOneCycle) {
    m_backend.EnumerateOutputs();
    const AudioSinkFormat format{48000, 16, 2};
    CPaceCallback callback(format);
    std::unique_ptr<AudioSink> sink = OpenPlaying(callback, format);
    ASSERT_TRUE(sink);
    CJackRecorder recorder;
    ASSERT_TRUE(recorder.Open());
    ASSERT_TRUE(callback.WaitForPulls(5s));
    const DWORD before = sink->GetUnderrunCount();
    recorder.HoldUpNextCycle(50ms); // about ten cycles of 256 frames
    const auto giveUp = std::chrono::steady_clock::now() + 5s;
    while (sink->GetUnderrunCount() == before && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(1ms);
    EXPECT_GT(sink->GetUnderrunCount(), before);
    recorder.Close();
    EXPECT_TRUE(sink->Close());
}

TEST_F(JackServer, ServerCrashedWhilePlayingLeavesTheSinkLostUntilItIsBack) {
    m_backend.EnumerateOutputs();
    const AudioSinkFormat format{48000, 16, 2};
    CPaceCallback callback(format);
    std::unique_ptr<AudioSink> sink = OpenPlaying(callback, format);
    ASSERT_TRUE(sink);
    ASSERT_TRUE(callback.WaitForPulls(5s));
    const unsigned lostBefore = GetLostAudioSinkCount();

    m_server.Crash();
    const auto closing = std::chrono::steady_clock::now();
    EXPECT_TRUE(sink->Stop());
    EXPECT_TRUE(sink->Close());
    EXPECT_LT(std::chrono::steady_clock::now() - closing, 1s);
    EXPECT_TRUE(sink->IsLost());
    EXPECT_FALSE(sink->IsOpen());
    EXPECT_EQ(GetLostAudioSinkCount(), lostBefore + 1) << "one loss, told once";
    EXPECT_FALSE(sink->Start());

    // Once the server is back the same sink opens and plays again.
    ASSERT_TRUE(m_server.Start(kServerRate, kServerPeriod)) << m_server.GetProblem();
    CPaceCallback again(format);
    ASSERT_TRUE(sink->Open(format, 512, &again));
    EXPECT_FALSE(sink->IsLost());
    ASSERT_TRUE(sink->Start());
    EXPECT_TRUE(again.WaitForPulls(5s));
    EXPECT_TRUE(sink->Close());
}

// A user's stop of the server (SIGTERM) tells its clients first; the sink notices it while it plays.
TEST_F(JackServer, ServerStoppedWhilePlayingIsNoticedBeforeClose) {
    m_backend.EnumerateOutputs();
    const AudioSinkFormat format{48000, 16, 2};
    CPaceCallback callback(format);
    std::unique_ptr<AudioSink> sink = OpenPlaying(callback, format);
    ASSERT_TRUE(sink);
    ASSERT_TRUE(callback.WaitForPulls(5s));
    m_server.Stop();
    const auto giveUp = std::chrono::steady_clock::now() + 2s;
    while (!sink->IsLost() && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(1ms);
    EXPECT_TRUE(sink->IsLost()) << "the shutdown notice marks the sink while it plays";
    const std::uint64_t pulled = callback.GetFrames();
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(callback.GetFrames(), pulled) << "a lost sink pulls nothing";
    const auto closing = std::chrono::steady_clock::now();
    EXPECT_TRUE(sink->Close());
    EXPECT_LT(std::chrono::steady_clock::now() - closing, 1s);
}

} // namespace
