/*
 * Exercises the streamer factory on the fixture's backend: which settings it accepts, what it
 * writes back and which devices it counts. CreateAudioStreamer fills the zero fields of the
 * caller's config in place and sets the sample rate the device really opened at, so the tests read
 * the same struct after the call. A null result means rejection; a returned streamer is ended with
 * Delete. The backend is a global setting, so a test that swaps it restores it.
 */
#include "devices/audio_streamer.h"

#include <gtest/gtest.h>

#include "devices/direct_sound_device.h"
#include "devices/direct_sound_streamer.h"
#include "devices/record_streamer.h"
#include "devices/wave_streamer.h"
#include "streamer_fixture.h"

namespace {

// A config as passed in and as it must read after creation. A 0 asks for a default, except in
// dwStreamer and dwDevice, where it is a real choice.
struct DefaultsCase {
    tagAudioStreamerConfig given;
    tagAudioStreamerConfig expected;
};

TEST_F(StreamerTest, ZeroFieldsGetTheDefaultsOfTheirKind) {
    // Playback blocks round down to whole frames: 16-bit stereo takes 4 bytes a frame, so 8821
    // becomes 2205 * 4 = 8820, while the 8-bit mono row has 1-byte frames and keeps 8821.
    const DefaultsCase cases[] = {
        {{0, 0, 0, 0, 0, 0}, {0, 0, 44100, 16, 2, 16384}},
        {{1, 0, 0, 0, 0, 0}, {1, 0, 44100, 16, 2, 16384}},
        {{2, 0, 0, 0, 0, 0}, {2, 0, 44100, 16, 2, 8192}},
        {{3, 1, 0, 0, 0, 0}, {3, 1, 44100, 16, 2, 16384}},
        {{1, 2, 22050, 8, 1, 8821}, {1, 2, 22050, 8, 1, 8821}},
        {{2, 0, 48000, 16, 2, 8821}, {2, 0, 48000, 16, 2, 8820}}, // blocks are whole frames
        {{0, 0, 0, 16, 2, 1001}, {0, 0, 44100, 16, 2, 1001}},     // the recorder's buffer counts frames
    };
    for (const DefaultsCase& c : cases) {
        SCOPED_TRACE(c.given.dwStreamer);
        tagAudioStreamerConfig config = c.given;
        CAudioStreamer* streamer = CreateAudioStreamer(m_hWnd, &config, CounterRawCallback);
        ASSERT_NE(streamer, nullptr);
        tagAudioStreamerConfig stored;
        ASSERT_TRUE(streamer->GetConfig(&stored));
        for (const tagAudioStreamerConfig* got : {&config, &stored}) {
            EXPECT_EQ(got->dwStreamer, c.expected.dwStreamer);
            EXPECT_EQ(got->dwDevice, c.expected.dwDevice);
            EXPECT_EQ(got->dwSampleRate, c.expected.dwSampleRate);
            EXPECT_EQ(got->dwBitsPerSample, c.expected.dwBitsPerSample);
            EXPECT_EQ(got->dwChannels, c.expected.dwChannels);
            EXPECT_EQ(got->dwBufferSize, c.expected.dwBufferSize);
        }
        EXPECT_FALSE(streamer->GetConfig(nullptr));
        EXPECT_TRUE(streamer->Delete());
    }
}

struct RejectionCase {
    const char* what;
    tagAudioStreamerConfig config;
    bool liveWindow;
};

TEST_F(StreamerTest, TheFactoryRejectsWhatNoStreamerCanPlay) {
    // The 3-byte block in the last row is shorter than one 4-byte frame. It is refused, not
    // replaced by the default that a 0 would get.
    const RejectionCase cases[] = {
        {"kind 4", {4, 0, 0, 0, 0, 0}, true},
        {"kind 5", {5, 0, 0, 0, 0, 0}, true},
        {"kind 99", {99, 0, 0, 0, 0, 0}, true},
        {"no window", {1, 0, 0, 0, 0, 0}, false},
        {"no window for the recorder either", {0, 0, 0, 0, 0, 0}, false},
        {"wave device past the last", {1, 3, 0, 0, 0, 0}, true},
        {"sound device equal to the table count", {2, 3, 0, 0, 0, 0}, true},
        {"secondary device past the table", {3, 0xFFFFFFFF, 0, 0, 0, 0}, true},
        {"24 bits", {1, 0, 44100, 24, 2, 0}, true},
        {"three channels", {2, 0, 44100, 16, 3, 0}, true},
        {"block below one frame", {1, 0, 44100, 16, 2, 3}, true},
    };
    for (const RejectionCase& c : cases) {
        SCOPED_TRACE(c.what);
        const HWND window = c.liveWindow ? m_hWnd : RegisterWindow(nullptr);
        if (!c.liveWindow)
            UnregisterWindow(window);
        tagAudioStreamerConfig config = c.config;
        EXPECT_EQ(CreateAudioStreamer(window, &config, CounterRawCallback), nullptr);
        // Reset for the float overload, since the factory may have filled in fields during the raw
        // attempt.
        config = c.config;
        EXPECT_EQ(CreateAudioStreamer(window, &config, ConstantFloatCallback), nullptr);
    }
    tagAudioStreamerConfig config{1, 0, 0, 0, 0, 0};
    EXPECT_EQ(CreateAudioStreamer(m_hWnd, nullptr, CounterRawCallback), nullptr);
    // An empty callback needs its type spelled out, as that picks the raw or the float overload.
    EXPECT_EQ(CreateAudioStreamer(m_hWnd, &config, AUDIOSTREAMER_RAW_CALLBACK{}), nullptr);
    EXPECT_EQ(CreateAudioStreamer(m_hWnd, &config, AUDIOSTREAMER_FLOAT_CALLBACK{}), nullptr);
}

TEST_F(StreamerTest, DeviceCountsAndNamesFollowTheBackend) {
    // Entry 0 is the default output, so two real outputs give three entries and 2 is the last
    // valid device number; 3 is the first one past the end.
    EXPECT_EQ(GetAudioStreamerCount(AUDIO_STREAMER_WAVE), 3u) << "the mapper and two outputs";
    EXPECT_EQ(GetAudioStreamerCount(AUDIO_STREAMER_PRIMARY), 3u) << "the default and two outputs";
    EXPECT_EQ(GetAudioStreamerCount(AUDIO_STREAMER_SECONDARY), 3u);
    EXPECT_EQ(GetAudioStreamerCount(4), 0u);
    EXPECT_EQ(GetAudioStreamerCount(5), 0u);
    EXPECT_STREQ(CWaveStreamer::GetName(0), "Default output");
    EXPECT_STREQ(CWaveStreamer::GetName(2), "Manual B");
    EXPECT_EQ(CWaveStreamer::GetName(3), nullptr);
    EXPECT_STREQ(CDirectSoundStreamer::GetName(1), "Manual A");
    EXPECT_EQ(CDirectSoundStreamer::GetName(3), nullptr);

    CManualAudioBackend silent({});
    SetAudioBackend(&silent);
    EXPECT_EQ(GetAudioStreamerCount(AUDIO_STREAMER_WAVE), 0u) << "no devices: not even the mapper";
    EXPECT_EQ(GetAudioStreamerCount(AUDIO_STREAMER_PRIMARY), 0u);
    tagAudioStreamerConfig config{1, 0, 0, 0, 0, 0};
    EXPECT_EQ(CreateAudioStreamer(m_hWnd, &config, CounterRawCallback), nullptr);
    // silent dies with this scope, so the fixture's backend has to be back in place first.
    SetAudioBackend(&m_backend);
}

TEST_F(StreamerTest, ADeviceThatOpensAtAnotherRateReportsIt) {
    m_backend.SetForcedRate(48000);
    for (DWORD kind : {AUDIO_STREAMER_WAVE, AUDIO_STREAMER_PRIMARY, AUDIO_STREAMER_SECONDARY}) {
        SCOPED_TRACE(kind);
        tagAudioStreamerConfig config{kind, 0, 44100, 16, 2, 0};
        CAudioStreamer* streamer = CreateAudioStreamer(m_hWnd, &config, ConstantFloatCallback);
        ASSERT_NE(streamer, nullptr);
        // The 44100 asked for is overwritten with the actual rate, which callers must use for
        // their timing.
        EXPECT_EQ(config.dwSampleRate, 48000u);
        ASSERT_NE(streamer->GetWaveObject(), nullptr);
        EXPECT_EQ(streamer->GetWaveObject()->GetSampleRate(), 48000u);
        EXPECT_TRUE(streamer->Delete());
        // Deleting a secondary streamer leaves the shared device open, so it is closed after each
        // kind. The call must also succeed when that kind never opened it, as with the wave
        // streamer.
        EXPECT_TRUE(CDirectSoundDevice::Get().Close());
    }
}

} // namespace
