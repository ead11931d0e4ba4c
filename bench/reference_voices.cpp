/*
 * Renders a bank of sine voices, kDspLanes to a vector, as a fixed workload to time other code
 * against. The constructor fills one sine cycle and gives the voices their phase steps; each
 * Render call then resumes from the stored phases and low-pass states and leaves the last
 * frame-summed total in m_fSum.
 */
#include "bench/reference_voices.h"

#include "dsp/dsp_hot_loop.h"

#include <cmath>
#include <cstdint>
#include <numbers>

namespace {

constexpr int kTableLength = 4096;

} // namespace

// Rounds up to whole vectors: with 8 lanes, 32 voices make 4 groups and 33 make 5. m_nGroups must
// stay declared before m_Groups, which is sized from it.
CReferenceVoices::CReferenceVoices(int voices)
    : m_nGroups((voices + kDspLanes - 1) / kDspLanes), m_Table(kTableLength + 1), m_Groups(m_nGroups) {
    for (int i = 0; i <= kTableLength; ++i)
        m_Table[i] = static_cast<float>(std::sin(2.0 * std::numbers::pi * i / kTableLength));
    for (int g = 0; g < m_nGroups; ++g)
        for (int l = 0; l < kDspLanes; ++l)
            m_Groups[g].m_fIncrement[l] = 0.001f * static_cast<float>(1 + g * kDspLanes + l);
}

DSP_HOT_LOOP
void CReferenceVoices::Render(int frames) {
    const float* table = m_Table.data();
    const tDspFloatLanes length = DspSplat<tDspFloatLanes>(static_cast<float>(kTableLength));
    const tDspFloatLanes smoothing = DspSplat<tDspFloatLanes>(0.25f);
    tDspFloatLanes sum{};
    // Four vectors at a time in locals, as the engine keeps several voices' recurrences in flight.
    constexpr int kStep = 4;
    for (int first = 0; first < m_nGroups; first += kStep) {
        tDspFloatLanes phase[kStep];
        tDspFloatLanes increment[kStep];
        tDspFloatLanes lowpass[kStep];
        // Slots past the last group stay zero: they read table[0], which is 0, so they add nothing
        // to the sum but still cost a full slot's time.
        for (int g = 0; g < kStep; ++g) {
            phase[g] = increment[g] = lowpass[g] = tDspFloatLanes{};
            if (first + g >= m_nGroups)
                continue;
            phase[g] = m_Groups[first + g].m_fPhase;
            increment[g] = m_Groups[first + g].m_fIncrement;
            lowpass[g] = m_Groups[first + g].m_fLowpass;
        }
        for (int i = 0; i < frames; ++i) {
#pragma GCC unroll 4
            for (int g = 0; g < kStep; ++g) {
                phase[g] += increment[g];
                // One subtraction is enough while increments stay below 1: 0.99 + 0.03 wraps to
                // 0.02, keeping the index below kTableLength.
                phase[g] = phase[g] >= 1.0f ? phase[g] - 1.0f : phase[g];
                const tDspIntLanes index = __builtin_convertvector(phase[g] * length, tDspIntLanes);
                const tDspFloatLanes entry = DspLaneVector<tDspFloatLanes>(
                    [&](int l) { return table[static_cast<std::uint32_t>(index[l])]; });
                lowpass[g] += (entry - lowpass[g]) * smoothing;
                sum += lowpass[g];
            }
        }
        // Increments never change, so only phase and low-pass go back.
        for (int g = 0; g < kStep && first + g < m_nGroups; ++g) {
            m_Groups[first + g].m_fPhase = phase[g];
            m_Groups[first + g].m_fLowpass = lowpass[g];
        }
    }
    float total = 0.0f;
    for (int l = 0; l < kDspLanes; ++l)
        total += sum[l];
    m_fSum = total;
}
