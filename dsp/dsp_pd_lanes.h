#pragma once
// Phase-distortion oscillators of one mode rendered side by side, one vector lane each, for the
// voices that render side by side. Sample for sample the arithmetic of CDspPdOscillator::RenderMeans;
// the lanes need not share control boundaries, since each takes its next control where the run's events
// say (dsp_lane_events.h).

#include "dsp/dsp_lane_events.h"
#include "dsp/dsp_oscillator.h"
#include "dsp/dsp_vector.h"

#include <cstdint>

// What one control update leaves the oscillators of every lane, one vector per value.
struct tagPdControlLanes {
    tDspFloatLanes m_fIncrement{};
    tagPdBreakpoints<tDspFloatLanes> m_Breakpoints{};
};

// The lanes of mask take next's controls, the others keep current's.
inline void DspTakeLanes(tDspIntLanes mask, const tagPdControlLanes& next, tagPdControlLanes& current) {
    DspTakeLanes(mask, next.m_fIncrement, current.m_fIncrement);
    DspTakeLanes(mask, next.m_Breakpoints.b, current.m_Breakpoints.b);
    DspTakeLanes(mask, next.m_Breakpoints.p1, current.m_Breakpoints.p1);
    DspTakeLanes(mask, next.m_Breakpoints.p2, current.m_Breakpoints.p2);
    DspTakeLanes(mask, next.m_Breakpoints.s1, current.m_Breakpoints.s1);
    DspTakeLanes(mask, next.m_Breakpoints.s2, current.m_Breakpoints.s2);
}

// The oscillators' states of every lane, one vector per value; each lane reads its own table. A lane that
// was never loaded reads silence: a period of one silent entry.
struct tagPdStateLanes {
    const float* m_pEntries[kDspLanes];
    tDspIntLanes m_nLength;
    tDspFloatLanes m_fPhase{};
    tDspIntLanes m_nWrapped{};
    tDspFloatLanes m_fLastDistorted{};
    tDspIntLanes m_nLast{};

    tagPdStateLanes();
    void LoadLane(int l, const tagPdRunState& state);
    // The run's state back; the table stays.
    void StoreLane(int l, tagPdRunState& state) const;
};

// controls[k] holds update k of every lane (events.m_nTick). hardSync marks the lanes whose phase
// restarts at syncPhase (0..1) at every sample whose lane of sync (when not null) is set. wraps, when not
// null, receives every sample's wrap flags; means receives every sample's box means x 0.5. A lane that
// ends before frames keeps the states it had at its end (a lane that takes no part ends at 0). frames is
// 1..kDspRunFrames.
void DspRenderPdLanes(std::int32_t mode, tagPdStateLanes& states, const tagPdControlLanes* controls,
                      const tagDspLaneEvents& events, const tDspIntLanes& hardSync, const tDspIntLanes* sync,
                      float syncPhase, tDspIntLanes* wraps, tDspFloatLanes* means, int frames);
