#include "dsp/dsp_filter.h"
#include "dsp/dsp_ladder_filter.h"
#include "dsp/dsp_tables.h"
#include "tests/dsp/dsp_measure.h"
#include "tests/dsp/dsp_spectrum.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace {

constexpr float kFourPi = 12.566371f;

double RmsOf(const std::vector<float>& signal, std::size_t from) {
    double sum = 0.0;
    for (std::size_t i = from; i < signal.size(); ++i)
        sum += static_cast<double>(signal[i]) * signal[i];
    return std::sqrt(sum / static_cast<double>(signal.size() - from));
}

struct GainCase {
    int type;
    float resonance;
    double dc;
    double nyquist; // negative: not checked
};

TEST(DspFilter, DcAndNyquistGainsPerType) {
    const double k = (1.0 - 0.89 * 0.5) * 0.5 * 4.0 * std::numbers::pi; // feedback gain at cutoff 0.5
    const GainCase cases[] = {
        {kFilterLowpass24, 0.0f, 1.0, 0.0},
        {kFilterLowpass18, 0.0f, 1.0, 0.0},
        {kFilterLowpass12, 0.0f, 1.0, 0.0},
        {kFilterHighpass24, 0.0f, 0.0, 2.0},
        {kFilterHighpass12, 0.0f, 0.0, 2.0},
        {kFilterBandpass, 0.0f, 0.0, 0.0},
        {kFilterBandstop, 0.0f, 0.5, 0.5},
        {kFilterBypass, 0.0f, 1.0, 1.0},
        {kFilterLowpass24, 0.5f, 1.0 / (1.0 + k), -1.0},
        {kFilterLowpass12, 0.5f, 1.0 / (1.0 + k), -1.0},
        // The high-passes mirror them: the emphasis takes the passband down by 1 + k, at Nyquist.
        {kFilterHighpass24, 0.5f, 0.0, 2.0 / (1.0 + k)},
        {kFilterHighpass12, 0.5f, 0.0, 2.0 / (1.0 + k)},
        {kFilterBandpass, 1.0f, 0.0, 0.0}, // the band types ignore the feedback
        {42, 0.0f, 1.0, 1.0},              // unknown types pass the input
    };
    for (const GainCase& c : cases) {
        CDspBandFilter dc;
        CDspBandFilter nyquist;
        for (CDspBandFilter* f : {&dc, &nyquist}) {
            f->SetBandWidth(0.3f);
            f->SetCutoff(0.5f);
            f->SetResonance(c.resonance);
        }
        EXPECT_NEAR(MeasureDcGain([&](float x) { return dc.Render(c.type, x); }), c.dc, 1e-4)
            << "type " << c.type << " resonance " << c.resonance;
        if (c.nyquist >= 0.0) {
            EXPECT_NEAR(MeasureNyquistGain([&](float x) { return nyquist.Render(c.type, x); }), c.nyquist,
                        1e-4)
                << "type " << c.type;
        }
    }
}

// A sine and a band-limited saw at 261.63 Hz, amplitude 0.5, through the 24 and 12 dB high-passes at
// three cutoffs with the emphasis swept over its range: the output stays within the chains' passband
// gain (2) of the input, and the strongest component is a harmonic of the input or the resonance at
// the cutoff, never a tone of its own elsewhere.
TEST(DspFilter, HighpassEmphasisRingsAtTheCutoffAndStaysBounded) {
    constexpr double kRate = 44100.0;
    constexpr double kPitch = 261.63;
    constexpr int kFrames = 24576;
    constexpr int kSettled = 16384;
    std::vector<float> sine(kFrames);
    std::vector<float> saw(kFrames);
    for (int i = 0; i < kFrames; ++i) {
        const double phase = 2.0 * std::numbers::pi * kPitch * i / kRate;
        sine[i] = static_cast<float>(0.5 * std::sin(phase));
        double sum = 0.0;
        for (int n = 1; n * kPitch < 20000.0; ++n)
            sum += std::sin(n * phase) / n;
        saw[i] = static_cast<float>(0.5 * 2.0 / std::numbers::pi * sum);
    }
    for (const int type : {kFilterHighpass24, kFilterHighpass12}) {
        for (const float cutoff : {0.3f, 0.5f, 0.7f}) {
            const double cutoffHertz = 20000.0 * std::exp2(10.0 * cutoff) / 1024.0;
            for (const std::vector<float>* input : {&sine, &saw}) {
                for (int step = 0; step <= 10; ++step) {
                    const float emphasis = 0.1f * static_cast<float>(step);
                    SCOPED_TRACE(testing::Message() << "type " << type << " cutoff " << cutoff << " emphasis "
                                                    << emphasis << (input == &sine ? " sine" : " saw"));
                    CDspBandFilter filter;
                    filter.SetCutoff(cutoff);
                    filter.SetResonance(emphasis);
                    std::vector<float> out(kFrames);
                    for (int i = 0; i < kFrames; ++i)
                        out[i] = filter.Render(type, (*input)[i]);
                    const double in = RmsOf(*input, kSettled);
                    EXPECT_LE(RmsOf(out, kSettled), 2.0 * in);

                    const double strongest = StrongestFrequency(out, kRate, kSettled, kFrames, false);
                    const double harmonic = std::round(strongest / kPitch);
                    const bool atHarmonic = harmonic >= 1.0 && std::fabs(strongest - harmonic * kPitch) < 3.0;
                    const bool atCutoff = std::fabs(strongest / cutoffHertz - 1.0) < 0.15;
                    EXPECT_TRUE(atHarmonic || atCutoff) << strongest << " Hz";
                }
            }
        }
    }
}

// The 24 dB high-pass's resonance: a quiet sine at the cutoff comes out louder as the emphasis rises,
// up to where the chain rings by itself.
TEST(DspFilter, HighpassEmphasisLiftsTheLevelAtTheCutoff) {
    const float cutoff = 0.5f;
    const double nominal = 20000.0 * std::exp2(10.0 * cutoff) / 1024.0;
    // The corner of the table's nearest all-pass angle.
    const double hertz = std::floor(20000.0 * nominal / 44100.0 + 0.5) * 44100.0 / 20000.0;
    double last = 0.0;
    for (const float emphasis : {0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f}) {
        CDspBandFilter filter;
        filter.SetCutoff(cutoff);
        filter.SetResonance(emphasis);
        const double gain =
            MeasureGain([&](float x) { return filter.Render(kFilterHighpass24, x); }, hertz, 44100.0, 0.01f);
        EXPECT_GT(gain, last * 1.2) << emphasis;
        last = gain;
    }
    EXPECT_GT(last, 2.0); // 0.5 without emphasis
}

TEST(DspFilter, BypassWithFullEmphasisFeedsBackAndStaysClipped) {
    CDspBandFilter filter;
    filter.SetResonance(1.0f);
    float y = 0.0f;
    for (int i = 0; i < 100; ++i)
        y = filter.Render(kFilterBypass, 0.25f);
    EXPECT_EQ(y, 1.0f);
    EXPECT_EQ(filter.Render(kFilterBypass, 5.0f), 1.0f);
}

TEST(DspFilter, LadderPassesDcThroughItsFeedbackAndStopsNyquist) {
    for (float cutoff : {0.3f, 0.6f, 1.0f}) {
        CDspLadderFilter dc;
        CDspLadderFilter nyquist;
        dc.SetCutoff(cutoff);
        nyquist.SetCutoff(cutoff);
        const double gain = MeasureDcGain([&](float x) { return dc.Render(x); }, 1e-3f);
        EXPECT_NEAR(gain, 1.0 / (1.0 + dc.GetFeedback()), 1e-3) << cutoff;
        EXPECT_NEAR(MeasureNyquistGain([&](float x) { return nyquist.Render(x); }, 1e-3f), 0.0, 1e-3)
            << cutoff;
    }
}

TEST(DspFilter, OneStageHasItsCornerAtTheCutoffFrequency) {
    const float rate = 44100.0f;
    for (float cutoff : {0.4f, 0.6f, 0.8f}) {
        const int entry = DspTableIndex(cutoff);
        const double nominal = 20000.0 * std::exp2(10.0 * cutoff) / 1024.0;
        // The table holds the coefficient of the nearest all-pass angle, 2.2 Hz steps at 44100 Hz.
        const double corner = std::floor(20000.0 * nominal / rate + 0.5) * rate / 20000.0;
        ASSERT_NEAR(corner, nominal, 1.2) << cutoff;
        ASSERT_EQ(g_CutoffTable[entry], g_AllpassTable[static_cast<int>(corner * 20000.0 / rate + 0.5)]);

        CDspFilter low;
        CDspFilter high;
        low.SetCutoff(cutoff);
        high.SetCutoff(cutoff);
        const double lowDc = 2.0 * low.GetLowpassGain(1);
        const double highNyquist = 2.0 * high.GetHighpassGain(1);
        EXPECT_NEAR(MeasureDcGain([&](float x) { return low.RenderLowpassFeedback(x); }), lowDc, 1e-4);
        EXPECT_NEAR(MeasureGain([&](float x) { return low.RenderLowpassFeedback(x); }, corner, rate) / lowDc,
                    std::sqrt(0.5), 2e-3)
            << cutoff;
        EXPECT_NEAR(MeasureGain([&](float x) { return high.RenderHighpassFeedback(x); }, corner, rate) /
                        highNyquist,
                    std::sqrt(0.5), 2e-3)
            << cutoff;
    }
}

TEST(DspFilter, CoefficientsFromCutoffAndResonance) {
    CDspFilter filter;
    EXPECT_EQ(filter.GetCutoff(), 1.0f);
    EXPECT_EQ(filter.GetCoefficient(), g_CutoffTable[kDspTableLast]);
    EXPECT_EQ(filter.GetFeedbackGain(), 0.0f);
    filter.SetCutoff(0.0f);
    EXPECT_EQ(filter.GetFeedbackGain(), 0.0f); // resonance 0: no feedback whatever the cutoff
    filter.SetResonance(1.0f);
    EXPECT_FLOAT_EQ(filter.GetFeedbackGain(), kFourPi);
    EXPECT_FLOAT_EQ(filter.GetLowpassGain(1), 1.0f);
    EXPECT_FLOAT_EQ(filter.GetLowpassGain(4), 0.125f);
    EXPECT_FLOAT_EQ(filter.GetHighpassGain(2), 0.25f);
    EXPECT_FALSE(filter.SetResonance(3.0f - 2.0f));
    EXPECT_FALSE(filter.SetCutoff(-1.0f));
}

TEST(DspFilter, BandEdgesAreClampedToTheCutoffRange) {
    CDspBandFilter filter;
    EXPECT_TRUE(filter.SetBandWidth(0.3f));
    EXPECT_FALSE(filter.SetBandWidth(0.3f));
    filter.SetCutoff(0.1f);
    EXPECT_EQ(filter.GetLowerEdge(), g_CutoffTable[0]);
    EXPECT_EQ(filter.GetUpperEdge(), g_CutoffTable[2500]);
    filter.SetCutoff(0.95f);
    EXPECT_EQ(filter.GetUpperEdge(), g_CutoffTable[kDspTableLast]);
    // The band filter keeps the stage gains of cutoff 1.0.
    EXPECT_FLOAT_EQ(filter.GetLowpassGain(1), 0.5f);
    EXPECT_FLOAT_EQ(filter.GetHighpassGain(1), 1.0f);
}

TEST(DspFilter, CutoffAboveNyquistAtLowRatesGivesCoefficientOne) {
    CSampleRateGuard guard;
    CDspFilter filter;
    CDspObject::SetSampleRate(22050.0f);
    EXPECT_EQ(filter.GetCoefficient(), 1.0f);
    // 20000 x 2^(10 x 0.9)/1024 = 10000 Hz is still below 11025 Hz.
    filter.SetCutoff(0.9f);
    EXPECT_LT(filter.GetCoefficient(), 1.0f);
}

TEST(DspFilter, LadderResonanceTermAndTuning) {
    CDspLadderFilter ladder;
    EXPECT_EQ(ladder.GetResonanceTerm(), -3.0f);
    EXPECT_EQ(ladder.GetTuning(), 0.25f);
    ladder.SetResonance(1.0f);
    EXPECT_EQ(ladder.GetResonanceTerm(), 1.0f);
    ladder.SetCutoff(0.0f);
    EXPECT_FLOAT_EQ(ladder.GetTuning(), 1.0f / 4096.0f);
}

} // namespace

// The block render of a chain without feedback gives Render's bits: right after the emphasis dropped to
// 0 (the last feedback term still pending) and on inputs with exact zeros of either sign, where the
// feedback's own zero decides the sign of the sum.
TEST(DspFilter, BlockRenderGivesTheBitsOfRenderingSampleBySample) {
    float sine[64];
    float zeros[64];
    for (int i = 0; i < 64; ++i) {
        sine[i] = 0.8f * std::sin(0.3f * static_cast<float>(i) + 0.5f);
        zeros[i] = i % 3 == 0 ? (i % 2 == 0 ? 0.0f : -0.0f) : -0.6f * std::cos(0.2f * static_cast<float>(i));
    }
    struct Case {
        const char* name;
        float resonanceBefore;
        const float* input;
    };
    const Case cases[] = {{"emphasis dropped to 0", 0.7f, sine}, {"exact zeros", 0.0f, zeros}};
    for (const Case& c : cases) {
        for (const int type : {kFilterLowpass24, kFilterLowpass18, kFilterLowpass12, kFilterHighpass24,
                               kFilterHighpass12, kFilterBandpass, kFilterBypass}) {
            CDspBandFilter perSample;
            CDspBandFilter block;
            for (CDspBandFilter* f : {&perSample, &block}) {
                f->SetCutoff(0.5f);
                f->SetResonance(c.resonanceBefore);
                for (int i = 0; i < 64; ++i)
                    f->Render(type, sine[i]);
                f->SetResonance(0.0f);
            }
            // Two blocks: the first may go sample by sample, the second takes the chain.
            for (int round = 0; round < 2; ++round) {
                float expected[64];
                float actual[64];
                for (int i = 0; i < 64; ++i)
                    expected[i] = perSample.Render(type, c.input[i]);
                block.RenderBlock(type, c.input, actual, 64);
                for (int i = 0; i < 64; ++i)
                    ASSERT_EQ(std::bit_cast<std::uint32_t>(actual[i]), std::bit_cast<std::uint32_t>(expected[i]))
                        << c.name << ", type " << type << ", round " << round << ", sample " << i;
            }
            EXPECT_EQ(std::bit_cast<std::uint32_t>(block.GetFeedback()),
                      std::bit_cast<std::uint32_t>(perSample.GetFeedback()))
                << c.name << ", type " << type;
        }
    }
}
