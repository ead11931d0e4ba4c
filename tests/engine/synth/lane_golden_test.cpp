// Voices that render four at a time and leave the lanes mid-run: the bits of the voice-by-voice
// rendering, checked against checksums recorded from it.

#include "tests/engine/synth/engine_fixture.h"

#include "model/part.h"

#include <cstdint>
#include <functional>

namespace {

class LaneGoldenTest : public EngineTest {
protected:
    void Chord(int channel, int base, int count) {
        for (int i = 0; i < count; ++i)
            Engine().DispatchMidi(NoteOnMessage(channel, base + 2 * i, 60 + 5 * i));
    }
};

void Plain(CTimbre& t, int type, float mixA, float mixB) {
    t.SetFilterType(type);
    t.SetParameter(35, 0.55f);
    t.SetParameter(36, 0.3f);
    t.SetParameter(38, 0.0f);
    t.SetParameter(87, mixA);
    t.SetParameter(88, mixB);
    t.SetParameter(39, 0.4f); // envelope 2 on the cutoff
    for (int e = 0; e < 3; ++e)
        t.SetParameter(52 + 7 * e, 0.05f); // short releases
}

struct tagLaneCase {
    const char* name;
    std::function<void(tagStereoBuffer&)> play;
    std::uint64_t checksum;
};

TEST_F(LaneGoldenTest, VoicesInAndOutOfTheLanesRenderAsRecorded) {
    const tagLaneCase cases[] = {
        {"emphasis raised mid-note",
         [this](tagStereoBuffer& out) {
             Plain(Timbre(0), 0, 0.75f, 0.75f);
             Chord(0, 48, 6);
             RenderInto(out, 2003, 100);
             Timbre(0).SetParameter(38, 0.6f);
             RenderInto(out, 3000, 100);
         },
         0x8aa944ccffb8aa35ull},
        {"waveshaper and noise switched in mid-note",
         [this](tagStereoBuffer& out) {
             Plain(Timbre(0), 4, 0.5f, 0.0f);
             Chord(0, 50, 5);
             RenderInto(out, 1501, 77);
             Timbre(0).SetFlags(kSwitchWaveshaperA, true);
             RenderInto(out, 1500, 77);
             Timbre(0).SetFlags(kSwitchWaveshaperA, false);
             Timbre(0).SetParameter(90, 0.2f);
             RenderInto(out, 1500, 77);
         },
         0xcbcc16182ddc2aa5ull},
        {"two timbres, partial groups, notes ending mid-run",
         [this](tagStereoBuffer& out) {
             Plain(Timbre(0), 2, 0.0f, 0.9f);
             Plain(Timbre(1), 5, 0.6f, 0.3f);
             Timbre(1).SetFlags(kSwitchHardSyncB, true);
             Part(1).SetChannel(0);
             Part(1).SelectTimbre(1, false);
             Chord(0, 40, 7);
             RenderInto(out, 3000, 61);
             for (int i = 0; i < 7; i += 2)
                 Engine().DispatchMidi(NoteOffMessage(0, 40 + 2 * i));
             RenderInto(out, 6000, 61);
             for (int note = 0; note < 128; ++note)
                 Engine().DispatchMidi(NoteOffMessage(0, note));
             RenderInto(out, 8000, 61);
         },
         0xe4c88a80da6abd9dull},
        {"control divisor 1 and 64",
         [this](tagStereoBuffer& out) {
             Plain(Timbre(0), 1, 0.7f, 0.7f);
             CSynthEngine::SetControlRate(1);
             Chord(0, 45, 9);
             RenderInto(out, 1000, 64);
             CSynthEngine::SetControlRate(64);
             Chord(0, 46, 9);
             RenderInto(out, 2000, 50);
             CSynthEngine::SetControlRate(16);
         },
         0x4e1aba93efa0408dull},
    };
    for (const tagLaneCase& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        tagStereoBuffer out;
        c.play(out);
        EXPECT_GT(Rms(out.left, 0, 1000), 1e-4);
        EXPECT_EQ(Checksum(out), c.checksum) << std::hex << "0x" << Checksum(out) << "ull";
    }
}

// Four timbres on one channel, every distortion shape, the distortions swept fast enough that the
// phase steps back between chunks, hard sync, and low notes whose reads stay in one box for several
// samples: the oscillators of the lanes read as the voice-by-voice rendering did.
TEST_F(LaneGoldenTest, OscillatorsOfEveryShapeRenderAsRecorded) {
    const int shapes[4][2] = {{0, 1}, {1, 3}, {3, 4}, {4, 2}};
    for (int i = 0; i < 4; ++i) {
        CTimbre& t = Timbre(i);
        Plain(t, i == 3 ? 4 : 0, 0.6f, 0.5f);
        t.SetShapeA(shapes[i][0]);
        t.SetShapeB(shapes[i][1]);
        t.SetParameter(5, 0.2f + 0.2f * static_cast<float>(i)); // distortion A
        t.SetParameter(7, 0.8f);                                // swept by LFO 2
        t.SetParameter(13, 0.5f);                               // distortion B
        t.SetParameter(15, -0.7f);
        t.SetParameter(77, 0.95f); // LFO 2 fast
        t.SetFlags(kSwitchHardSyncB, i % 2 == 1);
        if (i > 0) {
            Part(i).SetChannel(0);
            Part(i).SelectTimbre(i, false);
        }
    }
    tagStereoBuffer out;
    Chord(0, 1, 3); // low notes: reads that stay in one box
    Chord(0, 60, 2);
    RenderInto(out, 4001, 64);
    Timbre(2).SetShapeA(0); // a mode that changes mid-note leaves the lanes
    RenderInto(out, 2000, 37);
    EXPECT_GT(Rms(out.left, 0, 4000), 1e-4);
    EXPECT_EQ(Checksum(out), 0x1de5653825d7ffe9ull) << std::hex << "0x" << Checksum(out) << "ull";
}

} // namespace
