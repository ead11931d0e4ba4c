// The sequencer: rebuilding the playback list of a song of 100,000 events (built outside the state lock;
// the counter max_lock_wait_us is the longest a render thread spinning on the lock had to wait), and the
// offline render speed of a dense song that keeps all 32 voices busy, as a multiple of real time in the
// thread's CPU time (a second process on the same core does not count), for the whole run and for its
// best pass of four seconds.

#include "dsp/dsp_object.h"
#include "dsp/engine_globals.h"
#include "dsp/midi_channel_state.h"
#include "engine/engine_lock.h"
#include "engine/sequencer/sequencer_player.h"
#include "engine/synth_engine.h"
#include "model/pattern_bank.h"
#include "tests/engine/support/sound_model.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>
#include <memory>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double CpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

class CNullSink : public ISequencerMidiSink {
public:
    void DispatchMidi(DWORD) override {}
    void AllVoicesOff() override {}
    void ResetControllers() override {}
};

// 16 tracks of one pattern, each note one event, placed by references over the song.
void FillSong(CSong& song, CPatternBank& bank, int nEvents, int nStep) {
    const int nPerTrack = nEvents / kTrackCount;
    for (int t = 0; t < kTrackCount; ++t) {
        CTrack& track = *bank.GetPattern(0)->GetTrack(t);
        for (int i = 0; i < nPerTrack; ++i)
            track.AppendEvent(MakeShortMessage(0x90, 36 + (i * 7 + t * 5) % 60, 100), i * nStep + t,
                              nStep * 2);
        track.SortEvents();
    }
    const std::int32_t nLength = nPerTrack * nStep + 768;
    song.SetLength(nLength);
    song.AddReference(0, 0, 0, nLength);
}

void BM_RescheduleSong100k(benchmark::State& state) {
    CDspObject::SetSampleRate(44100.0f);
    auto bank = std::make_unique<CPatternBank>();
    CSong song(bank.get());
    FillSong(song, *bank, 100000, 24);
    CNullSink sink;
    CSequencerPlayer player(song, *bank, &sink);

    // A stand-in render thread: takes the lock over and over and records its longest wait.
    std::atomic<bool> stop{false};
    std::atomic<long long> maxWaitNs{0};
    std::thread render([&] {
        while (!stop.load()) {
            const auto t0 = Clock::now();
            GetEngineStateLock().Lock();
            const long long ns =
                std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - t0).count();
            GetEngineStateLock().Unlock();
            long long seen = maxWaitNs.load();
            while (ns > seen && !maxWaitNs.compare_exchange_weak(seen, ns)) {
            }
            std::this_thread::yield();
        }
    });
    for (auto _ : state) {
        player.ScheduleSong();
        benchmark::DoNotOptimize(player.GetPlaybackList().GetCount());
    }
    stop = true;
    render.join();
    state.counters["records"] = player.GetPlaybackList().GetCount();
    state.counters["max_lock_wait_us"] = static_cast<double>(maxWaitNs.load()) / 1000.0;
}
BENCHMARK(BM_RescheduleSong100k)->Unit(benchmark::kMillisecond);

void BM_OfflineRenderDense32(benchmark::State& state) {
    CDspObject::SetSampleRate(44100.0f);
    g_nPolyphony = kMaxPolyphony;
    ResetMidiChannelStates();
    CSoundModel sound;
    auto bank = std::make_unique<CPatternBank>();
    CSong song(bank.get());
    // Two notes a sixteenth apart per track, each lasting four sixteenths: about 32 notes at once.
    FillSong(song, *bank, 16 * 64, 48);
    song.SetLength(8 * 768);
    CSequencerPlayer player(song, *bank);
    {
        // On the heap: the engine's run buffers make it large.
        auto engine = std::make_unique<CSynthEngine>(sound.EngineModel());
        engine->StartOffline(44100.0f);
        constexpr int kFrames = 44100 * 4;
        constexpr int kBlock = 2205;
        std::vector<float> left(kBlock);
        std::vector<float> right(kBlock);
        constexpr double kPassSeconds = kFrames / 44100.0;
        double seconds = 0.0;
        double best = 1e9;
        for (auto _ : state) {
            player.Stop(true);
            player.Play(true);
            const double t0 = CpuSeconds();
            for (int done = 0; done < kFrames; done += kBlock) {
                float* channels[2] = {left.data(), right.data()};
                CSynthEngine::RenderCallback(channels, kBlock);
            }
            const double pass = CpuSeconds() - t0;
            seconds += pass;
            best = std::min(best, pass);
            benchmark::DoNotOptimize(left.data());
        }
        state.counters["realtime_x"] =
            static_cast<double>(state.iterations()) * kPassSeconds / std::max(seconds, 1e-9);
        state.counters["realtime_x_best_pass"] = kPassSeconds / std::max(best, 1e-9);
        state.counters["voices"] = __builtin_popcount(engine->GetActiveVoices());
    }
}
BENCHMARK(BM_OfflineRenderDense32)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
