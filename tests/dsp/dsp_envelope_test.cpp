/*
 * Steps CDspEnvelope by hand and checks how long its stages last, what it puts out and which state
 * follows which. A test sets the stages, calls Start, runs through the stages it isn't interested
 * in and then looks at the one it is. One Step is one control tick, which is 16 samples in most of
 * these tests, or 2756.25 ticks a second at 44100 Hz. SetStages takes the time scale, delay,
 * attack, decay, sustain level and release, in this order.
 */
#include "dsp/dsp_envelope.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// Ticks spent in a stage from its first tick to the one that ends it.
int TicksInStage(CDspEnvelope& envelope, int state) {
    // The tick that changes the state is counted too. The limit ends the loop for a stage that
    // doesn't end by itself, such as a held sustain.
    int ticks = 0;
    while (envelope.GetState() == state && ticks < 1000000) {
        envelope.Step();
        ++ticks;
    }
    return ticks;
}

// One stage time and the seconds it should last; the test applies it to attack, decay and release
// in turn.
struct StageCase {
    // Samples per control tick, so the control rate is 44100 / divisor.
    int divisor;
    float timeScale;
    float time; // the stage parameter
    double seconds;
};

TEST(DspEnvelope, StageTimesInControlTicks) {
    // The seconds follow 0.01 x 1000^time, from 10 ms at 0 to 10 s at 1; 0.5 gives 0.31623. A
    // positive scale stretches up to 8 times and a negative one shortens down to a 16th, linearly
    // in the divisor: -0.5 divides by 1 + 15 x 0.5 = 8.5.
    const StageCase cases[] = {
        {16, 0.0f, 0.0f, 0.010},         {16, 0.0f, 1.0f, 10.0},        {16, 0.0f, 0.5f, 0.31623},
        {16, -1.0f, 0.5f, 0.31623 / 16}, {16, 1.0f, 0.5f, 0.31623 * 8}, {16, -0.5f, 0.25f, 0.05623 / 8.5},
        {1, 0.0f, 0.0f, 0.010},          {1024, 0.0f, 0.0f, 0.0}, // capped: at least 2 ticks
    };
    for (const StageCase& c : cases) {
        const double controlRate = 44100.0 / c.divisor;
        // A stage ends on the first tick at or past its time: 0.010 x 2756.25 is 27.56, so 28
        // ticks. The small subtraction keeps rounding noise from lifting an exact 441 to 442.
        const int expected = std::max(2, static_cast<int>(std::ceil(c.seconds * controlRate - 1e-6)));
        for (int stage : {kEnvelopeAttack, kEnvelopeDecay, kEnvelopeRelease}) {
            CDspEnvelope envelope(c.divisor);
            envelope.SetSustainMode(true);
            const float attack = stage == kEnvelopeAttack ? c.time : 0.0f;
            const float decay = stage == kEnvelopeDecay ? c.time : 0.0f;
            const float release = stage == kEnvelopeRelease ? c.time : 0.0f;
            // The sustain level is 0.5 because a level of 0 would end the envelope after the decay
            // and leave nothing to release.
            envelope.SetStages(c.timeScale, 0.0f, attack, decay, 0.5f, release);
            envelope.Start();
            // The stages before the tested one have time 0 and are stepped through, so the count
            // begins at the tested stage's first tick.
            if (stage != kEnvelopeAttack)
                TicksInStage(envelope, kEnvelopeAttack);
            if (stage == kEnvelopeRelease) {
                TicksInStage(envelope, kEnvelopeDecay);
                envelope.Release();
            }
            ASSERT_EQ(envelope.GetState(), stage);
            // The phase is a sum of float increments, so the error grows with the length: about 1
            // tick is allowed at 28 ticks and nearly 15 at 27563.
            EXPECT_NEAR(TicksInStage(envelope, stage), expected, 1 + expected * 5e-4)
                << "divisor " << c.divisor << " scale " << c.timeScale << " time " << c.time << " stage "
                << stage;
        }
    }
}

TEST(DspEnvelope, ShortestAttackReachesOneAfterTwentyEightTicksAndHolds) {
    CDspEnvelope envelope(16);
    envelope.SetSustainMode(true);
    envelope.SetStages(0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f);
    envelope.Start();
    // 10 ms are 27.56 ticks, so the phase moves by 0.03628 a tick: 0.98 after 27 ticks and past 1
    // at the 28th.
    EXPECT_NEAR(envelope.GetIncrement(), 100.0f / 2756.25f, 1e-6f);
    for (int tick = 1; tick < 28; ++tick)
        ASSERT_LT(envelope.Step(), 1.0f) << tick;
    EXPECT_EQ(envelope.Step(), 1.0f);
    // With sustain 1 the decay goes from 1 to 1, so the output stays flat through the decay and on
    // into the sustain.
    for (int tick = 0; tick < 1000; ++tick)
        ASSERT_EQ(envelope.Step(), 1.0f);
    EXPECT_EQ(envelope.GetState(), kEnvelopeSustain);
}

TEST(DspEnvelope, SustainZeroEndsWithoutARelease) {
    CDspEnvelope envelope(16);
    envelope.SetSustainMode(true);
    // The long release time must have no effect: at level 0 there is nothing to fade, and the
    // envelope goes off straight after the decay.
    envelope.SetStages(0.0f, 0.0f, 0.0f, 0.2f, 0.0f, 1.0f);
    envelope.Start();
    TicksInStage(envelope, kEnvelopeAttack);
    TicksInStage(envelope, kEnvelopeDecay);
    EXPECT_EQ(envelope.GetState(), kEnvelopeOff);
}

TEST(DspEnvelope, AdrModeReleasesFromTheSustainLevelWithoutANoteOff) {
    CDspEnvelope envelope(16);
    // Without sustain mode the decay leads directly into the release, which starts from the
    // sustain level 0.6.
    envelope.SetSustainMode(false);
    envelope.SetStages(0.0f, 0.0f, 0.0f, 0.0f, 0.6f, 0.3f);
    envelope.Start();
    TicksInStage(envelope, kEnvelopeAttack);
    TicksInStage(envelope, kEnvelopeDecay);
    ASSERT_EQ(envelope.GetState(), kEnvelopeRelease);
    EXPECT_FLOAT_EQ(envelope.GetReleaseLevel(), 0.6f);
    const float first = envelope.Step();
    EXPECT_LT(first, 0.6f);
    EXPECT_GT(first, 0.55f);
    const float phase = envelope.GetPhase();
    envelope.Release(); // changes nothing in the release
    EXPECT_EQ(envelope.GetState(), kEnvelopeRelease);
    EXPECT_EQ(envelope.GetPhase(), phase);
    TicksInStage(envelope, kEnvelopeRelease);
    // The end takes two steps: the release finishes in the done state, and the next Step puts out
    // 0 and switches off.
    EXPECT_EQ(envelope.GetState(), kEnvelopeDone);
    EXPECT_EQ(envelope.Step(), 0.0f);
    EXPECT_EQ(envelope.GetState(), kEnvelopeOff);
}

TEST(DspEnvelope, NoteOffReleasesFromWhereTheEnvelopeStands) {
    CDspEnvelope envelope(16);
    envelope.SetSustainMode(true);
    envelope.SetStages(0.0f, 0.0f, 0.5f, 0.0f, 1.0f, 0.0f);
    envelope.Start();
    float level = 0.0f;
    // Stops at the first level of at least 0.3, well inside an attack of about 872 ticks. The
    // release has to start from exactly that last output, or there would be a jump.
    while (level < 0.3f)
        level = envelope.Step();
    envelope.Release();
    EXPECT_EQ(envelope.GetState(), kEnvelopeRelease);
    EXPECT_EQ(envelope.GetReleaseLevel(), level);
    EXPECT_LT(envelope.Step(), level);
}

TEST(DspEnvelope, NoteOffDuringTheDelayGoesOffAtOnce) {
    CDspEnvelope envelope(16);
    envelope.SetStages(0.0f, 0.5f, 0.0f, 0.0f, 1.0f, 0.0f);
    envelope.Start();
    EXPECT_EQ(envelope.GetState(), kEnvelopeDelay);
    envelope.Step();
    // Nothing has sounded during the delay, so the note-off skips the release stage altogether.
    envelope.Release();
    EXPECT_EQ(envelope.GetState(), kEnvelopeOff);
    EXPECT_EQ(envelope.Step(), 0.0f);
}

TEST(DspEnvelope, SustainEditsAreHeardWhileHolding) {
    CDspEnvelope envelope(16);
    envelope.SetSustainMode(true);
    envelope.SetStages(0.0f, 0.0f, 0.0f, 0.0f, 0.8f, 0.0f);
    envelope.Start();
    TicksInStage(envelope, kEnvelopeAttack);
    TicksInStage(envelope, kEnvelopeDecay);
    ASSERT_EQ(envelope.GetState(), kEnvelopeSustain);
    // The new level is there on the very next step, without a restart and without a glide from
    // 0.8.
    envelope.SetStages(0.0f, 0.0f, 0.0f, 0.0f, 0.4f, 0.0f);
    EXPECT_FLOAT_EQ(envelope.Step(), 0.4f);
}

} // namespace
