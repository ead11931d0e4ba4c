// What the synthesizer costs, rendered offline at 48 kHz: ns per voice-sample and voices per core for
// the default timbre and a worst-case one (both waveshapers, ring, noise, ladder filter, overdrive,
// modulated distortion), and the share of one core taken by a full load: 32 voices, 20 playing drums and
// both delays, in blocks of 50 ms at the default modulation rate (divisor 16).

#include "engine/drum_wave_source.h"
#include "engine/dsp/dsp_object.h"
#include "engine/synth_engine.h"
#include "model/drumkit.h"
#include "model/model_context.h"
#include "model/performance_bank.h"
#include "model/timbre_bank.h"
#include "model/wave_bank.h"
#include "platform/base/thread.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr float kRate = 48000.0f;
constexpr int kVoices = 32;
constexpr int kBlockFrames = 2400; // 50 ms

// Drum waves in memory: one second of a decaying tone each, so every drum keeps playing through a block.
class CBenchWaves : public IDrumWaveSource {
public:
    CBenchWaves() {
        m_Format.wFormatTag = 1;
        m_Format.nChannels = 1;
        m_Format.nSamplesPerSec = 48000;
        m_Format.nAvgBytesPerSec = 96000;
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

enum ETimbreKind { kDefaultTimbre, kWorstTimbre };

// A data model and an engine rendering offline at 48 kHz.
class CBenchRig {
public:
    explicit CBenchRig(ETimbreKind kind) {
        SetDrumWaveSource(&m_Waves);
        m_pTimbres = std::make_unique<CTimbreBank>();
        SetTimbreBank(m_pTimbres.get());
        m_pWaveBank = std::make_unique<CWaveBank>();
        m_pPerformances = std::make_unique<CPerformanceBank>();
        m_pDrumkit = std::make_unique<CDrumkit>();
        if (kind == kWorstTimbre)
            MakeWorstCase(*m_pTimbres->GetTimbre(0));
        for (int i = 0; i < 20; ++i) {
            tagDrumDefinition drum = m_pDrumkit->GetDrum(i);
            drum.m_nNote = 36 + i;
            drum.m_nWave = static_cast<ULONGLONG>(i + 1);
            m_pDrumkit->SetDrum(i, drum, false);
        }
        tagEngineModel model;
        model.m_pPerformances = m_pPerformances.get();
        model.m_pWaves = m_pWaveBank.get();
        model.m_pDrumkit = m_pDrumkit.get();
        m_pEngine = std::make_unique<CSynthEngine>(model);
        CSynthEngine::SetPolyphony(kVoices);
        CSynthEngine::SetControlRate(16);
        m_pEngine->StartOffline(kRate);
        m_Left.resize(kBlockFrames);
        m_Right.resize(kBlockFrames);
    }
    ~CBenchRig() {
        m_pEngine.reset();
        m_pDrumkit.reset();
        m_pPerformances.reset();
        m_pWaveBank.reset();
        SetTimbreBank(nullptr);
        m_pTimbres.reset();
        SetDrumWaveSource(nullptr);
    }

    void StartVoices(int count) {
        for (int i = 0; i < count; ++i)
            m_pEngine->DispatchMidi(0x90u | (static_cast<DWORD>(40 + i) << 8) | (100u << 16));
    }
    void EnableDelays() {
        CPerformance& p = *m_pPerformances->GetCurrentPerformance();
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
    static void MakeWorstCase(CTimbre& t) {
        t.SetFlags(kSwitchWaveshaperA | kSwitchWaveshaperB | kSwitchHardSyncB, true);
        t.SetParameter(5, 0.4f);  // distortion A
        t.SetParameter(6, 0.5f);  // modulated by envelope 1
        t.SetParameter(7, 0.3f);  // and LFO 2
        t.SetParameter(13, 0.6f); // distortion B
        t.SetParameter(14, -0.4f);
        t.SetParameter(15, 0.5f);
        t.SetParameter(17, 0.6f); // waveshaper limits and slopes
        t.SetParameter(20, 0.3f);
        t.SetParameter(21, 0.2f);
        t.SetParameter(26, 0.5f);
        t.SetParameter(29, -0.3f);
        t.SetParameter(70, 0.4f); // ring inputs clipped
        t.SetParameter(71, 0.4f);
        t.SetParameter(72, -0.6f); // pink noise
        t.SetParameter(37, 0.5f);  // overdrive
        t.SetParameter(38, 0.6f);  // emphasis
        t.SetParameter(39, 0.5f);  // cutoff modulated by envelope 2
        t.SetParameter(89, 0.3f);  // ring level
        t.SetParameter(90, 0.2f);  // noise level
        t.SetFilterType(3);        // ladder
        t.SetShapeA(2);
        t.SetShapeB(4);
    }

    CBenchWaves m_Waves;
    std::unique_ptr<CTimbreBank> m_pTimbres;
    std::unique_ptr<CWaveBank> m_pWaveBank;
    std::unique_ptr<CPerformanceBank> m_pPerformances;
    std::unique_ptr<CDrumkit> m_pDrumkit;
    std::unique_ptr<CSynthEngine> m_pEngine;
    std::vector<float> m_Left;
    std::vector<float> m_Right;
};

// Voice cost alone: 32 sustained voices, no drums, no delays.
void BM_VoiceSample(benchmark::State& state) {
    EnableFlushToZero();
    CBenchRig rig(static_cast<ETimbreKind>(state.range(0)));
    rig.StartVoices(kVoices);
    for (auto _ : state)
        rig.RenderBlock();
    const double voiceSamples = static_cast<double>(state.iterations()) * kBlockFrames * kVoices;
    state.counters["ns_per_voice_sample"] =
        benchmark::Counter(voiceSamples * 1e-9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // Voices one core sustains in real time: one second of core time over the time of a voice-second.
    state.counters["voices_per_core"] = benchmark::Counter(voiceSamples / kRate, benchmark::Counter::kIsRate);
}

// The full load: the share of one core needed to render in real time.
void BM_FullLoad(benchmark::State& state) {
    EnableFlushToZero();
    CBenchRig rig(static_cast<ETimbreKind>(state.range(0)));
    rig.EnableDelays();
    rig.StartVoices(kVoices);
    for (auto _ : state) {
        rig.TriggerDrums();
        rig.RenderBlock();
    }
    const double seconds = static_cast<double>(state.iterations()) * kBlockFrames / kRate;
    // Core seconds per rendered second, as a percentage.
    state.counters["core_share_pct"] =
        benchmark::Counter(seconds / 100.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(BM_VoiceSample)->Arg(kDefaultTimbre)->Arg(kWorstTimbre)->ArgNames({"worst"});
BENCHMARK(BM_FullLoad)->Arg(kDefaultTimbre)->Arg(kWorstTimbre)->ArgNames({"worst"});

BENCHMARK_MAIN();
