/*
 * Drives a render callback from a worker thread and keeps the tallies in file-wide atomics, so the
 * test thread can read them while the loop runs. CreateRunningStreamer builds the object and
 * starts its thread through Create; destroying the object stops and joins that thread. The tallies
 * outlive any one streamer until they are reset.
 */
#include "tests/ui/app/running_streamer.h"

#include "devices/audio_streamer.h"
#include "dsp/engine_globals.h"
#include "ui/app/engine_lifetime.h"
#include "ui/app/workstation_globals.h"

#include <atomic>
#include <thread>
#include <vector>

namespace {

std::atomic<int> s_nAlive{0};
std::atomic<bool> s_bRefuse{false};
std::atomic<long> s_nCallbacks{0};
std::atomic<long> s_nFaults{0};

class CRunningStreamer : public CAudioStreamer {
public:
    explicit CRunningStreamer(DWORD kind) : CAudioStreamer(kind) { ++s_nAlive; }
    // The thread must be joined before m_thread is destroyed, since destroying a joinable
    // std::thread terminates the program. The live count drops only after the join, when the loop
    // has ended.
    ~CRunningStreamer() override {
        Destroy();
        --s_nAlive;
    }

    bool Create(HWND, tagAudioStreamerConfig*, AUDIOSTREAMER_RAW_CALLBACK) override { return false; }
    bool Create(HWND, tagAudioStreamerConfig* config, AUDIOSTREAMER_FLOAT_CALLBACK callback) override {
        if (!CheckConfig(config))
            return false;
        // The block size is read once, on the creating thread, so the buffers and the callbacks
        // agree on it.
        m_thread = std::thread([this, callback, frames = GetFramesPerBlock()] { Loop(callback, frames); });
        return true;
    }
    bool Destroy() override {
        m_bStop.store(true);
        // The flag must be set before the join, or the loop would never end. A second call finds
        // nothing to join and still returns true.
        if (m_thread.joinable())
            m_thread.join();
        return true;
    }
    const char* GetName() const override { return "running fake"; }
    const CWaveObject* GetWaveObject() const override { return nullptr; }

private:
    void Loop(AUDIOSTREAMER_FLOAT_CALLBACK callback, DWORD frames) {
        std::vector<float> left(frames);
        std::vector<float> right(frames);
        while (!m_bStop.load()) {
            // One pass adds at most one fault, even when both pointers are missing.
            if (GetRunningEngine() == nullptr || g_pSynthEngine == nullptr)
                ++s_nFaults;
            float* channels[2] = {left.data(), right.data()};
            callback(channels, frames);
            ++s_nCallbacks;
            std::this_thread::yield();
        }
    }

    std::atomic<bool> m_bStop{false};
    std::thread m_thread;
};

} // namespace

CAudioStreamer* CreateRunningStreamer(HWND hWnd, tagAudioStreamerConfig* config,
                                      EngineRenderCallback callback) {
    if (s_bRefuse.load())
        return nullptr;
    auto* streamer = new CRunningStreamer(config->dwStreamer);
    if (!streamer->Create(hWnd, config, callback)) {
        delete streamer;
        return nullptr;
    }
    return streamer;
}

void SetRunningStreamerRefuses(bool bRefuse) {
    s_bRefuse.store(bRefuse);
}

int GetRunningStreamerCount() {
    return s_nAlive.load();
}

long GetRunningStreamerCallbacks() {
    return s_nCallbacks.load();
}

long GetRunningStreamerFaults() {
    return s_nFaults.load();
}

void ResetRunningStreamerCounts() {
    s_nCallbacks.store(0);
    s_nFaults.store(0);
}

bool WaitForRunningStreamerCallbacks(long n) {
    // The target is relative: with 40 callbacks counted and n = 3, the wait ends once the counter
    // reads 43.
    const long target = s_nCallbacks.load() + n;
    while (s_nCallbacks.load() < target) {
        if (s_nAlive.load() == 0)
            return false;
        std::this_thread::yield();
    }
    return true;
}
