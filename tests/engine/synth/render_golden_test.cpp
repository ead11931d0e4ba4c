// Dense passages rendered through the whole engine and compared bit for bit with checksums recorded
// from the straightforward voice-by-voice rendering: faster rendering must not change a single bit
// (the sign of a zero included).

#include "tests/engine/support/worst_case_timbre.h"
#include "tests/engine/synth/engine_fixture.h"

#include <cstdint>
#include <functional>

namespace {

class RenderGoldenTest : public EngineTest {
protected:
    // Eight-note chords, more notes than voices, pitch bend, volume and pan, note-offs into the
    // release, in blocks of several sizes.
    tagStereoBuffer PlayPassage() {
        // One buffer collects all four stretches, 17000 frames in all. Order, velocities and block
        // sizes all feed the recorded checksums, so a change to any of them calls for new
        // recordings.
        tagStereoBuffer out;
        const int chord[] = {48, 52, 55, 59, 62, 65, 69, 72};
        for (int i = 0; i < 8; ++i)
            Engine().DispatchMidi(NoteOnMessage(0, chord[i], 40 + 10 * i));
        RenderInto(out, 3000, 256);
        Engine().DispatchMidi(ShortMessage(0xE0, 0, 0, 90));
        Engine().DispatchMidi(ShortMessage(0xB0, 0, 1, 100));
        Engine().DispatchMidi(ShortMessage(0xB0, 0, 10, 30));
        // Keys 36 to 65 at velocities 127 down to 98. The chord is still held, so its keys 48, 52,
        // 55, 59, 62 and 65 are struck a second time.
        for (int i = 0; i < 30; ++i)
            Engine().DispatchMidi(NoteOnMessage(0, 36 + i, 127 - i));
        RenderInto(out, 2000, 100);
        Engine().DispatchMidi(ShortMessage(0xB0, 0, 7, 90));
        // Releases every second key, 36 to 64, so that held and releasing voices render side by
        // side.
        for (int i = 0; i < 30; i += 2)
            Engine().DispatchMidi(NoteOffMessage(0, 36 + i));
        RenderInto(out, 4000, 1000);
        // Sends a note-off for all 128 keys, which spares keeping track of those still down.
        for (int i = 0; i < 128; ++i)
            Engine().DispatchMidi(NoteOffMessage(0, i));
        // 8000 is 24 blocks of 333 and one of 8, so the run ends on a very short block.
        RenderInto(out, 8000, 333);
        return out;
    }
};

// Filter type with emphasis and a moving cutoff, shapes and distortion varying with it, white noise.
void MakeFilterCase(CTimbre& t, int type, float emphasis) {
    t.SetFilterType(type);
    t.SetParameter(35, 0.6f);
    t.SetParameter(36, 0.3f);
    t.SetParameter(38, emphasis);
    t.SetParameter(39, 0.3f);
    t.SetParameter(5, 0.3f);
    t.SetParameter(6, 0.4f);
    t.SetParameter(13, 0.2f);
    t.SetParameter(90, 0.1f);
    // Both shapes stay within 0 to 4 and always differ: type 4 gives shapes 4 and 1, type 8 gives
    // 3 and 0.
    t.SetShapeA(type % 5);
    t.SetShapeB((type + 2) % 5);
}

struct tagGoldenCase {
    const char* name;
    // Runs on timbre 0 of a fresh engine, before the passage starts. Cases that need other parts,
    // the performance or the drums capture the test itself.
    std::function<void(CTimbre&)> setup;
    std::uint64_t checksum;
};

TEST_F(RenderGoldenTest, DensePassagesRenderBitForBitAsRecorded) {
    const tagGoldenCase cases[] = {
        {"default", [](CTimbre&) {}, 0xcd9f93323e1dd9full},
        {"worst case", [](CTimbre& t) { MakeWorstCaseTimbre(t); }, 0x573a6dfdf783c2f4ull},
        {"lowpass 24 emphasis", [](CTimbre& t) { MakeFilterCase(t, 0, 0.7f); }, 0xd5ec21e5564d5ce8ull},
        {"lowpass 24 no emphasis", [](CTimbre& t) { MakeFilterCase(t, 0, 0.0f); }, 0xf92654869a904c40ull},
        {"lowpass 18", [](CTimbre& t) { MakeFilterCase(t, 1, 0.5f); }, 0xaff39f71497ecaf0ull},
        {"lowpass 12", [](CTimbre& t) { MakeFilterCase(t, 2, 0.0f); }, 0x7fc047818bea12cdull},
        {"moog no emphasis", [](CTimbre& t) { MakeFilterCase(t, 3, 0.0f); }, 0x4ae1f24fb200d311ull},
        {"highpass 24", [](CTimbre& t) { MakeFilterCase(t, 4, 0.4f); }, 0x347011a6440017c1ull},
        {"highpass 12", [](CTimbre& t) { MakeFilterCase(t, 5, 0.0f); }, 0x470bf36ed52a64ull},
        {"bandpass", [](CTimbre& t) { MakeFilterCase(t, 6, 0.5f); }, 0x3a74c9a9ccfedc99ull},
        {"bandstop", [](CTimbre& t) { MakeFilterCase(t, 7, 0.5f); }, 0x850426c9282aeebdull},
        {"bypass", [](CTimbre& t) { MakeFilterCase(t, 8, 0.3f); }, 0x716e95eead176c9cull},
        {"blue noise, lfo shapes",
         [](CTimbre& t) {
             t.SetParameter(72, 0.5f);
             t.SetParameter(90, 0.4f);
             t.SetParameter(3, 0.05f); // LFO 1 on pitch A
             t.SetParameter(11, 0.05f);
             t.SetLfo1Shape(1);
             t.SetLfo2Shape(2);
             t.SetParameter(7, 0.6f); // LFO 2 on distortion A
             t.SetParameter(5, 0.5f);
             t.SetFlags(kSwitchEnvelope1Adr | kSwitchEnvelope3Adr, true);
         },
         0x8dcd63a759139e0dull},
        {"parts, delays and drums",
         [this](CTimbre& t) {
             MakeFilterCase(t, 0, 0.3f);
             MakeWorstCaseTimbre(Timbre(1));
             // Parts 1 and 2 join part 0 on channel 0, so one note of the passage sounds in
             // several parts. Part 0 feeds delay A and part 2 delay B.
             Part(1).SetChannel(0);
             Part(1).SelectTimbre(1, false);
             Part(2).SetChannel(0);
             Part(2).SetEffectB(0.7f);
             Performance().SetEffectFlags(kEffectDelayAOn | kEffectDelayBOn | kEffectParallel, true);
             Performance().SetEffectA(0.6f);
             Performance().SetEffectB(0.5f);
             Part(0).SetEffectA(0.8f);
             Performance().SetDelayTimeA(0.03f);
             Performance().SetDelayTimeB(0.05f);
             Performance().SetDelayDampA(0.4f);
             Performance().SetDelayEmphasisB(0.5f);
             m_WaveSource.AddWave(1, std::vector<short>(3000, 9000));
             tagDrumDefinition drum = Drumkit().GetDrum(0);
             drum.m_nNote = 36;
             drum.m_nWave = 1;
             Drumkit().SetDrum(0, drum);
             Engine().SetPartMetering(true);
             // The passage plays on channel 0 alone, so the drum is struck here and sounds from
             // its first frame.
             Engine().DispatchMidi(NoteOnMessage(9, 36));
         },
         0xc69cfec51fb5cae5ull},
    };
    for (const tagGoldenCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case from the same state; voices, delays or controllers left by the case
        // before would alter the checksum.
        TearDown();
        SetUp();
        c.setup(Timbre(0));
        const tagStereoBuffer out = PlayPassage();
        // Guards against a silent render being recorded as right. The first 9000 frames end where
        // the passage releases all its keys.
        EXPECT_GT(Rms(out.left, 0, 9000), 1e-4);
        // A mismatch prints the checksum obtained in the same form as the literals in the table.
        EXPECT_EQ(Checksum(out), c.checksum) << std::hex << "0x" << Checksum(out) << "ull";
    }
}

// A low-pass and a high-pass whose emphasis drops to 0 while notes sound, and voices that played a
// resonant chain taken over by a timbre without emphasis: the low-pass's feedback still pending from the
// resonant samples must be heard as before (the high-pass leaves none: it feeds back within the sample).
TEST_F(RenderGoldenTest, FeedbackPendingWhenTheEmphasisGoesRendersAsRecorded) {
    // Sets just the filter and leaves the rest of the timbre at its defaults, so the two scenarios
    // differ in emphasis and voice use.
    auto filter = [](CTimbre& t, int type, float emphasis) {
        t.SetFilterType(type);
        t.SetParameter(35, 0.5f);
        t.SetParameter(36, 0.3f);
        t.SetParameter(38, emphasis);
    };
    auto chord = [this](int channel, int base) {
        for (int i = 0; i < 4; ++i)
            Engine().DispatchMidi(NoteOnMessage(channel, base + 3 * i, 100));
    };
    // Each filter type has two checksums, one for each of the scenarios in the loop body.
    struct tagCase {
        int type;
        std::uint64_t emphasisDropped;
        std::uint64_t voicesReused;
    };
    const tagCase cases[] = {{kFilterLowpass24, 0x556657408fd2f525ull, 0x818b774d707dc169ull},
                             {kFilterHighpass24, 0x234a36c1a8a1b9edull, 0x4b5bc63ac0c761e5ull}};
    for (const tagCase& c : cases) {
        SCOPED_TRACE(c.type);
        TearDown();
        SetUp();
        filter(Timbre(0), c.type, 0.7f);
        tagStereoBuffer dropped;
        chord(0, 48);
        // The count is odd on purpose of the check: 3001 is 187 times the control divisor of 16
        // plus 9, so the change does not come at a multiple of it.
        RenderInto(dropped, 3001, 256);
        // The keys are still down, so the same voices go on without emphasis from the next
        // callback.
        Timbre(0).SetParameter(38, 0.0f);
        RenderInto(dropped, 3000, 256);
        EXPECT_EQ(Checksum(dropped), c.emphasisDropped) << std::hex << "0x" << Checksum(dropped) << "ull";

        // The second scenario needs an engine of its own, or voices still sounding from the first
        // would mix into it.
        TearDown();
        SetUp();
        filter(Timbre(0), c.type, 0.8f);
        for (int e = 0; e < 3; ++e) {
            // The three envelopes lie seven parameters apart: releases at 52, 59 and 66, delays at
            // 53, 60 and 67. At 0 the voices end soon after their note-offs.
            Timbre(0).SetParameter(52 + 7 * e, 0.0f); // release
            Timbre(0).SetParameter(53 + 7 * e, 0.0f); // delay
        }
        filter(Timbre(1), c.type, 0.0f);
        // On a channel of its own, timbre 1 stays out of the first chord and plays just the
        // second.
        Part(1).SetChannel(1);
        Part(1).SelectTimbre(1, false);
        tagStereoBuffer reused;
        chord(0, 48);
        RenderInto(reused, 4000, 256);
        for (int note = 0; note < 128; ++note)
            Engine().DispatchMidi(NoteOffMessage(0, note));
        // Leaves the resonant voices time to finish, so that the next chord can take them over.
        RenderInto(reused, 20000, 256);
        // Keys 50, 53, 56 and 59 through timbre 1, whose emphasis is 0: what its voices still hold
        // from the resonant notes goes into the checksum.
        chord(1, 50);
        RenderInto(reused, 4000, 256);
        EXPECT_EQ(Checksum(reused), c.voicesReused) << std::hex << "0x" << Checksum(reused) << "ull";
    }
}

} // namespace
