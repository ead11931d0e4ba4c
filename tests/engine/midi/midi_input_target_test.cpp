// The input thread feeding the live engine and sequencer player through the program's target.

#include "engine/midi/midi_input_target.h"

#include "dsp/midi_channel_state.h"
#include "engine/engine_messages.h"
#include "engine/sequencer/sequencer_player.h"
#include "midi_ports_fixture.h"
#include "model/pattern_bank.h"
#include "model/song.h"
#include "platform/base/clock.h"
#include "tests/engine/synth/engine_fixture.h"

namespace {

int TrackOnThru() {
    return -1;
}

class MidiInputTargetTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SetMidiBackend(&m_midi);
        m_pBank = std::make_unique<CPatternBank>();
        m_pSong = std::make_unique<CSong>(m_pBank.get());
        m_pPlayer = std::make_unique<CSequencerPlayer>(*m_pSong, *m_pBank);
        m_Engine.Attach(m_pEngine.get(), m_pPlayer.get());
        m_pPorts = std::make_unique<CMidiPorts>(-1, 0, &m_Target);
        ASSERT_TRUE(m_pPorts->GetInput().IsReady());
        Part(0).SetChannel(2);
        MakePlainTimbre(Timbre(Part(0).GetTimbreIndex()));
        WatchPosts();
    }
    void TearDown() override {
        m_pPorts.reset();
        m_Engine.Detach();
        m_pPlayer.reset();
        m_pSong.reset();
        m_pBank.reset();
        SetMidiBackend(nullptr);
        EngineTest::TearDown();
    }

    // Plays bytes into "QV-7 In" and waits until the thread has handed them on.
    void Play(std::initializer_list<BYTE> bytes) {
        ASSERT_TRUE(m_midi.Deliver(kVirtualMidiInputName, bytes));
        m_Target.WaitForDispatches(++m_nPlayed);
    }

    CLoopbackMidiBackend m_midi{{}, {}};
    CEngineMidiTarget m_Engine;
    CRecordingMidiTarget m_Target{&m_Engine};
    std::unique_ptr<CPatternBank> m_pBank;
    std::unique_ptr<CSong> m_pSong;
    std::unique_ptr<CSequencerPlayer> m_pPlayer;
    std::unique_ptr<CMidiPorts> m_pPorts;
    size_t m_nPlayed = 0;
};

TEST_F(MidiInputTargetTest, ANoteOnAnyChannelSoundsOnTheCurrentPartsChannelAndLightsItsKey) {
    Play({0x95, 60, 100});
    ASSERT_NE(Engine().GetActiveVoices(), 0u);
    EXPECT_EQ(Engine().GetVoice(0).GetChannel(), 2);
    EXPECT_EQ(TakePosts(), (std::vector<std::pair<UINT, WPARAM>>{{UWM_NOTE_ON, 0x643C92}}));
    EXPECT_GT(Rms(Render(2048).left, 0, 2048), 0.01);
    Play({0x85, 60, 0});
    EXPECT_EQ(TakePosts(), (std::vector<std::pair<UINT, WPARAM>>{{UWM_NOTE_OFF, 0x3C82}}));
}

// Program changes and controllers from MIDI reach the data model and the channel states the way the
// engine's own dispatch puts them there.
TEST_F(MidiInputTargetTest, ProgramChangesAndControllersReachTheModelThroughTheEngine) {
    const int timbre = Part(0).GetTimbreIndex() == 5 ? 6 : 5;
    Play({0xC7, static_cast<BYTE>(timbre)});
    EXPECT_EQ(Part(0).GetTimbreIndex(), timbre);
    Play({0xB1, 7, 64});
    EXPECT_FLOAT_EQ(g_MidiChannelState[2].m_fController[7], 64.0f / 127.0f);
    const std::vector<std::pair<UINT, WPARAM>> posts = TakePosts();
    ASSERT_FALSE(posts.empty());
    EXPECT_EQ(posts.front().first, UWM_TIMBRE_CHANGED);
}

TEST_F(MidiInputTargetTest, OnlyStepRecordingOnTheSequencerPageQueuesNotes) {
    CManualClock clock(4000);
    ASSERT_TRUE(clock.Install());
    ASSERT_TRUE(m_pPorts->OpenInput(0)); // input starts at 4000 on the manual clock
    ASSERT_TRUE(m_pPlayer->StartStepRecording());
    clock.Advance(120);
    // Each note-off is dispatched only once the note before it has been dealt with whole.
    Play({0x95, 64, 90}); // not on the sequencer page
    Play({0x85, 64, 0});
    SetFeedbackView(m_hView, &TrackOnThru);
    Play({0x95, 65, 91});
    Play({0x85, 65, 0});
    SetFeedbackView(m_hView);
    clock.Uninstall();

    tagMidiShortMessage note;
    ASSERT_TRUE(m_pPlayer->GetStepNote(note));
    EXPECT_EQ(note.dwMessage, 0x5B4195u) << "as it arrived";
    EXPECT_EQ(note.dwTimestamp, 4120u);
    EXPECT_FALSE(m_pPlayer->GetStepNote(note));
    EXPECT_EQ(m_Target.WaitForDispatches(3)[2], 0x5B4195u) << "a track on Thru keeps the channel";
}

TEST_F(MidiInputTargetTest, NothingReachesAnEngineOnceDetached) {
    m_Engine.Detach();
    EXPECT_EQ(m_Engine.GetCurrentChannel(), -1);
    Play({0x95, 60, 100});
    EXPECT_EQ(Engine().GetActiveVoices(), 0u);
    EXPECT_TRUE(TakePosts().empty());
}

} // namespace
