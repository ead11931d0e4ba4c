#pragma once
// Our own drum synthesiser: each sound is made from sines with falling pitch, filtered noise and
// inharmonic square-wave clusters, shaped by exponential envelopes. Deterministic: the same build gives
// the same samples.

#include <cstdint>
#include <vector>

#include "tools/make_drumkit/drumkit_table.h"

constexpr unsigned kDrumSampleRate = 44100;

// The sound as 16-bit mono PCM at kDrumSampleRate, peaking just below full scale.
std::vector<std::int16_t> SynthesiseDrum(DrumSound sound);
