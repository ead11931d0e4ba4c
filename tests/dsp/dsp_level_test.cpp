/*
 * Pins the arithmetic of a stereo level and pan pair, a clipping gain stage and an amplifier with
 * a waveshaper. Each table case gets a fresh object, so no state passes between cases: parameters
 * go in through the setters, then gains or one processed sample are read back. Out-of-range and
 * non-finite parameters take the same path and must come out as usable values.
 */
#include "dsp/dsp_level.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct PanCase {
    float level;
    float pan;
    float left;
    float right;
};

TEST(DspStereoLevel, PanLowersOnlyTheFarSide) {
    // Level 2 with pan -0.25 keeps 2 on the left and gives 2 x (1 - 0.25) = 1.5 on the right. Pan
    // -7 acts as -1, and a NaN level mutes both sides.
    const PanCase cases[] = {
        {1.0f, 0.0f, 1.0f, 1.0f},   {1.0f, -1.0f, 1.0f, 0.0f},
        {1.0f, 1.0f, 0.0f, 1.0f},   {0.5f, 0.5f, 0.25f, 0.5f},
        {2.0f, -0.25f, 2.0f, 1.5f}, {3.0f, 0.0f, 2.0f, 2.0f}, // level clamped at 2
        {1.0f, -7.0f, 1.0f, 0.0f},  {std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f, 0.0f},
    };
    for (const PanCase& c : cases) {
        CDspStereoLevel level;
        level.SetLevel(c.level);
        level.SetPan(c.pan);
        EXPECT_FLOAT_EQ(level.GetLeftGain(), c.left) << c.level << " " << c.pan;
        EXPECT_FLOAT_EQ(level.GetRightGain(), c.right) << c.level << " " << c.pan;
    }
}

TEST(DspStereoLevel, UnchangedValuesAreRefused) {
    CDspStereoLevel level;
    // A new object already holds level 1 and pan 0, so these calls change nothing and return
    // false.
    EXPECT_FALSE(level.SetLevel(1.0f));
    EXPECT_FALSE(level.SetPan(0.0f));
    EXPECT_TRUE(level.SetPan(0.5f));
    EXPECT_FALSE(level.SetPan(0.5f));
}

struct ClipCase {
    float amount;
    float input;
    float output;
};

TEST(DspGain, ClipStageNormalisesItsLimit) {
    // The limit for amount 0.5 is 1 - 0.5 x 0.99 = 0.505. The input is clamped to the limit and
    // then divided by it, so 0.9 comes out as 1.
    const ClipCase cases[] = {
        {0.0f, 3.0f, 3.0f}, // amount 0 passes anything
        {1.0f, 0.005f, 0.5f},        {1.0f, 0.5f, 1.0f}, {1.0f, -0.02f, -1.0f},
        {0.5f, 0.2f, 0.2f / 0.505f}, {0.5f, 0.9f, 1.0f},
    };
    for (const ClipCase& c : cases) {
        CDspGain gain;
        gain.SetAmount(c.amount);
        EXPECT_NEAR(gain.Process(c.input), c.output, 1e-5f) << c.amount << " " << c.input;
    }
    CDspGain full;
    full.SetAmount(1.0f);
    EXPECT_NEAR(full.GetLimit(), 0.01f, 1e-7f);
    EXPECT_NEAR(full.GetInverseLimit(), 100.0f, 1e-3f);
}

struct ShapeCase {
    tagAmpParameters parameters;
    float input;
    float output;
};

TEST(DspAmp, WaveshaperCurve) {
    tagAmpParameters flat;
    tagAmpParameters boosted;
    // This slope and the next one both fit 1 + 4 x parameter.
    boosted.m_fPositiveLower = 0.25f;   // slope 2 above the centre
    boosted.m_fNegativeLower = -0.125f; // slope 0.5 below
    tagAmpParameters thresholds;
    thresholds.m_fPositiveThreshold = 0.5f;
    // The addition applies to the whole input, not to the excess: 0.6 gives 0.6 + 0.2 x 0.6 =
    // 0.72.
    thresholds.m_fPositiveUpper = 0.05f;    // adds 0.2 x input past the threshold
    thresholds.m_fNegativeThreshold = 0.5f; // the shaper's threshold is -0.5
    thresholds.m_fNegativeUpper = 0.05f;
    tagAmpParameters limited;
    // Runs the opposite way to the amount of CDspGain: here 0 is the tightest limit.
    limited.m_fLimit = 0.0f; // limit 0.01
    tagAmpParameters centred;
    centred.m_fCentre = 0.5f;
    const ShapeCase cases[] = {
        {flat, 0.3f, 0.3f},       {flat, -0.7f, -0.7f},      {flat, 2.0f, 1.0f},
        {boosted, 0.3f, 0.6f},    {boosted, -0.4f, -0.2f},   {boosted, 0.7f, 1.0f},
        {thresholds, 0.4f, 0.4f}, {thresholds, 0.6f, 0.72f}, {thresholds, -0.6f, -0.72f},
        {limited, 0.005f, 0.5f},  {limited, 0.5f, 1.0f},     {centred, 0.25f, 0.25f},
        {centred, 0.2f, 0.2f},
    };
    for (const ShapeCase& c : cases) {
        CDspAmp amp;
        amp.SetParameters(c.parameters);
        EXPECT_NEAR(amp.Process(c.input), c.output, 1e-5f) << c.input;
    }
}

TEST(DspAmp, ParametersAreClampedToTheirRanges) {
    tagAmpParameters wild;
    wild.m_fInputGain = 5.0f;
    // Infinity is not clamped to the upper end: it reads back as 0, which gives the tightest
    // limit.
    wild.m_fLimit = std::numeric_limits<float>::infinity();
    wild.m_fCentre = -9.0f;
    wild.m_fNegativeThreshold = -2.0f; // negated: 2, clamped to -1..0
    CDspAmp amp;
    amp.SetParameters(wild);
    EXPECT_EQ(amp.GetInputGain(), 1.0f);
    EXPECT_EQ(amp.GetLimitParameter(), 0.0f);
    EXPECT_FLOAT_EQ(amp.GetLimit(), 0.01f);
    EXPECT_EQ(amp.GetCentre(), -1.0f);
    EXPECT_EQ(amp.GetNegativeThreshold(), 0.0f);
}

} // namespace
