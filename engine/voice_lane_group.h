#pragma once
// The working set of one group of held voices rendered side by side (voice_lanes.h): every value as one
// vector across the lanes, with what a pass needs to take its next controls and to let lanes stop.

#include "dsp/dsp_filter.h"
#include "dsp/dsp_ladder_filter.h"
#include "dsp/dsp_lane_events.h"
#include "dsp/dsp_pd_lanes.h"
#include "dsp/dsp_vector.h"
#include "engine/voice_lane.h"

typedef tDspFloatLanes tLaneFloat;
typedef tagDspSection<tLaneFloat> tagLaneSection;

// The states the audio path carries from sample to sample, one vector per value: a steady control group
// keeps them through a block, other groups take them from their lanes' states for a run.
struct tagLaneAudio {
    tagPdStateLanes m_OscillatorA;
    tagPdStateLanes m_OscillatorB;
    tagLaneSection m_HighPassA;
    tagLaneSection m_HighPassB;
    tagLaneSection m_Filter[4];
    tLaneFloat m_fFeedback{};
    tDspUintLanes m_nNoise{};
    tagLaneSection m_NoiseStage;
    tLaneFloat m_fNoiseFeedback{};
    tagDspLadder<tLaneFloat> m_Ladder{};

    void LoadLane(int l, const tagLaneState& state);
    void StoreLane(int l, tagLaneState& state) const;
    // A lane that holds no voice reads silence and keeps no other voice's table.
    void ClearLane(int l);
};

struct tagLaneGroup {
    tagVoiceLane* m_pLane[kDspLanes];
    tagLaneKey m_Key;
    int m_nFrames = 0;
    // Lanes present.
    tDspIntLanes m_nLive{};
    // Absent lanes and lanes that stop before the run's end keep the states they had there (an absent
    // lane ends at 0): m_nEnded has them all.
    tagDspLaneEvents m_Events;
    tDspIntLanes m_nEnded{};
    tagLaneAudio* m_pAudio = nullptr;
    tagLaneAudio m_Audio;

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
    float m_fDiscard[kDspLanes][kLaneFrames];
};

// kept takes the lanes of mask from value.
inline void KeepLanes(tDspIntLanes mask, const tLaneFloat& value, tLaneFloat& kept) {
    kept = mask ? value : kept;
}
inline void KeepLanes(tDspIntLanes mask, const tDspUintLanes& value, tDspUintLanes& kept) {
    kept = mask ? value : kept;
}
inline void KeepLanes(tDspIntLanes mask, const tagLaneSection& value, tagLaneSection& kept) {
    KeepLanes(mask, value.m_fAllpass, kept.m_fAllpass);
    KeepLanes(mask, value.m_fInput, kept.m_fInput);
}
inline void KeepLanes(tDspIntLanes mask, const tagDspLadder<tLaneFloat>& value,
                      tagDspLadder<tLaneFloat>& kept) {
    KeepLanes(mask, value.m_fInput, kept.m_fInput);
    KeepLanes(mask, value.m_fY1, kept.m_fY1);
    KeepLanes(mask, value.m_fY2, kept.m_fY2);
    KeepLanes(mask, value.m_fY3, kept.m_fY3);
    KeepLanes(mask, value.m_fY4, kept.m_fY4);
}

// A pass's state where lanes stop: the values each lane had at its end replace what it went on to render
// once the pass is done.
template <class V> struct tagLaneKept {
    V& m_Value;
    V m_Kept;
    explicit tagLaneKept(V& value) : m_Value(value), m_Kept(value) {}
    void Keep(tDspIntLanes ended) { KeepLanes(ended, m_Value, m_Kept); }
    void Restore(tDspIntLanes ended) const { KeepLanes(ended, m_Kept, m_Value); }
};

// The pass's work at the events of sample i: ended(mask) for lanes that stop there, changed(mask, chunk)
// for lanes that take their next chunk.
template <class Ended, class Changed>
inline void OnLaneEvents(const tagLaneGroup& group, int i, Ended&& ended, Changed&& changed) {
    const tagDspLaneEvents& e = group.m_Events;
    if (e.m_nAny[i] == 0)
        return;
    if (e.m_nEnd[i] != 0)
        ended(DspLaneMask(e.m_nEnd[i]));
    if (e.m_nChange[i] != 0)
        changed(DspLaneMask(e.m_nChange[i]), static_cast<int>(e.m_nTick[i]));
}

// The passes after the oscillators (voice_lane_paths.cpp): the high-passes, sources and mixer into
// m_fMix, then the filter and the output stage into m_fLeft and m_fRight, each on the states of m_pAudio.
// The filter pass takes one group, or two of one key and run whose recurrences then run side by side.
void RenderLaneSources(tagLaneGroup& group);
void RenderLaneFilter(tagLaneGroup* const groups[], int count);
