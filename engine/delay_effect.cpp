/*
 * Keeps the delay's lines, positions and coefficients in step with the sample rate and the
 * performance's settings, ready for the per-sample Step. Update applies the time first, then
 * recomputes loop gain and filters only where a clamped value differs from the one held. Both
 * positions must stay below the used slot count, which UsedSlots derives from time and line
 * length.
 */
#include "engine/delay_effect.h"

#include "dsp/dsp_math.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
// The delays' damping low-pass loses this much of the loop per unit of damping.
constexpr float kDampingLoss = 0.75f;

float LoopGain(float damping, float feedback) {
    return (1.0f - kDampingLoss * damping) * feedback;
}
} // namespace

CDspDelay::CDspDelay() : CDspObject(1) {
    SetLength(g_fDspSampleRate);
}

void CDspDelay::OnSampleRate(float rate) {
    SetLength(rate);
}

std::int32_t CDspDelay::UsedSlots(float time) const {
    const auto n = static_cast<std::int32_t>(time * static_cast<float>(m_nLength) + 0.5f);
    // A time near zero still needs one slot, or the positions would have nowhere to wrap to.
    return std::clamp<std::int32_t>(n, 1, std::max<std::int32_t>(m_nLength, 1));
}

void CDspDelay::SetLength(float rate) {
    // A non-finite rate or one below 1 falls back to a single frame, so the lines are never empty.
    const float frames = std::isfinite(rate) && rate >= 1.0f ? rate : 1.0f;
    m_nLength = static_cast<std::int32_t>(frames);
    m_pLines = std::make_unique<float[]>(2 * static_cast<std::size_t>(m_nLength));
    m_nUsed = UsedSlots(m_fTime);
    RestartPositions();
}

void CDspDelay::RestartPositions() {
    m_nWrite = 0;
    // Reading starts one slot ahead of writing; with a single slot both stay on 0 and Step returns
    // what it just wrote.
    m_nRead = m_nUsed > 1 ? 1 : 0;
}

void CDspDelay::Clear() {
    std::memset(m_pLines.get(), 0, 2 * static_cast<std::size_t>(m_nLength) * sizeof(float));
    m_LeftStage = tagDspStage{};
    m_RightStage = tagDspStage{};
    m_fLeftFeedback = 0.0f;
    m_fRightFeedback = 0.0f;
}

void CDspDelay::SetTime(float time) {
    if (time == m_fTime)
        return;
    m_fTime = time;
    m_nUsed = UsedSlots(time);
    // Both restart together even if only one fell outside, which restores their one-slot offset.
    if (m_nRead >= m_nUsed || m_nWrite >= m_nUsed)
        RestartPositions();
    float* left = m_pLines.get();
    const std::size_t tail = static_cast<std::size_t>(m_nLength - m_nUsed) * sizeof(float);
    // Otherwise a later, longer time would replay old sound from these slots.
    std::memset(left + m_nUsed, 0, tail);
    std::memset(left + m_nLength + m_nUsed, 0, tail);
}

void CDspDelay::Update(const tagDelayParameters& settings) {
    SetTime(DspClamp(settings.m_fTime, 0.0f, 1.0f));

    const float feedback = DspClamp(settings.m_fFeedback, -1.0f, 1.0f);
    if (feedback != m_fFeedback) {
        m_fFeedback = feedback;
        m_fLoopGain = LoopGain(m_fDamping, m_fFeedback);
    }

    // A damp setting of 1 is held as 0.75, giving cutoff 0.25 and a loop factor of 1 - 0.75 x 0.75
    // = 0.4375.
    const float damping = DspClamp(kDampingLoss * settings.m_fDamp, 0.0f, 1.0f);
    if (damping != m_fDamping) {
        m_fDamping = damping;
        const float cutoff = DspClamp(1.0f - damping, 0.0f, 1.0f);
        m_LeftFilter.SetCutoff(cutoff);
        m_RightFilter.SetCutoff(cutoff);
        m_fLoopGain = LoopGain(m_fDamping, m_fFeedback);
    }

    // From the settings as the performance holds them, not the clamped values above.
    const float emphasis =
        DspClamp((0.65f * settings.m_fDamp + 0.1f) * (1.0f - kDampingLoss * std::fabs(settings.m_fFeedback)) *
                     settings.m_fEmphasis,
                 0.0f, 1.0f);
    // Feedback of either sign lowers the resonance: damp 0.4, feedback 0.8 and emphasis 0.5 give
    // 0.36 x 0.4 x 0.5 = 0.072.
    if (emphasis != m_fEmphasis) {
        m_fEmphasis = emphasis;
        m_LeftFilter.SetResonance(emphasis);
        m_RightFilter.SetResonance(emphasis);
    }

    m_bCross = settings.m_bCross;
}
