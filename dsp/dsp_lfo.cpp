/*
 * Adds a table-read increment to a phase once per tick and turns the phase into a value from 0 to
 * 1. The symmetry splits the cycle into two parts, which all three shapes tell apart.
 */
#include "dsp/dsp_lfo.h"

#include "dsp/dsp_math.h"
#include "dsp/dsp_rate_tables.h"
#include "dsp/dsp_seed.h"

CDspLfo::CDspLfo(std::int32_t divisor)
    : CDspObject(divisor), m_pRateTable(GetLfoRateTable(GetDivisorInt())),
      m_nState(static_cast<std::uint16_t>(DspSeed())) {
    // SetRate skips an unchanged rate, so the entry for the initial rate 0 is loaded here.
    m_fIncrement = m_pRateTable[0];
}

void CDspLfo::OnSampleRate(float) {
    m_pRateTable = GetLfoRateTable(GetDivisorInt());
    m_fPhase = 0.0f;
    m_bWrapped = true;
    m_fIncrement = m_pRateTable[DspTableIndex(m_fRateParameter)];
}

bool CDspLfo::SetShape(std::int32_t shape) {
    if (shape < kLfoTriangle || shape > kLfoRandom || shape == m_nShape)
        return false;
    m_nShape = shape;
    return true;
}

bool CDspLfo::SetRate(float rate) {
    rate = DspClamp(rate, 0.0f, 1.0f);
    if (rate == m_fRateParameter)
        return false;
    m_fRateParameter = rate;
    m_fIncrement = m_pRateTable[DspTableIndex(rate)];
    return true;
}

bool CDspLfo::SetSymmetry(float symmetry) {
    // These bounds keep both reciprocals finite, at about 10000 or less.
    symmetry = DspClamp(symmetry, 0.0001f, 0.9999f);
    if (symmetry == m_fSymmetry)
        return false;
    m_fSymmetry = symmetry;
    m_fInverseRise = 1.0f / symmetry;
    m_fInverseFall = 1.0f / (1.0f - symmetry);
    return true;
}

void CDspLfo::Restart() {
    m_fPhase = 0.0f;
    m_bWrapped = true;
}

float CDspLfo::Step() {
    m_fPhase += m_fIncrement;
    m_bWrapped = m_fPhase >= 1.0f;
    // Keeps the overshoot: 0.98 plus 0.05 goes on from 0.03.
    if (m_bWrapped)
        m_fPhase -= 1.0f;
    const float p = m_fPhase;
    const float s = m_fSymmetry;
    switch (m_nShape) {
    case kLfoTriangle:
        return p < s ? p * m_fInverseRise : (1.0f - p) * m_fInverseFall;
    case kLfoSquare:
        // Each change of level passes one tick at 0.5.
        if (p >= s) {
            // A tick at 0 sets flag A; the first tick past the symmetry point spends it on 0.5,
            // and the next returns 1 and sets flag B for the way back.
            if (!m_bSquareFlagA) {
                m_bSquareFlagB = true;
                return 1.0f;
            }
            m_bSquareFlagA = false;
            return 0.5f;
        }
        if (!m_bSquareFlagB) {
            m_bSquareFlagA = true;
            return 0.0f;
        }
        m_bSquareFlagB = false;
        return 0.5f;
    case kLfoRandom: {
        // The flag picks the part of the cycle that triggers the next draw, so each part draws at
        // most once.
        const bool draw = m_bRandomFlag ? p >= s : p < s;
        if (draw) {
            m_bRandomFlag = !m_bRandomFlag;
            m_nState = static_cast<std::uint16_t>(DspNextRandom(m_nState));
            m_fRandom = static_cast<float>(m_nState) / 65536.0f;
        }
        return m_fRandom;
    }
    default:
        return 0.0f;
    }
}
