#include "ui/app/engine_startup.h"

#include "dsp/engine_globals.h"
#include "engine/sequencer/sequencer_player.h"
#include "engine/synth_engine.h"
#include "model/project.h"
#include "platform/audio/audio_sink.h"
#include "platform/settings/app_profile.h"
#include "platform/ui/cmd_ui.h"
#include "platform/ui/message_box.h"
#include "tests/devices/test_files.h"
#include "tests/ui/app/running_streamer.h"
#include "ui/app/audio_config_commands.h"
#include "ui/app/engine_lifetime.h"
#include "ui/app/main_app.h"
#include "ui/app/workstation_globals.h"
#include "ui/settings/audio_config_setting.h"
#include "ui/settings/settings_keys.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The application's profile on a scratch folder, a project, the running streamer stand-in and message
// boxes that are only counted.
class EngineStartupTest : public ::testing::Test {
protected:
    EngineStartupTest() : m_profile(OpenAppProfile("Veltrani", "Veltrani QV-7", m_folder.File("").c_str())) {
        CSynthEngine::SetStreamerFactory(&CreateRunningStreamer);
        SetMessageBoxAnswerer([this](const tagMessageBoxRequest& request) {
            m_messages.push_back(request.strText);
            return IDOK;
        });
        // The counts outlive a single test, so they begin again at zero here.
        ResetRunningStreamerCounts();
    }
    ~EngineStartupTest() override {
        // Shutdown comes first, while factory, message answerer and profile are still there. Tests
        // that have already shut down get here as well, so a second shutdown must do no harm.
        ShutdownWorkstationEngine();
        SetRunningStreamerRefuses(false);
        CSynthEngine::SetStreamerFactory(nullptr);
        CSynthEngine::SetAudioFailureHandler(nullptr);
        // The answerer holds this fixture's address and must not outlive it.
        SetMessageBoxAnswerer({});
        CloseAppProfile();
    }

    tagAudioStreamerConfig StoredConfig() {
        BYTE* data = nullptr;
        UINT bytes = 0;
        // The profile allocates the buffer and the caller frees it with delete[], which may happen
        // only after decoding, as the span merely points into it. Data that cannot be decoded
        // yields a default-constructed configuration.
        EXPECT_TRUE(m_profile.GetProfileBinary(kSectionSettings, kKeyAudioStreamerConfig, &data, &bytes));
        const auto config = DecodeAudioStreamerConfig(std::span<const BYTE>(data, bytes));
        delete[] data;
        return config.value_or(tagAudioStreamerConfig{});
    }
    tagAudioStreamerConfig EngineConfig() {
        tagAudioStreamerConfig config;
        GetRunningEngine()->GetStreamerConfig(&config);
        return config;
    }

    // Declared before m_profile because members are built in this order and the profile is opened
    // on a file in this folder.
    CScratchFolder m_folder;
    CProfileStore& m_profile;
    CProject m_project;
    std::vector<CString> m_messages;
};

bool SameConfig(const tagAudioStreamerConfig& a, const tagAudioStreamerConfig& b) {
    return a.dwStreamer == b.dwStreamer && a.dwDevice == b.dwDevice && a.dwSampleRate == b.dwSampleRate &&
           a.dwBitsPerSample == b.dwBitsPerSample && a.dwChannels == b.dwChannels &&
           a.dwBufferSize == b.dwBufferSize;
}

// A command's check mark as its update handler sets it.
class CCheckProbe : public CCmdUI {
public:
    explicit CCheckProbe(UINT nID) { m_nID = nID; }
    void SetCheck(int nCheck) override { m_nCheck = nCheck; }
    // Stays -1 until a handler calls SetCheck, so an expected 0 also proves that the handler ran.
    int m_nCheck = -1;
};

TEST_F(EngineStartupTest, ShutdownStopsTheStreamerWhileTheEngineStillStands) {
    StartWorkstationEngine(m_project);
    ASSERT_NE(GetRunningEngine(), nullptr);
    ASSERT_NE(GetRunningPlayer(), nullptr);
    ASSERT_EQ(GetRunningStreamerCount(), 1);
    // Makes sure that callbacks are really running when the shutdown begins; without that, zero
    // faults would prove nothing.
    ASSERT_TRUE(WaitForRunningStreamerCallbacks(50));

    ShutdownWorkstationEngine();

    EXPECT_EQ(GetRunningStreamerCount(), 0);
    EXPECT_EQ(GetRunningEngine(), nullptr);
    EXPECT_EQ(g_pSynthEngine, nullptr);
    EXPECT_EQ(GetRunningPlayer(), nullptr);
    EXPECT_GE(GetRunningStreamerCallbacks(), 50);
    EXPECT_EQ(GetRunningStreamerFaults(), 0) << "a render callback ran without an engine";
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(EngineStartupTest, AChangedConfigurationIsUsedAgainAtTheNextStart) {
    StartWorkstationEngine(m_project);
    // The scratch profile is still empty, so the first start falls back to the default.
    EXPECT_TRUE(SameConfig(GetRequestedAudioConfig(), kDefaultAudioStreamerConfig));
    // The values are streamer, device, sample rate, bits, channels and buffer size.
    const tagAudioStreamerConfig changed{AUDIO_STREAMER_PRIMARY, 0, 48000, 16, 2, 1764};
    ASSERT_TRUE(RequestAudioConfig(changed));
    ShutdownWorkstationEngine();
    EXPECT_TRUE(SameConfig(StoredConfig(), changed));

    StartWorkstationEngine(m_project);
    EXPECT_TRUE(SameConfig(GetRequestedAudioConfig(), changed));
    EXPECT_EQ(EngineConfig().dwSampleRate, 48000u);
    EXPECT_EQ(EngineConfig().dwBufferSize, 1764u);
}

TEST_F(EngineStartupTest, AFailingDeviceLeavesNoVoicesOneMessageAndTheConfigurationAskedFor) {
    SetRunningStreamerRefuses(true);
    StartWorkstationEngine(m_project);
    ASSERT_NE(GetRunningEngine(), nullptr);
    EXPECT_FALSE(GetRunningEngine()->HasAudio());
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_STREQ(m_messages[0], g_pszAudioInitFailed);
    // From the low byte up: 0x90 is note-on, 0x3C is 60 and 0x50 is velocity 80. It is a note that
    // could sound, so no active voices means that the engine without audio took none.
    GetRunningEngine()->DispatchMidi(0x00503C90); // note 60 on channel 1
    EXPECT_EQ(GetRunningEngine()->GetActiveVoices(), 0u);
    // The device menus check what was asked for, not the zeros of the failed start.
    EXPECT_EQ(GetRequestedAudioConfig().dwStreamer, AUDIO_STREAMER_PRIMARY);
    ShutdownWorkstationEngine();
    // The shutdown after a failed start adds no message of its own.
    EXPECT_EQ(m_messages.size(), 1u);

    const tagAudioStreamerConfig stored = StoredConfig();
    // The failed start must not spoil the stored configuration, or the next start would fail even
    // with a working device.
    EXPECT_TRUE(SameConfig(stored, kDefaultAudioStreamerConfig));
    SetRunningStreamerRefuses(false);
    StartWorkstationEngine(m_project);
    EXPECT_EQ(EngineConfig().dwStreamer, AUDIO_STREAMER_PRIMARY) << "never the record streamer";
}

TEST_F(EngineStartupTest, ADeviceLostWhilePlayingIsToldOnce) {
    StartWorkstationEngine(m_project);
    ReportLostAudioDevice();
    // Without a noted loss the report says nothing. Below, one noted loss and two reports give one
    // message, so the first report uses the loss up.
    EXPECT_TRUE(m_messages.empty());
    NoteAudioSinkLost();
    ReportLostAudioDevice();
    ReportLostAudioDevice();
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_STREQ(m_messages[0], g_pszAudioInitFailed);
}

TEST_F(EngineStartupTest, AnUnusableStoredConfigurationStartsTheDefault) {
    // The block has the length that kAudioConfigBytes gives, so it is the zeros that make it
    // unusable.
    const std::vector<BYTE> zeros(kAudioConfigBytes, 0);
    ASSERT_TRUE(m_profile.WriteProfileBinary(kSectionSettings, kKeyAudioStreamerConfig, zeros.data(),
                                             static_cast<UINT>(zeros.size())));
    StartWorkstationEngine(m_project);
    EXPECT_TRUE(SameConfig(EngineConfig(), kDefaultAudioStreamerConfig));
}

TEST_F(EngineStartupTest, StoredVoiceCountAndModulationRatioReachTheEngineClamped) {
    struct Case {
        int nVoices, nRatio, nPolyphony, nDivisor;
    };
    // Voices are held within 1 to 32: 0 becomes 1 and 40 becomes 32. The ratio is an exponent of
    // two held within 0 to 10: 11 gives 2^10 = 1024, -3 gives 2^0 = 1 and 4 gives 2^4 = 16.
    for (const Case& c : {Case{0, 11, 1, 1024}, Case{40, -3, 32, 1}, Case{8, 4, 8, 16}}) {
        m_profile.WriteProfileInt(kSectionSettings, kKeyMaxVoiceCount, c.nVoices);
        m_profile.WriteProfileInt(kSectionSettings, kKeyModulationRatio, c.nRatio);
        // A fresh start for each case, since the stored values take effect at the start.
        StartWorkstationEngine(m_project);
        EXPECT_EQ(g_nPolyphony, c.nPolyphony) << c.nVoices;
        EXPECT_EQ(g_nControlRateDivisor, c.nDivisor) << c.nRatio;
        ShutdownWorkstationEngine();
    }
}

TEST_F(EngineStartupTest, RateAndStreamerCommandsRestartAudioAndMoveTheirChecks) {
    CMainApp app;
    StartWorkstationEngine(m_project);

    app.OnSampleRate(ID_SAMPLE_RATE_FIRST + 3); // 48000 Hz
    EXPECT_EQ(EngineConfig().dwSampleRate, 48000u);
    CCheckProbe rate48(ID_SAMPLE_RATE_FIRST + 3);
    CCheckProbe rate44(ID_SAMPLE_RATE_FIRST + 2);
    // No menu is open here to ask for the check marks, so the update handlers are called by hand.
    app.OnUpdateSampleRate(&rate48);
    app.OnUpdateSampleRate(&rate44);
    EXPECT_EQ(rate48.m_nCheck, 1);
    EXPECT_EQ(rate44.m_nCheck, 0);

    app.OnStreamer(55401); // secondary streamer on device 1
    const tagAudioStreamerConfig secondary = EngineConfig();
    EXPECT_EQ(secondary.dwStreamer, AUDIO_STREAMER_SECONDARY);
    EXPECT_EQ(secondary.dwDevice, 1u);
    EXPECT_EQ(secondary.dwSampleRate, 48000u) << "the rate stays";
    EXPECT_EQ(secondary.dwBufferSize, kDefaultAudioStreamerConfig.dwBufferSize) << "the buffer size stays";
    CCheckProbe chosen(55401);
    CCheckProbe primary(55300);
    app.OnUpdateStreamer(&chosen);
    app.OnUpdateStreamer(&primary);
    EXPECT_EQ(chosen.m_nCheck, 1);
    EXPECT_EQ(primary.m_nCheck, 0);
    // One streamer, not three: both restarts replaced the running streamer instead of adding to
    // it.
    EXPECT_EQ(GetRunningStreamerCount(), 1) << "the old streamer went";
}

TEST_F(EngineStartupTest, TransportCommandsReachThePlayerAndMoveTheirChecks) {
    CMainApp app;
    StartWorkstationEngine(m_project);
    CCheckProbe play(ID_TRANSPORT_PLAY);
    CCheckProbe stop(ID_TRANSPORT_STOP);

    app.OnPlay();
    EXPECT_TRUE(GetRunningPlayer()->IsFlagSet(kSeqActive));
    app.OnUpdatePlay(&play);
    app.OnUpdateStop(&stop);
    EXPECT_EQ(play.m_nCheck, 1);
    EXPECT_EQ(stop.m_nCheck, 0);

    app.OnPause();
    EXPECT_TRUE(GetRunningPlayer()->IsFlagSet(kSeqPaused));
    app.OnPause();
    app.OnStop();
    EXPECT_FALSE(GetRunningPlayer()->IsFlagSet(kSeqActive));
    // The same probe held 0 while playing, so the 1 shows that the handler has set it again.
    app.OnUpdateStop(&stop);
    EXPECT_EQ(stop.m_nCheck, 1);
}

TEST(AudioConfigCommandsTest, StreamerAndRateCommandsChangeOnlyTheirFields) {
    // Eight bits and one channel are chosen to differ from the results: both functions also set 16
    // bits and two channels, while the buffer size of 4410 is kept.
    const tagAudioStreamerConfig current{AUDIO_STREAMER_PRIMARY, 2, 32000, 8, 1, 4410};
    tagAudioStreamerConfig next;
    // The hundreds of the id choose the streamer and the rest the device: 55203 is 55200 + 3, the
    // wave streamer on device 3. The primary ids start at 55300 and the secondary ones at 55400.
    ASSERT_TRUE(MakeStreamerConfig(current, 55203, &next));
    EXPECT_TRUE(SameConfig(next, {AUDIO_STREAMER_WAVE, 3, 32000, 16, 2, 4410}));
    ASSERT_TRUE(MakeSampleRateConfig(current, ID_SAMPLE_RATE_LAST, &next));
    EXPECT_TRUE(SameConfig(next, {AUDIO_STREAMER_PRIMARY, 2, 96000, 16, 2, 4410}));
    // Entries past the sixteenth and the "none" entries choose nothing.
    EXPECT_FALSE(MakeStreamerConfig(current, 55316, &next));
    // The id before, 55316, is 55300 + 16 and so the seventeenth device; 55299 lies just below the
    // first primary device.
    EXPECT_FALSE(MakeStreamerConfig(current, 55299, &next));
    EXPECT_FALSE(MakeSampleRateConfig(current, ID_BUFFER_SIZE, &next));
    // Streamer and device must both match: 55302 is the primary streamer on device 2, while 55402
    // is the same device number on the secondary one.
    EXPECT_TRUE(IsStreamerOfConfig(current, 55302));
    EXPECT_FALSE(IsStreamerOfConfig(current, 55402));
    const DWORD rates[] = {22050, 32000, 44100, 48000, 88200, 96000};
    for (UINT i = 0; i < 6; ++i)
        EXPECT_EQ(GetSampleRateOfCommand(ID_SAMPLE_RATE_FIRST + i), rates[i]);
}

} // namespace
