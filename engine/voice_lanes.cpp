/*
 * Renders up to eight voices at once, one per vector lane. The lanes' chunks and constants are
 * transposed into vectors, chunk changes and early ends become events, and then oscillators,
 * sources, filter and output run in that order over a shared tagLaneGroup. RenderVoiceLanes does
 * this for one group and copies the voices' states in and out around it. RenderSteadyLanes takes
 * up to two groups whose states stay in their CSteadyControl, and filters them together. Absent
 * lanes are null pointers: they read zeros and their output is thrown away.
 */
#include "engine/voice_lanes.h"

#include "dsp/dsp_hot_loop.h"
#include "dsp/dsp_pd_lanes.h"
#include "dsp/engine_globals.h"
#include "engine/steady_control.h"
#include "engine/synth_voice.h"
#include "engine/voice_lane_group.h"

#include <cstring>

namespace {

// What an absent lane's chunks and constants read: zeros throughout.
const tagLaneChunk g_EmptyChunk{};
const tagLaneConstants g_EmptyConstants{};

// Rows of an 8 x 8 block swapped with its columns: pairs interleaved, then pairs of pairs, then halves.
void Transpose(tLaneFloat v[kDspLanes]) {
    // The shuffle indices below are written out for eight lanes and would be wrong for another
    // width.
    static_assert(kDspLanes == 8);
    tLaneFloat t[kDspLanes];
    for (int k = 0; k < kDspLanes; k += 2) {
        // Indices 0 to 7 pick from the first vector, 8 to 15 from the second. For k = 0 this gives
        // v0[0], v1[0], v0[1], v1[1] and the same for elements 4 and 5.
        t[k] = __builtin_shuffle(v[k], v[k + 1], tDspIntLanes{0, 8, 1, 9, 4, 12, 5, 13});
        t[k + 1] = __builtin_shuffle(v[k], v[k + 1], tDspIntLanes{2, 10, 3, 11, 6, 14, 7, 15});
    }
    tLaneFloat u[kDspLanes];
    for (int k = 0; k < kDspLanes; k += 4) {
        // Now four rows are joined: u[0] holds element 0 of rows 0 to 3, then element 4 of the
        // same rows.
        u[k] = __builtin_shuffle(t[k], t[k + 2], tDspIntLanes{0, 1, 8, 9, 4, 5, 12, 13});
        u[k + 1] = __builtin_shuffle(t[k], t[k + 2], tDspIntLanes{2, 3, 10, 11, 6, 7, 14, 15});
        u[k + 2] = __builtin_shuffle(t[k + 1], t[k + 3], tDspIntLanes{0, 1, 8, 9, 4, 5, 12, 13});
        u[k + 3] = __builtin_shuffle(t[k + 1], t[k + 3], tDspIntLanes{2, 3, 10, 11, 6, 7, 14, 15});
    }
    for (int k = 0; k < 4; ++k) {
        // The low halves make columns 0 to 3, the high halves columns 4 to 7. Everything is read
        // from u by now, so v can be overwritten.
        v[k] = __builtin_shuffle(u[k], u[k + 4], tDspIntLanes{0, 1, 2, 3, 8, 9, 10, 11});
        v[k + 4] = __builtin_shuffle(u[k], u[k + 4], tDspIntLanes{4, 5, 6, 7, 12, 13, 14, 15});
    }
}

// Values first .. first + 7 of every lane's row, one vector per value.
void LoadBlock(const float* const rows[kDspLanes], int first, tLaneFloat v[kDspLanes]) {
#pragma GCC unroll 8
    for (int l = 0; l < kDspLanes; ++l)
        std::memcpy(&v[l], rows[l] + first, sizeof(tLaneFloat));
    // Afterwards v[n][l] is rows[l][first + n]: with first = 8, value 11 of lane 5 ends up in
    // v[3][5].
    Transpose(v);
}

// One vector per value back into the lanes' rows at first .. first + 7.
void StoreBlock(float* const rows[kDspLanes], int first, tLaneFloat v[kDspLanes]) {
    // A transposition undoes itself, so the same routine serves both ways. It works in place and
    // leaves the caller's v changed.
    Transpose(v);
#pragma GCC unroll 8
    for (int l = 0; l < kDspLanes; ++l)
        std::memcpy(rows[l] + first, &v[l], sizeof(tLaneFloat));
}

// count values (a multiple of eight) of every lane's record, one vector per value.
void TransposeRecords(const float* const rows[kDspLanes], int count, tLaneFloat* out) {
    // A count of 16 takes two blocks, at 0 and 8. A count that is no multiple of eight would read
    // and write past the last value.
    for (int first = 0; first < count; first += kDspLanes)
        LoadBlock(rows, first, out + first);
}

// Lists where lanes end or change chunk. The passes start on chunk 0, so changes are entered from
// chunk 1 on.
void PrepareEvents(tagLaneGroup& group) {
    tagDspLaneEvents& events = group.m_Events;
    events.Clear(group.m_nFrames);
    unsigned ended = 0;
    for (int l = 0; l < kDspLanes; ++l) {
        const tagVoiceLane* lane = group.m_pLane[l];
        // An absent lane takes no part: its states stay as they are.
        const int frames = lane != nullptr ? lane->m_nFrames : 0;
        // A lane of 5 frames in a run of 8 ends at sample 5; an absent one counts 0 frames and
        // ends before the first sample. Each sets its own bit, for lane 2 the value 4.
        if (frames < group.m_nFrames) {
            events.AddEnd(frames, l);
            ended |= 1u << l;
        }
        if (lane == nullptr)
            continue;
        for (int k = 1; k < lane->m_nChunks; ++k)
            events.AddChange(lane->m_nStart[k], l, k);
    }
    group.m_nEnded = DspLaneMask(ended);
}

void PrepareChunks(tagLaneGroup& group) {
    int chunks = 0;
    for (const tagVoiceLane* lane : group.m_pLane)
        if (lane != nullptr && lane->m_nChunks > chunks)
            chunks = lane->m_nChunks;
    // Runs to the longest lane's chunk count. A lane with fewer chunks reads zeros for the rest,
    // which it does not take up, as it has no change event for them.
    for (int k = 0; k < chunks; ++k) {
        const float* rows[kDspLanes];
        for (int l = 0; l < kDspLanes; ++l) {
            const tagVoiceLane* lane = group.m_pLane[l];
            rows[l] = (lane != nullptr && k < lane->m_nChunks ? lane->m_Chunks[k] : g_EmptyChunk).m_fValue;
        }
        tLaneFloat v[kChunkValues];
        TransposeRecords(rows, kChunkValues, v);
        for (const auto& [first, control] : {std::pair{kChunkOscillatorA, &group.m_ControlA[k]},
                                             std::pair{kChunkOscillatorB, &group.m_ControlB[k]}}) {
            // Each oscillator has six values in a row: the increment, then the five breakpoints.
            control->m_fIncrement = v[first];
            control->m_Breakpoints = {v[first + 1], v[first + 2], v[first + 3], v[first + 4], v[first + 5]};
        }
        group.m_fHighPassA[k] = v[kChunkHighPassA];
        group.m_fHighPassB[k] = v[kChunkHighPassB];
        for (int f = 0; f < 3; ++f)
            group.m_fFilter[k][f] = v[kChunkFilter + f];
        group.m_fGainLeft[k] = v[kChunkGainLeft];
        group.m_fGainRight[k] = v[kChunkGainRight];
    }
}

void PrepareConstants(tagLaneGroup& group) {
    const float* rows[kDspLanes];
    for (int l = 0; l < kDspLanes; ++l) {
        const tagVoiceLane* lane = group.m_pLane[l];
        rows[l] = (lane != nullptr ? lane->m_Constants : g_EmptyConstants).m_fValue;
    }
    TransposeRecords(rows, kConstValues, group.m_fConstant);
    // The passes read constants through this pointer, not through m_fConstant directly.
    group.m_pConstant = group.m_fConstant;
    // -1 sets all bits of a lane, as the vector selects and masks need.
    group.m_nHardSync = DspLaneVector<tDspIntLanes>([&](int l) {
        const tagVoiceLane* lane = group.m_pLane[l];
        return lane != nullptr && lane->m_bHardSync ? -1 : 0;
    });
}

void RenderOscillators(tagLaneGroup& group) {
    // Oscillator A's wraps matter only to a synchronised oscillator B.
    const bool sync = DspAnyLane(group.m_nHardSync);
    tagLaneAudio& audio = *group.m_pAudio;
    // Oscillator A must be rendered first: with sync on, it fills m_nWrapsA, which B then reads.
    // Without a synchronised lane both get a null pointer and no wraps are recorded.
    DspRenderPdLanes(group.m_Key.ModeA(), audio.m_OscillatorA, group.m_ControlA, group.m_Events,
                     tDspIntLanes{}, nullptr, 0.0f, sync ? group.m_nWrapsA : nullptr, group.m_fMeansA,
                     group.m_nFrames);
    DspRenderPdLanes(group.m_Key.ModeB(), audio.m_OscillatorB, group.m_ControlB, group.m_Events,
                     group.m_nHardSync, sync ? group.m_nWrapsA : nullptr, kHardSyncPhase, nullptr,
                     group.m_fMeansB, group.m_nFrames);
}

void StoreOutput(tagLaneGroup& group) {
    float* left[kDspLanes];
    float* right[kDspLanes];
    for (int l = 0; l < kDspLanes; ++l) {
        const tagVoiceLane* lane = group.m_pLane[l];
        // Every lane gets the group's full frame count, even one that ended early, so its buffers
        // must have room for that. What lies past its own end is not part of its sound.
        left[l] = lane != nullptr ? lane->m_pLeft : group.m_fDiscard[l];
        right[l] = lane != nullptr ? lane->m_pRight : group.m_fDiscard[l];
    }
    const int frames = group.m_nFrames;
    int i = 0;
    // For 20 frames two blocks cover samples 0 to 15 and the loop below writes 16 to 19 one by
    // one.
    for (; i + kDspLanes <= frames; i += kDspLanes) {
        tLaneFloat v[kDspLanes];
        // Copied because StoreBlock transposes its argument in place.
        std::memcpy(v, &group.m_fLeft[i], sizeof(v));
        StoreBlock(left, i, v);
        std::memcpy(v, &group.m_fRight[i], sizeof(v));
        StoreBlock(right, i, v);
    }
    for (; i < frames; ++i) {
        for (int l = 0; l < kDspLanes; ++l) {
            left[l][i] = group.m_fLeft[i][l];
            right[l][i] = group.m_fRight[i][l];
        }
    }
}

// The group's lanes, before their chunks are known.
bool PrepareGroup(tagLaneGroup& group, tagVoiceLane* const lanes[kDspLanes], int frames) {
    const tagVoiceLane* key = nullptr;
    for (int l = 0; l < kDspLanes; ++l) {
        group.m_pLane[l] = lanes[l];
        if (lanes[l] != nullptr && key == nullptr)
            key = lanes[l];
    }
    if (key == nullptr || frames <= 0 || frames > kLaneFrames)
        return false;
    group.m_Key = key->m_Key;
    group.m_nFrames = frames;
    group.m_nLive = DspLaneVector<tDspIntLanes>([&](int l) { return lanes[l] != nullptr ? -1 : 0; });
    return true;
}

// The states of lanes that come from their voices for the run, and back into the lanes after it.
void LoadAudio(tagLaneGroup& group) {
    // Clears what the last run left, so absent lanes start from default states.
    group.m_Audio = tagLaneAudio{};
    for (int l = 0; l < kDspLanes; ++l)
        if (group.m_pLane[l] != nullptr)
            group.m_Audio.LoadLane(l, group.m_pLane[l]->m_State);
    group.m_pAudio = &group.m_Audio;
}

// Reads m_Audio itself, so it fits only groups prepared by LoadAudio.
void StoreAudio(const tagLaneGroup& group) {
    for (int l = 0; l < kDspLanes; ++l)
        if (group.m_pLane[l] != nullptr)
            group.m_Audio.StoreLane(l, group.m_pLane[l]->m_State);
}

// Once the chunks' vectors are there: the audio path of every lane, up to the filter.
void RenderSources(tagLaneGroup& group) {
    PrepareEvents(group);
    RenderOscillators(group);
    RenderLaneSources(group);
}

void RenderGroup(tagLaneGroup& group) {
    RenderSources(group);
    tagLaneGroup* groups[1] = {&group};
    RenderLaneFilter(groups, 1);
    StoreOutput(group);
}

} // namespace

// Has to cover the same fields as StoreLane; one missing from either would not carry over from run
// to run.
void tagLaneAudio::LoadLane(int l, const tagLaneState& state) {
    m_OscillatorA.LoadLane(l, state.m_OscillatorA);
    m_OscillatorB.LoadLane(l, state.m_OscillatorB);
    const auto section = [l](tagLaneSection& lanes, const tagDspStage& stage) {
        lanes.m_fAllpass[l] = stage.m_fAllpass;
        lanes.m_fInput[l] = stage.m_fInput;
    };
    section(m_HighPassA, state.m_HighPassA);
    section(m_HighPassB, state.m_HighPassB);
    for (int k = 0; k < 4; ++k)
        section(m_Filter[k], state.m_Filter[k]);
    m_fFeedback[l] = state.m_fFeedback;
    m_nNoise[l] = state.m_nNoise;
    section(m_NoiseStage, state.m_NoiseStage);
    m_fNoiseFeedback[l] = state.m_fNoiseFeedback;
    m_Ladder.m_fInput[l] = state.m_Ladder.m_fInput;
    m_Ladder.m_fY1[l] = state.m_Ladder.m_fY1;
    m_Ladder.m_fY2[l] = state.m_Ladder.m_fY2;
    m_Ladder.m_fY3[l] = state.m_Ladder.m_fY3;
    m_Ladder.m_fY4[l] = state.m_Ladder.m_fY4;
}

void tagLaneAudio::StoreLane(int l, tagLaneState& state) const {
    m_OscillatorA.StoreLane(l, state.m_OscillatorA);
    m_OscillatorB.StoreLane(l, state.m_OscillatorB);
    const auto section = [l](const tagLaneSection& lanes, tagDspStage& stage) {
        stage.m_fAllpass = lanes.m_fAllpass[l];
        stage.m_fInput = lanes.m_fInput[l];
    };
    section(m_HighPassA, state.m_HighPassA);
    section(m_HighPassB, state.m_HighPassB);
    for (int k = 0; k < 4; ++k)
        section(m_Filter[k], state.m_Filter[k]);
    state.m_fFeedback = m_fFeedback[l];
    state.m_nNoise = m_nNoise[l];
    section(m_NoiseStage, state.m_NoiseStage);
    state.m_fNoiseFeedback = m_fNoiseFeedback[l];
    // Filled by position: the input first, then the four outputs in order.
    state.m_Ladder = {m_Ladder.m_fInput[l], m_Ladder.m_fY1[l], m_Ladder.m_fY2[l], m_Ladder.m_fY3[l],
                      m_Ladder.m_fY4[l]};
}

// Puts a default state into one lane and leaves its neighbours alone.
void tagLaneAudio::ClearLane(int l) {
    LoadLane(l, tagLaneState{});
}

// Made on the heap, and read by the AVX copies of the hot loops with aligned loads.
static_assert(alignof(tagLaneGroup) >= sizeof(tDspFloatLanes) &&
              alignof(CSteadyControl) >= sizeof(tDspFloatLanes));

// Two groups are enough, as the filter takes at most two at once. The scratch owns both arrays.
CLaneScratch::CLaneScratch() : m_pGroup(new tagLaneGroup[2]), m_pSteady(new CSteadyControl[kMaxPolyphony]) {}

CLaneScratch::~CLaneScratch() {
    delete[] m_pSteady;
    delete[] m_pGroup;
}

// No range check: g must be 0 or 1.
tagLaneGroup& CLaneScratch::Group(int g) {
    return m_pGroup[g];
}

CSteadyControl& CLaneScratch::Steady(int g) {
    return m_pSteady[g];
}

// If the group cannot be prepared, it returns with the output buffers and voice states untouched.
DSP_HOT_LOOP
void RenderVoiceLanes(CLaneScratch& scratch, tagVoiceLane* const lanes[kDspLanes], int frames) {
    tagLaneGroup& group = scratch.Group(0);
    if (!PrepareGroup(group, lanes, frames))
        return;
    PrepareChunks(group);
    PrepareConstants(group);
    LoadAudio(group);
    RenderGroup(group);
    StoreAudio(group);
}

// Runs after the second are not rendered. Sources are done group by group, then the filter takes
// the prepared groups together, which needs them to share one filter key.
DSP_HOT_LOOP
void RenderSteadyLanes(CLaneScratch& scratch, const tagSteadyRun* const runs[], int count, int frames) {
    tagLaneGroup* groups[2];
    int prepared = 0;
    for (int g = 0; g < count && g < 2; ++g) {
        // Indexed by prepared, not g, so a skipped run leaves no gap: if run 0 has no lanes, run 1
        // takes group 0.
        tagLaneGroup& group = scratch.Group(prepared);
        if (!PrepareGroup(group, runs[g]->m_pLanes, frames))
            continue;
        // This path calls neither PrepareChunks nor PrepareConstants, so the group's vectors must
        // be in place once HoldRun returns.
        runs[g]->m_pControl->HoldRun(runs[g]->m_pVoices, runs[g]->m_pLanes, frames, group);
        // The passes work directly on the control's states, so nothing is loaded before the run or
        // stored after it.
        group.m_pAudio = &runs[g]->m_pControl->Audio();
        RenderSources(group);
        groups[prepared++] = &group;
    }
    if (prepared == 0)
        return;
    RenderLaneFilter(groups, prepared);
    for (int g = 0; g < prepared; ++g)
        StoreOutput(*groups[g]);
}
