#pragma once
// The working set of one group of held voices rendered side by side (voice_lanes.h): every value as one
// vector across the lanes, with what a pass needs to take its next controls and to let lanes stop.

#include "dsp/dsp_filter.h"
#include "dsp/dsp_lane_events.h"
#include "dsp/dsp_ladder_filter.h"
#include "dsp/dsp_pd_lanes.h"
#include "dsp/dsp_vector.h"
#include "engine/voice_lane.h"

typedef tDspFloatLanes tLaneFloat;
typedef tagDspSection<tLaneFloat> tagLaneSection;

struct tagLaneGroup {
    tagVoiceLane* m_pLane[kDspLanes];
    tagLaneState* m_pState[kDspLanes]; // an absent lane's points at zeros
    tagLaneKey m_Key;
    int m_nFrames = 0;
    // Lanes present, and the lanes that render to the run's end.
    tDspIntLanes m_nLive{};
    unsigned m_nRunning = 0;
    tagDspLaneEvents m_Events;

    // Per chunk of every lane (events.m_nTick): the oscillators' controls and high-pass coefficients, and
    // the filter's values (voice_lane.h, kChunkFilter).
    tagPdControlLanes m_ControlA[kLaneChunks];
    tagPdControlLanes m_ControlB[kLaneChunks];
    tLaneFloat m_fHighPassA[kLaneChunks];
    tLaneFloat m_fHighPassB[kLaneChunks];
    tLaneFloat m_fFilter[kLaneChunks][3];
    // The output stage's gains of each chunk.
    tLaneFloat m_fGainLeft[kLaneChunks];
    tLaneFloat m_fGainRight[kLaneChunks];
    // The lanes' constants: m_fConstant transposed from the lanes' rows, or those a steady control group
    // keeps.
    const tLaneFloat* m_pConstant = nullptr;
    tLaneFloat m_fConstant[kConstValues];
    tDspIntLanes m_nHardSync{};

    tDspIntLanes m_nWrapsA[kLaneFrames];
    tLaneFloat m_fMeansA[kLaneFrames];
    tLaneFloat m_fMeansB[kLaneFrames];
    tLaneFloat m_fA[kLaneFrames]; // the oscillators high-passed
    tLaneFloat m_fB[kLaneFrames];
    tLaneFloat m_fMix[kLaneFrames];
    // Through the overdrive and the gains.
    tLaneFloat m_fLeft[kLaneFrames];
    tLaneFloat m_fRight[kLaneFrames];
    tagLaneState m_Absent;
    float m_fDiscard[kDspLanes][kLaneFrames];
};

// field(state of lane l) = lane l of v, for the lanes of bits.
template <class V, class Field> void StoreLaneStates(tagLaneGroup& group, unsigned bits, const V& v, Field&& field) {
    DspStoreLanes(v, [&](int l, auto value) {
        if (((bits >> l) & 1u) != 0)
            field(*group.m_pState[l]) = value;
    });
}

// One vector of a state value, lane l from lane l's state.
template <class V, class Field> V LoadLaneStates(const tagLaneGroup& group, Field&& field) {
    return DspLaneVector<V>([&](int l) { return field(*group.m_pState[l]); });
}

template <class Field> tagLaneSection LoadLaneSections(const tagLaneGroup& group, Field&& field) {
    tagLaneSection s;
    s.m_fAllpass = LoadLaneStates<tLaneFloat>(group, [&](const tagLaneState& t) { return field(t).m_fAllpass; });
    s.m_fInput = LoadLaneStates<tLaneFloat>(group, [&](const tagLaneState& t) { return field(t).m_fInput; });
    return s;
}

template <class Field> void StoreLaneSections(tagLaneGroup& group, unsigned bits, const tagLaneSection& s, Field&& field) {
    StoreLaneStates(group, bits, s.m_fAllpass, [&](tagLaneState& t) -> float& { return field(t).m_fAllpass; });
    StoreLaneStates(group, bits, s.m_fInput, [&](tagLaneState& t) -> float& { return field(t).m_fInput; });
}

// The pass's work at the events of sample i: ended(bits) for lanes that stop there, changed(mask, chunk) for
// lanes that take their next chunk.
template <class Ended, class Changed>
inline void OnLaneEvents(const tagLaneGroup& group, int i, Ended&& ended, Changed&& changed) {
    const tagDspLaneEvents& e = group.m_Events;
    if (e.m_nAny[i] == 0)
        return;
    if (e.m_nEnd[i] != 0)
        ended(static_cast<unsigned>(e.m_nEnd[i]));
    if (e.m_nChange[i] != 0)
        changed(DspLaneMask(e.m_nChange[i]), static_cast<int>(e.m_nTick[i]));
}

// The passes after the oscillators (voice_lane_paths.cpp): the high-passes, sources and mixer into
// m_fMix, then the filter and the output stage into m_fLeft and m_fRight. Each takes the states it carries from the lanes' states and puts
// them back, where a lane stops and at the run's end.
// The filter pass takes one group, or two of one key and run whose recurrences then run side by side.
void RenderLaneSources(tagLaneGroup& group);
void RenderLaneFilter(tagLaneGroup* const groups[], int count);
