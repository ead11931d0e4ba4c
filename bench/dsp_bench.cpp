// Cost of the DSP blocks per sample: an oscillator pair, each filter type, the noise source and an
// envelope step. The filters run on a tone, on denormal input and on silence (input 0, 1, 2), each with
// and without flush-to-zero, to show that the render thread's flush-to-zero keeps denormals from slowing
// them down.

#include "dsp/dsp_envelope.h"
#include "dsp/dsp_filter.h"
#include "dsp/dsp_ladder_filter.h"
#include "dsp/dsp_noise.h"
#include "dsp/dsp_oscillator.h"
#include "dsp/wave_table.h"
#include "platform/base/thread.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>
#include <xmmintrin.h>

namespace {

constexpr int kBlock = 1024;

// Sets or clears flush-to-zero and denormals-are-zero for one benchmark, and restores the caller's mode.
class CFloatMode {
public:
    explicit CFloatMode(bool flush) : m_nSaved(_mm_getcsr()) {
        if (flush)
            EnableFlushToZero();
        else
            _mm_setcsr(m_nSaved & ~(0x8000u | 0x0040u));
    }
    ~CFloatMode() { _mm_setcsr(m_nSaved); }
    CFloatMode(const CFloatMode&) = delete;
    CFloatMode& operator=(const CFloatMode&) = delete;

private:
    unsigned m_nSaved;
};

// Time per sample (an inverted rate, shown in seconds with an SI prefix: "21.2n" is 21.2 ns).
void ReportTimePerSample(benchmark::State& state, int samplesPerIteration, const char* name = "per_sample") {
    state.counters[name] = benchmark::Counter(static_cast<double>(state.iterations()) * samplesPerIteration,
                                              benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

const CWaveTable& SawTable() {
    static const CWaveTable* table = [] {
        auto* t = new CWaveTable(4096);
        tagHarmonic partials[32];
        for (int i = 0; i < 32; ++i)
            partials[i] = {static_cast<std::uint8_t>(i + 1), 1.0f / (i + 1)};
        t->SetHarmonics(partials, 32, 4096);
        return t;
    }();
    return *table;
}

void BM_OscillatorPair(benchmark::State& state) {
    CFloatMode mode(true);
    CDspPdOscillator a;
    CDspPdOscillator b;
    a.SelectTable(&SawTable());
    b.SelectTable(&SawTable());
    a.UpdateControl(kPdSawtooth, 0.45f, 0.5f);
    b.UpdateControl(static_cast<int>(state.range(0)), 0.52f, 0.5f);
    float sum = 0.0f;
    for (auto _ : state) {
        for (int i = 0; i < kBlock; ++i)
            sum += a.Render() + b.Render();
        benchmark::DoNotOptimize(sum);
    }
    ReportTimePerSample(state, kBlock);
}
BENCHMARK(BM_OscillatorPair)->ArgName("shape")->DenseRange(kPdSawtooth, kPdPulse);

// Inputs for the filters: a tone, the tone scaled below the smallest normal float, and silence (what
// flush-to-zero makes of denormal input, so the last two should cost the same with it on).
enum EFilterInput { kInputTone = 0, kInputDenormal = 1, kInputSilence = 2 };

std::vector<float> FilterInput(int kind) {
    std::vector<float> input(kBlock, 0.0f);
    if (kind == kInputSilence)
        return input;
    for (int i = 0; i < kBlock; ++i) {
        const float tone =
            0.5f * static_cast<float>(std::sin(i * 0.05)) + 0.2f * ((i * 7919) % 13 - 6) / 6.0f;
        input[i] = kind == kInputDenormal ? tone * 1e-39f : tone;
    }
    return input;
}

void BM_Filter(benchmark::State& state) {
    const int type = static_cast<int>(state.range(0));
    CFloatMode mode(state.range(2) != 0);
    const std::vector<float> input = FilterInput(static_cast<int>(state.range(1)));
    CDspBandFilter filter;
    CDspLadderFilter ladder;
    filter.SetBandWidth(0.3f);
    filter.SetCutoff(0.5f);
    filter.SetResonance(0.3f);
    ladder.SetCutoff(0.5f);
    ladder.SetResonance(0.3f);
    float sum = 0.0f;
    for (auto _ : state) {
        if (type == kFilterMoogLowpass) {
            for (float x : input)
                sum += ladder.Render(x);
        } else {
            for (float x : input)
                sum += filter.Render(type, x);
        }
        benchmark::DoNotOptimize(sum);
    }
    ReportTimePerSample(state, kBlock);
}
BENCHMARK(BM_Filter)
    ->ArgNames({"type", "input", "ftz"})
    ->ArgsProduct({{kFilterLowpass24, kFilterLowpass18, kFilterLowpass12, kFilterMoogLowpass,
                    kFilterHighpass24, kFilterHighpass12, kFilterBandpass, kFilterBandstop, kFilterBypass},
                   {kInputTone, kInputDenormal, kInputSilence},
                   {0, 1}});

void BM_Noise(benchmark::State& state) {
    CFloatMode mode(true);
    CDspNoise noise;
    noise.SetSeed(1);
    noise.SetColor(static_cast<float>(state.range(0)));
    float sum = 0.0f;
    for (auto _ : state) {
        for (int i = 0; i < kBlock; ++i)
            sum += noise.Render();
        benchmark::DoNotOptimize(sum);
    }
    ReportTimePerSample(state, kBlock);
}
BENCHMARK(BM_Noise)->ArgName("colour")->DenseRange(-1, 1);

// An envelope steps once per control tick; at the default divisor 16 that is one step every 16 samples.
void BM_EnvelopeStep(benchmark::State& state) {
    CFloatMode mode(true);
    CDspEnvelope envelope(16);
    envelope.SetSustainMode(false);
    envelope.SetStages(0.0f, 0.1f, 0.3f, 0.3f, 0.5f, 0.3f);
    float sum = 0.0f;
    for (auto _ : state) {
        for (int i = 0; i < kBlock; ++i) {
            if (envelope.GetState() == kEnvelopeOff)
                envelope.Start();
            sum += envelope.Step();
        }
        benchmark::DoNotOptimize(sum);
    }
    ReportTimePerSample(state, kBlock, "per_step");
}
BENCHMARK(BM_EnvelopeStep);

} // namespace

BENCHMARK_MAIN();
