// The render callback: delay routing, the sequencer clock inside a block, block-size invariance and
// metering.

#include "tests/engine/synth/engine_fixture.h"

#include "tests/engine/synth/scripted_clock.h"

#include <algorithm>
#include <cmath>

namespace {

class RenderCallbackTest : public EngineTest {
protected:
    // The clock was built on the current engine, so it is detached and freed before the base class
    // destroys that engine. Tests also call this midway to start over.
    void TearDown() override {
        SetSequencerClock(nullptr);
        m_pClock.reset();
        EngineTest::TearDown();
    }

    // Made on first use, so a test that never asks for it renders without a sequencer clock. After
    // TearDown and SetUp the next call builds one on the new engine, and events have to be
    // scheduled again.
    CScriptedClock& Clock() {
        if (!m_pClock) {
            m_pClock = std::make_unique<CScriptedClock>(Engine());
            SetSequencerClock(m_pClock.get());
        }
        return *m_pClock;
    }

    // A 10 ms burst of part 0 at frame 0 with both sends at full level.
    tagStereoBuffer RenderBurstThroughDelays(std::int32_t effects, int frames) {
        MakePlainTimbre(Timbre(0));
        // All three flags are cleared first, so that just those of the case are on whatever the
        // performance starts with.
        Performance().SetEffectFlags(kEffectDelayAOn | kEffectDelayBOn | kEffectParallel, false);
        Performance().SetEffectFlags(effects, true);
        Performance().SetEffectA(1.0f);
        Performance().SetEffectB(1.0f);
        Part(0).SetEffectA(1.0f);
        Part(0).SetEffectB(1.0f);
        Performance().SetDelayTimeA(0.1f);  // 4410 slots
        Performance().SetDelayTimeB(0.05f); // 2205 slots
        Performance().SetDelayFeedbackA(0.5f);
        Performance().SetDelayFeedbackB(0.5f);
        Engine().DispatchMidi(NoteOnMessage(0, 72));
        // 441 frames are 10 ms at 44100 Hz; the note-off falls between two callbacks, exactly at
        // that frame.
        tagStereoBuffer out = Render(441);
        Engine().DispatchMidi(NoteOffMessage(0, 72));
        RenderInto(out, frames - 441);
        return out;
    }

    std::unique_ptr<CScriptedClock> m_pClock;
};

TEST_F(RenderCallbackTest, DelayRoutingSerialAndParallel) {
    struct tagCase {
        const char* name;
        std::int32_t effects;
        bool echoA;      // around frame 4409
        bool echoB;      // around frame 2204
        bool echoSerial; // B fed by A: around 4409 + 2204
    };
    const tagCase cases[] = {
        {"A alone", kEffectDelayAOn, true, false, false},
        {"serial A into B", kEffectDelayAOn | kEffectDelayBOn, true, false, true},
        {"serial, A off: B hears nothing", kEffectDelayBOn, false, false, false},
        {"parallel", kEffectDelayAOn | kEffectDelayBOn | kEffectParallel, true, true, false},
        {"parallel, B off: no B sends", kEffectDelayAOn | kEffectParallel, true, false, false},
    };
    for (const tagCase& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        // A fresh engine for each case, so that no echo of the previous one is left in the delay
        // lines. The framework's own SetUp and TearDown still pair up around this.
        SetUp();
        const tagStereoBuffer out = RenderBurstThroughDelays(c.effects, 8000);
        // After the burst has died away and before B's first echo, the output has to be silent.
        EXPECT_LT(Rms(out.left, 1500, 2200), 1e-6);
        EXPECT_EQ(Rms(out.left, 2200, 3000) > 1e-3, c.echoB);
        EXPECT_LT(Rms(out.left, 3200, 4400), 1e-6);
        // B's second echo, near 4408, falls in this window as well, but no case has B heard
        // without A.
        EXPECT_EQ(Rms(out.left, 4405, 5400) > 1e-3, c.echoA);
        // At feedback 0.5 B repeats near 2204, 4408 and 6612, so a B heard directly reaches this
        // window with its third echo. That echo is down to a quarter of the first, hence the lower
        // threshold.
        EXPECT_EQ(Rms(out.left, 6600, 7600) > 1e-4, c.echoSerial || c.echoB);
    }
}

TEST_F(RenderCallbackTest, SequencerEventsLandOnTheirFrameInsideABlock) {
    MakePlainTimbre(Timbre(0));
    Clock().At(1000, NoteOnMessage(0, 60));
    // The whole signal is a single callback, so the event at frame 1000 has to be placed inside
    // the block and not at its start.
    const tagStereoBuffer out = Render(2205, 2205);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(out.left[i], 0.0f) << i;
    float peak = 0;
    // One sample other than zero within ten frames is enough, as a note need not start with a loud
    // first sample.
    for (int i = 1000; i < 1010; ++i)
        peak = std::max(peak, std::fabs(out.left[i]));
    EXPECT_GT(peak, 0.0f);
    EXPECT_EQ(Clock().GetPosition(), 2205u);
}

TEST_F(RenderCallbackTest, OutputDoesNotDependOnTheBlockSize) {
    // Rebuilds everything for each block size; with the fixed seeds the noise is the same in every
    // run. The events are scheduled after SetUp, since TearDown drops the clock.
    auto scenario = [this](int block) {
        TearDown();
        SetUp();
        Performance().SetEffectFlags(kEffectDelayAOn | kEffectDelayBOn, true);
        Performance().SetEffectA(0.8f);
        Part(0).SetEffectA(1.0f);
        Part(1).SetChannel(0);
        Performance().SetDelayTimeA(0.03f);
        Performance().SetDelayTimeB(0.02f);
        Timbre(0).SetParameter(90, 0.3f); // some noise
        m_WaveSource.AddWave(1, std::vector<short>(3000, 9000));
        tagDrumDefinition drum = Drumkit().GetDrum(0);
        drum.m_nNote = 36;
        drum.m_nWave = 1;
        Drumkit().SetDrum(0, drum);
        Engine().SetPartMetering(true);
        Clock().At(10, NoteOnMessage(0, 60));
        // Falls inside a block at most sizes: in blocks of 64 it is frame 13 of the sixth, which
        // starts at 320.
        Clock().At(333, NoteOnMessage(9, 36));
        Clock().At(1500, NoteOnMessage(0, 67, 50));
        Clock().At(2000, ShortMessage(0xE0, 0, 0, 90));
        Clock().At(4000, NoteOffMessage(0, 60));
        Clock().At(4000, NoteOffMessage(0, 67));
        return Render(9000, block);
    };
    const tagStereoBuffer reference = scenario(2205);
    EXPECT_GT(Rms(reference.left, 0, 9000), 0.01);
    // 16384 is longer than the signal, so RenderInto cuts it to one callback of 9000 frames.
    for (int block : {1, 7, 64, 100, 16384}) {
        SCOPED_TRACE(block);
        const tagStereoBuffer out = scenario(block);
        EXPECT_EQ(out.left, reference.left);
        EXPECT_EQ(out.right, reference.right);
    }
}

TEST_F(RenderCallbackTest, MeteringTakesTheBlockPeaks) {
    MakePlainTimbre(Timbre(0));
    Engine().DispatchMidi(NoteOnMessage(0, 60));
    Render(2205, 2205);
    EXPECT_EQ(Engine().GetPartPeak(0), 0.0f); // metering off: untouched

    Engine().SetPartMetering(true);
    const tagStereoBuffer out = Render(2205, 2205);
    float part = 0;
    float left = 0;
    for (int i = 0; i < 2205; ++i) {
        // The larger of the two signed samples is chosen before the sign is dropped: -0.5 and 0.2
        // count as 0.2. With one part sounding, the mixed output can stand for the part's own
        // signal.
        part = std::max(part, std::fabs(std::max(out.left[i], out.right[i])));
        left = std::max(left, std::fabs(out.left[i]));
    }
    EXPECT_EQ(Engine().GetPartPeak(0), part);
    EXPECT_EQ(Engine().GetLeftPeak(), left);
    EXPECT_GT(part, 0.0f);
    EXPECT_EQ(Engine().GetPartPeak(1), 0.0f);

    float* channels[2] = {nullptr, nullptr};
    float l = 0;
    float r = 0;
    // Both channels still point at real storage, though with no frames nothing is to be written.
    channels[0] = &l;
    channels[1] = &r;
    CSynthEngine::RenderCallback(channels, 0); // no frames: the peaks drop to 0
    EXPECT_EQ(Engine().GetPartPeak(0), 0.0f);
    EXPECT_EQ(Engine().GetLeftPeak(), 0.0f);
}

TEST_F(RenderCallbackTest, MonoOutputRendersTheLeftChannel) {
    MakePlainTimbre(Timbre(0));
    Engine().DispatchMidi(NoteOnMessage(0, 60));
    std::vector<float> mono(500, 1.0f);
    // A null second pointer asks for mono; the callback has to test it before writing.
    float* channels[2] = {mono.data(), nullptr};
    CSynthEngine::RenderCallback(channels, 500);
    EXPECT_GT(Rms(mono, 100, 500), 0.01);
}

} // namespace
