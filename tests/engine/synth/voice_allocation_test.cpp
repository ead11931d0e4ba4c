// Note on and off, voice allocation and stealing, layered parts, all voices off.

#include "tests/engine/synth/engine_fixture.h"

#include "dsp/engine_globals.h"

namespace {

// Checks which voice a note lands in and when voices become free, by sending messages and reading
// back the active-voice mask, where bit i stands for voice i, along with notes, serials and
// envelope states. Note-offs act on envelopes at once, but a voice leaves the mask during
// rendering, so tests render between a note-off and the check for a free voice. Polyphony and
// control rate are set through static calls and read back from globals, and changing either one
// silences the sounding voices.
class VoiceAllocationTest : public EngineTest {};

TEST_F(VoiceAllocationTest, TakesTheFirstFreeVoiceElseStealsTheOldestNote) {
    CSynthEngine::SetPolyphony(4);
    for (int note = 60; note < 64; ++note)
        Engine().DispatchMidi(NoteOnMessage(0, note));
    EXPECT_EQ(Engine().GetActiveVoices(), 0xFu);
    // The 256 frames are shorter than the 10 ms release (441 frames), so voice 1 is still busy
    // when note 70 arrives. Note 70 therefore takes voice 0, the oldest, and being released earns
    // voice 1 no preference.
    Engine().DispatchMidi(NoteOffMessage(0, 61)); // a released note still counts as sounding
    Render(256);

    Engine().DispatchMidi(NoteOnMessage(0, 70));
    EXPECT_EQ(Engine().GetVoice(0).GetNote(), 70);
    Engine().DispatchMidi(NoteOnMessage(0, 71));
    EXPECT_EQ(Engine().GetVoice(1).GetNote(), 71);
    Engine().DispatchMidi(NoteOnMessage(0, 72));
    EXPECT_EQ(Engine().GetVoice(2).GetNote(), 72);
    EXPECT_EQ(Engine().GetVoice(3).GetNote(), 63);
}

TEST_F(VoiceAllocationTest, AFreedVoiceIsTakenBeforeStealing) {
    CSynthEngine::SetPolyphony(3);
    for (int note = 60; note < 63; ++note)
        Engine().DispatchMidi(NoteOnMessage(0, note));
    Engine().DispatchMidi(NoteOffMessage(0, 61));
    Render(4410); // the 10 ms release ends and voice 1 frees itself
    // Mask 0x5 is voices 0 and 2. Stealing would have replaced note 60 in voice 0, so its survival
    // shows that the free voice was found first.
    ASSERT_EQ(Engine().GetActiveVoices(), 0x5u);
    Engine().DispatchMidi(NoteOnMessage(0, 80));
    EXPECT_EQ(Engine().GetVoice(1).GetNote(), 80);
    EXPECT_EQ(Engine().GetVoice(0).GetNote(), 60);
}

TEST_F(VoiceAllocationTest, The33rdNoteTakesTheOldestAndOneVoiceTakesEveryNote) {
    for (int i = 0; i < 32; ++i)
        Engine().DispatchMidi(NoteOnMessage(0, 30 + i));
    EXPECT_EQ(Engine().GetActiveVoices(), 0xFFFFFFFFu);
    Engine().DispatchMidi(NoteOnMessage(0, 100));
    EXPECT_EQ(Engine().GetVoice(0).GetNote(), 100);
    // Serials count from 1 in note order, so the 33rd note carries 33 although it reuses voice 0.
    EXPECT_EQ(Engine().GetVoice(0).GetSerial(), 33u);

    CSynthEngine::SetPolyphony(1);
    EXPECT_EQ(Engine().GetActiveVoices(), 0u);
    for (int note : {40, 50, 60}) {
        Engine().DispatchMidi(NoteOnMessage(0, note));
        EXPECT_EQ(Engine().GetVoice(0).GetNote(), note);
        EXPECT_EQ(Engine().GetActiveVoices(), 1u);
    }
}

TEST_F(VoiceAllocationTest, EveryPartOnTheChannelStartsAVoiceAndOneNoteOffReleasesThemAll) {
    Part(1).SetChannel(0);
    Part(2).SetChannel(0);
    Part(3).SetChannel(0);
    Part(3).SetMute(true); // an inactive part starts nothing
    Engine().DispatchMidi(NoteOnMessage(0, 60));
    ASSERT_EQ(Engine().GetActiveVoices(), 0x7u);
    // Voices are taken in part order, so voice i belongs to part i.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Engine().GetVoice(i).GetPartIndex(), i);

    Engine().DispatchMidi(NoteOnMessage(0, 60, 0)); // velocity 0 is a note-off
    // No render comes in between: the note-off itself must move every envelope of all three voices
    // into release.
    for (int i = 0; i < 3; ++i)
        for (int n = 0; n < kVoiceEnvelopeCount; ++n)
            EXPECT_EQ(Engine().GetVoice(i).GetEnvelope(n).GetState(), kEnvelopeRelease) << i;
    Render(4410);
    EXPECT_EQ(Engine().GetActiveVoices(), 0u);
}

TEST_F(VoiceAllocationTest, APartSwitchedInactiveFreesItsVoicesAtTheNextFrame) {
    Engine().DispatchMidi(NoteOnMessage(0, 60));
    Render(64);
    Part(0).SetMute(true);
    // A single frame must both free the voice and stay silent, without one last sample from the
    // muted part.
    const tagStereoBuffer out = Render(1, 1);
    EXPECT_EQ(out.left[0], 0.0f);
    EXPECT_EQ(Engine().GetActiveVoices(), 0u);
}

TEST_F(VoiceAllocationTest, NoteOffDuringTheDelayStageEndsTheEnvelopeAtOnce) {
    Timbre(0).SetParameter(67, 0.5f); // envelope 3 delay: the gain source
    Engine().DispatchMidi(NoteOnMessage(0, 60));
    Render(256);
    ASSERT_EQ(Engine().GetVoice(0).GetEnvelope(2).GetState(), kEnvelopeDelay);
    Engine().DispatchMidi(NoteOffMessage(0, 60));
    // An envelope still in its delay has no level to release, so it skips the release stage. With
    // the gain source off, the next 16 frames free the voice.
    EXPECT_EQ(Engine().GetVoice(0).GetEnvelope(2).GetState(), kEnvelopeOff);
    Render(16, 16);
    EXPECT_EQ(Engine().GetActiveVoices(), 0u);
}

TEST_F(VoiceAllocationTest, AllVoicesOffFreesVoicesClearsDelaysAndLeavesDrums) {
    m_WaveSource.AddWave(7, std::vector<short>(20000, 8000));
    tagDrumDefinition drum = Drumkit().GetDrum(0);
    drum.m_nNote = 36;
    drum.m_nWave = 7;
    Drumkit().SetDrum(0, drum);
    Performance().SetEffectFlags(kEffectDelayAOn, true);
    // Both sends are fully open, so the note fills the delay line during the 4410 frames and any
    // echo left behind would be audible.
    Part(0).SetEffectA(1.0f);
    Performance().SetEffectA(1.0f);

    Engine().DispatchMidi(NoteOnMessage(0, 60));
    Engine().DispatchMidi(NoteOnMessage(9, 36));
    Render(4410);
    Engine().AllVoicesOff();
    EXPECT_EQ(Engine().GetActiveVoices(), 0u);
    EXPECT_EQ(Engine().GetNoteSerialCounter(), 0u);
    EXPECT_FALSE(Engine().GetDrumVoice(0).IsFinished());
    // Delay A's line is empty: nothing comes back after the drum ends.
    tagStereoBuffer out = Render(44100);
    EXPECT_GT(Rms(out.left, 0, 1000), 0.01);
    // Played at one sample per frame, the drum has 20000 - 4410 = 15590 frames left, so it is over
    // before frame 20000.
    EXPECT_EQ(Rms(out.left, 20000, 44100), 0.0);
}

TEST_F(VoiceAllocationTest, ControlRateAcceptsOnlyPowersOfTwo) {
    Engine().DispatchMidi(NoteOnMessage(0, 60));
    CSynthEngine::SetControlRate(48);
    EXPECT_EQ(g_nControlRateDivisor, 16);
    // A refused rate must have no side effect, so the note sounds on.
    EXPECT_EQ(Engine().GetActiveVoices(), 1u);
    CSynthEngine::SetControlRate(64);
    EXPECT_EQ(g_nControlRateDivisor, 64);
    // The mask is the divisor minus 1, which picks out the position within a period only for
    // powers of two.
    EXPECT_EQ(g_nControlRateMask, 63);
    EXPECT_EQ(Engine().GetActiveVoices(), 0u);
    // Voice 5 never played: the new divisor has to reach idle voices too.
    EXPECT_EQ(Engine().GetVoice(5).GetLfo(0).GetDivisor(), 64.0f);
    // The divisor is global, so it goes back to 16. The checks above don't abort the test, so this
    // line is reached even when one fails.
    CSynthEngine::SetControlRate(16);
}

TEST_F(VoiceAllocationTest, PolyphonyIsClampedAndAChangeSilencesTheVoices) {
    // Starting from 16 makes the clamped 99 a real change, to 32, which is what silences the note.
    CSynthEngine::SetPolyphony(16);
    Engine().DispatchMidi(NoteOnMessage(0, 60));
    CSynthEngine::SetPolyphony(99);
    EXPECT_EQ(g_nPolyphony, 32);
    EXPECT_EQ(Engine().GetActiveVoices(), 0u);
    CSynthEngine::SetPolyphony(-5);
    EXPECT_EQ(g_nPolyphony, 1);
}

} // namespace
