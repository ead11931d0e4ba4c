/*
 * Holds the process-wide choice of backend and caches its output list. Installing a backend raises
 * a generation number, and the next request for the list enumerates again when its stored number
 * differs. One mutex guards the pointer and the list.
 */
#include "platform/audio/audio_backend.h"

#include <atomic>
#include <mutex>

#include "platform/audio/system_audio_backend.h"

namespace {

std::mutex g_backendLock;
AudioBackend* g_pInstalledBackend = nullptr;
std::atomic<unsigned> g_backendGeneration{1};

// The enumerated list and the generation it belongs to.
std::vector<AudioOutputInfo> g_outputs;
// Starts at 0 while the backend generation starts at 1, so the first request enumerates.
unsigned g_outputsGeneration = 0;

AudioBackend& DefaultBackend() {
    static CSystemAudioBackend backend;
    return backend;
}

} // namespace

AudioBackend& GetAudioBackend() {
    std::lock_guard<std::mutex> lock(g_backendLock);
    return g_pInstalledBackend ? *g_pInstalledBackend : DefaultBackend();
}

void SetAudioBackend(AudioBackend* backend) {
    std::lock_guard<std::mutex> lock(g_backendLock);
    g_pInstalledBackend = backend;
    g_backendGeneration.fetch_add(1);
}

unsigned GetAudioBackendGeneration() {
    return g_backendGeneration.load();
}

const std::vector<AudioOutputInfo>& GetAudioOutputs() {
    std::lock_guard<std::mutex> lock(g_backendLock);
    const unsigned generation = g_backendGeneration.load();
    if (g_outputsGeneration != generation) {
        // The choice is repeated here because GetAudioBackend would lock the same non-recursive
        // mutex again.
        AudioBackend& backend = g_pInstalledBackend ? *g_pInstalledBackend : DefaultBackend();
        g_outputs = backend.EnumerateOutputs();
        // Stored only after enumeration succeeds, so an exception there leads to another try.
        g_outputsGeneration = generation;
    }
    return g_outputs;
}

int GetDefaultAudioOutput() {
    const std::vector<AudioOutputInfo>& outputs = GetAudioOutputs();
    for (size_t i = 0; i < outputs.size(); ++i) {
        if (outputs[i].isDefault)
            return static_cast<int>(i);
    }
    // With no output flagged as default, the first one stands in.
    return outputs.empty() ? -1 : 0;
}
