/*
 * Checks the 16-bit random generator and the noise source built on it. A noise object takes its
 * starting state from a seed source at construction or from SetSeed(), and each Render() yields
 * one sample, which the colour setting then filters. The tests follow that path: the period of the
 * generator, where the seed comes from, the range of the raw samples, and finally the spectrum and
 * cutoff for each colour.
 */
#include "dsp/dsp_noise.h"
#include "dsp/dsp_seed.h"
#include "platform/base/clock.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(DspNoise, GeneratorRunsThroughAllStatesFromAnySeed) {
    // s = (1617 - 23495 s) mod 65536, pinned by its first steps.
    EXPECT_EQ(DspNextRandom(0u), 1617u);
    EXPECT_EQ(DspNextRandom(1u), 43658u);
    EXPECT_EQ(DspNextRandom(0x12345u), DspNextRandom(0x2345u)); // only the low 16 bits count
    // The seeds must fit in 16 bits: the loop ends when the state returns to the seed, and a
    // larger one would never come back. The cap of 70000 ends the loop if the period is wrong.
    for (std::uint32_t seed : {0u, 1u, 12345u, 0xFFFFu}) {
        std::uint32_t state = seed;
        int period = 0;
        do {
            state = DspNextRandom(state);
            ++period;
        } while (state != seed && period <= 70000);
        EXPECT_EQ(period, 65536) << seed;
    }
}

TEST(DspNoise, SeedComesFromTheInstalledSourceOrTheTickCount) {
    // Both objects are built while the source is installed, so they share a seed and must render
    // the same samples. Passing nullptr afterwards brings back the tick count.
    SetDspSeedSource([]() -> DWORD { return 777; });
    CDspNoise a;
    CDspNoise b;
    SetDspSeedSource(nullptr);
    EXPECT_EQ(a.GetState(), 777u);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(a.Render(), b.Render());

    CManualClock clock(4321);
    ASSERT_TRUE(clock.Install());
    CDspNoise ticks;
    clock.Uninstall();
    EXPECT_EQ(ticks.GetState(), 4321u);
}

TEST(DspNoise, WhiteNoiseSpansMinusOneToOne) {
    CDspNoise noise;
    noise.SetSeed(99);
    double sum = 0.0;
    float lo = 1.0f;
    float hi = -1.0f;
    for (int i = 0; i < 65536; ++i) {
        const float v = noise.Render();
        sum += v;
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_EQ(lo, -1.0f);
    // The ends fit state / 32768 - 1: state 0 gives -1 and state 65535 gives 1 - 1/32768. The mean
    // over all states is then -1/65536, inside the tolerance below.
    EXPECT_EQ(hi, 1.0f - 1.0f / 32768.0f);
    EXPECT_NEAR(sum / 65536.0, 0.0, 1e-4); // a whole period: every state once
}

// Energy of the first difference over the energy of the signal: 2 for white noise, less when the
// spectrum leans to the lows, more when it leans to the highs.
double DifferenceRatio(float colour) {
    CDspNoise noise;
    noise.SetSeed(1);
    noise.SetColor(colour);
    // Lets the colour filter settle, so that its start does not count in the energies.
    for (int i = 0; i < 4096; ++i)
        noise.Render();
    double energy = 0.0;
    double difference = 0.0;
    float previous = noise.Render();
    for (int i = 0; i < 65536; ++i) {
        const float v = noise.Render();
        energy += static_cast<double>(v) * v;
        difference += static_cast<double>(v - previous) * (v - previous);
        previous = v;
    }
    // This is close to 2 x (1 - r), where r is the correlation of neighbouring samples; a ratio
    // below 0.1 means r above 0.95.
    return difference / energy;
}

TEST(DspNoise, ColourTiltsTheSpectrum) {
    const float colours[] = {-1.0f, -0.5f, 0.0f, 0.5f, 1.0f};
    std::vector<double> ratios;
    for (float colour : colours)
        ratios.push_back(DifferenceRatio(colour));
    EXPECT_NEAR(ratios[2], 2.0, 0.05);
    EXPECT_LT(ratios[0], 0.1); // pink at 110 Hz: nearly no sample-to-sample change
    for (std::size_t i = 1; i < ratios.size(); ++i)
        EXPECT_LT(ratios[i - 1], ratios[i]) << "colour " << colours[i];
}

TEST(DspNoise, ColourSetsTheCutoff) {
    CDspNoise noise;
    // The call is refused because the colour is already 0, so the starting cutoff of 1 stays.
    // Coming back to 0 from another colour computes 0.99 instead, as the last check shows.
    EXPECT_FALSE(noise.SetColor(0.0f));
    EXPECT_EQ(noise.GetCutoff(), 1.0f);
    EXPECT_TRUE(noise.SetColor(-1.0f));
    EXPECT_FLOAT_EQ(noise.GetCutoff(), 0.25f);
    EXPECT_TRUE(noise.SetColor(5.0f));
    EXPECT_EQ(noise.GetColor(), 1.0f);
    EXPECT_FLOAT_EQ(noise.GetCutoff(), 0.99f);
    EXPECT_TRUE(noise.SetColor(0.0f));
    EXPECT_FLOAT_EQ(noise.GetCutoff(), 0.99f);
}

} // namespace
