#include "engine/voice_lanes.h"

#include "engine/dsp/dsp_filter.h"
#include "engine/dsp/dsp_hot_loop.h"
#include "engine/dsp/dsp_pd_lanes.h"
#include "engine/dsp/dsp_vector.h"
#include "engine/synth_voice.h"
#include "engine/voice_lane.h"

#include <cstdint>
#include <cstring>
#include <type_traits>

namespace {

// What an absent lane reads: zeros throughout.
const tagVoiceLane g_EmptyLane{};

tDspFloat4 Gather(const float* const rows[kDspLanes], int i) {
    return tDspFloat4{rows[0][i], rows[1][i], rows[2][i], rows[3][i]};
}

// Rows of a 4 x 4 block swapped with its columns.
void Transpose(tDspFloat4 v[kDspLanes]) {
    const tDspFloat4 t0 = __builtin_shuffle(v[0], v[1], tDspInt4{0, 4, 1, 5});
    const tDspFloat4 t1 = __builtin_shuffle(v[0], v[1], tDspInt4{2, 6, 3, 7});
    const tDspFloat4 t2 = __builtin_shuffle(v[2], v[3], tDspInt4{0, 4, 1, 5});
    const tDspFloat4 t3 = __builtin_shuffle(v[2], v[3], tDspInt4{2, 6, 3, 7});
    v[0] = __builtin_shuffle(t0, t2, tDspInt4{0, 1, 4, 5});
    v[1] = __builtin_shuffle(t0, t2, tDspInt4{2, 3, 6, 7});
    v[2] = __builtin_shuffle(t1, t3, tDspInt4{0, 1, 4, 5});
    v[3] = __builtin_shuffle(t1, t3, tDspInt4{2, 3, 6, 7});
}

// Samples i .. i + 3 of every lane, one vector per sample.
void Load4(const float* const rows[kDspLanes], int i, tDspFloat4 v[kDspLanes]) {
    for (int l = 0; l < kDspLanes; ++l)
        std::memcpy(&v[l], rows[l] + i, sizeof(tDspFloat4));
    Transpose(v);
}

// One vector per sample back into the lanes' samples i .. i + 3.
void Store4(float* const rows[kDspLanes], int i, tDspFloat4 v[kDspLanes]) {
    Transpose(v);
    for (int l = 0; l < kDspLanes; ++l)
        std::memcpy(rows[l] + i, &v[l], sizeof(tDspFloat4));
}

struct tagLaneSet {
    // The oscillators' means, one vector per sample.
    tDspFloat4 m_fMeansA[kLaneFrames];
    tDspFloat4 m_fMeansB[kLaneFrames];
    const float* m_pHighPassA[kDspLanes];
    const float* m_pHighPassB[kDspLanes];
    const float* m_pSection[kDspLanes];
    float* m_pOutput[kDspLanes];
    tagLaneState m_State[kDspLanes];
    tDspFloat4 m_fMixA;
    tDspFloat4 m_fMixB;
    tDspFloat4 m_fFeedbackGain;
};

// Both oscillators of every lane, each lane taking its chunks' controls where its chunks start.
void RenderOscillators(CSynthVoice* const voices[kDspLanes], tagVoiceLane* const lanes[kDspLanes],
                       const tagVoiceLane* key, tagLaneSet& set, int frames) {
    std::uint8_t changes[kLaneFrames] = {};
    tagPdLane oscillatorsA[kDspLanes];
    tagPdLane oscillatorsB[kDspLanes];
    for (int l = 0; l < kDspLanes; ++l) {
        if (voices[l] == nullptr)
            continue;
        const tagVoiceLane& lane = *lanes[l];
        for (int c = 0; c < lane.m_nChunks; ++c)
            changes[lane.m_Chunks[c].m_nStart] |= static_cast<std::uint8_t>(1u << l);
        oscillatorsA[l] = {&set.m_State[l].m_OscillatorA, lane.m_ControlA};
        oscillatorsB[l] = {&set.m_State[l].m_OscillatorB, lane.m_ControlB};
    }
    tDspInt4 wrapsA[kLaneFrames];
    DspRenderPdLanes(key->m_nModeA, oscillatorsA, changes, nullptr, 0.0f, wrapsA, set.m_fMeansA, frames);
    DspRenderPdLanes(key->m_nModeB, oscillatorsB, changes, wrapsA, kHardSyncPhase, nullptr, set.m_fMeansB,
                     frames);
}

template <int Stages, int Sign, bool MixA, bool MixB>
void RenderLanes(tagLaneSet& set, float scale, int frames) {
    tagDspSection<tDspFloat4> highPassA;
    tagDspSection<tDspFloat4> highPassB;
    tagDspChain<Stages, Sign, tDspFloat4> chain;
    for (int l = 0; l < kDspLanes; ++l) {
        const tagLaneState& s = set.m_State[l];
        highPassA.m_fAllpass[l] = s.m_HighPassA.m_fAllpass;
        highPassA.m_fInput[l] = s.m_HighPassA.m_fInput;
        highPassB.m_fAllpass[l] = s.m_HighPassB.m_fAllpass;
        highPassB.m_fInput[l] = s.m_HighPassB.m_fInput;
        for (int k = 0; k < Stages; ++k) {
            chain.m_Stage[k].m_fAllpass[l] = s.m_Chain[k].m_fAllpass;
            chain.m_Stage[k].m_fInput[l] = s.m_Chain[k].m_fInput;
        }
        chain.m_fFeedback[l] = s.m_fFeedback;
        chain.m_fFeedbackGain[l] = set.m_fFeedbackGain[l];
    }
    chain.m_fScale = DspSplat<tDspFloat4>(scale);

    // One sample of every lane from its means and coefficients, as CSynthVoice::RenderPlainPath.
    auto step = [&](tDspFloat4 va, tDspFloat4 vb, tDspFloat4 ca, tDspFloat4 cb, tDspFloat4 c) {
        // The oscillators' high-passes: input minus its all-pass.
        const tDspFloat4 a = va - highPassA.Process(ca, va);
        const tDspFloat4 b = vb - highPassB.Process(cb, vb);
        // The mixer's sum from 0, as the voice forms it.
        tDspFloat4 m{};
        if constexpr (MixA)
            m += a * set.m_fMixA;
        if constexpr (MixB)
            m += b * set.m_fMixB;
        return chain.Process(m, c);
    };

    // Four samples at a time, the lanes' rows turned into one vector per sample; then the rest.
    int i = 0;
    for (; i + kDspLanes <= frames; i += kDspLanes) {
        tDspFloat4 ca[kDspLanes];
        tDspFloat4 cb[kDspLanes];
        tDspFloat4 c[kDspLanes];
        Load4(set.m_pHighPassA, i, ca);
        Load4(set.m_pHighPassB, i, cb);
        Load4(set.m_pSection, i, c);
        tDspFloat4 y[kDspLanes];
        for (int j = 0; j < kDspLanes; ++j)
            y[j] = step(set.m_fMeansA[i + j], set.m_fMeansB[i + j], ca[j], cb[j], c[j]);
        Store4(set.m_pOutput, i, y);
    }
    for (; i < frames; ++i) {
        const tDspFloat4 y = step(set.m_fMeansA[i], set.m_fMeansB[i], Gather(set.m_pHighPassA, i),
                                  Gather(set.m_pHighPassB, i), Gather(set.m_pSection, i));
        for (int l = 0; l < kDspLanes; ++l)
            set.m_pOutput[l][i] = y[l];
    }

    for (int l = 0; l < kDspLanes; ++l) {
        tagLaneState& s = set.m_State[l];
        s.m_HighPassA = {highPassA.m_fAllpass[l], highPassA.m_fInput[l]};
        s.m_HighPassB = {highPassB.m_fAllpass[l], highPassB.m_fInput[l]};
        for (int k = 0; k < Stages; ++k)
            s.m_Chain[k] = {chain.m_Stage[k].m_fAllpass[l], chain.m_Stage[k].m_fInput[l]};
        s.m_fFeedback = chain.m_fFeedback[l];
    }
}

template <int Stages, int Sign>
void RenderMixes(tagLaneSet& set, bool mixA, bool mixB, float scale, int frames) {
    if (mixA) {
        if (mixB)
            RenderLanes<Stages, Sign, true, true>(set, scale, frames);
        else
            RenderLanes<Stages, Sign, true, false>(set, scale, frames);
    } else if (mixB) {
        RenderLanes<Stages, Sign, false, true>(set, scale, frames);
    } else {
        RenderLanes<Stages, Sign, false, false>(set, scale, frames);
    }
}

} // namespace

DSP_HOT_LOOP
void RenderVoiceLanes(CSynthVoice* const voices[4], tagVoiceLane* const lanes[4], int frames) {
    // Absent lanes read zeros and write into scratch of their own.
    float scratch[kDspLanes][kLaneFrames];
    tagLaneSet set;
    const tagVoiceLane* key = nullptr;
    for (int l = 0; l < kDspLanes; ++l) {
        const bool present = voices[l] != nullptr;
        const tagVoiceLane& in = present ? *lanes[l] : g_EmptyLane;
        if (present && key == nullptr)
            key = lanes[l];
        set.m_pHighPassA[l] = in.m_fHighPassA;
        set.m_pHighPassB[l] = in.m_fHighPassB;
        set.m_pSection[l] = in.m_fSection;
        set.m_pOutput[l] = present ? lanes[l]->m_fOutput : scratch[l];
        set.m_State[l] = present ? voices[l]->GetLaneState() : tagLaneState{};
        set.m_fMixA[l] = in.m_fMixA;
        set.m_fMixB[l] = in.m_fMixB;
        set.m_fFeedbackGain[l] = in.m_fFeedbackGain;
    }
    if (key == nullptr || frames <= 0)
        return;
    RenderOscillators(voices, lanes, key, set, frames);

    const bool mixA = key->m_bMixA;
    const bool mixB = key->m_bMixB;
    switch (key->m_nFilterType) {
    case kFilterLowpass24:
        RenderMixes<4, 1>(set, mixA, mixB, 0.0625f, frames);
        break;
    case kFilterLowpass18:
        RenderMixes<3, 1>(set, mixA, mixB, 0.125f, frames);
        break;
    case kFilterLowpass12:
        RenderMixes<2, 1>(set, mixA, mixB, 0.25f, frames);
        break;
    case kFilterHighpass24:
        RenderMixes<4, -1>(set, mixA, mixB, 0.125f, frames);
        break;
    case kFilterHighpass12:
        RenderMixes<2, -1>(set, mixA, mixB, 0.5f, frames);
        break;
    default:
        // Lanes hold only the chain types; anything else would be a fault upstream: silence, states kept.
        for (int l = 0; l < kDspLanes; ++l)
            if (voices[l] != nullptr)
                for (int i = 0; i < frames; ++i)
                    lanes[l]->m_fOutput[i] = 0.0f;
        return;
    }
    for (int l = 0; l < kDspLanes; ++l)
        if (voices[l] != nullptr)
            voices[l]->SetLaneState(set.m_State[l]);
}
