#pragma once
// Small arithmetic shared by every DSP block: guarded clamps, lookup-table indexes, the first-order
// all-pass section the filters and oscillators are built from, and the 16-bit generator of noise and LFO.
// Inline because they run per sample.

#include "dsp/dsp_vector.h"

#include <bit>
#include <cmath>
#include <cstdint>

// Entries of a table indexed by a parameter 0..1, and of the pitch tables indexed by a pitch -1..+1.
constexpr int kDspTableSize = 10001;
constexpr int kDspPitchTableSize = 20001;
constexpr int kDspTableLast = kDspTableSize - 1;
constexpr int kDspPitchTableLast = kDspPitchTableSize - 1;

// Values from files may be NaN or infinite; they count as 0 everywhere a DSP block takes a parameter.
inline float DspFinite(float v) {
    return std::isfinite(v) ? v : 0.0f;
}

inline float DspClamp(float v, float lo, float hi) {
    v = DspFinite(v);
    if (v < lo)
        return lo;
    if (v > hi)
        return hi;
    return v;
}

// The same for every lane: a value minus itself is 0 exactly when it is finite.
[[gnu::always_inline]] inline tDspFloatLanes DspClamp(tDspFloatLanes v, float lo, float hi) {
    v = (v - v) == 0.0f ? v : tDspFloatLanes{};
    return v < lo ? tDspFloatLanes{} + lo : (v > hi ? tDspFloatLanes{} + hi : v);
}

// True when both hold the same bits: a value computed from the same bits gives the same bits again, which
// an == test does not promise (0 equals -0, NaN equals nothing).
inline bool DspSameBits(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

// The per-sample clamp of signals (no NaN test: signals are finite when their parameters are). The
// upper bound first, then the lower: each test is then exactly one min or max instruction, and for
// lo <= hi the result is that of testing the lower bound first.
// T is a float, or a vector of floats for voices rendered side by side (lane by lane then).
template <class T> inline T DspClip(T x, T lo, T hi) {
    const T y = x > hi ? hi : x;
    return y < lo ? lo : y;
}

// Index of a 0..1 parameter in a 10001-entry table: trunc(v x 10000 + 0.5), always inside the table.
inline int DspTableIndex(float v) {
    return static_cast<int>(DspClamp(v, 0.0f, 1.0f) * 10000.0f + 0.5f);
}

// Index of a pitch -1..+1 in the pitch tables: trunc((x + 1) x 10000 + 0.5), one cent per entry.
inline int DspPitchIndex(float pitch) {
    return static_cast<int>((DspClamp(pitch, -1.0f, 1.0f) + 1.0f) * 10000.0f + 0.5f);
}

// Both for every lane.
[[gnu::always_inline]] inline tDspIntLanes DspTableIndex(tDspFloatLanes v) {
    return __builtin_convertvector(DspClamp(v, 0.0f, 1.0f) * 10000.0f + 0.5f, tDspIntLanes);
}
[[gnu::always_inline]] inline tDspIntLanes DspPitchIndex(tDspFloatLanes pitch) {
    return __builtin_convertvector((DspClamp(pitch, -1.0f, 1.0f) + 1.0f) * 10000.0f + 0.5f, tDspIntLanes);
}

// Entry index[l] of a table for every lane.
[[gnu::always_inline]] inline tDspFloatLanes DspLookup(const float* table, tDspIntLanes index) {
    return DspLaneVector<tDspFloatLanes>([&](int l) { return table[index[l]]; });
}

// One first-order all-pass section: t = c x (x - t') + x'. Input plus t is the section's low-pass
// output, input minus t its high-pass. T as for DspClip.
template <class T> struct tagDspSection {
    T m_fAllpass{}; // last all-pass output
    T m_fInput{};   // last input

    T Process(T c, T x) {
        const T t = c * (x - m_fAllpass) + m_fInput;
        m_fAllpass = t;
        m_fInput = x;
        return t;
    }
};
using tagDspStage = tagDspSection<float>;

inline float DspAllpass(tagDspStage& stage, float c, float x) {
    return stage.Process(c, x);
}

// The 16-bit generator of the noise source and the random LFO: s = (1617 - 23495 s) mod 65536.
// Its multiplier is 1 mod 4 and its increment odd, so every seed runs through all 65536 states.
inline std::uint32_t DspNextRandom(std::uint32_t state) {
    return (1617u - 23495u * (state & 0xFFFFu)) & 0xFFFFu;
}
// The same for one generator per lane.
inline tDspUintLanes DspNextRandom(tDspUintLanes state) {
    return (1617u - 23495u * (state & 0xFFFFu)) & 0xFFFFu;
}
