// The streamers on a real JACK server through our JACK sink. Once they play, two seconds must ask the
// callbacks for the frames the server ran in those two seconds, give or take two blocks, and the wave
// output's queue never runs dry. (What the server runs is counted by a JACK client of the test: a
// loaded machine slows a dummy driver down, and the streamers must follow it, not the clock.) The pace
// tests use the server the whole run shares; the one that ends its server starts its own.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "devices/direct_sound_device.h"
#include "devices/direct_sound_streamer.h"
#include "devices/wave_out.h"
#include "devices/wave_streamer.h"
#include "platform/audio/jack_backend.h"
#include "platform/base/window_table.h"
#include "tests/platform/audio/servers/jack_recorder.h"
#include "tests/platform/audio/servers/private_jack_server.h"
#include "tests/platform/audio/servers/real_server.h"

namespace {

constexpr DWORD kBlockBytes = 8192; // 2048 frames of 16-bit stereo
constexpr DWORD kBlockFrames = kBlockBytes / 4;
constexpr auto kPlayTime = std::chrono::seconds(2);

std::atomic<DWORD> g_waveFrames{0};
std::atomic<DWORD> g_secondaryFrames{0};
std::atomic<DWORD> g_primaryFrames{0};

template <std::atomic<DWORD>& counter> void CountingCallback(float** channels, DWORD frames) {
    for (DWORD i = 0; i < frames; ++i)
        channels[0][i] = channels[1][i] = 0.0f;
    counter += frames;
}

constexpr const char* kNoServer = "No JACK server is reachable (scripts/lib/jack.sh's qv7_start_jack starts "
                                  "one); the real-server test did not run.";

// Puts the JACK backend in place; false (and the default backend back) when no server answers.
bool UseJackServer(CJackBackend& backend) {
    if (!JackServerAnswers())
        return false;
    SetAudioBackend(&backend);
    if (!GetAudioOutputs().empty())
        return true;
    SetAudioBackend(nullptr);
    return false;
}

// Waits until every counter has moved, at most ten seconds.
bool WaitForCallbacks(std::initializer_list<const std::atomic<DWORD>*> counters) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (const std::atomic<DWORD>* counter : counters) {
        while (counter->load() == 0) {
            if (std::chrono::steady_clock::now() >= giveUp)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    return true;
}

// Frames each counter gained over kPlayTime, and the frames the server ran meanwhile.
struct PlayedFrames {
    DWORD counted[2] = {};
    double served = 0;
};

PlayedFrames Play(const CJackRecorder& recorder, const std::atomic<DWORD>* first,
                  const std::atomic<DWORD>* second) {
    const std::uint64_t servedBefore = recorder.GetServedFrames();
    const DWORD before[2] = {first->load(), second ? second->load() : 0};
    std::this_thread::sleep_for(kPlayTime);
    PlayedFrames played;
    played.counted[0] = first->load() - before[0];
    played.counted[1] = second ? second->load() - before[1] : 0;
    played.served = static_cast<double>(recorder.GetServedFrames() - servedBefore);
    return played;
}

TEST(JackServer, WaveAndSecondaryStreamersKeepTheServersPace) {
    CJackBackend backend;
    if (!UseJackServer(backend))
        QV7_SERVER_MISSING(kNoServer);
    CJackRecorder recorder;
    ASSERT_TRUE(recorder.Open());
    const HWND window = RegisterWindow(nullptr);
    tagAudioStreamerConfig waveConfig{AUDIO_STREAMER_WAVE, 0, 44100, 16, 2, kBlockBytes};
    tagAudioStreamerConfig secondaryConfig{AUDIO_STREAMER_SECONDARY, 0, 44100, 16, 2, kBlockBytes};
    CAudioStreamer* wave = CreateAudioStreamer(window, &waveConfig, CountingCallback<g_waveFrames>);
    CAudioStreamer* secondary =
        CreateAudioStreamer(window, &secondaryConfig, CountingCallback<g_secondaryFrames>);
    ASSERT_NE(wave, nullptr);
    ASSERT_NE(secondary, nullptr);
    // The server plays at its own rate; the streamers report it.
    const DWORD rate = waveConfig.dwSampleRate;
    EXPECT_EQ(secondaryConfig.dwSampleRate, rate);

    ASSERT_TRUE(WaitForCallbacks({&g_waveFrames, &g_secondaryFrames}));
    const CWaveOutDevice& waveDevice = static_cast<CWaveStreamer*>(wave)->GetWaveOut()->GetDevice();
    const DWORD starvedBefore = waveDevice.GetStarvationCount();
    const PlayedFrames played = Play(recorder, &g_waveFrames, &g_secondaryFrames);
    const DWORD starved = waveDevice.GetStarvationCount() - starvedBefore;

    EXPECT_TRUE(wave->Delete());
    EXPECT_TRUE(secondary->Delete());
    EXPECT_TRUE(CDirectSoundDevice::Get().Close());
    UnregisterWindow(window);
    SetAudioBackend(nullptr);

    EXPECT_NEAR(played.counted[0], played.served, 2.0 * kBlockFrames) << "wave output at " << rate << " Hz";
    EXPECT_NEAR(played.counted[1], played.served, 2.0 * kBlockFrames)
        << "secondary buffer at " << rate << " Hz";
    EXPECT_GT(played.served, 0.5 * rate * 2) << "the server hardly ran";
    EXPECT_EQ(starved, 0u) << "the wave output's queue ran dry";
}

// The program's default output: the primary ring written from the 1 ms timer thread.
TEST(JackServer, PrimaryStreamerKeepsTheServersPace) {
    CJackBackend backend;
    if (!UseJackServer(backend))
        QV7_SERVER_MISSING(kNoServer);
    CJackRecorder recorder;
    ASSERT_TRUE(recorder.Open());
    const HWND window = RegisterWindow(nullptr);
    tagAudioStreamerConfig config{AUDIO_STREAMER_PRIMARY, 0, 44100, 16, 2, 8820};
    CAudioStreamer* primary = CreateAudioStreamer(window, &config, CountingCallback<g_primaryFrames>);
    ASSERT_NE(primary, nullptr);
    ASSERT_TRUE(WaitForCallbacks({&g_primaryFrames}));
    const PlayedFrames played = Play(recorder, &g_primaryFrames, nullptr);
    EXPECT_TRUE(primary->Delete());
    UnregisterWindow(window);
    SetAudioBackend(nullptr);
    EXPECT_NEAR(played.counted[0], played.served, 2.0 * 2205) << "at " << config.dwSampleRate << " Hz";
    EXPECT_GT(played.served, 0.5 * config.dwSampleRate * 2) << "the server hardly ran";
}

std::atomic<DWORD> g_lostFrames{0};

// The server ends under a playing wave streamer and a primary streamer: the devices below them say so,
// and both streamers are deleted at once, as the program does when it gives up on sound.
TEST(JackServerEnds, StreamersOnTheLostServerAreDeletedAtOnce) {
    CPrivateJackServer server;
    if (!server.Start(48000, 256))
        QV7_SERVER_MISSING(server.GetProblem());
    CJackBackend backend;
    ASSERT_TRUE(UseJackServer(backend));
    const HWND window = RegisterWindow(nullptr);
    tagAudioStreamerConfig waveConfig{AUDIO_STREAMER_WAVE, 0, 44100, 16, 2, kBlockBytes};
    tagAudioStreamerConfig primaryConfig{AUDIO_STREAMER_PRIMARY, 0, 44100, 16, 2, 8820};
    CAudioStreamer* wave = CreateAudioStreamer(window, &waveConfig, CountingCallback<g_lostFrames>);
    CAudioStreamer* primary = CreateAudioStreamer(window, &primaryConfig, CountingCallback<g_lostFrames>);
    ASSERT_NE(wave, nullptr);
    ASSERT_NE(primary, nullptr);
    ASSERT_TRUE(WaitForCallbacks({&g_lostFrames}));
    const unsigned lostBefore = GetLostAudioSinkCount();

    server.Crash();
    const CWaveOutDevice& waveDevice = static_cast<CWaveStreamer*>(wave)->GetWaveOut()->GetDevice();
    const CSoundDevice& soundDevice = CDirectSoundDevice::Get().GetSoundDevice();
    const auto noticeBy = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while ((!waveDevice.IsLost() || !soundDevice.IsLost()) && std::chrono::steady_clock::now() < noticeBy)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(waveDevice.IsLost());
    EXPECT_TRUE(soundDevice.IsLost());
    EXPECT_EQ(GetLostAudioSinkCount(), lostBefore + 2);

    const auto deleting = std::chrono::steady_clock::now();
    EXPECT_TRUE(wave->Delete());
    EXPECT_TRUE(primary->Delete());
    EXPECT_LT(std::chrono::steady_clock::now() - deleting, std::chrono::seconds(1));
    UnregisterWindow(window);
    SetAudioBackend(nullptr);
}

} // namespace
