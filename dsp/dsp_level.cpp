/*
 * Clamps the settings of the two clip stages and stores each limit with its reciprocal, so the
 * per-sample code multiplies rather than divides.
 */
#include "dsp/dsp_level.h"

bool CDspGain::SetAmount(float amount) {
    amount = DspClamp(amount, 0.0f, 1.0f);
    if (amount == m_fAmount)
        return false;
    m_fAmount = amount;
    // Amount 1 leaves about 0.01, so the reciprocal stays finite; amount 0.5 gives 0.505 and a
    // gain near 1.98.
    m_fLimit = 1.0f - 0.99f * amount;
    m_fInverseLimit = 1.0f / m_fLimit;
    return true;
}

void CDspAmp::SetParameters(const tagAmpParameters& p) {
    m_fInputGain = DspClamp(p.m_fInputGain, 0.0f, 1.0f);
    const float limit = DspClamp(p.m_fLimit, 0.0f, 1.0f);
    if (limit != m_fLimitParameter) {
        m_fLimitParameter = limit;
        m_fLimit = 0.99f * limit + 0.01f;
        m_fInverseLimit = 1.0f / m_fLimit;
    }
    m_fCentre = DspClamp(p.m_fCentre, -1.0f, 1.0f);
    m_fPositiveThreshold = DspClamp(p.m_fPositiveThreshold, 0.0f, 1.0f);
    m_fPositiveLower = DspClamp(p.m_fPositiveLower, -1.0f, 1.0f);
    m_fPositiveUpper = DspClamp(p.m_fPositiveUpper, -1.0f, 1.0f);
    // Negated before the clamp: 0.3 becomes -0.3, and a negative parameter ends at 0.
    m_fNegativeThreshold = DspClamp(-p.m_fNegativeThreshold, -1.0f, 0.0f);
    m_fNegativeLower = DspClamp(p.m_fNegativeLower, -1.0f, 1.0f);
    m_fNegativeUpper = DspClamp(p.m_fNegativeUpper, -1.0f, 1.0f);
}
