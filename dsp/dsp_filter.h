#pragma once
// Filters built from first-order all-pass sections whose coefficient comes from the cutoff table: a
// section's low-pass output is its input plus the all-pass output, its high-pass output the input minus
// it, with the corner at the cutoff frequency. CDspFilter holds four sections, their gains, a cutoff, a
// resonance and a feedback path; CDspBandFilter adds the band edges and renders the voice's filter types.

#include "dsp/dsp_math.h"
#include "dsp/dsp_object.h"
#include "dsp/dsp_vector.h"

#include <cstdint>
#include <type_traits>

// 4 pi: the feedback gain of full resonance at cutoff 0.
constexpr float kDspFourPi = 12.566370614359172f;

// The feedback gain of a cutoff and a resonance, for a float or a vector: (1 - 0.89 x cutoff) x
// resonance x 4 pi.
template <class T> T DspFeedbackGain(T cutoff, T resonance) {
    return (1.0f - 0.89f * cutoff) * resonance * kDspFourPi;
}

// The voice's filter-type selector values.
enum EDspFilterType : std::int32_t {
    kFilterLowpass24 = 0,
    kFilterLowpass18 = 1,
    kFilterLowpass12 = 2,
    kFilterMoogLowpass = 3, // rendered by CDspLadderFilter
    kFilterHighpass24 = 4,
    kFilterHighpass12 = 5,
    kFilterBandpass = 6,
    kFilterBandstop = 7,
    kFilterBypass = 8,
};

class CDspFilter : public CDspObject {
public:
    CDspFilter();

    // The cutoff table follows the new rate; then the coefficients are computed again.
    void OnSampleRate(float rate) override;
    // Coefficient from the cutoff table and the stage gains for the present cutoff.
    virtual void UpdateCutoff();
    // Feedback gain (1 - 0.89 x cutoff) x resonance x 4 pi.
    virtual void UpdateResonance();

    // Both clamp to 0..1 and return false when unchanged; a new cutoff also updates the feedback gain.
    bool SetCutoff(float cutoff);
    bool SetResonance(float resonance);

    // One low-pass section with feedback: x = clip(in - f), y = (x + t) x (2 - cutoff)/2, f = y x gain.
    // The delays' damping and the pink noise.
    float RenderLowpassFeedback(float in);
    // The high-pass mirror: x = clip(in + f), y = (x - t) x (1 + cutoff)/2, f = y x gain. The blue noise.
    float RenderHighpassFeedback(float in);

    float GetCoefficient() const { return m_fCoefficient; }
    float GetFeedbackGain() const { return m_fFeedbackGain; }
    float GetFeedback() const { return m_fFeedback; }
    // The sections' states and the pending feedback, for runs rendered outside the filter.
    const tagDspStage& GetStage(int k) const { return m_Stage[k]; }
    void SetRunState(const tagDspStage* stages, int count, float feedback) {
        for (int k = 0; k < count && k < 4; ++k)
            m_Stage[k] = stages[k];
        m_fFeedback = feedback;
    }
    float GetCutoff() const { return m_fCutoff; }
    float GetResonance() const { return m_fResonance; }
    // Gain of a chain of 1..4 low-pass or high-pass sections.
    float GetLowpassGain(int stages) const { return m_fLowGain[stages - 1]; }
    float GetHighpassGain(int stages) const { return m_fHighGain[stages - 1]; }

protected:
    void ComputeCutoff();

    float m_fCoefficient = 0.0f;
    float m_fFeedbackGain = 0.0f;
    float m_fFeedback = 0.0f; // the last output times the feedback gain
    float m_fCutoff = 1.0f;   // 20000 x 2^(10 cutoff)/1024 Hz
    float m_fResonance = 0.0f;
    tagDspStage m_Stage[4];
    float m_fLowGain[4] = {};
    float m_fHighGain[4] = {};
};

// A low-pass (Sign +1) or high-pass (Sign -1) chain of sections, copied out of a CDspBandFilter for a run:
// the sections' states stay in registers. Without Serial its feedback gain is 0 and no section waits for
// the chain's output of the sample before: the feedback is then a zero, which changes the input only when
// that is a zero too (the sign of the sum); only then does the sample use it, so the chain gives Render's
// bits while the common sample takes no dependency on the one before. Serial feeds every sample's output
// back into the next input, as Render does with emphasis, or with feedback still pending from it (for a
// gain of 0 both forms give the same bits). T as for DspClip.
template <int Stages, int Sign, class T = float, bool Serial = false> struct tagDspChain {
    tagDspSection<T> m_Stage[Stages];
    T m_fCoefficient{}; // the sections' coefficient, unless Process is given one per sample
    T m_fScale{};
    T m_fFeedbackGain{}; // 0 (or -0) unless Serial
    T m_fFeedback{};     // the last output times the gain

    T Process(T m) { return Process(m, m_fCoefficient); }
    T Process(T m, T c) { return Process(m, c, m_fFeedbackGain); }
    T Process(T m, T c, T gain) {
        const T zero{};
        if constexpr (Serial) {
            m = Sign > 0 ? m - m_fFeedback : m + m_fFeedback;
        } else if constexpr (std::is_same_v<T, float>) {
            // A branch, not a select: the common sample must not wait for the feedback of the last.
            if (m == zero)
                m = Sign > 0 ? m - m_fFeedback : m + m_fFeedback;
        } else {
            const auto silent = m == zero;
            if (DspAnyLane(silent))
                m = silent ? (Sign > 0 ? m - m_fFeedback : m + m_fFeedback) : m;
        }
        T x = DspClip(m, zero - 1.0f, zero + 1.0f);
        for (int k = 0; k < Stages; ++k)
            x = Sign > 0 ? x + m_Stage[k].Process(c, x) : x - m_Stage[k].Process(c, x);
        const T y = x * m_fScale;
        m_fFeedback = y * gain;
        return y;
    }
};

// One low-pass section with feedback (Sign +1): x = clip(in - f), y = (x + t) x gain, f = y x feedback
// gain; or its high-pass mirror (Sign -1): x = clip(in + f), y = (x - t) x gain. The delays' damping and
// the coloured noise. T as for DspClip.
template <int Sign, class T>
T DspFeedbackSection(tagDspSection<T>& stage, T c, T gain, T feedbackGain, T& feedback, T in) {
    const T zero{};
    const T x = DspClip(Sign > 0 ? in - feedback : in + feedback, zero - 1.0f, zero + 1.0f);
    const T y = (Sign > 0 ? x + stage.Process(c, x) : x - stage.Process(c, x)) * gain;
    feedback = y * feedbackGain;
    return y;
}

// A high-pass chain with emphasis feeds back its present output. Fed back a sample late, as the low-passes'
// output is, the loop would run away: the chain passes high frequencies at gain 2, and the sample's delay
// turns their phase round. So the chain's input is solved for with its output: for the present states the
// chain gives y = scale * (g * x + s), with g = (1 - c)^stages and s its output for x = 0, and
// x = m - gain * y gives x = (m - gain * scale * s) / (1 + gain * scale * g), then clipped. The gain is half
// the feedback gain: it feeds the output back at unit passband, so that the emphasis rings at the cutoff
// and self-oscillates where the low-passes' does. solve is 1 / (1 + gain * scale * g), state
// gain * scale * solve: what s takes off the input. Nothing is left for the next sample. T as for DspClip.
template <int Stages, class T>
T DspResonantHighpass(tagDspSection<T>* stages, T c, T m, T solve, T state, T scale) {
    // A section's high-pass output is (1 - c) * x + (c * t' - x'): the chain's s by Horner's rule, with
    // the last section's all-pass output (the latest state of the sample before) taken in last.
    const T a = 1.0f - c;
    T s{};
    for (int k = 0; k < Stages - 1; ++k)
        s = s * a + (c * stages[k].m_fAllpass - stages[k].m_fInput);
    s = (s * a - stages[Stages - 1].m_fInput) + c * stages[Stages - 1].m_fAllpass;
    const T zero{};
    T x = DspClip(m * solve - s * state, zero - 1.0f, zero + 1.0f);
    for (int k = 0; k < Stages; ++k)
        x = x - stages[k].Process(c, x);
    return x * scale;
}

// The band-pass: low-pass at the upper edge, high-pass at the lower, twice, in series.
template <class T> T DspBandpass(tagDspSection<T>* s, T lower, T upper, T m) {
    T x = m + s[0].Process(upper, m);
    x = x - s[1].Process(lower, x);
    x = x + s[2].Process(upper, x);
    x = x - s[3].Process(lower, x);
    return x * 0.125f;
}

// The band-stop: two low-pass sections at the lower edge and, beside them, two high-pass sections at the
// upper edge, summed.
template <class T> T DspBandstop(tagDspSection<T>* s, T lower, T upper, T m) {
    T u = m + s[0].Process(lower, m);
    u = u + s[1].Process(lower, u);
    T w = m - s[2].Process(upper, m);
    w = w - s[3].Process(upper, w);
    return (u + w) * 0.125f;
}

// The scales of the low-pass and high-pass chains of the voice's filter types.
constexpr float kLowpass24Scale = 0.0625f;
constexpr float kLowpass18Scale = 0.125f;
constexpr float kLowpass12Scale = 0.25f;
constexpr float kHighpass24Scale = 0.125f;
constexpr float kHighpass12Scale = 0.5f;

// The resonant high-passes' solve and state (DspResonantHighpass) for a coefficient and a feedback gain,
// for a float or a vector.
template <class T> struct tagDspHighpassLoops {
    T m_fSolve24;
    T m_fState24;
    T m_fSolve12;
    T m_fState12;
};
template <class T> tagDspHighpassLoops<T> DspHighpassLoops(T c, T feedbackGain) {
    const T a = 1.0f - c;
    const T half = 0.5f * feedbackGain;
    tagDspHighpassLoops<T> loops;
    loops.m_fSolve24 = 1.0f / (1.0f + half * kHighpass24Scale * (a * a * a * a));
    loops.m_fState24 = half * kHighpass24Scale * loops.m_fSolve24;
    loops.m_fSolve12 = 1.0f / (1.0f + half * kHighpass12Scale * (a * a));
    loops.m_fState12 = half * kHighpass12Scale * loops.m_fSolve12;
    return loops;
}

class CDspBandFilter : public CDspFilter {
public:
    CDspBandFilter();

    // Also the band edges at cutoff -+ width/2. The stage gains keep their values of cutoff 1.0.
    void UpdateCutoff() override;
    // Also the high-pass chains' feedback loops, which depend on both the coefficient and the gain.
    void UpdateResonance() override;
    // False when unchanged; otherwise the edges follow.
    bool SetBandWidth(float width);

    // One sample of the voice's filter types 0-2 and 4-8; type 3 and unknown types pass the input.
    float Render(std::int32_t type, float m);
    // Frames samples of Render. Without feedback (gain 0) the low-pass and high-pass chains run as a
    // tagDspChain, each section ahead instead of waiting for the last output, with the same bits.
    void RenderBlock(std::int32_t type, const float* __restrict m, float* __restrict y, int frames);

    float GetBandWidth() const { return m_fBandWidth; }
    float GetLowerEdge() const { return m_fLowerEdge; }
    float GetUpperEdge() const { return m_fUpperEdge; }

    // For a run without feedback (gain 0, and no feedback left from before) of type 0-2, 4 or 5:
    // Visit(chain) gets the type's chain and renders with it; the chain's state then goes back. False,
    // and no visit, for feedback or another type.
    template <class Visit> bool VisitChainWithoutFeedback(std::int32_t type, Visit&& visit);

    // The high-pass chains' feedback loops (DspResonantHighpass) for the present coefficient and gain.
    struct tagHighpassLoop {
        float m_fSolve = 1.0f; // 1 / (1 + gain * scale * g)
        float m_fState = 0.0f; // gain * scale * solve: what s takes off the input
    };
    const tagHighpassLoop& GetHighpassLoop(int stages) const {
        return stages == 2 ? m_Highpass12 : m_Highpass24;
    }

private:
    // Updates filters side by side (dsp_update_lanes.h).
    friend struct tagBandFilterLanes;

    template <int Stages> float RenderResonantHighpass(float m, float scale, const tagHighpassLoop& loop);
    void ComputeEdges();
    void ComputeHighpassLoops();
    template <int Stages, int Sign, class Visit> void VisitChain(float scale, Visit&& visit);

    float m_fBandWidth = 0.0f;
    float m_fLowerEdge = 0.0f; // coefficient at cutoff - width/2
    float m_fUpperEdge = 0.0f; // coefficient at cutoff + width/2
    tagHighpassLoop m_Highpass24;
    tagHighpassLoop m_Highpass12;
};

inline float CDspFilter::RenderLowpassFeedback(float in) {
    return DspFeedbackSection<1>(m_Stage[0], m_fCoefficient, m_fLowGain[0], m_fFeedbackGain, m_fFeedback, in);
}

inline float CDspFilter::RenderHighpassFeedback(float in) {
    return DspFeedbackSection<-1>(m_Stage[0], m_fCoefficient, m_fHighGain[0], m_fFeedbackGain, m_fFeedback,
                                  in);
}

inline float CDspBandFilter::Render(std::int32_t type, float m) {
    const float c = m_fCoefficient;
    tagDspStage* s = m_Stage;
    float x;
    float y;
    switch (type) {
    case kFilterLowpass24:
    case kFilterLowpass18:
    case kFilterLowpass12: {
        x = DspClip(m - m_fFeedback, -1.0f, 1.0f);
        x = x + DspAllpass(s[0], c, x);
        x = x + DspAllpass(s[1], c, x);
        if (type == kFilterLowpass12) {
            y = x * kLowpass12Scale;
        } else {
            x = x + DspAllpass(s[2], c, x);
            if (type == kFilterLowpass18) {
                y = x * kLowpass18Scale;
            } else {
                x = x + DspAllpass(s[3], c, x);
                y = x * kLowpass24Scale;
            }
        }
        m_fFeedback = y * m_fFeedbackGain;
        return y;
    }
    case kFilterHighpass24:
    case kFilterHighpass12:
        if (m_fFeedbackGain != 0.0f)
            return type == kFilterHighpass12 ? RenderResonantHighpass<2>(m, kHighpass12Scale, m_Highpass12)
                                             : RenderResonantHighpass<4>(m, kHighpass24Scale, m_Highpass24);
        x = DspClip(m + m_fFeedback, -1.0f, 1.0f);
        x = x - DspAllpass(s[0], c, x);
        x = x - DspAllpass(s[1], c, x);
        if (type == kFilterHighpass12) {
            y = x * kHighpass12Scale;
        } else {
            x = x - DspAllpass(s[2], c, x);
            x = x - DspAllpass(s[3], c, x);
            y = x * kHighpass24Scale;
        }
        m_fFeedback = y * m_fFeedbackGain;
        return y;
    case kFilterBandpass:
        return DspBandpass(s, m_fLowerEdge, m_fUpperEdge, m);
    case kFilterBandstop:
        return DspBandstop(s, m_fLowerEdge, m_fUpperEdge, m);
    case kFilterBypass:
        y = DspClip(m + m_fFeedback, -1.0f, 1.0f);
        m_fFeedback = y * m_fResonance;
        return y;
    default:
        return m;
    }
}

template <int Stages>
inline float CDspBandFilter::RenderResonantHighpass(float m, float scale, const tagHighpassLoop& loop) {
    const float y =
        DspResonantHighpass<Stages>(m_Stage, m_fCoefficient, m, loop.m_fSolve, loop.m_fState, scale);
    // Nothing is left for the next sample.
    m_fFeedback = 0.0f;
    return y;
}

template <int Stages, int Sign, class Visit> void CDspBandFilter::VisitChain(float scale, Visit&& visit) {
    tagDspChain<Stages, Sign> chain;
    for (int k = 0; k < Stages; ++k)
        chain.m_Stage[k] = m_Stage[k];
    chain.m_fCoefficient = m_fCoefficient;
    chain.m_fScale = scale;
    chain.m_fFeedbackGain = m_fFeedbackGain;
    chain.m_fFeedback = m_fFeedback;
    visit(chain);
    for (int k = 0; k < Stages; ++k)
        m_Stage[k] = chain.m_Stage[k];
    m_fFeedback = chain.m_fFeedback;
}

template <class Visit> bool CDspBandFilter::VisitChainWithoutFeedback(std::int32_t type, Visit&& visit) {
    // Feedback left from before a drop of the emphasis to 0 still reaches the next sample: that run
    // goes sample by sample, and leaves a zero behind.
    if (m_fFeedbackGain != 0.0f || m_fFeedback != 0.0f)
        return false;
    switch (type) {
    case kFilterLowpass24:
        VisitChain<4, 1>(kLowpass24Scale, visit);
        return true;
    case kFilterLowpass18:
        VisitChain<3, 1>(kLowpass18Scale, visit);
        return true;
    case kFilterLowpass12:
        VisitChain<2, 1>(kLowpass12Scale, visit);
        return true;
    case kFilterHighpass24:
        VisitChain<4, -1>(kHighpass24Scale, visit);
        return true;
    case kFilterHighpass12:
        VisitChain<2, -1>(kHighpass12Scale, visit);
        return true;
    default:
        return false;
    }
}
