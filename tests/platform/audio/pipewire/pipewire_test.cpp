// Our sinks on a headless PipeWire of the test's own: the PulseAudio path through RtAudio, and our JACK
// client on PipeWire's libjack, as pw-jack sets it up. Each plays, is heard on the null sink, and keeps
// the rate through a forced quantum of 128 frames and back.

#include <dlfcn.h>
#include <jack/jack.h>
#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "platform/audio/jack_sink.h"
#include "platform/audio/system_audio_backend.h"
#include "tests/platform/audio/servers/jack_recorder.h"
#include "tests/platform/audio/servers/private_pipewire.h"
#include "tests/platform/audio/servers/real_server.h"

namespace {

using namespace std::chrono_literals;

// Set for the copy of a test that runs under pw-jack; it holds the PipeWire's process id.
constexpr const char* kChildVariable = "QV7_TEST_PIPEWIRE_PID";

// PipeWire's default quantum in these tests, which the run forces again at its end, and the one forced
// for a while.
constexpr DWORD kQuantum = 1024;
constexpr DWORD kForcedQuantum = 128;
// How far the rate over the whole run may stray (see ExpectPlayingThroughQuantumChanges).
constexpr double kRunTolerance = 0.15;

// The 0.25 of full scale that the callback plays, on the monitor's 16-bit scale, less resampling slack.
constexpr int kHeardPeak = 6000;

bool IsChild() {
    return std::getenv(kChildVariable) != nullptr;
}

// Which libjack this process runs on: PipeWire's lives in its own folder.
bool OnPipeWireJack() {
    Dl_info info{};
    void* entry = dlsym(RTLD_DEFAULT, "jack_client_open");
    return entry && dladdr(entry, &info) && info.dli_fname && std::strstr(info.dli_fname, "pipewire");
}

std::string OwnPath() {
    char path[PATH_MAX] = {};
    const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    return length > 0 ? std::string(path, static_cast<size_t>(length)) : std::string();
}

// Runs the current test again in a child under pw-jack, against the PipeWire this process started, and
// takes its verdict.
void RunThisTestUnderPwJack(const CPrivatePipeWire& server) {
    if (!HasProgram("pw-jack"))
        QV7_SERVER_MISSING("pw-jack is not installed (Debian's pipewire-jack); the test did not run.");
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    const std::string filter = std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name();
    setenv(kChildVariable, std::to_string(server.GetPipeWirePid()).c_str(), 1);
    const int exitCode = RunProgram({"pw-jack", OwnPath(), filter}, 120s);
    unsetenv(kChildVariable);
    EXPECT_EQ(exitCode, 0) << "the copy under pw-jack failed";
}

// Each test starts its own PipeWire, except the copy under pw-jack, which uses its parent's.
class PipeWire : public ::testing::Test {
protected:
    void SetUp() override {
        unsetenv(kAudioApiVariable);
        if (IsChild()) {
            ASSERT_TRUE(OnPipeWireJack()) << "pw-jack did not put PipeWire's libjack in place";
            unsetenv("JACK_DEFAULT_SERVER");
            return;
        }
        if (!m_server.Start())
            QV7_SERVER_MISSING(m_server.GetProblem());
    }

    // Plays on at the default quantum, forced to 128 frames, and forced back up to 1024 (lifting the
    // force alone leaves the graph at 128 until it next changes). The recorder, on the JACK path, shows
    // that each change took. Every stretch must go on playing, and the whole run must bring the rate
    // within kRunTolerance: a loaded machine makes PipeWire's graph fall behind at 128 frames, and
    // RtAudio's Pulse stream pulls in bursts that a change upsets for a moment.
    static void ExpectPlayingThroughQuantumChanges(const CPaceCallback& callback, DWORD rate,
                                                   const CJackRecorder* recorder) {
        const auto start = std::chrono::steady_clock::now();
        const std::uint64_t before = callback.GetFrames();
        for (const DWORD quantum : {0u, kForcedQuantum, kQuantum}) {
            SCOPED_TRACE(testing::Message() << "quantum forced to " << quantum);
            ASSERT_TRUE(ForcePipeWireQuantum(quantum));
            if (recorder) {
                ASSERT_TRUE(recorder->WaitForCycleFrames(quantum ? quantum : kQuantum, 5s))
                    << "the cycles are of " << recorder->GetCycleFrames() << " frames";
            }
            EXPECT_GT(callback.MeasureRate(2s), 0.5 * rate) << "the sink hardly played";
        }
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_NEAR(static_cast<double>(callback.GetFrames() - before) / seconds, rate, kRunTolerance * rate);
    }

    // The chooser must take api and list one output, name; its sink is opened for format and started,
    // and has pulled.
    void StartPlaying(AudioApi api, const char* name, const AudioSinkFormat& format) {
        const std::vector<AudioOutputInfo> outputs = m_backend.EnumerateOutputs();
        ASSERT_EQ(m_backend.GetApi(), api);
        ASSERT_EQ(outputs.size(), 1u);
        EXPECT_EQ(outputs[0].name, name);
        EXPECT_TRUE(outputs[0].isDefault);
        m_callback = std::make_unique<CPaceCallback>(format);
        StartOutput(m_backend, format, *m_callback, m_sink);
    }

    CPrivatePipeWire m_server;
    CSystemAudioBackend m_backend;
    std::unique_ptr<CPaceCallback> m_callback;
    std::unique_ptr<AudioSink> m_sink; // closed before the callback goes
};

TEST_F(PipeWire, PulsePathPlaysIntoTheNullSinkThroughQuantumChanges) {
    // Hides any JACK server the run shares, so that the chooser comes to PulseAudio.
    setenv("JACK_DEFAULT_SERVER", ("qv7-no-server-" + std::to_string(getpid())).c_str(), 1);
    StartPlaying(AudioApi::Pulse, "PulseAudio: Null Output", {44100, 16, 2});
    unsetenv("JACK_DEFAULT_SERVER");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_GT(RecordNullSinkPeak(1s), kHeardPeak) << "the null sink's monitor is silent";
    ExpectPlayingThroughQuantumChanges(*m_callback, m_sink->GetOpenedRate(), nullptr);
    EXPECT_GT(RecordNullSinkPeak(1s), kHeardPeak) << "silent after the quantum changes";
    EXPECT_TRUE(m_sink->Close());
}

TEST_F(PipeWire, JackPathPlaysIntoTheNullSinkThroughQuantumChanges) {
    if (!IsChild())
        return RunThisTestUnderPwJack(m_server);
    ASSERT_NO_FATAL_FAILURE(StartPlaying(AudioApi::Jack, "JACK: Null Output", {44100, 16, 2}));
    EXPECT_EQ(m_sink->GetOpenedRate(), 48000u);
    CJackRecorder recorder;
    ASSERT_TRUE(recorder.Open());
    ASSERT_TRUE(recorder.ConnectFrom(static_cast<CJackSink&>(*m_sink).GetClientName(),
                                     CJackSink::kLeftPortName, CJackSink::kRightPortName));
    ASSERT_TRUE(recorder.WaitForSound(5s));
    EXPECT_FLOAT_EQ(recorder.GetLeft(), CPaceCallback::kLeft);
    EXPECT_FLOAT_EQ(recorder.GetRight(), CPaceCallback::kRight);
    EXPECT_GT(RecordNullSinkPeak(1s), kHeardPeak) << "the null sink's monitor is silent";
    ExpectPlayingThroughQuantumChanges(*m_callback, m_sink->GetOpenedRate(), &recorder);
}

// PipeWire's libjack tells only the plain shutdown callback; the sink must hear it all the same.
TEST_F(PipeWire, JackPathSinkIsLostWhenPipeWireEnds) {
    if (!IsChild())
        return RunThisTestUnderPwJack(m_server);
    ASSERT_NO_FATAL_FAILURE(StartPlaying(AudioApi::Jack, "JACK: Null Output", {48000, 16, 2}));
    kill(static_cast<pid_t>(std::atoi(std::getenv(kChildVariable))), SIGKILL);
    EXPECT_TRUE(WaitForLoss(*m_sink, 2s));
    const auto closing = std::chrono::steady_clock::now();
    EXPECT_TRUE(m_sink->Close());
    EXPECT_LT(std::chrono::steady_clock::now() - closing, 1s);
}

} // namespace
