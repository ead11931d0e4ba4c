/*
 * Keeps the one process-wide drum wave source in an atomic pointer; storing a new one deletes
 * nothing.
 */
#include "engine/drum_wave_source.h"

#include <atomic>

namespace {
std::atomic<IDrumWaveSource*> s_pDrumWaveSource{nullptr};
} // namespace

void SetDrumWaveSource(IDrumWaveSource* pSource) {
    s_pDrumWaveSource.store(pSource, std::memory_order_release);
}

IDrumWaveSource* GetDrumWaveSource() {
    return s_pDrumWaveSource.load(std::memory_order_acquire);
}
