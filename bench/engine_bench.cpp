// What the synthesizer costs, rendered offline at 48 kHz: ns per voice-sample and voices per core for
// the default timbre and a worst-case one (both waveshapers, ring, noise, ladder filter, overdrive,
// modulated distortion), and the share of one core taken by a full load: 32 voices, 20 playing drums and
// both delays, in blocks of 50 ms at the default modulation rate (divisor 16); and what a drum costs per
// frame, its sample at the engine's rate or at 44.1 kHz (read at its own rate, interpolated). Times are
// the thread's CPU time; a summary after the run gives min and median over the repetitions against the
// targets.

#include "engine/drum_wave_source.h"
#include "dsp/dsp_object.h"
#include "engine/synth_engine.h"
#include "platform/base/thread.h"
#include "tests/engine/support/sound_model.h"
#include "tests/engine/support/worst_case_timbre.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr float kRate = 48000.0f;
constexpr int kVoices = 32;
constexpr int kBlockFrames = 2400; // 50 ms

// Drum waves in memory: one second of a decaying tone each, so every drum keeps playing through a block.
class CBenchWaves : public IDrumWaveSource {
public:
    explicit CBenchWaves(DWORD rate) {
        m_Format.wFormatTag = 1;
        m_Format.nChannels = 1;
        m_Format.nSamplesPerSec = rate;
        m_Format.nAvgBytesPerSec = 2 * rate;
        m_Format.nBlockAlign = 2;
        m_Format.wBitsPerSample = 16;
        m_Data.resize(48000);
        for (std::size_t i = 0; i < m_Data.size(); ++i)
            m_Data[i] = static_cast<short>(((i * 37) % 2000) * 8 - 8000);
    }
    int GetWaveIndex(ULONGLONG id) const override { return id >= 1 && id <= 20 ? static_cast<int>(id) : -1; }
    DWORD GetDataSize(int) const override { return static_cast<DWORD>(m_Data.size() * 2); }
    const tWAVEFORMATEX* GetWaveFormat(int) const override { return &m_Format; }
    const BYTE* LoadWave(int) override { return reinterpret_cast<const BYTE*>(m_Data.data()); }
    bool ReleaseWave(int) override { return true; }

private:
    tWAVEFORMATEX m_Format;
    std::vector<short> m_Data;
};

enum ETimbreKind { kDefaultTimbre, kWorstTimbre, kTimbreKinds };

constexpr double kMaxFullLoadShare = 5.0; // per cent of one core
constexpr double kMinVoicesPerCore = 1000.0;

// Thread CPU time, so that a shared machine's other work does not count.
double CpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Every run's figure with its iteration count, for the summary after the run. The library also calls a
// benchmark with a few iterations to size it; the measured repetitions are the runs of the largest count.
struct tagFigures {
    std::vector<std::pair<benchmark::IterationCount, double>> m_Runs;
    void Add(benchmark::IterationCount iterations, double value) { m_Runs.emplace_back(iterations, value); }
    std::vector<double> Measured() const {
        benchmark::IterationCount most = 0;
        for (const auto& run : m_Runs)
            most = std::max(most, run.first);
        std::vector<double> values;
        for (const auto& run : m_Runs)
            if (run.first == most)
                values.push_back(run.second);
        return values;
    }
};
tagFigures g_VoiceSampleNs[kTimbreKinds];
tagFigures g_FullLoadShare[kTimbreKinds];

// Drum samples at the engine's rate, and at 44.1 kHz.
enum EDrumRate { kDrumsAtEngineRate, kDrumsAt44100, kDrumRates };
constexpr DWORD kDrumRate[kDrumRates] = {48000, 44100};
tagFigures g_DrumFrameNs[kDrumRates];

// A data model and an engine rendering offline at 48 kHz.
class CBenchRig {
public:
    explicit CBenchRig(ETimbreKind kind, EDrumRate drums = kDrumsAtEngineRate) : m_Waves(kDrumRate[drums]) {
        SetDrumWaveSource(&m_Waves);
        m_pModel = std::make_unique<CSoundModel>();
        if (kind == kWorstTimbre)
            MakeWorstCaseTimbre(*m_pModel->m_pTimbres->GetTimbre(0));
        for (int i = 0; i < 20; ++i) {
            tagDrumDefinition drum = m_pModel->m_pDrumkit->GetDrum(i);
            drum.m_nNote = 36 + i;
            drum.m_nWave = static_cast<ULONGLONG>(i + 1);
            m_pModel->m_pDrumkit->SetDrum(i, drum, false);
        }
        m_pEngine = std::make_unique<CSynthEngine>(m_pModel->EngineModel());
        CSynthEngine::SetPolyphony(kVoices);
        CSynthEngine::SetControlRate(16);
        m_pEngine->StartOffline(kRate);
        m_Left.resize(kBlockFrames);
        m_Right.resize(kBlockFrames);
    }
    ~CBenchRig() {
        m_pEngine.reset();
        m_pModel.reset();
        SetDrumWaveSource(nullptr);
    }

    void StartVoices(int count) {
        for (int i = 0; i < count; ++i)
            m_pEngine->DispatchMidi(0x90u | (static_cast<DWORD>(40 + i) << 8) | (100u << 16));
    }
    void EnableDelays() {
        CPerformance& p = *m_pModel->m_pPerformances->GetCurrentPerformance();
        p.SetEffectFlags(kEffectDelayAOn | kEffectDelayBOn, true);
        p.SetEffectA(0.5f);
        p.SetEffectB(0.5f);
        p.GetPart(0)->SetEffectA(0.5f);
        p.GetPart(0)->SetEffectB(0.5f);
        p.SetDelayDampA(0.5f);
        p.SetDelayEmphasisB(0.5f);
    }
    void TriggerDrums() {
        for (int i = 0; i < 20; ++i)
            m_pEngine->DispatchMidi(0x99u | (static_cast<DWORD>(36 + i) << 8) | (100u << 16));
    }
    void RenderBlock() {
        float* channels[2] = {m_Left.data(), m_Right.data()};
        CSynthEngine::RenderCallback(channels, kBlockFrames);
        benchmark::DoNotOptimize(m_Left.data());
    }
    CSynthEngine& Engine() { return *m_pEngine; }

private:
    CBenchWaves m_Waves;
    std::unique_ptr<CSoundModel> m_pModel;
    std::unique_ptr<CSynthEngine> m_pEngine;
    std::vector<float> m_Left;
    std::vector<float> m_Right;
};

// Voice cost alone: 32 sustained voices, no drums, no delays.
void BM_VoiceSample(benchmark::State& state, ETimbreKind kind) {
    EnableFlushToZero();
    CBenchRig rig(kind);
    rig.StartVoices(kVoices);
    const double start = CpuSeconds();
    for (auto _ : state)
        rig.RenderBlock();
    const double voiceSamples = static_cast<double>(state.iterations()) * kBlockFrames * kVoices;
    const double ns = (CpuSeconds() - start) * 1e9 / voiceSamples;
    g_VoiceSampleNs[kind].Add(state.iterations(), ns);
    state.counters["ns_per_voice_sample"] = ns;
    // Voices one core sustains in real time: one second of core time over the time of a voice-second.
    state.counters["voices_per_core"] = 1e9 / (ns * kRate);
}

// Drum cost alone: 20 drums restarted every block, no voices, no delays.
void BM_DrumFrame(benchmark::State& state, EDrumRate drums) {
    EnableFlushToZero();
    CBenchRig rig(kDefaultTimbre, drums);
    const double start = CpuSeconds();
    for (auto _ : state) {
        rig.TriggerDrums();
        rig.RenderBlock();
    }
    const double drumFrames = static_cast<double>(state.iterations()) * kBlockFrames * 20;
    const double ns = (CpuSeconds() - start) * 1e9 / drumFrames;
    g_DrumFrameNs[drums].Add(state.iterations(), ns);
    state.counters["ns_per_drum_frame"] = ns;
}

// The full load: the share of one core needed to render in real time.
void BM_FullLoad(benchmark::State& state, ETimbreKind kind) {
    EnableFlushToZero();
    CBenchRig rig(kind);
    rig.EnableDelays();
    rig.StartVoices(kVoices);
    const double start = CpuSeconds();
    for (auto _ : state) {
        rig.TriggerDrums();
        rig.RenderBlock();
    }
    const double seconds = static_cast<double>(state.iterations()) * kBlockFrames / kRate;
    // Core seconds per rendered second, as a percentage.
    const double share = (CpuSeconds() - start) / seconds * 100.0;
    g_FullLoadShare[kind].Add(state.iterations(), share);
    state.counters["core_share_pct"] = share;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 != 0 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

// The three figures per timbre, min and median over the repetitions, against the targets.
void PrintSummary() {
    const char* const names[kTimbreKinds] = {"default", "worst-case"};
    std::printf("\nSummary at %.0f Hz, %d voices, control divisor 16 (min / median of the repetitions):\n",
                kRate, kVoices);
    for (int kind = 0; kind < kTimbreKinds; ++kind) {
        const std::vector<double> ns = g_VoiceSampleNs[kind].Measured();
        const std::vector<double> share = g_FullLoadShare[kind].Measured();
        if (ns.empty() || share.empty())
            continue;
        const double nsMin = *std::min_element(ns.begin(), ns.end());
        const double nsMedian = Median(ns);
        const double shareMin = *std::min_element(share.begin(), share.end());
        std::printf("  %-10s timbre: %6.1f / %6.1f ns per voice-sample, %6.0f / %6.0f voices per core, "
                    "full load %5.2f / %5.2f %% of one core\n",
                    names[kind], nsMin, nsMedian, 1e9 / (nsMin * kRate), 1e9 / (nsMedian * kRate), shareMin,
                    Median(share));
    }
    const char* const drumNames[kDrumRates] = {"48 kHz", "44.1 kHz"};
    for (int drums = 0; drums < kDrumRates; ++drums) {
        const std::vector<double> drumNs = g_DrumFrameNs[drums].Measured();
        if (!drumNs.empty())
            std::printf(
                "  drums at %-8s: %6.2f / %6.2f ns per drum-frame (block cost with no voice included)\n",
                drumNames[drums], *std::min_element(drumNs.begin(), drumNs.end()), Median(drumNs));
    }
    const std::vector<double> ns = g_VoiceSampleNs[kDefaultTimbre].Measured();
    const std::vector<double> share = g_FullLoadShare[kDefaultTimbre].Measured();
    if (ns.empty() || share.empty())
        return;
    const bool voicesMet = 1e9 / (Median(ns) * kRate) >= kMinVoicesPerCore;
    const bool shareMet = Median(share) <= kMaxFullLoadShare;
    std::printf("  targets, default timbre, medians: >= %.0f voices per core %s; full load <= %.0f %% %s\n",
                kMinVoicesPerCore, voicesMet ? "met" : "not met", kMaxFullLoadShare,
                shareMet ? "met" : "not met");
}

} // namespace

int main(int argc, char** argv) {
    // Named by timbre, so a filter such as --benchmark_filter=default picks what it says.
    const char* const names[kTimbreKinds] = {"default", "worst_case"};
    for (int n = 0; n < kTimbreKinds; ++n) {
        const auto kind = static_cast<ETimbreKind>(n);
        benchmark::RegisterBenchmark((std::string("BM_VoiceSample/") + names[n]).c_str(),
                                     [kind](benchmark::State& state) { BM_VoiceSample(state, kind); });
        benchmark::RegisterBenchmark((std::string("BM_FullLoad/") + names[n]).c_str(),
                                     [kind](benchmark::State& state) { BM_FullLoad(state, kind); });
    }
    const char* const drumNames[kDrumRates] = {"engine_rate", "44100"};
    for (int n = 0; n < kDrumRates; ++n) {
        const auto drums = static_cast<EDrumRate>(n);
        benchmark::RegisterBenchmark((std::string("BM_DrumFrame/") + drumNames[n]).c_str(),
                                     [drums](benchmark::State& state) { BM_DrumFrame(state, drums); });
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintSummary();
    return 0;
}
