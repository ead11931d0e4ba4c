#pragma once
// Where, within a run of voices rendered side by side (one vector lane each), each lane takes its next
// control update and where a lane stops. The lanes need not share control boundaries: lanes whose
// updates fall on the same sample have had as many updates before it, so one list of controls per update
// (one vector per value, lane l holding lane l's) serves them all.

#include "dsp/dsp_vector.h"

#include <cstdint>

// The longest run the lanes render at once.
constexpr int kDspRunFrames = 64;

struct tagDspLaneEvents {
    // Bit l of m_nChange[i]: lane l takes the controls of update m_nTick[i] from sample i on. Every lane
    // starts with those of update 0.
    std::uint8_t m_nChange[kDspRunFrames];
    std::uint8_t m_nTick[kDspRunFrames];
    // Bit l of m_nEnd[i]: lane l stops before sample i; its states are those it had there, and what it
    // renders from there on is discarded.
    std::uint8_t m_nEnd[kDspRunFrames];
    // m_nChange[i] | m_nEnd[i], the one test of the common sample.
    std::uint8_t m_nAny[kDspRunFrames];
    // Every lane that stops somewhere in the run: where none does, no pass needs to look for stops.
    std::uint8_t m_nEnds = 0;

    void Clear(int frames) {
        for (int i = 0; i < frames; ++i)
            m_nChange[i] = m_nTick[i] = m_nEnd[i] = m_nAny[i] = 0;
        m_nEnds = 0;
    }
    void AddChange(int sample, int lane, int tick) {
        m_nChange[sample] = static_cast<std::uint8_t>(m_nChange[sample] | (1u << lane));
        m_nTick[sample] = static_cast<std::uint8_t>(tick);
        m_nAny[sample] = static_cast<std::uint8_t>(m_nAny[sample] | (1u << lane));
    }
    void AddEnd(int sample, int lane) {
        m_nEnd[sample] = static_cast<std::uint8_t>(m_nEnd[sample] | (1u << lane));
        m_nEnds = static_cast<std::uint8_t>(m_nEnds | (1u << lane));
        m_nAny[sample] = static_cast<std::uint8_t>(m_nAny[sample] | (1u << lane));
    }
};

// The lanes of mask take next, the others keep current.
template <class V> void DspTakeLanes(tDspIntLanes mask, const V& next, V& current) {
    current = mask ? next : current;
}
