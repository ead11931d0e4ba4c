/*
 * Checks wave tables that are stored as running sums: entry k is the sum of samples 0 to k, and
 * one more entry past the end adds the first sample again. Period turns the sums back into
 * samples, so the shape and harmonic tests can state plain waveforms. The setters return false for
 * input they refuse and then leave the table as it was.
 */
#include "dsp/wave_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace {

// The period back from the running sums.
std::vector<float> Period(const CWaveTable& table) {
    std::vector<float> s(static_cast<std::size_t>(table.GetLength()));
    // Entry 0 is the first sample itself; each later one is a difference, so 0.5, 0.25 gives 0.5,
    // -0.25. The extra entry is not read.
    for (int k = 0; k < table.GetLength(); ++k)
        s[k] = table.GetEntry(k) - (k > 0 ? table.GetEntry(k - 1) : 0.0f);
    return s;
}

TEST(WaveTable, StoresRunningSumsWithOneStepPastTheEnd) {
    CWaveTable table(1);
    const float samples[] = {0.5f, -0.25f, 1.0f, 0.125f};
    ASSERT_TRUE(table.SetSamples(samples, 4));
    ASSERT_EQ(table.GetLength(), 4);
    // The fifth value wraps around: 1.375 plus the first sample, 0.5, is 1.875.
    const float expected[] = {0.5f, 0.25f, 1.25f, 1.375f, 1.875f};
    for (int k = 0; k <= 4; ++k)
        EXPECT_FLOAT_EQ(table.GetEntry(k), expected[k]) << k;
}

// A first harmonic is a negated cosine: -1 at the start, 0 after a quarter and 1 after half the
// period.
TEST(WaveTable, SingleFirstHarmonicRunsFromMinusOneToOne) {
    CWaveTable table(4096);
    const tagHarmonic partial{1, 1.0f};
    ASSERT_TRUE(table.SetHarmonics(&partial, 1, 4096));
    const std::vector<float> s = Period(table);
    EXPECT_NEAR(s[0], -1.0f, 1e-6f);
    EXPECT_NEAR(s[2048], 1.0f, 1e-3f);
    // The tolerance is wide because the running sum reaches about -652 here, where neighbouring
    // floats lie about 0.00006 apart, and the difference of two sums inherits that.
    EXPECT_NEAR(s[1024], 0.0f, 1e-3f);
}

TEST(WaveTable, PeakOfPartialsIsScaledToOne) {
    CWaveTable table(4096);
    const tagHarmonic partials[] = {{1, 1.0f}, {3, 1.0f / 3.0f}, {5, 0.2f}, {0, 9.0f}, {7, -1.0f}};
    ASSERT_TRUE(table.SetHarmonics(partials, 5, 4096));
    float peak = 0.0f;
    for (float v : Period(table))
        peak = std::max(peak, std::fabs(v));
    EXPECT_NEAR(peak, 1.0f, 1e-3f);
}

TEST(WaveTable, SilentOrDamagedPartialsGiveASilentTable) {
    CWaveTable table(4096);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // No partial here adds anything: amplitudes of zero, below zero, NaN or infinity, and harmonic
    // number 0. The build still succeeds, and a sum without a peak stays exactly 0 instead of
    // being divided by it.
    const tagHarmonic partials[] = {{1, 0.0f}, {2, -1.0f}, {0, 1.0f}, {3, nan}, {4, inf}};
    ASSERT_TRUE(table.SetHarmonics(partials, 5, 4096));
    for (int k = 0; k <= 4096; ++k)
        ASSERT_EQ(table.GetEntry(k), 0.0f) << k;
}

TEST(WaveTable, RefusedBuildsLeaveTheTableUnchanged) {
    CWaveTable table(100);
    ASSERT_TRUE(table.SetShape(kShapeRamp, 100));
    // The ramp's running sum at entry 50 is about -25.5, far from zero, so a table cleared by a
    // refused build would be noticed.
    const float before = table.GetEntry(50);
    const tagHarmonic partial{1, 1.0f};
    EXPECT_FALSE(table.SetShape(8, 100));
    EXPECT_FALSE(table.SetShape(-1, 100));
    EXPECT_FALSE(table.SetShape(kShapeCosine, 0));
    EXPECT_FALSE(table.SetShape(kShapeCosine, kMaxWaveTableLength + 1));
    EXPECT_FALSE(table.SetSamples(nullptr, 100));
    EXPECT_FALSE(table.SetHarmonics(nullptr, 1, 100));
    EXPECT_FALSE(table.SetHarmonics(&partial, 0, 100));
    EXPECT_FALSE(table.SetLength(0));
    EXPECT_EQ(table.GetLength(), 100);
    EXPECT_EQ(table.GetEntry(50), before);
}

struct ShapeRow {
    int type;
    int length;
    std::vector<float> samples;
};

TEST(WaveTable, BasicShapes) {
    // An even triangle peaks in the middle. With 5 samples the half is 2, so it runs -1, 0, 1, 0
    // and then 0. Both half ramps rise in the first half; one then holds 1, the other 0.
    const ShapeRow rows[] = {
        {kShapeSilence, 4, {0, 0, 0, 0}},      {kShapeCosine, 4, {1, 0, -1, 0}},
        {kShapeSine, 4, {0, 1, 0, -1}},        {kShapeRamp, 4, {-1, -0.5f, 0, 0.5f}},
        {kShapeSquare, 4, {-1, -1, 1, 1}},     {kShapeTriangle, 8, {-1, -0.5f, 0, 0.5f, 1, 0.5f, 0, -0.5f}},
        {kShapeTriangle, 5, {-1, 0, 1, 0, 0}}, // odd length ends on 0
        {kShapeHalfRamp, 4, {-1, 0, 1, 1}},    {kShapeHalfRampZero, 4, {-1, 0, 0, 0}},
    };
    for (const ShapeRow& row : rows) {
        CWaveTable table(row.length);
        ASSERT_TRUE(table.SetShape(row.type, row.length));
        const std::vector<float> s = Period(table);
        for (int i = 0; i < row.length; ++i)
            EXPECT_NEAR(s[i], row.samples[i], 1e-6f) << "type " << row.type << " sample " << i;
    }
}

TEST(WaveTable, ShorterRewriteKeepsTheBufferAVoiceMayRead) {
    CWaveTable table(8192);
    // The address must survive a rewrite that fits the existing buffer, or a reader holding this
    // pointer would be left with freed memory.
    const float* entries = table.GetSamples();
    ASSERT_TRUE(table.SetShape(kShapeCosine, 4096));
    EXPECT_EQ(table.GetSamples(), entries);
    EXPECT_EQ(table.GetLength(), 4096);
}

TEST(WaveTable, SharedTables) {
    EXPECT_EQ(DefaultWaveTable().GetLength(), 2);
    // Includes entry 2, the one past the end, so reading a step beyond the period is silent too.
    for (int k = 0; k <= 2; ++k)
        EXPECT_EQ(DefaultWaveTable().GetEntry(k), 0.0f);
    const CWaveTable& cosine = CosineWaveTable();
    ASSERT_EQ(cosine.GetLength(), 8192);
    const std::vector<float> s = Period(cosine);
    EXPECT_NEAR(s[0], 1.0f, 1e-6f);
    EXPECT_NEAR(s[4096], -1.0f, 1e-3f);
}

// Entry n is 1 / n, up to and including the longest table length. Entry 0 is 0, so a step of zero
// yields no infinity.
TEST(WaveTable, ReciprocalsCoverEveryReadStep) {
    EXPECT_EQ(g_ReciprocalTable[0], 0.0f);
    EXPECT_EQ(g_ReciprocalTable[1], 1.0f);
    EXPECT_EQ(g_ReciprocalTable[4], 0.25f);
    EXPECT_EQ(g_ReciprocalTable[kMaxWaveTableLength], 1.0f / kMaxWaveTableLength);
}

} // namespace
