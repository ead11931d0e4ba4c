/*
 * Checks how control values turn into table entries, what the pitch, allpass and cutoff tables
 * hold, and how a new sample rate reaches components that already exist. The tables and the rate
 * are global, so a test that changes them has to put them back: those calling SetSampleRate hold a
 * CSampleRateGuard, and the one building pitch tables directly rebuilds them at its end. The last
 * two tests cover the registry of live objects and the rate divisor.
 */
#include "dsp/dsp_filter.h"
#include "dsp/dsp_oscillator.h"
#include "dsp/dsp_tables.h"
#include "tests/dsp/dsp_measure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct PitchRow {
    float pitch;
    int entry;
    double hertz;
};

// The entry is 10000 + pitch * 10000, so 0.12 gives 11200. That is 1200 cents, one octave, above
// entry 10000, and the frequency doubles from 32.70 to 65.41 Hz.
TEST(DspTables, PitchScaleMapsOneCentPerEntry) {
    const PitchRow rows[] = {
        {-1.0f, 0, 0.1014},    {0.0f, 10000, 32.70},   {0.12f, 11200, 65.41},
        {0.33f, 13300, 220.0}, {0.36f, 13600, 261.63}, {1.0f, 20000, 10548.0},
    };
    for (const PitchRow& row : rows) {
        EXPECT_EQ(DspPitchIndex(row.pitch), row.entry) << row.pitch;
        // The tolerance is relative and about a third of a cent, so the frequency of a
        // neighbouring entry would fail.
        EXPECT_NEAR(DspPitchFrequency(row.entry), row.hertz, row.hertz * 2e-4) << row.pitch;
    }
}

// Finite values clamp to the nearer end, but both infinities and NaN give entry 0. For a pitch,
// NaN gives 10000, the entry of pitch 0, and not the lowest one.
TEST(DspTables, IndexesOfBadValuesStayInsideTheTables) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(DspTableIndex(nan), 0);
    EXPECT_EQ(DspTableIndex(inf), 0);
    EXPECT_EQ(DspTableIndex(-inf), 0);
    EXPECT_EQ(DspTableIndex(-3.0f), 0);
    EXPECT_EQ(DspTableIndex(7.0f), kDspTableLast);
    EXPECT_EQ(DspTableIndex(0.5f), 5000);
    EXPECT_EQ(DspPitchIndex(nan), 10000);
    EXPECT_EQ(DspPitchIndex(1.5f), kDspPitchTableLast);
    EXPECT_EQ(DspPitchIndex(-1.5f), 0);
}

TEST(DspTables, AllpassEntriesSpanMinusOneToOne) {
    BuildAllpassTable();
    EXPECT_FLOAT_EQ(g_AllpassTable[0], -1.0f);
    // Compared with a small absolute tolerance because the middle entry may miss zero by a
    // rounding error.
    EXPECT_NEAR(g_AllpassTable[5000], 0.0f, 1e-7f);
    EXPECT_FLOAT_EQ(g_AllpassTable[kDspTableLast], 1.0f);
}

struct IncrementRow {
    float sampleRate;
    int entry;
    float increment;
    int allpassEntry; // of the oscillators' high-pass coefficient
};

TEST(DspTables, PitchIncrementIsCappedAtTwentyKilohertzOrHalfTheRate) {
    // The allpass entry is the frequency as a share of the lower of 20000 Hz and half the rate,
    // times 10000. At 44100 Hz, 220 / 20000 gives 110; at 22050 Hz the limit is 11025, so 10548
    // gives 9567; at 16000 Hz, 10548 exceeds 8000 and takes the last entry.
    const IncrementRow rows[] = {
        {44100.0f, 13300, 220.0f / 44100.0f, 110}, // 220 Hz of 20000 Hz
        {44100.0f, 20000, 10548.0f / 44100.0f, 5274},
        {22050.0f, 20000, 0.4784f, 9567},       // not capped: 10548 / 22050
        {16000.0f, 20000, 0.5f, kDspTableLast}, // capped at half a cycle
        {96000.0f, 20000, 10548.0f / 96000.0f, 5274},
    };
    for (const IncrementRow& row : rows) {
        BuildPitchTables(row.sampleRate);
        EXPECT_NEAR(g_PitchIncrementTable[row.entry], row.increment, 1e-4f) << row.sampleRate;
        EXPECT_NEAR(g_PitchInverseTable[row.entry] * g_PitchIncrementTable[row.entry], 1.0f, 1e-6f);
        // Exact equality holds because the coefficient has to be the allpass table's own value,
        // not one computed separately.
        EXPECT_EQ(g_PitchCoefficientTable[row.entry], g_AllpassTable[row.allpassEntry]) << row.sampleRate;
    }
    // The loop leaves the tables built for 96000 Hz, while the global rate never changed; without
    // this, later tests would read the wrong increments.
    BuildPitchTables(g_fDspSampleRate);
}

TEST(DspTables, CutoffEntriesAboveNyquistHoldOne) {
    CSampleRateGuard guard;
    for (float rate : {22050.0f, 32000.0f, 44100.0f}) {
        CDspObject::SetSampleRate(rate);
        BuildCutoffTable();
        for (int i = 0; i < kDspTableSize; ++i) {
            // Entry 0 is 20000 / 1024, about 19.5 Hz, and each 1000 entries double it, so entry
            // 10000 is 20000 Hz. Entries within rate / 20000 of half the rate, about 1.1 Hz at
            // 22050, are left unchecked because rounding may put them on either side.
            const double hertz = 20000.0 * std::exp2(i / 1000.0) / 1024.0;
            if (hertz >= rate / 2.0 + rate / 20000.0) {
                ASSERT_EQ(g_CutoffTable[i], 1.0f) << rate << " entry " << i;
            }
            if (hertz < rate / 2.0 - rate / 20000.0) {
                ASSERT_LT(g_CutoffTable[i], 1.0f) << rate << " entry " << i;
            }
        }
    }
}

TEST(DspTables, RateChangeRetunesEveryComponent) {
    CSampleRateGuard guard;
    // Both components exist before the rate changes, since the test is about retuning live
    // objects.
    CDspOscillator oscillator;
    CDspFilter filter;
    ASSERT_TRUE(oscillator.SetPitch(0.33f));
    ASSERT_TRUE(filter.SetCutoff(0.9f));
    const float increment = oscillator.GetIncrement();
    const float coefficient = filter.GetCoefficient();

    // Setting the rate already in force reports no change and leaves the increment as it was.
    EXPECT_FALSE(CDspObject::SetSampleRate(44100.0f));
    EXPECT_EQ(oscillator.GetIncrement(), increment);

    EXPECT_TRUE(CDspObject::SetSampleRate(48000.0f));
    EXPECT_FLOAT_EQ(oscillator.GetRate(), 48000.0f);
    EXPECT_NEAR(oscillator.GetIncrement(), 220.0f / 48000.0f, 1e-7f);
    EXPECT_NE(filter.GetCoefficient(), coefficient);
    // A cutoff of 0.9 reads entry 9000, so the filter must have fetched its coefficient again from
    // the rebuilt table.
    EXPECT_EQ(filter.GetCoefficient(), g_CutoffTable[9000]);
}

TEST(DspTables, DamagedSampleRatesAreRefused) {
    CSampleRateGuard guard;
    EXPECT_FALSE(CDspObject::SetSampleRate(std::numeric_limits<float>::quiet_NaN()));
    EXPECT_FALSE(CDspObject::SetSampleRate(0.0f));
    EXPECT_FALSE(CDspObject::SetSampleRate(-44100.0f));
    // Outside 8000..384000 Hz: a second of delay line at 1e9 Hz would not even be allocated.
    for (const float rate : {1e9f, 384001.0f, 7999.0f, std::numeric_limits<float>::infinity()}) {
        EXPECT_FALSE(CDspObject::IsSampleRateSupported(rate)) << rate;
        EXPECT_FALSE(CDspObject::SetSampleRate(rate)) << rate;
    }
    // Checked before the accepted rates below, to show that no refusal touched the global rate.
    // Both limits, 8000 and 384000, are themselves allowed.
    EXPECT_EQ(g_fDspSampleRate, 44100.0f);
    EXPECT_TRUE(CDspObject::SetSampleRate(8000.0f));
    EXPECT_TRUE(CDspObject::SetSampleRate(384000.0f));
}

TEST(DspObject, RegistryFollowsConstructionAndDestruction) {
    // Counted relative to the start, because objects living outside this test may already be
    // registered. New objects are appended in the order of construction.
    const int before = DspRegistry().GetCount();
    {
        CDspFilter a;
        CDspOscillator b;
        ASSERT_EQ(DspRegistry().GetCount(), before + 2);
        EXPECT_EQ(DspRegistry()[before], &a);
        EXPECT_EQ(DspRegistry()[before + 1], &b);
    }
    EXPECT_EQ(DspRegistry().GetCount(), before);
}

TEST(DspObject, DivisorBelowOneCountsAsOne) {
    CDspObject object(0);
    EXPECT_EQ(object.GetDivisor(), 1.0f);
    EXPECT_FALSE(object.SetDivisor(-5));
    // The result tells whether the divisor changed: the first 16 gives true, the repeated one
    // below gives false.
    EXPECT_TRUE(object.SetDivisor(16));
    EXPECT_FLOAT_EQ(object.GetRate(), 44100.0f / 16.0f);
    EXPECT_FLOAT_EQ(object.GetPeriod(), 16.0f / 44100.0f);
    EXPECT_FALSE(object.SetDivisor(16));
}

} // namespace
