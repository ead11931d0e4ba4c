#pragma once
// The engine's gain stages. None processes a block by itself: the voice and the render callback use them
// per sample. All run at the sample rate and ignore rate changes.

#include "dsp/dsp_math.h"
#include "dsp/dsp_object.h"

#include <cstdint>

// A level and a pan turned into left and right gains: panning right lowers only the left side, and the
// other way round.
class CDspStereoLevel : public CDspObject {
public:
    CDspStereoLevel() : CDspObject(1) {}

    // Level clamped to 0..2, pan to -1..1; false when unchanged, otherwise the gains follow.
    bool SetLevel(float level);
    bool SetPan(float pan);

    float GetLevel() const { return m_fLevel; }
    float GetPan() const { return m_fPan; }
    float GetLeftGain() const { return m_fLeftGain; }
    float GetRightGain() const { return m_fRightGain; }

private:
    // Updates levels side by side (dsp_update_lanes.h).
    friend struct tagStereoLevelLanes;

    void UpdateGains();

    float m_fLevel = 1.0f;
    float m_fPan = 0.0f;
    float m_fLeftGain = 1.0f;
    float m_fRightGain = 1.0f;
};

// A clip stage with a normalising gain: amount 0 passes the signal, amount 1 clips at +-0.01 and
// scales that back to +-1.
class CDspGain : public CDspObject {
public:
    explicit CDspGain(std::int32_t divisor = 1) : CDspObject(divisor) {}

    // Clamped to 0..1; false when unchanged, otherwise limit = 1 - 0.99 x amount.
    bool SetAmount(float amount);

    float Process(float x) const {
        if (m_fAmount == 0.0f)
            return x;
        return DspClip(x, -m_fLimit, m_fLimit) * m_fInverseLimit;
    }

    float GetAmount() const { return m_fAmount; }
    float GetLimit() const { return m_fLimit; }
    float GetInverseLimit() const { return m_fInverseLimit; }

private:
    float m_fAmount = 0.0f;
    float m_fLimit = 1.0f;
    float m_fInverseLimit = 1.0f;
};

// The nine waveshaper parameters in the order the timbre's derived block holds them.
struct tagAmpParameters {
    float m_fInputGain = 1.0f;
    float m_fLimit = 1.0f;
    float m_fCentre = 0.0f;
    float m_fPositiveThreshold = 1.0f;
    float m_fPositiveLower = 0.0f;
    float m_fPositiveUpper = 0.0f;
    float m_fNegativeThreshold = 1.0f; // stored negated: the shaper's threshold is -this
    float m_fNegativeLower = 0.0f;
    float m_fNegativeUpper = 0.0f;
};

// A waveshaper's curve with its parameters as the sample uses them: g = x x input gain; above half the
// centre u = clip((1 + 4 x positive lower) x g) / limit, and past the positive threshold
// u = clip(u + 4 x positive upper x g) / limit; below it the same with the negative slopes; at it, u is
// half the centre. T is a float, or a vector of floats for voices rendered side by side (every branch is
// then computed and selected).
template <class T> struct tagDspShaper {
    T m_fInputGain;
    T m_fHalfCentre;
    T m_fPositiveThreshold;
    T m_fNegativeThreshold;
    T m_fPositiveLower; // 1 + 4 x positive lower
    T m_fPositiveUpper; // 4 x positive upper
    T m_fNegativeLower;
    T m_fNegativeUpper;
    T m_fLimit;
    T m_fInverseLimit;

    T Process(T x) const {
        const T g = x * m_fInputGain;
        const T h = m_fHalfCentre;
        const T limit = m_fLimit;
        const T positive = DspClip(m_fPositiveLower * g, -limit, limit) * m_fInverseLimit;
        const T positiveUpper = DspClip(positive + m_fPositiveUpper * g, -limit, limit) * m_fInverseLimit;
        const T negative = DspClip(m_fNegativeLower * g, -limit, limit) * m_fInverseLimit;
        const T negativeUpper = DspClip(negative + m_fNegativeUpper * g, -limit, limit) * m_fInverseLimit;
        const T above = g >= m_fPositiveThreshold ? positiveUpper : positive;
        const T below = g <= m_fNegativeThreshold ? negativeUpper : negative;
        return g > h ? above : (g < h ? below : h);
    }
};

// A waveshaper: separate gains below and above the centre, a second slope past each threshold, and a
// normalising clip.
class CDspAmp : public CDspObject {
public:
    explicit CDspAmp(std::int32_t divisor = 1) : CDspObject(divisor) {}

    // Every value clamped to its range; a new limit parameter gives limit = 0.99 x value + 0.01.
    void SetParameters(const tagAmpParameters& parameters);

    float Process(float x) const { return GetShaper().Process(x); }
    tagDspShaper<float> GetShaper() const {
        return {m_fInputGain,
                m_fCentre * 0.5f,
                m_fPositiveThreshold,
                m_fNegativeThreshold,
                1.0f + 4.0f * m_fPositiveLower,
                4.0f * m_fPositiveUpper,
                1.0f + 4.0f * m_fNegativeLower,
                4.0f * m_fNegativeUpper,
                m_fLimit,
                m_fInverseLimit};
    }

    float GetInputGain() const { return m_fInputGain; }
    float GetLimitParameter() const { return m_fLimitParameter; }
    float GetCentre() const { return m_fCentre; }
    float GetPositiveThreshold() const { return m_fPositiveThreshold; }
    float GetNegativeThreshold() const { return m_fNegativeThreshold; }
    float GetLimit() const { return m_fLimit; }
    float GetInverseLimit() const { return m_fInverseLimit; }

private:
    float m_fInputGain = 1.0f;
    float m_fLimitParameter = 1.0f;
    float m_fCentre = 0.0f;
    float m_fPositiveThreshold = 1.0f;
    float m_fNegativeThreshold = -1.0f;
    float m_fPositiveUpper = 0.0f;
    float m_fPositiveLower = 0.0f;
    float m_fNegativeLower = 0.0f;
    float m_fNegativeUpper = 0.0f;
    float m_fLimit = 1.0f;
    float m_fInverseLimit = 1.0f;
};

// Inline: the voice sets both at every control-rate update.
inline bool CDspStereoLevel::SetLevel(float level) {
    level = DspClamp(level, 0.0f, 2.0f);
    if (level == m_fLevel)
        return false;
    m_fLevel = level;
    UpdateGains();
    return true;
}

inline bool CDspStereoLevel::SetPan(float pan) {
    pan = DspClamp(pan, -1.0f, 1.0f);
    if (pan == m_fPan)
        return false;
    m_fPan = pan;
    UpdateGains();
    return true;
}

inline void CDspStereoLevel::UpdateGains() {
    m_fLeftGain = m_fPan > 0.0f ? (1.0f - m_fPan) * m_fLevel : m_fLevel;
    m_fRightGain = m_fPan < 0.0f ? (1.0f + m_fPan) * m_fLevel : m_fLevel;
}
