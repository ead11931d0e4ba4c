/*
 * Checks wavetable oscillators, plain and phase-distorting, by rendering them and measuring the
 * result. A pitch is turned into a phase increment through a lookup table, the phase picks a
 * position in the selected wave table, and a high-pass filter on the output removes DC. The sample
 * rate is shared by all DSP objects, so tests that change it hold a guard that restores it. Tests
 * of steady sound render and drop a stretch first, because the filter needs time to settle.
 */
#include "dsp/dsp_oscillator.h"
#include "dsp/dsp_tables.h"
#include "tests/dsp/dsp_measure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

// A step of 0.01 in pitch is one semitone above 32.70 Hz: 0.33 is 33 semitones, 32.70 x 2^(33/12)
// = 220 Hz.
struct PitchCase {
    float sampleRate;
    float pitch;
    double hertz;
};

TEST(DspOscillator, PitchFollowsThePitchScale) {
    CSampleRateGuard guard;
    const PitchCase cases[] = {
        {44100.0f, 0.0f, 32.70},   {44100.0f, 0.12f, 65.41},  {44100.0f, 0.33f, 220.0},
        {44100.0f, 0.36f, 261.63}, {44100.0f, 0.6f, 1046.50}, {48000.0f, 0.0f, 32.70},
        {48000.0f, 0.33f, 220.0},  {22050.0f, 0.33f, 220.0},
    };
    for (const PitchCase& c : cases) {
        // The rate is set before the oscillator is built, so its increment comes from the new rate
        // from the start.
        CDspObject::SetSampleRate(c.sampleRate);
        CDspOscillator oscillator;
        oscillator.SetPitch(c.pitch);
        // The measurement counts upward zero crossings, so any offset left from the start has to
        // die away first.
        const int settle = static_cast<int>(c.sampleRate / 4);
        Render(settle, [&] { return oscillator.Render(); });
        const std::vector<float> out =
            Render(static_cast<int>(c.sampleRate * 2), [&] { return oscillator.Render(); });
        // A relative error of 5e-4 is a little less than a hundredth of a semitone.
        EXPECT_NEAR(MeasureFrequency(out, c.sampleRate), c.hertz, c.hertz * 5e-4)
            << c.sampleRate << " Hz, pitch " << c.pitch;
    }
}

TEST(DspOscillator, BadPitchPlaysPitchZero) {
    CDspOscillator oscillator;
    oscillator.SetPitch(0.5f);
    // NaN is taken as 0, which differs from the 0.5 set before, so the call still reports a
    // change.
    EXPECT_TRUE(oscillator.SetPitch(std::numeric_limits<float>::quiet_NaN()));
    EXPECT_EQ(oscillator.GetPitch(), 0.0f);
    // Pitch 0 sits at index 10000 and not at the start of the table; pitch 1 uses the last entry.
    EXPECT_EQ(oscillator.GetIncrement(), g_PitchIncrementTable[10000]);
    oscillator.SetPitch(1.5f);
    EXPECT_EQ(oscillator.GetPitch(), 1.0f);
    EXPECT_EQ(oscillator.GetIncrement(), g_PitchIncrementTable[kDspPitchTableLast]);
}

TEST(DspOscillator, FiveShapesReadTheWaveUndistortedAtDistortionZero) {
    CWaveTable table(4096);
    tagHarmonic saw[32];
    for (int i = 0; i < 32; ++i)
        saw[i] = {static_cast<std::uint8_t>(i + 1), 1.0f / (i + 1)};
    ASSERT_TRUE(table.SetHarmonics(saw, 32, 4096));

    CDspOscillator plain;
    plain.SelectTable(&table);
    plain.SetPitch(0.45f);
    plain.SetPhase(0.125f);
    const std::vector<float> reference = Render(8192, [&] { return plain.Render(); });

    // The loop relies on the shape constants being consecutive from kPdSawtooth to kPdPulse.
    for (int shape = kPdSawtooth; shape <= kPdPulse; ++shape) {
        CDspPdOscillator oscillator;
        oscillator.SelectTable(&table);
        oscillator.UpdateControl(shape, 0.45f, 0.0f);
        // With the breakpoint at 0 the phase passes through unbent, which is why the comparison
        // below can ask for exact equality.
        ASSERT_EQ(oscillator.GetBreakpoint(), 0.0f);
        oscillator.SetPhase(0.125f);
        const std::vector<float> out = Render(8192, [&] { return oscillator.Render(); });
        EXPECT_EQ(out, reference) << "shape " << shape;
    }

    // The shapes do differ once distorted.
    CDspPdOscillator saw0;
    CDspPdOscillator square;
    saw0.SelectTable(&table);
    square.SelectTable(&table);
    saw0.UpdateControl(kPdSawtooth, 0.45f, 0.8f);
    square.UpdateControl(kPdSquare, 0.45f, 0.8f);
    EXPECT_NE(Render(1024, [&] { return saw0.Render(); }), Render(1024, [&] { return square.Render(); }));
}

struct DcCase {
    int shape;
    float pitch;
};

TEST(DspOscillator, OutputHighPassRemovesDc) {
    const DcCase cases[] = {
        {kShapeHalfRamp, 0.0f},
        {kShapeHalfRamp, 0.33f},
        {kShapeHalfRampZero, 0.33f},
        {kShapeHalfRamp, 0.8f},
    };
    for (const DcCase& c : cases) {
        CWaveTable table(4096);
        table.SetShape(c.shape, 4096);
        CDspOscillator oscillator;
        oscillator.SelectTable(&table);
        oscillator.SetPitch(c.pitch);
        // Half a second is dropped while the high-pass settles. The mean is then taken over one
        // full second.
        Render(22050, [&] { return oscillator.Render(); });
        const std::vector<float> out = Render(44100, [&] { return oscillator.Render(); });
        double mean = 0.0;
        for (float v : out)
            mean += v;
        mean /= static_cast<double>(out.size());
        // The table's own mean x 0.5 would be +-0.25.
        EXPECT_NEAR(mean, 0.0, 2e-3) << "shape " << c.shape << " pitch " << c.pitch;
    }
}

TEST(DspOscillator, SelectingTables) {
    CDspOscillator oscillator;
    EXPECT_EQ(oscillator.GetTable(), &CosineWaveTable());
    EXPECT_FALSE(oscillator.SelectTable(&CosineWaveTable()));

    oscillator.SetPitch(0.6f);
    Render(100, [&] { return oscillator.Render(); });
    const int lastIndex = oscillator.GetLastIndex();
    // The index must have moved off 0, or the checks below could not tell a kept position from a
    // reset one.
    ASSERT_NE(lastIndex, 0);
    // Selecting the current table again is refused and keeps the read position. Only a real change
    // of table resets the index to 0.
    EXPECT_FALSE(oscillator.SelectTable(&CosineWaveTable()));
    EXPECT_EQ(oscillator.GetLastIndex(), lastIndex);

    EXPECT_TRUE(oscillator.SelectTable(nullptr));
    EXPECT_EQ(oscillator.GetTable(), &DefaultWaveTable());
    EXPECT_EQ(oscillator.GetLastIndex(), 0);

    CDspOscillator silent;
    silent.SelectTable(nullptr);
    silent.SetPitch(0.6f);
    for (float v : Render(1000, [&] { return silent.Render(); }))
        ASSERT_EQ(v, 0.0f);

    // A table whose construction was refused reads as silence, not past its (missing) buffer.
    CWaveTable broken(0);
    // The unusable table is replaced by the default one, which is already selected, so the call
    // reports no change.
    EXPECT_FALSE(oscillator.SelectTable(&broken));
    EXPECT_EQ(oscillator.GetTable(), &DefaultWaveTable());
}

TEST(DspOscillator, ModulatedBreakpointsNeverReadBackwardsInsideACycle) {
    CWaveTable table(4096);
    table.SetShape(kShapeRamp, 4096);
    CDspPdOscillator oscillator;
    oscillator.SelectTable(&table);
    oscillator.UpdateControl(kPdSawtooth, 0.33f, 0.0f);
    oscillator.SetPhase(0.5f);
    oscillator.Render();
    const int before = oscillator.GetLastIndex();
    ASSERT_GT(before, 2000);
    // Full distortion pulls the distorted phase back to about a quarter.
    oscillator.UpdateControl(kPdSawtooth, 0.33f, 1.0f);
    int last = before;
    for (int i = 0; i < 50; ++i) {
        oscillator.Render();
        ASSERT_FALSE(oscillator.HasWrapped());
        // The index may stand still while the distorted phase catches up, but it must not fall
        // below the furthest position read.
        ASSERT_GE(oscillator.GetLastIndex(), last) << i;
        last = oscillator.GetLastIndex();
    }
}

TEST(DspOscillator, HighestPitchAveragesAboutNineHundredEightySamplesPerStep) {
    CWaveTable table(4096);
    table.SetShape(kShapeCosine, 4096);
    CDspOscillator oscillator;
    oscillator.SelectTable(&table);
    oscillator.SetPitch(1.0f);
    // Pitch 1 is 100 semitones above 32.70 Hz, about 10548 Hz, and 10548 / 44100 x 4096 is about
    // 980 table samples per output sample.
    EXPECT_NEAR(oscillator.GetIncrement() * 4096.0f, 980.0f, 1.0f);
    float peak = 0.0f;
    for (float v : Render(44100, [&] { return oscillator.Render(); })) {
        ASSERT_TRUE(std::isfinite(v));
        peak = std::max(peak, std::fabs(v));
    }
    // A quarter-period box of a cosine passes sin(pi/4)/(pi/4) of it: bounded and not silent.
    EXPECT_GT(peak, 0.3f);
    EXPECT_LT(peak, 1.5f);
}

TEST(DspOscillator, RateChangeRestartsThePhase) {
    CSampleRateGuard guard;
    CDspPdOscillator oscillator;
    oscillator.UpdateControl(kPdSawtooth, 0.33f, 0.5f);
    // Moves the phase off 0, so that the reset below can be seen.
    Render(77, [&] { return oscillator.Render(); });
    ASSERT_NE(oscillator.GetPhase(), 0.0f);
    CDspObject::SetSampleRate(48000.0f);
    EXPECT_EQ(oscillator.GetPhase(), 0.0f);
    // An existing oscillator is retuned too: the pitch stays at 220 Hz and the increment is worked
    // out again for the new rate.
    EXPECT_NEAR(oscillator.GetIncrement(), 220.0f / 48000.0f, 1e-7f);
}

} // namespace
