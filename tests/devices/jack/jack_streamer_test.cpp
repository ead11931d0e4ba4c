// The streamers on a real JACK server through our JACK sink: once they play, two seconds must ask the
// callbacks for two seconds of frames, give or take two blocks, and the server reports no underrun. The
// pace tests use the server the whole run shares; the one that ends its server starts its own.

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
#include "tests/platform/audio/servers/private_jack_server.h"
#include "tests/platform/audio/servers/real_server.h"

namespace {

constexpr DWORD kBlockBytes = 8192; // 2048 frames of 16-bit stereo
constexpr DWORD kBlockFrames = kBlockBytes / 4;
constexpr auto kPlayTime = std::chrono::seconds(2);

std::atomic<DWORD> g_waveFrames{0};
std::atomic<DWORD> g_secondaryFrames{0};

void WaveCallback(float** channels, DWORD frames) {
    for (DWORD i = 0; i < frames; ++i)
        channels[0][i] = channels[1][i] = 0.0f;
    g_waveFrames += frames;
}

void SecondaryCallback(float** channels, DWORD frames) {
    for (DWORD i = 0; i < frames; ++i)
        channels[0][i] = channels[1][i] = 0.0f;
    g_secondaryFrames += frames;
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

DWORD SinkUnderruns(const AudioSink* sink) {
    return sink ? sink->GetUnderrunCount() : 0xFFFFFFFF;
}

TEST(JackServer, WaveAndSecondaryStreamersKeepRealTimePace) {
    CJackBackend backend;
    if (!UseJackServer(backend))
        QV7_SERVER_MISSING(kNoServer);
    const HWND window = RegisterWindow(nullptr);
    tagAudioStreamerConfig waveConfig{AUDIO_STREAMER_WAVE, 0, 44100, 16, 2, kBlockBytes};
    tagAudioStreamerConfig secondaryConfig{AUDIO_STREAMER_SECONDARY, 0, 44100, 16, 2, kBlockBytes};
    CAudioStreamer* wave = CreateAudioStreamer(window, &waveConfig, WaveCallback);
    CAudioStreamer* secondary = CreateAudioStreamer(window, &secondaryConfig, SecondaryCallback);
    ASSERT_NE(wave, nullptr);
    ASSERT_NE(secondary, nullptr);
    // The server plays at its own rate; the streamers report it.
    const DWORD rate = waveConfig.dwSampleRate;
    EXPECT_EQ(secondaryConfig.dwSampleRate, rate);

    // Both play once both have rendered; from then on the callbacks must keep the server's pace.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while ((g_waveFrames == 0 || g_secondaryFrames == 0) && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const auto start = std::chrono::steady_clock::now();
    const DWORD waveBefore = g_waveFrames.load();
    const DWORD secondaryBefore = g_secondaryFrames.load();
    std::this_thread::sleep_until(start + kPlayTime);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const DWORD waveFrames = g_waveFrames.load() - waveBefore;
    const DWORD secondaryFrames = g_secondaryFrames.load() - secondaryBefore;
    const DWORD waveUnderruns =
        SinkUnderruns(static_cast<CWaveStreamer*>(wave)->GetWaveOut()->GetDevice().GetSink());
    const DWORD secondaryUnderruns = SinkUnderruns(CDirectSoundDevice::Get().GetSoundDevice().GetSink());

    EXPECT_TRUE(wave->Delete());
    EXPECT_TRUE(secondary->Delete());
    EXPECT_TRUE(CDirectSoundDevice::Get().Close());
    UnregisterWindow(window);
    SetAudioBackend(nullptr);

    const double expected = seconds * rate;
    EXPECT_NEAR(waveFrames, expected, 2.0 * kBlockFrames) << "wave output at " << rate << " Hz";
    EXPECT_NEAR(secondaryFrames, expected, 2.0 * kBlockFrames) << "secondary buffer at " << rate << " Hz";
    EXPECT_EQ(waveUnderruns, 0u);
    EXPECT_EQ(secondaryUnderruns, 0u);
}

} // namespace

namespace {

std::atomic<DWORD> g_primaryFrames{0};

void PrimaryCallback(float** channels, DWORD frames) {
    for (DWORD i = 0; i < frames; ++i)
        channels[0][i] = channels[1][i] = 0.0f;
    g_primaryFrames += frames;
}

// The program's default output: the primary ring written from the 1 ms timer thread.
TEST(JackServer, PrimaryStreamerKeepsRealTimePace) {
    CJackBackend backend;
    if (!UseJackServer(backend))
        QV7_SERVER_MISSING(kNoServer);
    const HWND window = RegisterWindow(nullptr);
    tagAudioStreamerConfig config{AUDIO_STREAMER_PRIMARY, 0, 44100, 16, 2, 8820};
    CAudioStreamer* primary = CreateAudioStreamer(window, &config, PrimaryCallback);
    ASSERT_NE(primary, nullptr);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (g_primaryFrames == 0 && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const auto start = std::chrono::steady_clock::now();
    const DWORD before = g_primaryFrames.load();
    std::this_thread::sleep_until(start + kPlayTime);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const DWORD frames = g_primaryFrames.load() - before;
    const DWORD underruns = SinkUnderruns(CDirectSoundDevice::Get().GetSoundDevice().GetSink());
    EXPECT_TRUE(primary->Delete());
    UnregisterWindow(window);
    SetAudioBackend(nullptr);
    EXPECT_NEAR(frames, seconds * config.dwSampleRate, 2.0 * 2205) << "at " << config.dwSampleRate << " Hz";
    EXPECT_EQ(underruns, 0u);
}

} // namespace

namespace {

std::atomic<DWORD> g_lostFrames{0};

void LostCallback(float** channels, DWORD frames) {
    for (DWORD i = 0; i < frames; ++i)
        channels[0][i] = channels[1][i] = 0.0f;
    g_lostFrames += frames;
}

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
    CAudioStreamer* wave = CreateAudioStreamer(window, &waveConfig, LostCallback);
    CAudioStreamer* primary = CreateAudioStreamer(window, &primaryConfig, LostCallback);
    ASSERT_NE(wave, nullptr);
    ASSERT_NE(primary, nullptr);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (g_lostFrames == 0 && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const unsigned lostBefore = GetLostAudioSinkCount();

    server.Kill();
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
