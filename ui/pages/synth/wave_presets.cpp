/*
 * Maps a contiguous range of menu commands to CWave member functions through a table indexed by
 * the command's offset, and tells which command calls for cosine phase.
 */
#include "ui/pages/synth/wave_presets.h"

#include "model/wave.h"
#include "ui/pages/synth/synth_ids.h"

#include <iterator>

namespace {

using PresetFunction = bool (CWave::*)();

// In command order from 40300.
constexpr PresetFunction kPresets[] = {
    &CWave::SetSine,       &CWave::SetTriangle,    &CWave::SetSquare,     &CWave::SetSawtooth,
    &CWave::SetPulse,      &CWave::SetDoublePulse, &CWave::SetResonance1, &CWave::SetResonance2,
    &CWave::SetResonance3, &CWave::SetRandomAll,   &CWave::SetRandomOdd,  &CWave::SetRandomAny,
};
// Ties the table's length to the command range, so the index below cannot run past the end; the
// order still has to be kept by hand.
static_assert(std::size(kPresets) == kCmdWaveLast - kCmdWaveFirst + 1);

constexpr unsigned kCmdTriangle = kCmdWaveFirst + 1;

} // namespace

bool ApplyWavePreset(CWave& wave, unsigned nCommand, bool& bChanged) {
    // Cleared first, so a refused command also reports no change.
    bChanged = false;
    if (nCommand < kCmdWaveFirst || nCommand > kCmdWaveLast)
        return false;
    // Command 40302 gives index 2, SetSquare.
    const PresetFunction pPreset = kPresets[nCommand - kCmdWaveFirst];
    bChanged = (wave.*pPreset)();
    // True means the command was recognised, even if the wave stayed the same.
    return true;
}

bool IsCosinePhasePreset(unsigned nCommand) {
    return nCommand == kCmdTriangle;
}
