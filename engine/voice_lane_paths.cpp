// The passes of the lanes after the oscillators: high-passes, sources and mixer, then the filter. Each is
// the voice's own arithmetic (CSynthVoice::MixSources, RenderFilter and RenderPlainPath) for every lane at
// once, in the same order; branches of a lane's path become selects where lanes may differ.

#include "dsp/dsp_hot_loop.h"
#include "dsp/dsp_level.h"
#include "dsp/dsp_math.h"
#include "engine/voice_lane_group.h"

#include <array>
#include <type_traits>
#include <utility>

namespace {

// Reads through m_pConstant, so that pointer must be set before a pass here runs. The index counts
// vectors, each with one value per lane.
tLaneFloat Constant(const tagLaneGroup& group, int index) {
    return group.m_pConstant[index];
}

// The oscillators' high-passes, with the coefficients of each lane's chunk; each sample goes to step.
template <class Step> void RunHighPasses(tagLaneGroup& group, Step&& step) {
    tagLaneAudio& audio = *group.m_pAudio;
    // The states run as local copies that are written back after the loop; until then the group's
    // audio holds the values from before the run.
    tagLaneSection highPassA = audio.m_HighPassA;
    tagLaneSection highPassB = audio.m_HighPassB;
    tagLaneKept<tagLaneSection> keptA(highPassA);
    tagLaneKept<tagLaneSection> keptB(highPassB);
    // Each lane starts on chunk 0. PrepareEvents reports changes from chunk 1 on, so no event
    // would load these first coefficients.
    tLaneFloat ca = group.m_fHighPassA[0];
    tLaneFloat cb = group.m_fHighPassB[0];
    for (int i = 0; i < group.m_nFrames; ++i) {
        OnLaneEvents(
            group, i,
            [&](tDspIntLanes ended) {
                // A lane past its end still goes through the arithmetic with the others, so its
                // state is put aside here, before sample i can change it.
                keptA.Keep(ended);
                keptB.Keep(ended);
            },
            [&](tDspIntLanes mask, int chunk) {
                // Lanes may change chunk at different samples: those in the mask take the new
                // coefficient, the others hold theirs.
                DspTakeLanes(mask, group.m_fHighPassA[chunk], ca);
                DspTakeLanes(mask, group.m_fHighPassB[chunk], cb);
            });
        // Input minus its all-pass.
        const tLaneFloat va = group.m_fMeansA[i];
        const tLaneFloat vb = group.m_fMeansB[i];
        step(i, va - highPassA.Process(ca, va), vb - highPassB.Process(cb, vb));
    }
    // Lanes that ended early get back the state put aside at their end, which undoes the samples
    // computed after it.
    keptA.Restore(group.m_nEnded);
    keptB.Restore(group.m_nEnded);
    audio.m_HighPassA = highPassA;
    audio.m_HighPassB = highPassB;
}

// Plain oscillators only: the high-passes and the mix in one loop.
template <bool MixA, bool MixB> void RenderPlainMix(tagLaneGroup& group) {
    const tLaneFloat mixA = Constant(group, kConstMixer + kMixOscillatorA);
    const tLaneFloat mixB = Constant(group, kConstMixer + kMixOscillatorB);
    RunHighPasses(group, [&](int i, tLaneFloat a, tLaneFloat b) {
        // The mixer's sum from 0, as the voice forms it.
        tLaneFloat m{};
        // Decided at compile time, as the lanes of a group share one key. An oscillator left out
        // of the mix still runs through its high-pass above, so its state moves on.
        if constexpr (MixA)
            m += a * mixA;
        if constexpr (MixB)
            m += b * mixB;
        group.m_fMix[i] = m;
    });
}

// The shaper's ten parameters lie side by side from first on, in the order tagDspShaper takes
// them.
tagDspShaper<tLaneFloat> Shaper(const tagLaneGroup& group, int first) {
    const tLaneFloat* v = group.m_pConstant + first;
    return {v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9]};
}

// CDspGain::Process for every lane: amount 0 passes the signal.
struct tagLaneClip {
    // Lanes whose amount is 0, as a mask worked out once for the run.
    tDspIntLanes m_nPass;
    tLaneFloat m_fLimit;
    tLaneFloat m_fInverse;

    // Expects three constants in a row: the amount, the limit and the factor applied after the
    // clip.
    tagLaneClip(const tagLaneGroup& group, int first)
        : m_nPass(Constant(group, first) == 0.0f), m_fLimit(Constant(group, first + 1)),
          m_fInverse(Constant(group, first + 2)) {}
    tLaneFloat Process(tLaneFloat x) const {
        // Both sides are computed and the mask picks one per lane. With limit 0.5 and inverse 2,
        // an input of 0.8 is clipped to 0.5 and gives 1.0; with amount 0 it stays 0.8.
        return m_nPass ? x : DspClip(x, -m_fLimit, m_fLimit) * m_fInverse;
    }
};

// The noise of colour Colour (-1 pink, +1 blue, 0 white) added to the mix. Independent: the feedback gain
// is 0 in every lane, so the feedback (a zero) changes no input and no sample waits for the last.
template <int Colour, bool Independent> void AddNoise(tagLaneGroup& group) {
    tagLaneAudio& audio = *group.m_pAudio;
    // The generator's state is part of the voice's state too: each lane goes on with its own
    // sequence from run to run, so an ended lane must not advance it.
    tDspUintLanes state = audio.m_nNoise;
    tagLaneSection stage = audio.m_NoiseStage;
    tLaneFloat feedback = audio.m_fNoiseFeedback;
    tagLaneKept<tDspUintLanes> keptState(state);
    tagLaneKept<tagLaneSection> keptStage(stage);
    tagLaneKept<tLaneFloat> keptFeedback(feedback);
    const tLaneFloat c = Constant(group, kConstNoise);
    const tLaneFloat gain = Constant(group, kConstNoise + 1);
    const tLaneFloat feedbackGain = Constant(group, kConstNoise + 2);
    const tLaneFloat level = Constant(group, kConstMixer + kMixNoise);
    for (int i = 0; i < group.m_nFrames; ++i) {
        OnLaneEvents(
            group, i,
            [&](tDspIntLanes ended) {
                keptState.Keep(ended);
                keptStage.Keep(ended);
                // All three states are put aside together; one left out would run on past the
                // lane's end and change the start of its next run.
                keptFeedback.Keep(ended);
            },
            [](tDspIntLanes, int) {});
        state = DspNextRandom(state);
        // Maps the state to a float around 0: 0 gives -1, 32768 gives 0 and 49152 gives 0.5.
        // Reading it as signed changes nothing for states below 2^31.
        tLaneFloat n =
            __builtin_convertvector(reinterpret_cast<tDspIntLanes>(state), tLaneFloat) / 32768.0f - 1.0f;
        if constexpr (Colour != 0) {
            // The section updates its feedback argument in place. Starting from a constant zero
            // cuts the link to the sample before, while the result is still stored so that the
            // state written back is current.
            tLaneFloat in = Independent ? tLaneFloat{} : feedback;
            // The section's sign is the opposite of the colour: pink (-1) runs it with +1, blue
            // (+1) with -1. White skips the section and leaves its stage and feedback as they
            // were.
            n = DspFeedbackSection<-Colour>(stage, c, gain, feedbackGain, in, n);
            feedback = in;
        }
        group.m_fMix[i] += n * level;
    }
    keptState.Restore(group.m_nEnded);
    keptStage.Restore(group.m_nEnded);
    keptFeedback.Restore(group.m_nEnded);
    audio.m_nNoise = state;
    audio.m_NoiseStage = stage;
    audio.m_fNoiseFeedback = feedback;
}

template <int Colour> void AddNoise(tagLaneGroup& group) {
    // One live lane with a feedback gain is enough to need the dependent form for the whole group.
    // The live mask keeps absent lanes from deciding it.
    if (DspAnyLane((Constant(group, kConstNoise + 2) != 0.0f) & group.m_nLive))
        AddNoise<Colour, false>(group);
    else
        AddNoise<Colour, true>(group);
}

// Waveshapers, ring or noise: the high-passed oscillators first, then each source into the mix in turn.
void RenderMix(tagLaneGroup& group) {
    const tagLaneKey key = group.m_Key;
    const int frames = group.m_nFrames;
    // Both oscillators are stored unshaped, because the ring needs them again after the shapers
    // have run. The mix must be zeroed here, since the sources below add to it.
    RunHighPasses(group, [&](int i, tLaneFloat a, tLaneFloat b) {
        group.m_fA[i] = a;
        group.m_fB[i] = b;
        group.m_fMix[i] = tLaneFloat{};
    });
    // One row per oscillator. The sample arrays decay to pointers inside the tuple, so no samples
    // are copied.
    for (const auto& [mixed, shaped, level, first, input] :
         {std::tuple{tagLaneKey::kMixA, tagLaneKey::kShaperA, kMixOscillatorA, kConstShaperA, group.m_fA},
          std::tuple{tagLaneKey::kMixB, tagLaneKey::kShaperB, kMixOscillatorB, kConstShaperB, group.m_fB}}) {
        if (!key.Has(mixed))
            continue;
        const tLaneFloat mix = Constant(group, kConstMixer + level);
        if (key.Has(shaped)) {
            // The shaped sample goes straight into the mix and input stays as it was, which the
            // ring below relies on.
            const tagDspShaper<tLaneFloat> shaper = Shaper(group, first);
            for (int i = 0; i < frames; ++i)
                group.m_fMix[i] += shaper.Process(input[i]) * mix;
        } else {
            for (int i = 0; i < frames; ++i)
                group.m_fMix[i] += input[i] * mix;
        }
    }
    if (key.Has(tagLaneKey::kRing)) {
        // The ring takes the oscillators before the waveshapers.
        const tagLaneClip ringA(group, kConstRingA);
        const tagLaneClip ringB(group, kConstRingB);
        const tLaneFloat mix = Constant(group, kConstMixer + kMixRing);
        // With both clips passing, A and B at 0.5 and a level of 1 give 2 * 0.5 * 1 * 0.5 = 0.5.
        // Regrouping the factors could change the rounding against the voice's own result.
        for (int i = 0; i < frames; ++i)
            group.m_fMix[i] += 2.0f * ringA.Process(group.m_fA[i]) * mix * ringB.Process(group.m_fB[i]);
    }
    // Noise is added last; float sums depend on their order. If a key had both colour flags, pink
    // would win.
    if (key.Has(tagLaneKey::kNoise)) {
        if (key.Has(tagLaneKey::kPinkNoise))
            AddNoise<-1>(group);
        else if (key.Has(tagLaneKey::kBlueNoise))
            AddNoise<1>(group);
        else
            AddNoise<0>(group);
    }
}

// The filter kernels: each takes its states from the group's, gives a sample's filter output from the mix
// and the filter values of the lane's chunk (kChunkFilter), keeps the states of lanes that stop, and puts
// the states back.
template <int Stages, bool Feedback> struct tagLaneStages {
    tagLaneSection m_Stage[Stages];
    tLaneFloat m_fFeedback;
    // The states of ended lanes as they were at their end. They start equal to the loaded states.
    tagLaneSection m_KeptStage[Stages];
    tLaneFloat m_fKeptFeedback;

    explicit tagLaneStages(const tagLaneGroup& group) {
        for (int k = 0; k < Stages; ++k)
            m_Stage[k] = m_KeptStage[k] = group.m_pAudio->m_Filter[k];
        m_fFeedback = m_fKeptFeedback = group.m_pAudio->m_fFeedback;
    }
    // Has to be called before the sample at which the lanes end. For a lane of 5 frames in a run
    // of 8 that is before sample 5, so the copy reflects samples 0 to 4.
    void Keep(tDspIntLanes ended) {
        for (int k = 0; k < Stages; ++k)
            KeepLanes(ended, m_Stage[k], m_KeptStage[k]);
        KeepLanes(ended, m_fFeedback, m_fKeptFeedback);
    }
    void Finish(tagLaneGroup& group) {
        for (int k = 0; k < Stages; ++k) {
            // The same copy the other way round: ended lanes take their kept state, the rest write
            // back what the last sample left.
            KeepLanes(group.m_nEnded, m_KeptStage[k], m_Stage[k]);
            group.m_pAudio->m_Filter[k] = m_Stage[k];
        }
        // The band filters leave the feedback alone.
        if constexpr (Feedback) {
            KeepLanes(group.m_nEnded, m_fKeptFeedback, m_fFeedback);
            group.m_pAudio->m_fFeedback = m_fFeedback;
        }
    }
};

// The chain works on its own copy of the stages and feedback, while m_States does the loading,
// keeping and writing back. Sync carries the values from the first to the second.
template <int Stages, int Sign, bool Serial> struct tagChainKernel {
    tagLaneStages<Stages, true> m_States;
    tagDspChain<Stages, Sign, tLaneFloat, Serial> m_Chain;
    // Needed by Sample to tell absent lanes from live ones that happen to be silent.
    tDspIntLanes m_nLive;

    tagChainKernel(const tagLaneGroup& group, float scale) : m_States(group), m_nLive(group.m_nLive) {
        for (int k = 0; k < Stages; ++k)
            m_Chain.m_Stage[k] = m_States.m_Stage[k];
        m_Chain.m_fFeedback = m_States.m_fFeedback;
        m_Chain.m_fScale = DspSplat<tLaneFloat>(scale);
    }
    // Uses two of the chunk's three filter values. The 1 put into absent lanes reaches no voice:
    // their states are restored in Finish and StoreOutput sends their samples to a discard row.
    tLaneFloat Sample(tLaneFloat m, const tLaneFloat* v) {
        // An absent lane's silence would send every sample down the chain's branch for a zero input.
        if constexpr (!Serial)
            m = m_nLive ? m : DspSplat<tLaneFloat>(1.0f);
        return m_Chain.Process(m, v[0], v[1]);
    }
    void Keep(tDspIntLanes ended) {
        // Without this, Keep would put aside the states as loaded, or as of the last Sync, instead
        // of those the chain has reached.
        Sync();
        m_States.Keep(ended);
    }
    void Finish(tagLaneGroup& group) {
        Sync();
        m_States.Finish(group);
    }
    void Sync() {
        for (int k = 0; k < Stages; ++k)
            m_States.m_Stage[k] = m_Chain.m_Stage[k];
        m_States.m_fFeedback = m_Chain.m_fFeedback;
    }
};

template <int Stages> struct tagResonantKernel {
    tagLaneStages<Stages, true> m_States;
    tLaneFloat m_fScale;

    tagResonantKernel(const tagLaneGroup& group, float scale)
        : m_States(group), m_fScale(DspSplat<tLaneFloat>(scale)) {}
    tLaneFloat Sample(tLaneFloat m, const tLaneFloat* v) {
        // Nothing is left for the next sample.
        m_States.m_fFeedback = tLaneFloat{};
        return DspResonantHighpass<Stages>(m_States.m_Stage, v[0], m, v[1], v[2], m_fScale);
    }
    void Keep(tDspIntLanes ended) { m_States.Keep(ended); }
    void Finish(tagLaneGroup& group) { m_States.Finish(group); }
};

template <bool Bandpass> struct tagBandKernel {
    // Four stages for either band filter. With Feedback false, Finish does not write the group's
    // feedback.
    tagLaneStages<4, false> m_States;

    explicit tagBandKernel(const tagLaneGroup& group) : m_States(group) {}
    tLaneFloat Sample(tLaneFloat m, const tLaneFloat* v) {
        return Bandpass ? DspBandpass(m_States.m_Stage, v[0], v[1], m)
                        : DspBandstop(m_States.m_Stage, v[0], v[1], m);
    }
    void Keep(tDspIntLanes ended) { m_States.Keep(ended); }
    void Finish(tagLaneGroup& group) { m_States.Finish(group); }
};

struct tagBypassKernel {
    // Must be declared before m_fKept, which is initialised from it.
    tLaneFloat m_fFeedback;
    tLaneFloat m_fKept;
    // A constant of the run, not one of the chunk's filter values, which this kernel ignores.
    tLaneFloat m_fResonance;

    explicit tagBypassKernel(const tagLaneGroup& group)
        : m_fFeedback(group.m_pAudio->m_fFeedback), m_fKept(m_fFeedback),
          m_fResonance(Constant(group, kConstResonance)) {}
    tLaneFloat Sample(tLaneFloat m, const tLaneFloat*) {
        const tLaneFloat one = DspSplat<tLaneFloat>(1.0f);
        // A mix of 0.8 with feedback 0.5 makes 1.3 and is clipped to 1.0; at resonance 0.5 the
        // next sample then gets 0.5 back. The feedback is taken after the clip, which bounds it by
        // the resonance.
        const tLaneFloat y = DspClip(m + m_fFeedback, -one, one);
        m_fFeedback = y * m_fResonance;
        return y;
    }
    void Keep(tDspIntLanes ended) { KeepLanes(ended, m_fFeedback, m_fKept); }
    void Finish(tagLaneGroup& group) {
        KeepLanes(group.m_nEnded, m_fKept, m_fFeedback);
        group.m_pAudio->m_fFeedback = m_fFeedback;
    }
};

struct tagLadderKernel {
    // Comes before m_Kept for the same reason as in the bypass: the kept copy is made from it.
    tagDspLadder<tLaneFloat> m_Ladder;
    tagDspLadder<tLaneFloat> m_Kept;

    explicit tagLadderKernel(const tagLaneGroup& group)
        : m_Ladder(group.m_pAudio->m_Ladder), m_Kept(m_Ladder) {}
    tLaneFloat Sample(tLaneFloat m, const tLaneFloat* v) { return m_Ladder.Process(m, {v[0], v[1], v[2]}); }
    void Keep(tDspIntLanes ended) { KeepLanes(ended, m_Ladder, m_Kept); }
    void Finish(tagLaneGroup& group) {
        KeepLanes(group.m_nEnded, m_Kept, m_Ladder);
        group.m_pAudio->m_Ladder = m_Ladder;
    }
};

// A type the filter does not know passes the mix.
struct tagPassKernel {
    // Has no state, so keeping and finishing are empty and the group's filter states stay
    // untouched.
    explicit tagPassKernel(const tagLaneGroup&) {}
    tLaneFloat Sample(tLaneFloat m, const tLaneFloat*) { return m; }
    void Keep(tDspIntLanes) {}
    void Finish(tagLaneGroup&) {}
};

// The output stage of one group, as CSynthVoice::RenderChunk applies it: the overdrive's clip stage
// (CDspGain::Process: amount 0 passes the signal), then the chunk's gains.
struct tagOutputStage {
    // The filter values and gains in force for each lane, from chunk 0 until Take replaces them.
    // The overdrive holds for the whole run.
    tLaneFloat m_fValues[3];
    tLaneFloat m_fGainLeft;
    tLaneFloat m_fGainRight;
    tagLaneClip m_Overdrive;

    explicit tagOutputStage(const tagLaneGroup& group)
        : m_fValues{group.m_fFilter[0][0], group.m_fFilter[0][1], group.m_fFilter[0][2]},
          m_fGainLeft(group.m_fGainLeft[0]), m_fGainRight(group.m_fGainRight[0]),
          m_Overdrive(group, kConstOverdrive) {}
    // Changes the masked lanes alone. Filter values and gains move together, so a chunk's first
    // sample already has both.
    void Take(const tagLaneGroup& group, tDspIntLanes mask, int chunk) {
        for (int f = 0; f < 3; ++f)
            DspTakeLanes(mask, group.m_fFilter[chunk][f], m_fValues[f]);
        DspTakeLanes(mask, group.m_fGainLeft[chunk], m_fGainLeft);
        DspTakeLanes(mask, group.m_fGainRight[chunk], m_fGainRight);
    }
    void Write(tagLaneGroup& group, int i, tLaneFloat y) const {
        // The clip comes before the gains, so the level at which it sets in does not depend on
        // volume or panning.
        const tLaneFloat v = m_Overdrive.Process(y);
        group.m_fLeft[i] = m_fGainLeft * v;
        group.m_fRight[i] = m_fGainRight * v;
    }
};

// The filter and the output stage over the run, for N groups of one key at once: their recurrences run
// side by side, so neither waits for its own last sample alone.
template <class Kernel, int N, class... Args> void RunFilters(tagLaneGroup* const groups[], Args... args) {
    // Builds the array in one braced list, since neither the kernels nor the output stage can be
    // default-constructed.
    const auto each = [&]<class T, std::size_t... G>(auto make, std::index_sequence<G...>) {
        return std::array<T, N>{make(*groups[G])...};
    };
    std::array<Kernel, N> kernels = each.template operator()<Kernel>(
        [&](const tagLaneGroup& group) { return Kernel(group, args...); }, std::make_index_sequence<N>());
    std::array<tagOutputStage, N> stages = each.template operator()<tagOutputStage>(
        [](const tagLaneGroup& group) { return tagOutputStage(group); }, std::make_index_sequence<N>());
    // The frame count of the first group is used for both, so the groups must have equal lengths.
    const int frames = groups[0]->m_nFrames;
    for (int i = 0; i < frames; ++i) {
#pragma GCC unroll 2
        for (int g = 0; g < N; ++g) {
            tagLaneGroup& group = *groups[g];
            // Events come before the sample: ended lanes are kept while their state is still
            // theirs, and a new chunk's values already apply to sample i.
            OnLaneEvents(
                group, i, [&](tDspIntLanes ended) { kernels[g].Keep(ended); },
                [&](tDspIntLanes mask, int chunk) { stages[g].Take(group, mask, chunk); });
            stages[g].Write(group, i, kernels[g].Sample(group.m_fMix[i], stages[g].m_fValues));
        }
    }
    for (int g = 0; g < N; ++g)
        kernels[g].Finish(*groups[g]);
}

template <class Kernel, class... Args>
void RenderFilters(tagLaneGroup* const groups[], int count, Args... args) {
    // Any count but 2 renders the first group alone.
    if (count == 2)
        RunFilters<Kernel, 2>(groups, args...);
    else
        RunFilters<Kernel, 1>(groups, args...);
}

template <int Stages, int Sign> void RenderChainForm(tagLaneGroup* const groups[], int count, float scale) {
    switch (groups[0]->m_Key.Form()) {
    case kLaneResonant:
        // A kernel for this form exists for the high-passes only. A low-pass key must not carry
        // it, as the case would return with the group's output unwritten.
        if constexpr (Sign < 0)
            RenderFilters<tagResonantKernel<Stages>>(groups, count, scale);
        return;
    case kLaneFeedback:
        // The feedback form runs the serial chain, which takes the mix as it is; the default form
        // below replaces the input of absent lanes first.
        RenderFilters<tagChainKernel<Stages, Sign, true>>(groups, count, scale);
        return;
    default:
        RenderFilters<tagChainKernel<Stages, Sign, false>>(groups, count, scale);
        return;
    }
}

} // namespace

// Turns the oscillators' output in m_fMeansA and m_fMeansB into m_fMix, which the filter reads, so
// the oscillators must have run. A key with none of the extra sources takes the single-loop path.
DSP_HOT_LOOP
void RenderLaneSources(tagLaneGroup& group) {
    const tagLaneKey key = group.m_Key;
    if (key.Has(tagLaneKey::kShaperA | tagLaneKey::kShaperB | tagLaneKey::kRing | tagLaneKey::kNoise)) {
        RenderMix(group);
        return;
    }
    if (key.Has(tagLaneKey::kMixA)) {
        if (key.Has(tagLaneKey::kMixB))
            RenderPlainMix<true, true>(group);
        else
            RenderPlainMix<true, false>(group);
    } else if (key.Has(tagLaneKey::kMixB)) {
        RenderPlainMix<false, true>(group);
    } else {
        // With neither oscillator mixed the pass is still needed: it moves the high-pass states on
        // and fills m_fMix with zeros, which would otherwise hold an earlier run's mix.
        RenderPlainMix<false, false>(group);
    }
}

// Picks the kernel from the first group's key, so a second group must have the same filter type
// and form. The choice is made once per run, outside the sample loop.
DSP_HOT_LOOP
void RenderLaneFilter(tagLaneGroup* const groups[], int count) {
    switch (groups[0]->m_Key.FilterType()) {
    case kFilterLowpass24:
        return RenderChainForm<4, 1>(groups, count, kLowpass24Scale);
    case kFilterLowpass18:
        return RenderChainForm<3, 1>(groups, count, kLowpass18Scale);
    case kFilterLowpass12:
        return RenderChainForm<2, 1>(groups, count, kLowpass12Scale);
    case kFilterHighpass24:
        return RenderChainForm<4, -1>(groups, count, kHighpass24Scale);
    case kFilterHighpass12:
        return RenderChainForm<2, -1>(groups, count, kHighpass12Scale);
    case kFilterMoogLowpass:
        return RenderFilters<tagLadderKernel>(groups, count);
    case kFilterBandpass:
        return RenderFilters<tagBandKernel<true>>(groups, count);
    case kFilterBandstop:
        return RenderFilters<tagBandKernel<false>>(groups, count);
    case kFilterBypass:
        return RenderFilters<tagBypassKernel>(groups, count);
    default:
        return RenderFilters<tagPassKernel>(groups, count);
    }
}
