#include "dsp/dsp_pd_lanes.h"

#include "dsp/dsp_hot_loop.h"
#include "dsp/wave_table.h"

namespace {

// What an absent lane reads: a period of one entry, all silent.
const float kSilentEntries[2] = {0.0f, 0.0f};

// Entry index[l] of lane l's table, for every lane. Indexes are never negative here; read unsigned, they
// need no widening.
tDspFloatLanes LoadEntries(const float* const entries[kDspLanes], tDspIntLanes index) {
    return DspLaneVector<tDspFloatLanes>(
        [&](int l) { return CWaveTable::LoadEntry(entries[l] + static_cast<std::uint32_t>(index[l])); });
}

// The same with the indexes in memory, each read on its own: no lane has to be taken out of a register.
tDspFloatLanes LoadEntries(const float* const entries[kDspLanes], const std::int32_t* index) {
    return DspLaneVector<tDspFloatLanes>(
        [&](int l) { return CWaveTable::LoadEntry(entries[l] + static_cast<std::uint32_t>(index[l])); });
}

// The lanes of an index vector in memory, one by one.
const std::int32_t* IndexLanes(const tDspIntLanes& index) {
    return reinterpret_cast<const std::int32_t*>(&index);
}

// RenderMeans picks its shape per run from b; here b differs from lane to lane, so each sample selects.
template <class Shape, bool HalfSawAtOne>
tDspFloatLanes Distort(const tagPdBreakpoints<tDspFloatLanes>& k, tDspFloatLanes p) {
    tDspFloatLanes q = Shape::Apply(k, p);
    if constexpr (HalfSawAtOne)
        q = k.b == 1.0f ? tagPdHalfSaw::Apply(k, p) : q;
    return k.b == 0.0f ? p : q;
}

// Two passes over the run: the first finds every sample's read position, the second reads the table; two
// short chains of dependent steps keep more samples in flight than one long one.
struct tagReadPositions {
    tDspIntLanes m_nIndex[kDspRunFrames];
    // Where modulated breakpoints moved the phase back, the box restarts: the lanes and the distorted
    // phases, whose entries only a restart reads.
    tDspIntLanes m_nRestartLanes[kDspRunFrames];
    tDspFloatLanes m_fRestart[kDspRunFrames];
};

template <class Shape, bool HalfSawAtOne, bool Sync, bool Wraps>
void RenderLanes(tagPdStateLanes& states, const tagPdControlLanes* controlList,
                 const tagDspLaneEvents& events, const tDspIntLanes& hardSync, const tDspIntLanes* sync,
                 float syncPhase, tDspIntLanes* wraps, tDspFloatLanes* means, int frames) {
    const float* const* entries = states.m_pEntries;
    const tDspIntLanes n = states.m_nLength;
    tDspIntLanes last = states.m_nLast;
    const tDspFloatLanes length = __builtin_convertvector(n, tDspFloatLanes);
    const tDspIntLanes lastIndex = n - 1;
    // Entry last, carried from the read that found it; the period's ends, read once for the run.
    tDspFloatLanes lastEntry = LoadEntries(entries, last);
    const tDspFloatLanes end = LoadEntries(entries, n);
    const tDspFloatLanes start = LoadEntries(entries, tDspIntLanes{});
    const tDspFloatLanes restartPhase = DspSplat<tDspFloatLanes>(syncPhase);
    // Lanes that ended keep the states they had there; only the lanes still rendering decide which reads
    // the run takes. Where no lane stops, every lane is live throughout.
    tDspIntLanes keptLast = last;
    tDspIntLanes ended{};
    tagReadPositions positions;

    // The phases, distorted, and the entries they read. Each loop keeps its states in locals of its own:
    // captured ones would be read again after every store.
    const auto findPositions = [&]<bool Ends>() {
        tDspFloatLanes phase = states.m_fPhase;
        tDspIntLanes wrapped = states.m_nWrapped;
        tDspFloatLanes lastDistorted = states.m_fLastDistorted;
        tDspIntLanes live = tDspIntLanes{} - 1;
        tDspFloatLanes keptPhase = phase;
        tDspIntLanes keptWrapped = wrapped;
        tDspFloatLanes keptDistorted = lastDistorted;
        tagPdControlLanes controls = controlList[0];
        tDspIntLanes steppedBack{};
        tDspIntLanes sameBox{};
        tDspIntLanes previous = last;
        for (int i = 0; i < frames; ++i) {
            if (events.m_nAny[i] != 0) {
                if constexpr (Ends) {
                    if (events.m_nEnd[i] != 0) {
                        const tDspIntLanes stops = DspLaneMask(events.m_nEnd[i]);
                        keptPhase = stops ? phase : keptPhase;
                        keptWrapped = stops ? wrapped : keptWrapped;
                        keptDistorted = stops ? lastDistorted : keptDistorted;
                        live &= ~stops;
                    }
                }
                if (events.m_nChange[i] != 0)
                    DspTakeLanes(DspLaneMask(events.m_nChange[i]), controlList[events.m_nTick[i]], controls);
            }
            if constexpr (Sync)
                phase = (sync[i] & hardSync) ? restartPhase : phase;
            phase += controls.m_fIncrement;
            wrapped = phase >= 1.0f;
            phase = wrapped ? phase - 1.0f : phase;
            if constexpr (Wraps)
                wraps[i] = wrapped;

            const tDspFloatLanes q = Distort<Shape, HalfSawAtOne>(controls.m_Breakpoints, phase);
            // Where modulated breakpoints moved the phase back, the box restarts from here, read ahead of
            // it.
            const tDspIntLanes back = ~wrapped & (q < lastDistorted);
            positions.m_nRestartLanes[i] = back;
            positions.m_fRestart[i] = q;
            const tDspFloatLanes position = back ? lastDistorted : q;
            lastDistorted = position;

            tDspIntLanes index = __builtin_convertvector(position * length, tDspIntLanes);
            index = index < 0 ? tDspIntLanes{} : index;
            index = index > lastIndex ? lastIndex : index;
            positions.m_nIndex[i] = index;
            if constexpr (Ends) {
                steppedBack |= back & live;
                sameBox |= (index == previous) & live;
            } else {
                steppedBack |= back;
                sameBox |= index == previous;
            }
            previous = index;
        }
        ended = ~live;
        states.m_fPhase = ended ? keptPhase : phase;
        states.m_nWrapped = ended ? keptWrapped : wrapped;
        states.m_fLastDistorted = ended ? keptDistorted : lastDistorted;
        return steppedBack | sameBox;
    };
    const bool ends = events.m_nEnds != 0;
    const tDspIntLanes notAhead =
        ends ? findPositions.template operator()<true>() : findPositions.template operator()<false>();

    // Every read moves ahead, or across the period's end: the mean over the entries passed. Where no lane
    // stops, no sample needs the test.
    const auto readAhead = [&]<bool Ends>() {
        tDspIntLanes from = last;
        tDspFloatLanes fromEntry = lastEntry;
        tDspIntLanes kept = keptLast;
        for (int i = 0; i < frames; ++i) {
            if constexpr (Ends)
                if (events.m_nEnd[i] != 0)
                    kept = DspLaneMask(events.m_nEnd[i]) ? from : kept;
            const tDspIntLanes index = positions.m_nIndex[i];
            const tDspIntLanes ahead = index > from;
            const tDspFloatLanes entry = LoadEntries(entries, IndexLanes(positions.m_nIndex[i]));
            // The reciprocal table holds 1 / k as this division gives it.
            const tDspIntLanes passed = ahead ? index - from : index - from + n;
            const tDspFloatLanes reciprocal = 1.0f / __builtin_convertvector(passed, tDspFloatLanes);
            const tDspFloatLanes forward = (entry - fromEntry) * reciprocal;
            const tDspFloatLanes across = (end - fromEntry + entry - start) * reciprocal;
            from = index;
            fromEntry = entry;
            means[i] = (ahead ? forward : across) * 0.5f;
        }
        last = from;
        lastEntry = fromEntry;
        keptLast = kept;
    };
    if (!DspAnyLane(notAhead)) {
        if (ends)
            readAhead.template operator()<true>();
        else
            readAhead.template operator()<false>();
    } else {
        // The same, with the restarts, and the slope of the entry for reads that stay in one box.
        for (int i = 0; i < frames; ++i) {
            if (events.m_nEnd[i] != 0)
                keptLast = DspLaneMask(events.m_nEnd[i]) ? last : keptLast;
            const tDspIntLanes restarting = positions.m_nRestartLanes[i];
            if (DspAnyLane(restarting)) {
                last = restarting ? __builtin_convertvector(positions.m_fRestart[i] * length, tDspIntLanes)
                                  : last;
                lastEntry = restarting ? LoadEntries(entries, last) : lastEntry;
            }
            const tDspIntLanes index = positions.m_nIndex[i];
            const tDspIntLanes same = index == last;
            const tDspIntLanes ahead = index > last;
            const tDspFloatLanes entry = LoadEntries(entries, IndexLanes(positions.m_nIndex[i]));
            const tDspIntLanes passed = (ahead | same) ? index - last : index - last + n;
            const tDspFloatLanes reciprocal = 1.0f / __builtin_convertvector(passed, tDspFloatLanes);
            const tDspFloatLanes forward = (entry - lastEntry) * reciprocal;
            const tDspFloatLanes across = (end - lastEntry + entry - start) * reciprocal;
            tDspFloatLanes v = ahead ? forward : across;
            if (DspAnyLane(same)) {
                // The same box: the slope of its entry (the last one's at the start of the period).
                const tDspIntLanes positive = index > 0;
                const tDspFloatLanes previousEntry = LoadEntries(entries, positive ? index - 1 : lastIndex);
                v = same ? (positive ? lastEntry : end) - previousEntry : v;
            }
            last = same ? last : index;
            lastEntry = same ? lastEntry : entry;
            means[i] = v * 0.5f;
        }
    }
    states.m_nLast = ended ? keptLast : last;
}

template <bool Sync, bool Wraps>
void RenderMode(std::int32_t mode, tagPdStateLanes& states, const tagPdControlLanes* controls,
                const tagDspLaneEvents& events, const tDspIntLanes& hardSync, const tDspIntLanes* sync,
                float syncPhase, tDspIntLanes* wraps, tDspFloatLanes* means, int frames) {
    const auto run = [&]<class Shape, bool HalfSawAtOne>() {
        RenderLanes<Shape, HalfSawAtOne, Sync, Wraps>(states, controls, events, hardSync, sync, syncPhase,
                                                      wraps, means, frames);
    };
    switch (mode) {
    case kPdSawtooth:
        return run.template operator()<tagPdSawtoothShape, true>();
    case kPdHalfSine:
        return run.template operator()<tagPdHalfSineShape, false>();
    case kPdSquare:
        return run.template operator()<tagPdSquareShape, false>();
    case kPdTrapeze:
        return run.template operator()<tagPdTrapezeShape, false>();
    case kPdPulse:
        return run.template operator()<tagPdPulseShape, false>();
    default:
        return run.template operator()<tagPdUndistorted, false>();
    }
}

} // namespace

tagPdStateLanes::tagPdStateLanes() : m_nLength(tDspIntLanes{} + 1) {
    for (const float*& entries : m_pEntries)
        entries = kSilentEntries;
}

void tagPdStateLanes::LoadLane(int l, const tagPdRunState& state) {
    m_pEntries[l] = state.m_pSamples != nullptr ? state.m_pSamples : kSilentEntries;
    m_nLength[l] = state.m_pSamples != nullptr ? state.m_nLength : 1;
    m_fPhase[l] = state.m_fPhase;
    m_nWrapped[l] = state.m_bWrapped ? -1 : 0;
    m_fLastDistorted[l] = state.m_fLastDistorted;
    m_nLast[l] = state.m_nLastIndex;
}

void tagPdStateLanes::StoreLane(int l, tagPdRunState& state) const {
    state.m_fPhase = m_fPhase[l];
    state.m_bWrapped = m_nWrapped[l] != 0;
    state.m_fLastDistorted = m_fLastDistorted[l];
    state.m_nLastIndex = m_nLast[l];
}

DSP_HOT_LOOP
void DspRenderPdLanes(std::int32_t mode, tagPdStateLanes& states, const tagPdControlLanes* controls,
                      const tagDspLaneEvents& events, const tDspIntLanes& hardSync, const tDspIntLanes* sync,
                      float syncPhase, tDspIntLanes* wraps, tDspFloatLanes* means, int frames) {
    if (frames <= 0 || frames > kDspRunFrames)
        return;
    if (sync != nullptr && DspAnyLane(hardSync)) {
        if (wraps != nullptr)
            RenderMode<true, true>(mode, states, controls, events, hardSync, sync, syncPhase, wraps, means,
                                   frames);
        else
            RenderMode<true, false>(mode, states, controls, events, hardSync, sync, syncPhase, wraps, means,
                                    frames);
    } else if (wraps != nullptr) {
        RenderMode<false, true>(mode, states, controls, events, hardSync, sync, syncPhase, wraps, means,
                                frames);
    } else {
        RenderMode<false, false>(mode, states, controls, events, hardSync, sync, syncPhase, wraps, means,
                                 frames);
    }
}
