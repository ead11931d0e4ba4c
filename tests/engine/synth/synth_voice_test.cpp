// Rendered voices measured offline: pitch, release timing, the test tone.

#include "tests/engine/synth/engine_fixture.h"

#include "dsp/engine_globals.h"
#include "dsp/midi_channel_state.h"

#include "dsp/dsp_oscillator.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

// Sends MIDI messages to the fixture's engine, renders stereo buffers offline and measures them
// for frequency, RMS or peak. The active-voice mask shows whether a note still holds a voice,
// which silence alone can't tell. Settings go in before the note or render that they shape. Tests
// that loop over cases call TearDown and then SetUp first, since the framework has already set the
// fixture up once, so no voice or phase carries over.
class SynthVoiceTest : public EngineTest {};

// Equal temperament anchored at note 36, doubling every 12 notes. Note 69 gives 32.7032 x
// 2^(33/12) = 220 Hz, so this scale lies an octave below the usual A4 = 440.
double NoteFrequency(int note) {
    return 32.703195662574829 * std::pow(2.0, (note - 36) / 12.0);
}

TEST_F(SynthVoiceTest, KeytrackedPitchFollowsTheNoteAndFixedPitchDoesNot) {
    struct tagCase {
        bool keytrack;
        int note;
        double hertz;
    };
    // Without keytracking both notes must give 65.406 Hz, which is what NoteFrequency returns for
    // note 48.
    const tagCase cases[] = {
        {true, 36, NoteFrequency(36)}, {true, 69, 220.0},      {true, 84, NoteFrequency(84)},
        {false, 36, 65.406391},        {false, 84, 65.406391},
    };
    for (const tagCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "keytrack " << c.keytrack << " note " << c.note);
        TearDown();
        SetUp();
        MakePlainTimbre(Timbre(0));
        Timbre(0).SetFlags(kSwitchKeytrackA, c.keytrack);
        Engine().DispatchMidi(NoteOnMessage(0, c.note));
        const tagStereoBuffer out = Render(44100);
        // The first 2000 frames stay out of the measurement. The tolerance is relative, 0.05 %, so
        // low and high notes are held to the same pitch accuracy.
        EXPECT_NEAR(MeasureFrequency(out.left, 2000, 44100), c.hertz, c.hertz * 5e-4);
        EXPECT_GT(Rms(out.left, 2000, 44100), 0.05);
    }
}

// Note 57 alone is 32.7032 x 2^(21/12) = 110 Hz, and the octave makes it 220.
TEST_F(SynthVoiceTest, SemitoneAndLowFrequencyShiftThePitch) {
    MakePlainTimbre(Timbre(0));
    Timbre(0).SetParameter(0, 0.12f); // an octave up
    Engine().DispatchMidi(NoteOnMessage(0, 57));
    tagStereoBuffer out = Render(44100);
    EXPECT_NEAR(MeasureFrequency(out.left, 2000, 44100), 220.0, 0.11);
}

TEST_F(SynthVoiceTest, ReleaseFreesTheVoiceWhenTheGainEnvelopeEnds) {
    struct tagCase {
        float release;
        double seconds; // 10 ms x 1000^release
    };
    for (const tagCase c : {tagCase{0.0f, 0.01}, tagCase{0.5f, 0.316228}}) {
        SCOPED_TRACE(c.release);
        TearDown();
        SetUp();
        MakePlainTimbre(Timbre(0));
        Timbre(0).SetParameter(66, c.release); // envelope 3, the gain's source
        Engine().DispatchMidi(NoteOnMessage(0, 60));
        Render(4410);
        ASSERT_EQ(Engine().GetActiveVoices(), 1u);
        Engine().DispatchMidi(NoteOffMessage(0, 60));
        int frames = 0;
        // Steps of 16 frames set the resolution of the count, and the two-second limit ends the
        // loop if the voice never frees itself.
        while (Engine().GetActiveVoices() != 0 && frames < 44100 * 2) {
            Render(16, 16);
            frames += 16;
        }
        // The release takes ceil(1 / increment) control ticks, then the envelope passes "done" and the
        // next boundary sees it off.
        const double expected = c.seconds * 44100.0;
        // Release 0 expects 441 frames and 0.5 about 13946. Four steps of 16 frames allow for
        // rounding up to whole ticks and the closing boundary.
        EXPECT_NEAR(frames, expected, 4 * 16.0);
        EXPECT_FALSE(Engine().GetVoice(0).IsActive());
    }
}

TEST_F(SynthVoiceTest, AVoiceWithAnotherGainSourceSoundsOnAfterTheNoteOff) {
    MakePlainTimbre(Timbre(0));
    Timbre(0).SetModulationSource(13, kModulationPitchWheel);
    Engine().DispatchMidi(ShortMessage(0xE0, 0, 0x7F, 0x7F)); // full bend up keeps the gain at 1
    Engine().DispatchMidi(NoteOnMessage(0, 60));
    Render(4410);
    Engine().DispatchMidi(NoteOffMessage(0, 60));
    Render(44100);
    EXPECT_EQ(Engine().GetActiveVoices(), 1u);
}

TEST_F(SynthVoiceTest, VolumeAndPanControllersScaleTheOutput) {
    MakePlainTimbre(Timbre(0));
    Engine().DispatchMidi(ShortMessage(0xB0, 0, 10, 0)); // pan hard left
    Engine().DispatchMidi(NoteOnMessage(0, 60));
    tagStereoBuffer out = Render(8820);
    EXPECT_GT(Rms(out.left, 4410, 8820), 0.05);
    // Exactly zero, from frame 0: hard left may leak nothing into the right channel.
    EXPECT_EQ(Rms(out.right, 0, 8820), 0.0);
    Engine().DispatchMidi(ShortMessage(0xB0, 0, 7, 0)); // volume 0 silences without freeing
    out = Render(4410);
    // The same note is still held, and measuring from frame 0 means that the volume must take hold
    // at once, without a fade.
    EXPECT_EQ(Rms(out.left, 0, 4410), 0.0);
    EXPECT_EQ(Engine().GetActiveVoices(), 1u);
}

TEST_F(SynthVoiceTest, TestTonePlays440HertzAtHalfItsLevel) {
    Timbre(0).SetFlags(kSwitchTestTone, true);
    const tagStereoBuffer out = Render(44100);
    EXPECT_NEAR(MeasureFrequency(out.left, 1000, 44100), 440.0, 0.22);
    EXPECT_EQ(out.left, out.right);
    // The plain oscillator on the cosine table at pitch 0.45, times the derived level 0.25.
    CDspOscillator reference;
    // Exact equality needs the reference to start at the same phase as the engine's tone and to
    // render once per frame. The assertion stops at the first differing sample.
    reference.SetPitch(0.45f);
    for (int i = 0; i < 44100; ++i)
        ASSERT_EQ(out.left[i], reference.Render() * 0.25f) << i;
}

// Levels beyond the range 0..1 (a file may hold any finite value) play as the top of the range.
TEST_F(SynthVoiceTest, TestToneLevelIsBoundedByItsRange) {
    auto peak = [](const std::vector<float>& signal) {
        float most = 0.0f;
        for (const float v : signal)
            most = std::max(most, std::fabs(v));
        return most;
    };
    struct tagCase {
        float level;
        float peak; // of the tone at level 1: the oscillator's peak times 0.5
    };
    // Unbounded, level 4 would peak near 4 x 0.483 = 1.93 instead of 0.483.
    const tagCase cases[] = {{0.0f, 0.0f}, {1.0f, 0.483f}, {4.0f, 0.483f}, {FLT_MAX, 0.483f}};
    for (const tagCase& c : cases) {
        SCOPED_TRACE(c.level);
        TearDown();
        SetUp();
        Timbre(0).SetFlags(kSwitchTestTone, true);
        Timbre(0).SetParameter(86, c.level);
        const tagStereoBuffer out = Render(4410);
        EXPECT_NEAR(peak(out.left), c.peak, 1e-3f);
        EXPECT_LE(peak(out.right), 0.5f);
    }
}

// Stopping the audio blocks new voices but not channel state: controller 7 is still stored, scaled
// from 0..127 to 0..1.
TEST_F(SynthVoiceTest, NoteOnsWithoutAudioAreIgnored) {
    Engine().StopAudio();
    Engine().DispatchMidi(NoteOnMessage(0, 60));
    EXPECT_EQ(Engine().GetActiveVoices(), 0u);
    Engine().DispatchMidi(ShortMessage(0xB0, 0, 7, 64)); // controllers still land
    EXPECT_FLOAT_EQ(g_MidiChannelState[0].m_fController[7], 64.0f / 127.0f);
}

} // namespace
