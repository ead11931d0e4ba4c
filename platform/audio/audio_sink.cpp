/*
 * Keeps a process-wide count of lost sinks; relaxed order suffices for a bare counter.
 */
#include "platform/audio/audio_sink.h"

#include <atomic>

namespace {
std::atomic<unsigned> g_lostSinks{0};
} // namespace

void NoteAudioSinkLost() {
    g_lostSinks.fetch_add(1, std::memory_order_relaxed);
}

unsigned GetLostAudioSinkCount() {
    return g_lostSinks.load(std::memory_order_relaxed);
}
