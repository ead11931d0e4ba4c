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

// RenderMeans picks its shape per run from b; here b differs from lane to lane, so each sample selects.
template <class Shape, bool HalfSawAtOne>
tDspFloatLanes Distort(const tagPdBreakpoints<tDspFloatLanes>& k, tDspFloatLanes p) {
    tDspFloatLanes q = Shape::Apply(k, p);
    if constexpr (HalfSawAtOne)
        q = k.b == 1.0f ? tagPdHalfSaw::Apply(k, p) : q;
    return k.b == 0.0f ? p : q;
}

// The controls in force, one vector per value: rebuilt from the lanes' present controls whenever a lane
// takes its next (writing single lanes of a vector kept in memory would stall every read after).
struct tagControlVectors {
    tDspFloatLanes m_fIncrement{};
    tagPdBreakpoints<tDspFloatLanes> m_Breakpoints{};
    tDspIntLanes m_nHardSync{};

    void Take(const tagPdControl* const c[kDspLanes]) {
        const auto row = [&](auto field) {
            return DspLaneVector<tDspFloatLanes>([&](int l) { return field(*c[l]); });
        };
        m_fIncrement = row([](const tagPdControl& x) { return x.m_fIncrement; });
        m_Breakpoints.b = row([](const tagPdControl& x) { return x.m_Breakpoints.b; });
        m_Breakpoints.p1 = row([](const tagPdControl& x) { return x.m_Breakpoints.p1; });
        m_Breakpoints.p2 = row([](const tagPdControl& x) { return x.m_Breakpoints.p2; });
        m_Breakpoints.s1 = row([](const tagPdControl& x) { return x.m_Breakpoints.s1; });
        m_Breakpoints.s2 = row([](const tagPdControl& x) { return x.m_Breakpoints.s2; });
        m_nHardSync = DspLaneVector<tDspIntLanes>([&](int l) { return c[l]->m_bHardSync ? -1 : 0; });
    }
};

// What an absent lane takes: no increment, no distortion.
const tagPdControl kSilentControl{};

// Samples of one pass. The first pass finds every sample's read position, the second reads the table:
// two short chains of dependent steps keep more samples in flight than one long one.
constexpr int kPassFrames = 64;

struct tagReadPositions {
    tDspIntLanes m_nIndex[kPassFrames];
    // Where modulated breakpoints moved the phase back, the box restarts: the lanes and the entries.
    int m_nRestarting[kPassFrames];
    tDspIntLanes m_nRestartLanes[kPassFrames];
    tDspIntLanes m_nRestart[kPassFrames];
};

template <class Shape, bool HalfSawAtOne, bool Sync, bool Wraps>
void RenderLanes(const tagPdLane lanes[kDspLanes], const std::uint8_t* changes, const tDspIntLanes* sync,
                 float syncPhase, tDspIntLanes* wraps, tDspFloatLanes* means, int frames) {
    const float* entries[kDspLanes];
    // Each lane's control in force, and its next.
    const tagPdControl* current[kDspLanes];
    const tagPdControl* next[kDspLanes];
    for (int l = 0; l < kDspLanes; ++l) {
        current[l] = &kSilentControl;
        next[l] = lanes[l].m_pControls;
        entries[l] = lanes[l].m_pState != nullptr ? lanes[l].m_pState->m_pSamples : kSilentEntries;
    }
    // The states as whole vectors; an absent lane takes the value of absent (zeros, and a period of one
    // entry).
    const auto gather = [&](auto value, auto absent) {
        return DspLaneVector<decltype(absent)>([&](int l) {
            const tagPdRunState* state = lanes[l].m_pState;
            return state != nullptr ? value(*state) : absent[l];
        });
    };
    const tDspIntLanes n = gather([](const tagPdRunState& s) { return s.m_nLength; }, tDspIntLanes{} + 1);
    tDspFloatLanes phase = gather([](const tagPdRunState& s) { return s.m_fPhase; }, tDspFloatLanes{});
    tDspFloatLanes lastDistorted =
        gather([](const tagPdRunState& s) { return s.m_fLastDistorted; }, tDspFloatLanes{});
    tDspIntLanes last = gather([](const tagPdRunState& s) { return s.m_nLastIndex; }, tDspIntLanes{});
    tDspIntLanes wrapped{};
    const tDspFloatLanes length = __builtin_convertvector(n, tDspFloatLanes);
    const tDspIntLanes lastIndex = n - 1;
    // Entry last, carried from the read that found it; the period's ends, read once for the run.
    tDspFloatLanes lastEntry = LoadEntries(entries, last);
    const tDspFloatLanes end = LoadEntries(entries, n);
    const tDspFloatLanes start = LoadEntries(entries, tDspIntLanes{});
    const tDspFloatLanes restartPhase = DspSplat<tDspFloatLanes>(syncPhase);

    tagControlVectors controls;
    tagReadPositions positions;
    for (int first = 0; first < frames; first += kPassFrames) {
        const int count = frames - first < kPassFrames ? frames - first : kPassFrames;

        // The phases, distorted, and the entries they read.
        for (int j = 0; j < count; ++j) {
            const int i = first + j;
            if (changes[i] != 0) {
                for (int l = 0; l < kDspLanes; ++l)
                    if ((changes[i] >> l) & 1u)
                        current[l] = next[l]++;
                controls.Take(current);
            }
            if constexpr (Sync)
                phase = (sync[i] & controls.m_nHardSync) ? restartPhase : phase;
            phase += controls.m_fIncrement;
            wrapped = phase >= 1.0f;
            phase = wrapped ? phase - 1.0f : phase;
            if constexpr (Wraps)
                wraps[i] = wrapped;

            const tDspFloatLanes q = Distort<Shape, HalfSawAtOne>(controls.m_Breakpoints, phase);
            const tDspIntLanes back = ~wrapped & (q < lastDistorted);
            tDspFloatLanes position = q;
            positions.m_nRestarting[j] = DspLaneBits(back);
            if (positions.m_nRestarting[j] != 0) {
                // Restart the box from here, read ahead of it.
                positions.m_nRestartLanes[j] = back;
                positions.m_nRestart[j] = __builtin_convertvector(q * length, tDspIntLanes);
                position = back ? lastDistorted : q;
            }
            lastDistorted = position;

            tDspIntLanes index = __builtin_convertvector(position * length, tDspIntLanes);
            index = index < 0 ? tDspIntLanes{} : index;
            positions.m_nIndex[j] = index > lastIndex ? lastIndex : index;
        }

        // The box means.
        for (int j = 0; j < count; ++j) {
            if (positions.m_nRestarting[j] != 0) {
                const tDspIntLanes restarting = positions.m_nRestartLanes[j];
                last = restarting ? positions.m_nRestart[j] : last;
                lastEntry = restarting ? LoadEntries(entries, last) : lastEntry;
            }
            const tDspIntLanes index = positions.m_nIndex[j];
            const tDspIntLanes same = index == last;
            const tDspIntLanes ahead = index > last;
            const tDspFloatLanes entry = LoadEntries(entries, index);
            // Ahead: the mean over the entries passed; behind: the same across the period's end. The
            // reciprocal table holds 1 / k as this division gives it.
            const tDspIntLanes passed = (ahead | same) ? index - last : index - last + n;
            const tDspFloatLanes reciprocal = 1.0f / __builtin_convertvector(passed, tDspFloatLanes);
            const tDspFloatLanes forward = (entry - lastEntry) * reciprocal;
            const tDspFloatLanes across = (end - lastEntry + entry - start) * reciprocal;
            tDspFloatLanes v = ahead ? forward : across;
            if (DspAnyLane(same)) {
                // The same box: the slope of its entry (the last one's at the start of the period).
                const tDspIntLanes positive = index > 0;
                const tDspFloatLanes previous = LoadEntries(entries, positive ? index - 1 : lastIndex);
                v = same ? (positive ? lastEntry : end) - previous : v;
            }
            last = same ? last : index;
            lastEntry = same ? lastEntry : entry;
            means[first + j] = v * 0.5f;
        }
    }

    const auto scatter = [&](auto v, auto store) {
        DspStoreLanes(v, [&](int l, auto value) {
            if (lanes[l].m_pState != nullptr)
                store(*lanes[l].m_pState, value);
        });
    };
    scatter(phase, [](tagPdRunState& s, float v) { s.m_fPhase = v; });
    scatter(wrapped, [](tagPdRunState& s, std::int32_t v) { s.m_bWrapped = v != 0; });
    scatter(lastDistorted, [](tagPdRunState& s, float v) { s.m_fLastDistorted = v; });
    scatter(last, [](tagPdRunState& s, std::int32_t v) { s.m_nLastIndex = v; });
}

template <bool Sync, bool Wraps>
void RenderMode(std::int32_t mode, const tagPdLane lanes[kDspLanes], const std::uint8_t* changes,
                const tDspIntLanes* sync, float syncPhase, tDspIntLanes* wraps, tDspFloatLanes* means,
                int frames) {
    const auto run = [&]<class Shape, bool HalfSawAtOne>() {
        RenderLanes<Shape, HalfSawAtOne, Sync, Wraps>(lanes, changes, sync, syncPhase, wraps, means, frames);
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

DSP_HOT_LOOP
void DspRenderPdLanes(std::int32_t mode, const tagPdLane lanes[kDspLanes], const std::uint8_t* changes,
                      const tDspIntLanes* sync, float syncPhase, tDspIntLanes* wraps, tDspFloatLanes* means,
                      int frames) {
    if (sync != nullptr) {
        if (wraps != nullptr)
            RenderMode<true, true>(mode, lanes, changes, sync, syncPhase, wraps, means, frames);
        else
            RenderMode<true, false>(mode, lanes, changes, sync, syncPhase, wraps, means, frames);
    } else if (wraps != nullptr) {
        RenderMode<false, true>(mode, lanes, changes, sync, syncPhase, wraps, means, frames);
    } else {
        RenderMode<false, false>(mode, lanes, changes, sync, syncPhase, wraps, means, frames);
    }
}
