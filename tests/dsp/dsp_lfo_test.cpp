/*
 * Checks the timing and the wave shapes of a low-frequency oscillator that advances once per
 * control tick. The divisor is the number of audio samples in a tick, so divisor and rate together
 * fix the phase increment. Each test sets the parameters, calls Step() once per tick, and reads
 * the value, phase and wrap flag that the step leaves behind.
 */
#include "dsp/dsp_lfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Control ticks per cycle, from the ticks between the first and the last wrap.
double MeasurePeriod(CDspLfo& lfo, int ticks) {
    // Tick 0 is a valid place for a wrap, so -1 marks that none has been seen yet.
    int first = -1;
    int last = -1;
    int wraps = 0;
    for (int i = 0; i < ticks; ++i) {
        lfo.Step();
        if (!lfo.HasWrapped())
            continue;
        if (first < 0)
            first = i;
        last = i;
        ++wraps;
    }
    // N wraps enclose N - 1 whole cycles. Averaging over them recovers a fractional period such as
    // 68.90625, although each single cycle lasts a whole number of ticks. Fewer than two wraps
    // give 0.
    return wraps < 2 ? 0.0 : static_cast<double>(last - first) / (wraps - 1);
}

struct PeriodCase {
    int divisor;
    float rate;
    double ticks;
};

TEST(DspLfo, PeriodInControlTicks) {
    const PeriodCase cases[] = {
        {16, 0.0f, 27562.5},   // 0.1 Hz at 2756.25 ticks a second
        {16, 0.5f, 1378.125},  // 2 Hz
        {16, 1.0f, 68.90625},  // 40 Hz
        {64, 0.5f, 344.53125}, // 2 Hz at a quarter of the control rate
        {1024, 1.0f, 2.0},     // capped at half a cycle per tick (about 21.5 Hz)
        {1024, 0.0f, 430.6640625},
    };
    for (const PeriodCase& c : cases) {
        CDspLfo lfo(c.divisor);
        lfo.SetRate(c.rate);
        // Three and a half periods hold at least three wraps, even for the slowest case of 27562.5
        // ticks.
        const double period = MeasurePeriod(lfo, std::max(20000, static_cast<int>(c.ticks * 3.5)));
        EXPECT_NEAR(period, c.ticks, c.ticks * 1e-3 + 0.01) << "divisor " << c.divisor << " rate " << c.rate;
    }
}

TEST(DspLfo, DivisorChangeRetunesTheIncrement) {
    CDspLfo lfo(16);
    lfo.SetRate(0.5f);
    const float increment = lfo.GetIncrement();
    ASSERT_TRUE(lfo.SetDivisor(64));
    EXPECT_FLOAT_EQ(lfo.GetIncrement(), increment * 4.0f);
    // The change also restarts the cycle: the phase goes to 0 and the wrap flag is set before any
    // step.
    EXPECT_EQ(lfo.GetPhase(), 0.0f);
    EXPECT_TRUE(lfo.HasWrapped());
}

TEST(DspLfo, TriangleRisesToOneAtTheSymmetryPoint) {
    CDspLfo lfo(16);
    lfo.SetRate(1.0f);
    lfo.SetSymmetry(0.25f);
    float peak = 0.0f;
    float peakPhase = 0.0f;
    for (int i = 0; i < 69 * 3; ++i) {
        const float v = lfo.Step();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        if (v > peak) {
            peak = v;
            peakPhase = lfo.GetPhase();
        }
    }
    // One tick moves the phase by 1 / 68.9 = 0.0145, so a tick may miss the exact peak. The bounds
    // leave room for that.
    EXPECT_GT(peak, 0.95f);
    EXPECT_NEAR(peakPhase, 0.25f, 0.02f);
}

TEST(DspLfo, SquarePassesOneTickAtHalfOnEachEdge) {
    CDspLfo lfo(16);
    lfo.SetShape(kLfoSquare);
    lfo.SetRate(0.5f); // 1378 ticks a cycle
    lfo.SetSymmetry(0.25f);
    std::vector<float> out;
    // Ten ticks more than a cycle, so that the falling edge and the low tick after it are in the
    // vector for the scans below.
    for (int i = 0; i < 1378 + 10; ++i)
        out.push_back(lfo.Step());
    // Low while the phase is below the symmetry, high for the rest of the cycle.
    int i = 0;
    while (out[i] == 0.0f)
        ++i;
    EXPECT_NEAR(i, 344, 2);
    EXPECT_EQ(out[i], 0.5f);
    // Steps over the edge tick at 0.5, so that only the ticks at 1 are counted: 1378 - 344 - 1 =
    // 1033.
    const int high = ++i;
    while (out[i] == 1.0f)
        ++i;
    EXPECT_NEAR(i - high, 1378 - 344 - 1, 2);
    EXPECT_EQ(out[i], 0.5f);
    EXPECT_EQ(out[i + 1], 0.0f);
}

TEST(DspLfo, RandomDrawsExactlyTwicePerCycle) {
    CDspLfo lfo(16);
    lfo.SetSeed(5);
    lfo.SetShape(kLfoRandom);
    lfo.SetRate(0.7f);
    lfo.SetSymmetry(0.3f);
    float previous = lfo.Step();
    // The first draw from state 5: (1617 - 23495 x 5) mod 65536 = 15214, held as state / 65536.
    EXPECT_EQ(previous, 15214.0f / 65536.0f);
    int changes = 0;
    int cycles = 0;
    for (int i = 0; i < 100000; ++i) {
        const float v = lfo.Step();
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
        // The check runs before this tick's own change is counted, so a draw on the wrap tick
        // belongs to the new cycle. The first, partial count is skipped.
        if (lfo.HasWrapped()) {
            if (cycles > 0) {
                EXPECT_EQ(changes, 2) << "cycle " << cycles;
            }
            ++cycles;
            changes = 0;
        }
        if (v != previous)
            ++changes;
        previous = v;
    }
    EXPECT_GT(cycles, 100);
}

TEST(DspLfo, ParametersAreClamped) {
    CDspLfo lfo(16);
    // Symmetry stays off both ends, so neither part of the cycle shrinks to zero length.
    lfo.SetSymmetry(0.0f);
    EXPECT_EQ(lfo.GetSymmetry(), 0.0001f);
    lfo.SetSymmetry(1.0f);
    EXPECT_EQ(lfo.GetSymmetry(), 0.9999f);
    EXPECT_FALSE(lfo.SetShape(3));
    EXPECT_EQ(lfo.GetShape(), kLfoTriangle);
    lfo.SetRate(NAN);
    EXPECT_EQ(lfo.GetRateParameter(), 0.0f);
}

} // namespace
