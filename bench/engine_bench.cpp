// What the synthesizer costs, rendered offline at 48 kHz in blocks of 50 ms at the default modulation
// rate (divisor 16):
// - ns per voice-sample and voices per core of 32 sustained voices, for the default timbre, the default
//   with emphasis 0.5 and a worst-case timbre (both waveshapers, ring, noise, ladder, overdrive,
//   modulated distortion), each with the note-ons in one sample and spread over the control phases;
// - the share of one core a full load takes (32 voices, 20 playing drums, both delays), and for the
//   default timbre how that splits into voices, sends, delays and drums;
// - what a drum costs per frame, its sample at the engine's rate or at 44.1 kHz.
//
// Times are the thread's CPU time, taken in windows of a few blocks. The machine may be shared: a busy
// sibling thread or another guest slows the same code by up to half. So each block is followed, in the
// same loop, by as many voice-samples of reference voices built the way the engine's lanes are
// (reference_voices.h); the engine's time over theirs is a ratio the host's state moves far less. The
// summary after the run gives the best and the median window of each figure. It only reports: a figure
// below its goal never fails the run.
//
// For instruction counts (which no host state moves), --render=<case> renders a few blocks of one case
// without the benchmark library, inside RenderMeasuredBlocks (in an anonymous namespace, hence the pattern):
//   valgrind --tool=callgrind '--toggle-collect=*RenderMeasuredBlocks*' bin/engine_bench --render=default
// and prints the voice-samples to divide the count by. The cases are those of the summary, with '_' for
// ' ' (default, default_spread, emphasis, ..., worst-case_spread).

#include "bench/reference_voices.h"
#include "dsp/dsp_object.h"
#include "engine/drum_wave_source.h"
#include "engine/synth_engine.h"
#include "platform/base/thread.h"
#include "tests/engine/support/sound_model.h"
#include "tests/engine/support/worst_case_timbre.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr float kRate = 48000.0f;
constexpr int kVoices = 32;
constexpr int kBlockFrames = 2400; // 50 ms
constexpr int kWindowBlocks = 4;   // 200 ms of audio a window
// Spread note-ons lie this many frames apart: 16 voices in a row start at 16 different control phases.
constexpr int kSpreadFrames = 7;

// The goals the summary compares with.
constexpr double kGoalVoicesPerCore = 3000.0;
constexpr double kGoalWorstVoicesPerCore = 1000.0;
constexpr double kGoalEmphasisOverDefault = 1.3;
constexpr double kGoalFullMixShare = 1.5; // per cent of one core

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

enum ETimbreKind { kDefaultTimbre, kEmphasisTimbre, kWorstTimbre, kTimbreKinds };
enum EOnsets { kOnsetsTogether, kOnsetsSpread, kOnsetKinds };
constexpr int kCases = static_cast<int>(kTimbreKinds) * static_cast<int>(kOnsetKinds);
const char* const g_pszCaseNames[kCases] = {"default",         "default spread", "emphasis",
                                            "emphasis spread", "worst-case",     "worst-case spread"};

int CaseIndex(ETimbreKind kind, EOnsets onsets) {
    return static_cast<int>(kind) * static_cast<int>(kOnsetKinds) + static_cast<int>(onsets);
}

// The steps of the full mix of the default timbre, each adding to the one before.
enum EMixStage { kMixVoices, kMixSends, kMixDelays, kMixDrums, kMixStages };

// Drum samples at the engine's rate, and at 44.1 kHz.
enum EDrumRate { kDrumsAtEngineRate, kDrumsAt44100, kDrumRates };
constexpr DWORD kDrumRate[kDrumRates] = {48000, 44100};

// Thread CPU time, so that a shared machine's other work does not count.
double CpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double Median(std::vector<double> v) {
    if (v.empty())
        return 0.0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 != 0 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

double Min(const std::vector<double>& v) {
    return v.empty() ? 0.0 : *std::min_element(v.begin(), v.end());
}

// One window: the engine's and the reference voices' CPU time over the same blocks.
struct tagWindow {
    double m_fEngine = 0.0;
    double m_fReference = 0.0;
    int m_nBlocks = 0;
};

// Every run's windows with its iteration count, for the summary after the run. The library also calls a
// benchmark with a few iterations to size it; the measured repetitions are the runs of the largest count.
struct tagFigures {
    std::vector<std::pair<benchmark::IterationCount, std::vector<tagWindow>>> m_Runs;

    void Add(benchmark::IterationCount iterations, std::vector<tagWindow> windows) {
        m_Runs.emplace_back(iterations, std::move(windows));
    }
    std::vector<tagWindow> Measured() const {
        benchmark::IterationCount most = 0;
        for (const auto& run : m_Runs)
            most = std::max(most, run.first);
        std::vector<tagWindow> windows;
        for (const auto& run : m_Runs)
            if (run.first == most)
                windows.insert(windows.end(), run.second.begin(), run.second.end());
        return windows;
    }
    bool Empty() const { return m_Runs.empty(); }
};

tagFigures g_Voices[kCases];
tagFigures g_FullLoad[kCases];
tagFigures g_FullMix[kMixStages];
tagFigures g_Drums[kDrumRates];

// Engine ns per voice-sample, reference ns per voice-sample and their ratio, per window.
struct tagWindowFigures {
    std::vector<double> m_fNs;
    std::vector<double> m_fReferenceNs;
    std::vector<double> m_fRatio;
};

tagWindowFigures PerVoiceSample(const std::vector<tagWindow>& windows, int voices) {
    tagWindowFigures f;
    for (const tagWindow& w : windows) {
        const double samples = static_cast<double>(w.m_nBlocks) * kBlockFrames;
        const double ns = w.m_fEngine * 1e9 / (samples * voices);
        const double reference = w.m_fReference * 1e9 / (samples * kVoices);
        f.m_fNs.push_back(ns);
        f.m_fReferenceNs.push_back(reference);
        f.m_fRatio.push_back(reference > 0.0 ? ns / reference : 0.0);
    }
    return f;
}

// Per cent of one core that rendering in real time takes, per window.
std::vector<double> CoreShares(const std::vector<tagWindow>& windows) {
    std::vector<double> shares;
    for (const tagWindow& w : windows)
        shares.push_back(w.m_fEngine / (static_cast<double>(w.m_nBlocks) * kBlockFrames / kRate) * 100.0);
    return shares;
}

// A data model and an engine rendering offline at 48 kHz.
class CBenchRig {
public:
    explicit CBenchRig(ETimbreKind kind, EDrumRate drums = kDrumsAtEngineRate) : m_Waves(kDrumRate[drums]) {
        SetDrumWaveSource(&m_Waves);
        m_pModel = std::make_unique<CSoundModel>();
        CTimbre& timbre = *m_pModel->m_pTimbres->GetTimbre(0);
        if (kind == kEmphasisTimbre)
            timbre.SetParameter(38, 0.5f);
        if (kind == kWorstTimbre)
            MakeWorstCaseTimbre(timbre);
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
    CBenchRig(const CBenchRig&) = delete;
    CBenchRig& operator=(const CBenchRig&) = delete;

    // Spread note-ons render kSpreadFrames between each other.
    void StartVoices(int count, EOnsets onsets) {
        for (int i = 0; i < count; ++i) {
            m_pEngine->DispatchMidi(0x90u | (static_cast<DWORD>(40 + i) << 8) | (100u << 16));
            if (onsets == kOnsetsSpread)
                Render(kSpreadFrames);
        }
    }
    // Delay times 0 leave the sends summed but the delay lines still.
    void EnableDelays(bool running) {
        CPerformance& p = *m_pModel->m_pPerformances->GetCurrentPerformance();
        p.SetEffectFlags(kEffectDelayAOn | kEffectDelayBOn, true);
        p.SetEffectA(0.5f);
        p.SetEffectB(0.5f);
        p.GetPart(0)->SetEffectA(0.5f);
        p.GetPart(0)->SetEffectB(0.5f);
        p.SetDelayDampA(0.5f);
        p.SetDelayEmphasisB(0.5f);
        if (!running) {
            p.SetDelayTimeA(0.0f);
            p.SetDelayTimeB(0.0f);
        }
    }
    void TriggerDrums() {
        for (int i = 0; i < 20; ++i)
            m_pEngine->DispatchMidi(0x99u | (static_cast<DWORD>(36 + i) << 8) | (100u << 16));
    }
    void Render(int frames) {
        float* channels[2] = {m_Left.data(), m_Right.data()};
        CSynthEngine::RenderCallback(channels, static_cast<DWORD>(frames));
        benchmark::DoNotOptimize(m_Left.data());
    }
    void RenderBlock() { Render(kBlockFrames); }

private:
    CBenchWaves m_Waves;
    std::unique_ptr<CSoundModel> m_pModel;
    std::unique_ptr<CSynthEngine> m_pEngine;
    std::vector<float> m_Left;
    std::vector<float> m_Right;
};

// Block after block, each followed by a block of the reference voices; a window closes every
// kWindowBlocks blocks.
template <class Block> void MeasureWindows(benchmark::State& state, tagFigures& figures, Block&& block) {
    CReferenceVoices reference(kVoices);
    std::vector<tagWindow> windows;
    tagWindow window;
    for (auto _ : state) {
        const double t0 = CpuSeconds();
        block();
        const double t1 = CpuSeconds();
        reference.Render(kBlockFrames);
        const double t2 = CpuSeconds();
        window.m_fEngine += t1 - t0;
        window.m_fReference += t2 - t1;
        if (++window.m_nBlocks == kWindowBlocks) {
            windows.push_back(window);
            window = tagWindow{};
        }
    }
    benchmark::DoNotOptimize(reference.GetLastSum());
    if (windows.empty() && window.m_nBlocks > 0)
        windows.push_back(window);
    double engine = 0.0;
    double total = 0.0;
    for (const tagWindow& w : windows) {
        engine += w.m_fEngine;
        total += w.m_fEngine + w.m_fReference;
    }
    state.counters["engine_share_of_loop"] = total > 0.0 ? engine / total : 0.0;
    figures.Add(state.iterations(), std::move(windows));
}

void ReportVoiceCounters(benchmark::State& state, const tagFigures& figures) {
    const std::vector<tagWindow> windows = figures.m_Runs.back().second;
    const tagWindowFigures f = PerVoiceSample(windows, kVoices);
    const double ns = Median(f.m_fNs);
    state.counters["ns_per_voice_sample"] = ns;
    state.counters["voices_per_core"] = ns > 0.0 ? 1e9 / (ns * kRate) : 0.0;
    state.counters["ratio_to_reference"] = Median(f.m_fRatio);
}

// Voice cost alone: 32 sustained voices, no drums, no delays.
void BM_VoiceSample(benchmark::State& state, ETimbreKind kind, EOnsets onsets) {
    EnableFlushToZero();
    CBenchRig rig(kind);
    rig.StartVoices(kVoices, onsets);
    tagFigures& figures = g_Voices[CaseIndex(kind, onsets)];
    MeasureWindows(state, figures, [&] { rig.RenderBlock(); });
    ReportVoiceCounters(state, figures);
}

// The full load: the share of one core needed to render in real time.
void BM_FullLoad(benchmark::State& state, ETimbreKind kind, EOnsets onsets) {
    EnableFlushToZero();
    CBenchRig rig(kind);
    rig.EnableDelays(true);
    rig.StartVoices(kVoices, onsets);
    tagFigures& figures = g_FullLoad[CaseIndex(kind, onsets)];
    MeasureWindows(state, figures, [&] {
        rig.TriggerDrums();
        rig.RenderBlock();
    });
    state.counters["core_share_pct"] = Median(CoreShares(figures.m_Runs.back().second));
}

// The default timbre's full mix built up step by step: voices, then their sends (delay times 0), then
// both delays running; the drums come from the full load.
void BM_FullMix(benchmark::State& state, EMixStage stage) {
    EnableFlushToZero();
    CBenchRig rig(kDefaultTimbre);
    if (stage >= kMixSends)
        rig.EnableDelays(stage >= kMixDelays);
    rig.StartVoices(kVoices, kOnsetsTogether);
    MeasureWindows(state, g_FullMix[stage], [&] { rig.RenderBlock(); });
    state.counters["core_share_pct"] = Median(CoreShares(g_FullMix[stage].m_Runs.back().second));
}

// Drum cost alone: 20 drums restarted every block, no voices, no delays.
void BM_DrumFrame(benchmark::State& state, EDrumRate drums) {
    EnableFlushToZero();
    CBenchRig rig(kDefaultTimbre, drums);
    MeasureWindows(state, g_Drums[drums], [&] {
        rig.TriggerDrums();
        rig.RenderBlock();
    });
    state.counters["ns_per_drum_frame"] =
        Median(PerVoiceSample(g_Drums[drums].m_Runs.back().second, 20).m_fNs);
}

void PrintCases() {
    std::printf("\nSummary at %.0f Hz, %d voices, control divisor 16, windows of %d blocks of %d frames "
                "(best / median window):\n",
                kRate, kVoices, kWindowBlocks, kBlockFrames);
    for (int c = 0; c < kCases; ++c) {
        if (g_Voices[c].Empty())
            continue;
        const tagWindowFigures f = PerVoiceSample(g_Voices[c].Measured(), kVoices);
        const std::vector<double> share = CoreShares(g_FullLoad[c].Measured());
        const double nsMin = Min(f.m_fNs);
        const double nsMedian = Median(f.m_fNs);
        std::printf("  %-17s timbre: %6.2f / %6.2f ns per voice-sample, %6.0f / %6.0f voices per core, "
                    "full load %5.2f / %5.2f %% of one core\n",
                    g_pszCaseNames[c], nsMin, nsMedian, 1e9 / (nsMin * kRate), 1e9 / (nsMedian * kRate),
                    Min(share), Median(share));
    }
    std::printf("  Against reference voices in the same loop (8 per vector, a table read; engine ns over "
                "reference ns per voice-sample):\n");
    for (int c = 0; c < kCases; ++c) {
        if (g_Voices[c].Empty())
            continue;
        const tagWindowFigures f = PerVoiceSample(g_Voices[c].Measured(), kVoices);
        std::printf("  %-17s ratio: %6.2f / %6.2f, reference %5.3f / %5.3f ns per voice-sample\n",
                    g_pszCaseNames[c], Min(f.m_fRatio), Median(f.m_fRatio), Min(f.m_fReferenceNs),
                    Median(f.m_fReferenceNs));
    }
}

// Each step's median ratio to the reference, turned into a share of one core at the median reference
// speed of all steps: differences of ratios hold still where differences of times would not.
void PrintFullMixSplit() {
    const tagFigures* stages[kMixStages] = {&g_FullMix[kMixVoices], &g_FullMix[kMixSends],
                                            &g_FullMix[kMixDelays],
                                            &g_FullLoad[CaseIndex(kDefaultTimbre, kOnsetsTogether)]};
    double ratio[kMixStages];
    std::vector<double> references;
    for (int s = 0; s < kMixStages; ++s) {
        if (stages[s]->Empty())
            return;
        const tagWindowFigures f = PerVoiceSample(stages[s]->Measured(), kVoices);
        ratio[s] = Median(f.m_fRatio);
        references.insert(references.end(), f.m_fReferenceNs.begin(), f.m_fReferenceNs.end());
    }
    const double reference = Median(references);
    const auto share = [&](double r) { return r * reference * kVoices * kRate * 1e-9 * 100.0; };
    std::printf("  full mix, default timbre, %% of one core at the median reference speed: voices %.2f, "
                "sends %.2f, both delays %.2f, 20 drums %.2f; total %.2f\n",
                share(ratio[kMixVoices]), share(ratio[kMixSends] - ratio[kMixVoices]),
                share(ratio[kMixDelays] - ratio[kMixSends]), share(ratio[kMixDrums] - ratio[kMixDelays]),
                share(ratio[kMixDrums]));
}

void PrintDrums() {
    const char* const names[kDrumRates] = {"48 kHz", "44.1 kHz"};
    for (int d = 0; d < kDrumRates; ++d) {
        if (g_Drums[d].Empty())
            continue;
        const tagWindowFigures f = PerVoiceSample(g_Drums[d].Measured(), 20);
        std::printf("  drums at %-8s: %6.2f / %6.2f ns per drum-frame (block cost with no voice included)\n",
                    names[d], Min(f.m_fNs), Median(f.m_fNs));
    }
}

void PrintGoals() {
    const int defaultCase = CaseIndex(kDefaultTimbre, kOnsetsTogether);
    const int emphasisCase = CaseIndex(kEmphasisTimbre, kOnsetsTogether);
    const int worstCase = CaseIndex(kWorstTimbre, kOnsetsTogether);
    if (g_Voices[defaultCase].Empty() || g_Voices[emphasisCase].Empty() || g_Voices[worstCase].Empty() ||
        g_FullLoad[defaultCase].Empty())
        return;
    const double defaultNs = Min(PerVoiceSample(g_Voices[defaultCase].Measured(), kVoices).m_fNs);
    const double emphasisNs = Min(PerVoiceSample(g_Voices[emphasisCase].Measured(), kVoices).m_fNs);
    const double worstNs = Min(PerVoiceSample(g_Voices[worstCase].Measured(), kVoices).m_fNs);
    const double share = Min(CoreShares(g_FullLoad[defaultCase].Measured()));
    const auto met = [](bool yes) { return yes ? "met" : "not met"; };
    std::printf(
        "  goals, best windows: default >= %.0f voices per core %s (%.0f); worst case >= %.0f %s (%.0f); "
        "emphasis within %.1fx of the default %s (%.2fx); full mix <= %.1f %% %s (%.2f)\n",
        kGoalVoicesPerCore, met(1e9 / (defaultNs * kRate) >= kGoalVoicesPerCore), 1e9 / (defaultNs * kRate),
        kGoalWorstVoicesPerCore, met(1e9 / (worstNs * kRate) >= kGoalWorstVoicesPerCore),
        1e9 / (worstNs * kRate), kGoalEmphasisOverDefault,
        met(emphasisNs <= kGoalEmphasisOverDefault * defaultNs), emphasisNs / defaultNs, kGoalFullMixShare,
        met(share <= kGoalFullMixShare), share);
}

// The blocks an instruction count covers (see the top of the file).
[[gnu::noinline]] void RenderMeasuredBlocks(CBenchRig& rig, int blocks) {
    for (int b = 0; b < blocks; ++b)
        rig.RenderBlock();
}

int RenderForCounting(const std::string& name, int blocks) {
    for (int c = 0; c < kCases; ++c) {
        std::string caseName = g_pszCaseNames[c];
        std::replace(caseName.begin(), caseName.end(), ' ', '_');
        if (caseName != name)
            continue;
        EnableFlushToZero();
        CBenchRig rig(static_cast<ETimbreKind>(c / kOnsetKinds));
        rig.StartVoices(kVoices, static_cast<EOnsets>(c % kOnsetKinds));
        rig.RenderBlock(); // past the note-ons
        RenderMeasuredBlocks(rig, blocks);
        std::printf("%s: %d blocks, %.0f voice-samples\n", g_pszCaseNames[c], blocks,
                    static_cast<double>(blocks) * kBlockFrames * kVoices);
        return 0;
    }
    std::fprintf(stderr, "unknown case %s\n", name.c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--render=", 9) == 0) {
            int blocks = 10;
            if (i + 1 < argc && std::strncmp(argv[i + 1], "--blocks=", 9) == 0)
                blocks = std::max(1, std::atoi(argv[i + 1] + 9));
            return RenderForCounting(argv[i] + 9, blocks);
        }
    }
    // Named by timbre, so a filter such as --benchmark_filter=default picks what it says.
    const char* const kinds[kTimbreKinds] = {"default", "emphasis", "worst_case"};
    const char* const onsets[kOnsetKinds] = {"", "_spread"};
    for (int k = 0; k < kTimbreKinds; ++k) {
        for (int o = 0; o < kOnsetKinds; ++o) {
            const auto kind = static_cast<ETimbreKind>(k);
            const auto onset = static_cast<EOnsets>(o);
            const std::string name = std::string(kinds[k]) + onsets[o];
            benchmark::RegisterBenchmark(("BM_VoiceSample/" + name).c_str(), [=](benchmark::State& state) {
                BM_VoiceSample(state, kind, onset);
            });
            benchmark::RegisterBenchmark(("BM_FullLoad/" + name).c_str(),
                                         [=](benchmark::State& state) { BM_FullLoad(state, kind, onset); });
        }
    }
    const char* const stages[kMixDrums] = {"voices", "sends", "delays"};
    for (int s = 0; s < kMixDrums; ++s) {
        const auto stage = static_cast<EMixStage>(s);
        benchmark::RegisterBenchmark((std::string("BM_FullMix/default_") + stages[s]).c_str(),
                                     [stage](benchmark::State& state) { BM_FullMix(state, stage); });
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
    PrintCases();
    PrintFullMixSplit();
    PrintDrums();
    PrintGoals();
    return 0;
}
