#pragma once
// The four-pole ladder low-pass of the voice ("Moog Lowpass"): four one-pole stages with a resonant
// feedback from the last one and a soft cubic clip at the output.

#include "dsp/dsp_object.h"

class CDspLadderFilter : public CDspObject {
public:
    CDspLadderFilter();

    void OnSampleRate(float rate) override;
    // Tuning g = ladder table at the cutoff x 0.25 (1/4096 .. 0.25).
    virtual void UpdateCutoff();
    // Resonance term e = 4 x resonance - 3.
    virtual void UpdateResonance();

    // Both clamp to 0..1 and return false when unchanged.
    bool SetCutoff(float cutoff);
    bool SetResonance(float resonance);

    float Render(float m);

    float GetTuning() const { return m_fG; }
    float GetResonanceTerm() const { return m_fE; }
    float GetFeedback() const { return m_fR; }
    float GetCutoff() const { return m_fCutoff; }
    float GetResonance() const { return m_fResonance; }

private:
    float m_fG = 0.25f;
    float m_fE = -3.0f;
    float m_fR = 0.0f;
    float m_fCutoff = 1.0f;
    float m_fResonance = 0.0f;
    float m_fQ = 0.0f;
    float m_fP = 0.0f;
    float m_fInput = 0.1f; // the previous input; the first stage starts there too
    float m_fY1 = 0.1f;
    float m_fY2 = 0.0f;
    float m_fY3 = 0.0f;
    float m_fY4 = 0.0f;
};

inline float CDspLadderFilter::Render(float m) {
    const float j = 1.0f - m_fG;
    const float p = (0.8f * j + 1.0f) * m_fG;
    const float q = 2.0f * p - 1.0f;
    const float r = (5.6f * j * j + 1.0f - j) * j * 0.5f + 1.0f + m_fE;
    m_fP = p;
    m_fQ = q;
    m_fR = r;
    float x = m - r * m_fY4;
    x = x < -10.0f ? -10.0f : (x > 10.0f ? 10.0f : x);
    const float old1 = m_fY1;
    const float old2 = m_fY2;
    const float old3 = m_fY3;
    m_fY1 = (x + m_fInput) * p - q * m_fY1;
    m_fY2 = (m_fY1 + old1) * p - q * m_fY2;
    m_fY3 = (m_fY2 + old2) * p - q * m_fY3;
    float y4 = (m_fY3 + old3) * p - q * m_fY4;
    y4 = y4 - y4 * y4 * y4 / 6.0f;
    m_fY4 = y4;
    m_fInput = x;
    return y4;
}
