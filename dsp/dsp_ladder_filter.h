#pragma once
// The four-pole ladder low-pass of the voice ("Moog Lowpass"): four one-pole stages with a resonant
// feedback from the last one and a soft cubic clip at the output.

#include "dsp/dsp_object.h"

// The ladder's per-sample factors from its tuning g and resonance term e: p, q = 2 p - 1 and the
// feedback r. T is a float, or a vector of floats for voices rendered side by side.
template <class T> struct tagDspLadderFactors {
    T p;
    T q;
    T r;
};
template <class T> tagDspLadderFactors<T> DspLadderFactors(T g, T e) {
    const T j = 1.0f - g;
    const T p = (0.8f * j + 1.0f) * g;
    const T q = 2.0f * p - 1.0f;
    const T r = (5.6f * j * j + 1.0f - j) * j * 0.5f + 1.0f + e;
    return {p, q, r};
}

// The ladder's states, and one sample through it: the feedback from the last stage, the four stages
// and the soft cubic clip.
template <class T> struct tagDspLadder {
    T m_fInput;
    T m_fY1;
    T m_fY2;
    T m_fY3;
    T m_fY4;

    T Process(T m, const tagDspLadderFactors<T>& k) {
        const T zero{};
        T x = m - k.r * m_fY4;
        x = x < zero - 10.0f ? zero - 10.0f : (x > zero + 10.0f ? zero + 10.0f : x);
        const T old1 = m_fY1;
        const T old2 = m_fY2;
        const T old3 = m_fY3;
        m_fY1 = (x + m_fInput) * k.p - k.q * m_fY1;
        m_fY2 = (m_fY1 + old1) * k.p - k.q * m_fY2;
        m_fY3 = (m_fY2 + old2) * k.p - k.q * m_fY3;
        T y4 = (m_fY3 + old3) * k.p - k.q * m_fY4;
        y4 = y4 - y4 * y4 * y4 / 6.0f;
        m_fY4 = y4;
        m_fInput = x;
        return y4;
    }
};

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

    // The states, out for a run and back after it; the factors the run ended with go back too.
    tagDspLadder<float> GetLadder() const { return {m_fInput, m_fY1, m_fY2, m_fY3, m_fY4}; }
    void SetLadder(const tagDspLadder<float>& ladder) {
        m_fInput = ladder.m_fInput;
        m_fY1 = ladder.m_fY1;
        m_fY2 = ladder.m_fY2;
        m_fY3 = ladder.m_fY3;
        m_fY4 = ladder.m_fY4;
    }
    void SetFactors(const tagDspLadderFactors<float>& k) {
        m_fP = k.p;
        m_fQ = k.q;
        m_fR = k.r;
    }

    float GetTuning() const { return m_fG; }
    float GetResonanceTerm() const { return m_fE; }
    float GetFeedback() const { return m_fR; }
    float GetCutoff() const { return m_fCutoff; }
    float GetResonance() const { return m_fResonance; }

private:
    // Updates ladders side by side (dsp_update_lanes.h).
    friend struct tagLadderLanes;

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
    const tagDspLadderFactors<float> k = DspLadderFactors(m_fG, m_fE);
    SetFactors(k);
    tagDspLadder<float> ladder = GetLadder();
    const float y = ladder.Process(m, k);
    SetLadder(ladder);
    return y;
}
