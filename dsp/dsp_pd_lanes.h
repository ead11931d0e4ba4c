#pragma once
// Phase-distortion oscillators of one mode rendered side by side, one vector lane each, for the
// voices that render their common path side by side. Sample for sample the arithmetic of
// CDspPdOscillator::RenderMeans; the lanes need not share control boundaries, since each takes its next
// control at the samples its change flags mark.

#include "dsp/dsp_oscillator.h"
#include "dsp/dsp_vector.h"

#include <cstdint>

struct tagPdLane {
    // Null: an absent lane, which reads silence.
    tagPdRunState* m_pState = nullptr;
    // The controls in the order the lane takes them.
    const tagPdControl* m_pControls = nullptr;
};

// Bit l of changes[i]: lane l takes its next control at sample i; every present lane has it at 0.
// sync, when not null, flags per sample the lanes whose phase restarts at syncPhase (0..1) if their
// control has hard sync. wraps, when not null, receives every sample's wrap flags; means receives every
// sample's box means x 0.5.
void DspRenderPdLanes(std::int32_t mode, const tagPdLane lanes[kDspLanes], const std::uint8_t* changes,
                      const tDspIntLanes* sync, float syncPhase, tDspIntLanes* wraps, tDspFloatLanes* means,
                      int frames);
