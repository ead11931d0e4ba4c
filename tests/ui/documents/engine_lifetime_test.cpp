// How the running program ends when its document goes: the MIDI ports' numbers are stored and the
// ports close (the input thread joined) before the engine goes, the engine's audio stops before it does, the
// player goes after the engine, and all of it before the document's objects. Real threads run throughout: the
// MIDI input thread fed from a thread of the test, and a render thread pulling blocks from a null output in
// real time.

#include "tests/ui/documents/main_doc_fixture.h"

#include "engine/midi/midi_ports.h"
#include "engine/sequencer/sequencer_player.h"
#include "engine/synth_engine.h"
#include "platform/audio/audio_backend.h"
#include "platform/audio/null_sink.h"
#include "platform/base/event.h"
#include "platform/midi/loopback_midi.h"
#include "ui/app/engine_lifetime.h"
#include "ui/settings/app_settings.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

std::vector<std::string>& Steps() {
    static std::vector<std::string> s_steps;
    return s_steps;
}

// One output that plays nothing but pulls blocks on a thread of its own, as a sound card would.
class CNullAudioBackend : public AudioBackend {
public:
    std::vector<AudioOutputInfo> EnumerateOutputs() override { return {{CNullSink::kDeviceName, true}}; }
    std::unique_ptr<AudioSink> CreateSink(size_t output) override {
        return output == 0 ? std::make_unique<CNullSink>() : nullptr;
    }
};

// The real player, which tells when the render callback has stepped its clock and checks, as it is
// deleted, that the engine went first and the document's objects are still there.
class CSpyPlayer : public CSequencerPlayer {
public:
    CSpyPlayer(CSong& song, CPatternBank& bank) : CSequencerPlayer(song, bank) {}
    ~CSpyPlayer() override {
        Steps().push_back("player deleted");
        EXPECT_EQ(g_pSynthEngine, nullptr) << "the engine goes before the player";
        EXPECT_EQ(GetRunningPlayer(), nullptr) << "cleared before the object goes";
        EXPECT_NE(GetDocumentSong(), nullptr) << "the document's objects go after the player";
    }
    void SkipQuietFrames(DWORD frames) override {
        CSequencerPlayer::SkipQuietFrames(frames);
        if (m_nBlocks.fetch_add(1) == 0)
            m_Rendered.Set();
    }
    std::atomic<int> m_nBlocks{0};
    CEvent m_Rendered{true, false};
};

class EngineLifetimeTest : public MainDocTest {
protected:
    void SetUp() override {
        MainDocTest::SetUp();
        Steps().clear();
        SetMidiBackend(&m_midi);
        SetAudioBackend(&m_audio);
    }
    void TearDown() override {
        MainDocTest::TearDown();
        CSynthEngine::SetMainWindow(kNoWindow);
        GetEngineLifetime().SetShutdownHooks({});
        SetAudioBackend(nullptr);
        SetMidiBackend(nullptr);
    }

    CLoopbackMidiBackend m_midi{{"Synth A"}, {"Keys A"}};
    CNullAudioBackend m_audio;
};

} // namespace

TEST_F(EngineLifetimeTest, TheDocumentEndsMidiThenAudioAndEngineThenThePlayerBeforeItsObjects) {
    // The document opens the stored input; the output is chosen while the program runs.
    CAppSettings::SetMidiInput(1);
    StartNew();
    ASSERT_TRUE(g_MidiDevices.GetInput().IsReady());
    ASSERT_FALSE(g_MidiDevices.GetOutput().IsReady());
    ASSERT_TRUE(g_MidiDevices.OpenOutput(1));
    CEngineLifetime& lifetime = GetEngineLifetime();
    lifetime.SetShutdownHooks({
        [](CSynthEngine& engine) {
            Steps().push_back("store audio");
            EXPECT_FALSE(g_MidiDevices.GetInput().IsReady()) << "the MIDI input is closed first";
            EXPECT_EQ(GetEngineMidiTarget().GetCurrentChannel(), -1) << "and lets go of the engine";
            EXPECT_TRUE(engine.HasAudio()) << "the configuration is stored before the audio stops";
            EXPECT_EQ(GetRunningEngine(), &engine);
        },
    });

    // As the application starts them: the player, then the engine with its audio.
    CProject& project = Project();
    auto* player = static_cast<CSpyPlayer*>(
        lifetime.StartPlayer(std::make_unique<CSpyPlayer>(project.GetSong(), project.GetPatternBank())));
    ASSERT_NE(player, nullptr);
    const tagEngineModel model{&project.GetPerformanceBank(), &project.GetWaveBank(), &project.GetDrumkit()};
    CSynthEngine* engine = lifetime.StartEngine(std::make_unique<CSynthEngine>(model));
    ASSERT_NE(engine, nullptr);
    // The wave-out kind on its mapper reaches the backend's default output, for the main window.
    CSynthEngine::SetMainWindow(m_app.m_pMainWnd->m_hWnd);
    tagAudioStreamerConfig config = CAppSettings::GetAudioStreamerConfig();
    config.dwStreamer = AUDIO_STREAMER_WAVE;
    config.dwDevice = 0;
    ASSERT_NE(engine->StartAudio(config), nullptr);
    EXPECT_EQ(GetRunningPlayer(), player);
    EXPECT_EQ(GetRunningEngine(), engine);
    ASSERT_TRUE(player->m_Rendered.Wait(10000) == WAIT_OBJECT_0) << "the render thread runs";

    // Notes keep arriving at the MIDI input while the program ends.
    std::atomic<bool> bStop{false};
    std::atomic<int> nDelivered{0};
    std::thread keys([&] {
        // A bounded number, so that a slow (sanitized) render does not fall behind a flood.
        for (int i = 0; i < 200 && !bStop.load(); ++i) {
            if (m_midi.Deliver("Keys A", {0x90, 60, 100}) && m_midi.Deliver("Keys A", {0x80, 60, 0}))
                nDelivered.fetch_add(1);
            std::this_thread::yield();
        }
    });
    while (nDelivered.load() == 0)
        std::this_thread::yield();

    // Closing the main frame takes the view and then the document.
    m_app.m_pMainWnd->DestroyWindow();
    Pump();
    bStop.store(true);
    keys.join();

    EXPECT_EQ(g_pMainDoc, nullptr);
    EXPECT_EQ(Steps(), (std::vector<std::string>{"store audio", "player deleted"}));
    EXPECT_EQ(CAppSettings::GetMidiInput(), 1);
    EXPECT_EQ(CAppSettings::GetMidiOutput(), 1);
    EXPECT_EQ(GetRunningEngine(), nullptr);
    EXPECT_EQ(GetRunningPlayer(), nullptr);
    EXPECT_EQ(g_pSequencer, nullptr);
    EXPECT_EQ(GetDocumentSong(), nullptr);
    EXPECT_FALSE(m_midi.Deliver("Keys A", {0x90, 60, 100})) << "no port is open any more";

    // Ended once: a second shutdown stores nothing over the settings.
    lifetime.Shutdown();
    EXPECT_EQ(Steps().size(), 2u);
}
