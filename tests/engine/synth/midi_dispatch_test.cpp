// MIDI dispatch: channel states, program changes and the feedback posted to the page view.

#include "tests/engine/synth/engine_fixture.h"

#include "dsp/midi_channel_state.h"
#include "engine/engine_messages.h"
#include "model/model_context.h"

namespace {

class MidiDispatchTest : public EngineTest {};

TEST_F(MidiDispatchTest, ChannelMessagesLandInTheChannelState) {
    // The status byte already carries channel 3 in its low four bits, so the channel argument is 0
    // and adds nothing.
    Engine().DispatchMidi(ShortMessage(0xA3, 0, 60, 127));
    Engine().DispatchMidi(ShortMessage(0xB3, 0, 74, 200)); // a data byte above 127 reads as 127
    Engine().DispatchMidi(ShortMessage(0xD3, 0, 64));
    // The wheel's low seven bits come first, then the high seven: 0 and 64 make 64 * 128 = 8192.
    // Spread over -1 to 1 that is 2 * 8192 / 16383 - 1, or 1/16383.
    Engine().DispatchMidi(ShortMessage(0xE3, 0, 0, 64));
    const tagMidiChannelState& state = g_MidiChannelState[3];
    EXPECT_EQ(state.m_fKeyPressure[60], 1.0f);
    EXPECT_EQ(state.m_fController[74], 1.0f);
    EXPECT_FLOAT_EQ(state.m_fChannelPressure, 64.0f / 127.0f);
    // The centred wheel is +1/16383, not 0.
    EXPECT_NEAR(state.m_fPitchBend, 1.0 / 16383.0, 1e-6);
    Engine().DispatchMidi(ShortMessage(0xE3, 0, 0, 0));
    EXPECT_EQ(state.m_fPitchBend, -1.0f);
    Engine().DispatchMidi(ShortMessage(0xE3, 0, 0x7F, 0x7F));
    EXPECT_EQ(state.m_fPitchBend, 1.0f);

    // The reset puts the bend at exactly 0, which the centred wheel above does not reach. The
    // reference to the state stays valid, so the checks read the new values.
    Engine().ResetControllers();
    EXPECT_EQ(state.m_fPitchBend, 0.0f);
    EXPECT_EQ(state.m_fController[7], 1.0f);
    EXPECT_EQ(state.m_fController[10], 0.5f);
    EXPECT_EQ(state.m_fKeyPressure[60], 0.0f);
}

TEST_F(MidiDispatchTest, KeyPressureOfTheVoicesKeyFeedsSourceEight) {
    Engine().DispatchMidi(NoteOnMessage(0, 60));
    Engine().DispatchMidi(ShortMessage(0xA0, 0, 61, 127)); // another key
    // Rendering lets the voice take in the pressure before its source is read; 32 frames are twice
    // the fixture's control divisor of 16.
    Render(32);
    EXPECT_EQ(Engine().GetVoice(0).GetSource(kModulationPolyAftertouch), 0.0f);
    Engine().DispatchMidi(ShortMessage(0xA0, 0, 60, 127));
    Render(32);
    EXPECT_EQ(Engine().GetVoice(0).GetSource(kModulationPolyAftertouch), 1.0f);
}

TEST_F(MidiDispatchTest, ProgramChangeSelectsThePartsTimbreForTheNextNote) {
    WatchPosts();
    // Parts 0 and 4 now share channel 0, so the note below takes two voices, 0 and 1, and the next
    // note starts at voice 2.
    Part(4).SetChannel(0);
    Engine().DispatchMidi(NoteOnMessage(0, 60));
    const CTimbre* before = Engine().GetVoice(0).GetTimbre();
    // Discards the posts of the note-on, so that the count below covers the program change alone.
    TakePosts();

    Engine().DispatchMidi(ShortMessage(0xC0, 0, 5));
    EXPECT_EQ(Part(0).GetTimbreIndex(), 5);
    EXPECT_EQ(Part(4).GetTimbreIndex(), 5);
    EXPECT_EQ(Part(1).GetTimbreIndex(), 0);
    const auto posts = TakePosts();
    // One post for each part that changed, parts 0 and 4.
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_EQ(posts[0].first, UWM_TIMBRE_CHANGED);
    EXPECT_EQ(posts[1].first, UWM_TIMBRE_CHANGED);

    // The sounding voice keeps the timbre it started with; just the note struck after the change
    // gets the new one.
    EXPECT_EQ(Engine().GetVoice(0).GetTimbre(), before);
    Engine().DispatchMidi(NoteOnMessage(0, 62));
    EXPECT_EQ(Engine().GetVoice(2).GetTimbre(), &Timbre(5));

    // Clears the post of the second note-on before checking that a repeated program change is
    // silent.
    TakePosts();
    Engine().DispatchMidi(ShortMessage(0xC0, 0, 5)); // unchanged: nothing posted
    EXPECT_TRUE(TakePosts().empty());
}

TEST_F(MidiDispatchTest, ProgramChangeOnTheGlobalChannelSelectsThePerformance) {
    WatchPosts();
    SetGlobalMidiChannel(15);
    // 0xCF is a program change on channel 15, the global channel set above.
    Engine().DispatchMidi(ShortMessage(0xCF, 0, 0)); // the current one: nothing
    EXPECT_TRUE(TakePosts().empty());
    Engine().DispatchMidi(ShortMessage(0xCF, 0, 7));
    // From here Performance() returns performance 7, so the part checked below belongs to the
    // newly selected one.
    EXPECT_EQ(Performances().GetCurrentIndex(), 7);
    const auto posts = TakePosts();
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].first, UWM_PERFORMANCE_CHANGED);
    // The parts on channel 15 keep their timbres.
    EXPECT_EQ(Performance().GetPart(15)->GetTimbreIndex(), 0);
}

TEST_F(MidiDispatchTest, KeyboardAndWheelFeedbackFollowTheFlagsAndTheCurrentChannel) {
    WatchPosts();
    Engine().DispatchMidi(NoteOnMessage(0, 60));
    Engine().DispatchMidi(NoteOffMessage(0, 60));
    Engine().DispatchMidi(NoteOnMessage(5, 60)); // not the current part's channel
    Engine().DispatchMidi(ShortMessage(0xE0, 0, 0, 64));
    Engine().DispatchMidi(ShortMessage(0xB0, 0, 1, 64));
    Engine().DispatchMidi(ShortMessage(0xB0, 0, 2, 64)); // not the modulation wheel
    auto posts = TakePosts();
    // Six messages give four posts: the note on channel 5 and controller 2 are filtered out.
    ASSERT_EQ(posts.size(), 4u);
    EXPECT_EQ(posts[0], std::make_pair(UWM_NOTE_ON, WPARAM{NoteOnMessage(0, 60)}));
    EXPECT_EQ(posts[1], std::make_pair(UWM_NOTE_OFF, WPARAM{NoteOffMessage(0, 60)}));
    EXPECT_EQ(posts[2].first, UWM_PITCH_WHEEL);
    EXPECT_EQ(posts[3].first, UWM_MODULATION_WHEEL);

    // With this flag the channel no longer matters, and the same note on channel 5 that was
    // dropped above is posted.
    g_dwFlags.store(kDefaultFlags | kFlagAllChannels);
    Engine().DispatchMidi(NoteOnMessage(5, 60));
    posts = TakePosts();
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].first, UWM_NOTE_ON);

    g_dwFlags.store(kDefaultFlags & ~kFlagVisualFeedback);
    Engine().DispatchMidi(NoteOnMessage(0, 62));
    EXPECT_TRUE(TakePosts().empty());

    // The sequencer page names its track's channel; -1 ("Thru") matches none.
    g_dwFlags.store(kDefaultFlags);
    // The function passed here supplies the channel to match, in place of the current part's:
    // channel 5 now passes and channel 0 does not.
    SetFeedbackView(m_hView, [] { return 5; });
    Engine().DispatchMidi(NoteOnMessage(5, 64));
    Engine().DispatchMidi(NoteOnMessage(0, 64));
    posts = TakePosts();
    ASSERT_EQ(posts.size(), 1u);
    // Both notes have the same key and velocity, so the channel in the message's low bits tells
    // which one was posted.
    EXPECT_EQ(posts[0].second, WPARAM{NoteOnMessage(5, 64)});
}

TEST_F(MidiDispatchTest, NothingIsPostedWithoutAView) {
    // The window stays registered while the view is withdrawn, so a post sent to it by mistake
    // would still be collected.
    WatchPosts();
    SetFeedbackView(kNoWindow);
    Engine().DispatchMidi(NoteOnMessage(0, 60));
    EXPECT_TRUE(TakePosts().empty());
}

TEST_F(MidiDispatchTest, SystemAndDataBytesAloneAreIgnored) {
    // The first two values lack the status bit, 0x80; the last two are system messages, which
    // carry no channel.
    for (DWORD message : {0x00u, 0x7Fu, 0xF8u, 0xFFu})
        Engine().DispatchMidi(message);
    EXPECT_EQ(Engine().GetActiveVoices(), 0u);
}

} // namespace
