#pragma once
// The audio path of up to kDspLanes held-back voices side by side, one vector lane each: both oscillators
// and their high-passes, the waveshapers, the ring, the noise, the mixer and every filter type.
// Every lane does the operations of the voice's own rendering (CSynthVoice::RenderChunk) in the same
// order, so each voice gets the bits it would have rendered alone; the lanes of absent voices run on
// zeros and are dropped.

#include "dsp/dsp_vector.h"
#include "engine/voice_lane.h"

class CSteadyControl;
class CSynthVoice;
struct tagLaneGroup;

// The scratch of one group and the steady voices' control state, made once with the engine (too large
// for the audio thread's stack).
class CLaneScratch {
public:
    CLaneScratch();
    ~CLaneScratch();
    CLaneScratch(const CLaneScratch&) = delete;
    CLaneScratch& operator=(const CLaneScratch&) = delete;

    // Two, for steady groups whose filters run side by side.
    tagLaneGroup& Group(int g);
    // As many as there are voices: each may have a key of its own.
    CSteadyControl& Steady(int g);

private:
    tagLaneGroup* m_pGroup;
    CSteadyControl* m_pSteady;
};

// The lanes must agree on the key and hold at most frames samples each (lane.m_nFrames); a null lane is
// absent. Each lane's held samples through its output stage fill its rows (m_pLeft, m_pRight) and its
// states go back into m_State.
void RenderVoiceLanes(CLaneScratch& scratch, tagVoiceLane* const lanes[kDspLanes], int frames);
// The same for steady voices (CSynthVoice::IsSteady) bound to the lanes of controls, whose lanes have their
// key only: their control updates run side by side first (CSteadyControl::HoldRun). One group, or two
// of one key, whose filters then run side by side.
struct tagSteadyRun {
    CSteadyControl* m_pControl = nullptr;
    // By lane; null for a lane that is not in this run.
    CSynthVoice* m_pVoices[kDspLanes] = {};
    tagVoiceLane* m_pLanes[kDspLanes] = {};
};
void RenderSteadyLanes(CLaneScratch& scratch, const tagSteadyRun* const runs[], int count, int frames);
