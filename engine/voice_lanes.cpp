#include "engine/voice_lanes.h"

#include "dsp/dsp_filter.h"
#include "dsp/dsp_hot_loop.h"
#include "dsp/dsp_pd_lanes.h"
#include "dsp/dsp_vector.h"
#include "engine/synth_voice.h"
#include "engine/voice_lane.h"

#include <cstdint>
#include <cstring>
#include <type_traits>

namespace {

// What an absent lane reads: zeros throughout.
const tagVoiceLane g_EmptyLane{};

tDspFloatLanes Gather(const float* const rows[kDspLanes], int i) {
    return DspLaneVector<tDspFloatLanes>([&](int l) { return rows[l][i]; });
}

// Rows of an 8 x 8 block swapped with its columns: pairs interleaved, then pairs of pairs, then halves.
void Transpose(tDspFloatLanes v[kDspLanes]) {
    static_assert(kDspLanes == 8);
    tDspFloatLanes t[kDspLanes];
    for (int k = 0; k < kDspLanes; k += 2) {
        t[k] = __builtin_shuffle(v[k], v[k + 1], tDspIntLanes{0, 8, 1, 9, 4, 12, 5, 13});
        t[k + 1] = __builtin_shuffle(v[k], v[k + 1], tDspIntLanes{2, 10, 3, 11, 6, 14, 7, 15});
    }
    tDspFloatLanes u[kDspLanes];
    for (int k = 0; k < kDspLanes; k += 4) {
        u[k] = __builtin_shuffle(t[k], t[k + 2], tDspIntLanes{0, 1, 8, 9, 4, 5, 12, 13});
        u[k + 1] = __builtin_shuffle(t[k], t[k + 2], tDspIntLanes{2, 3, 10, 11, 6, 7, 14, 15});
        u[k + 2] = __builtin_shuffle(t[k + 1], t[k + 3], tDspIntLanes{0, 1, 8, 9, 4, 5, 12, 13});
        u[k + 3] = __builtin_shuffle(t[k + 1], t[k + 3], tDspIntLanes{2, 3, 10, 11, 6, 7, 14, 15});
    }
    for (int k = 0; k < 4; ++k) {
        v[k] = __builtin_shuffle(u[k], u[k + 4], tDspIntLanes{0, 1, 2, 3, 8, 9, 10, 11});
        v[k + 4] = __builtin_shuffle(u[k], u[k + 4], tDspIntLanes{4, 5, 6, 7, 12, 13, 14, 15});
    }
}

// Samples i .. i + 7 of every lane, one vector per sample.
void LoadBlock(const float* const rows[kDspLanes], int i, tDspFloatLanes v[kDspLanes]) {
#pragma GCC unroll 8
    for (int l = 0; l < kDspLanes; ++l)
        std::memcpy(&v[l], rows[l] + i, sizeof(tDspFloatLanes));
    Transpose(v);
}

// One vector per sample back into the lanes' samples i .. i + 7.
void StoreBlock(float* const rows[kDspLanes], int i, tDspFloatLanes v[kDspLanes]) {
    Transpose(v);
#pragma GCC unroll 8
    for (int l = 0; l < kDspLanes; ++l)
        std::memcpy(rows[l] + i, &v[l], sizeof(tDspFloatLanes));
}

struct tagLaneSet {
    // The oscillators' means, one vector per sample.
    tDspFloatLanes m_fMeansA[kLaneFrames];
    tDspFloatLanes m_fMeansB[kLaneFrames];
    const float* m_pHighPassA[kDspLanes];
    const float* m_pHighPassB[kDspLanes];
    const float* m_pSection[kDspLanes];
    float* m_pOutput[kDspLanes];
    tagLaneState m_State[kDspLanes];
    tDspFloatLanes m_fMixA;
    tDspFloatLanes m_fMixB;
    tDspFloatLanes m_fFeedbackGain;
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
    tDspIntLanes wrapsA[kLaneFrames];
    DspRenderPdLanes(key->m_nModeA, oscillatorsA, changes, nullptr, 0.0f, wrapsA, set.m_fMeansA, frames);
    DspRenderPdLanes(key->m_nModeB, oscillatorsB, changes, wrapsA, kHardSyncPhase, nullptr, set.m_fMeansB,
                     frames);
}

template <int Stages, int Sign, bool MixA, bool MixB>
void RenderLanes(tagLaneSet& set, float scale, int frames) {
    // The states turned into one vector per value (built whole: a vector written lane by lane would
    // live in memory).
    const tagLaneState* const states = set.m_State;
    const auto gather = [&](auto value) {
        return DspLaneVector<tDspFloatLanes>([&](int l) { return value(states[l]); });
    };
    tagDspSection<tDspFloatLanes> highPassA;
    highPassA.m_fAllpass = gather([](const tagLaneState& s) { return s.m_HighPassA.m_fAllpass; });
    highPassA.m_fInput = gather([](const tagLaneState& s) { return s.m_HighPassA.m_fInput; });
    tagDspSection<tDspFloatLanes> highPassB;
    highPassB.m_fAllpass = gather([](const tagLaneState& s) { return s.m_HighPassB.m_fAllpass; });
    highPassB.m_fInput = gather([](const tagLaneState& s) { return s.m_HighPassB.m_fInput; });
    tagDspChain<Stages, Sign, tDspFloatLanes> chain;
    for (int k = 0; k < Stages; ++k) {
        chain.m_Stage[k].m_fAllpass = gather([k](const tagLaneState& s) { return s.m_Chain[k].m_fAllpass; });
        chain.m_Stage[k].m_fInput = gather([k](const tagLaneState& s) { return s.m_Chain[k].m_fInput; });
    }
    chain.m_fFeedback = gather([](const tagLaneState& s) { return s.m_fFeedback; });
    chain.m_fFeedbackGain = set.m_fFeedbackGain;
    chain.m_fScale = DspSplat<tDspFloatLanes>(scale);

    // One sample of every lane from its means and coefficients, as CSynthVoice::RenderPlainPath.
    auto step = [&](tDspFloatLanes va, tDspFloatLanes vb, tDspFloatLanes ca, tDspFloatLanes cb,
                    tDspFloatLanes c) {
        // The oscillators' high-passes: input minus its all-pass.
        const tDspFloatLanes a = va - highPassA.Process(ca, va);
        const tDspFloatLanes b = vb - highPassB.Process(cb, vb);
        // The mixer's sum from 0, as the voice forms it.
        tDspFloatLanes m{};
        if constexpr (MixA)
            m += a * set.m_fMixA;
        if constexpr (MixB)
            m += b * set.m_fMixB;
        return chain.Process(m, c);
    };

    // As many samples at a time as there are lanes, the lanes' rows turned into one vector per sample;
    // then the rest.
    int i = 0;
    for (; i + kDspLanes <= frames; i += kDspLanes) {
        tDspFloatLanes ca[kDspLanes];
        tDspFloatLanes cb[kDspLanes];
        tDspFloatLanes c[kDspLanes];
        LoadBlock(set.m_pHighPassA, i, ca);
        LoadBlock(set.m_pHighPassB, i, cb);
        LoadBlock(set.m_pSection, i, c);
        tDspFloatLanes y[kDspLanes];
#pragma GCC unroll 8
        for (int j = 0; j < kDspLanes; ++j)
            y[j] = step(set.m_fMeansA[i + j], set.m_fMeansB[i + j], ca[j], cb[j], c[j]);
        StoreBlock(set.m_pOutput, i, y);
    }
    for (; i < frames; ++i) {
        const tDspFloatLanes y = step(set.m_fMeansA[i], set.m_fMeansB[i], Gather(set.m_pHighPassA, i),
                                      Gather(set.m_pHighPassB, i), Gather(set.m_pSection, i));
        for (int l = 0; l < kDspLanes; ++l)
            set.m_pOutput[l][i] = y[l];
    }

    tagLaneState* const out = set.m_State;
    DspStoreLanes(highPassA.m_fAllpass, [&](int l, float v) { out[l].m_HighPassA.m_fAllpass = v; });
    DspStoreLanes(highPassA.m_fInput, [&](int l, float v) { out[l].m_HighPassA.m_fInput = v; });
    DspStoreLanes(highPassB.m_fAllpass, [&](int l, float v) { out[l].m_HighPassB.m_fAllpass = v; });
    DspStoreLanes(highPassB.m_fInput, [&](int l, float v) { out[l].m_HighPassB.m_fInput = v; });
    for (int k = 0; k < Stages; ++k) {
        DspStoreLanes(chain.m_Stage[k].m_fAllpass, [&](int l, float v) { out[l].m_Chain[k].m_fAllpass = v; });
        DspStoreLanes(chain.m_Stage[k].m_fInput, [&](int l, float v) { out[l].m_Chain[k].m_fInput = v; });
    }
    DspStoreLanes(chain.m_fFeedback, [&](int l, float v) { out[l].m_fFeedback = v; });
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
void RenderVoiceLanes(CSynthVoice* const voices[kDspLanes], tagVoiceLane* const lanes[kDspLanes],
                      int frames) {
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
