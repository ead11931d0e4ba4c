/*
 * Computes the filters' coefficients and gains when a control changes and renders blocks of
 * samples for the band filter. The setters clamp, skip unchanged values and call the virtual
 * UpdateCutoff and UpdateResonance, which CDspBandFilter extends with its band edges and high-pass
 * loops. RenderBlock then reads these stored values and picks the quickest loop that suits the
 * type and the feedback.
 */
#include "dsp/dsp_filter.h"

#include "dsp/dsp_hot_loop.h"
#include "dsp/dsp_tables.h"

#include <numbers>

static_assert(kDspFourPi == static_cast<float>(4.0 * std::numbers::pi));

CDspFilter::CDspFilter() : CDspObject(1) {
    // The tables must exist before ComputeCutoff looks up its coefficient, and before the
    // CDspBandFilter constructor does the same.
    EnsureAllpassTable();
    EnsureCutoffTable();
    ComputeCutoff();
    m_fFeedbackGain = DspFeedbackGain(m_fCutoff, m_fResonance);
}

void CDspFilter::OnSampleRate(float) {
    EnsureCutoffTable();
    UpdateCutoff();
    UpdateResonance();
}

void CDspFilter::UpdateCutoff() {
    ComputeCutoff();
}

void CDspFilter::ComputeCutoff() {
    m_fCoefficient = g_CutoffTable[DspTableIndex(m_fCutoff)];
    // Two low-pass sections pass 4 at DC, two high-pass sections 4 at Nyquist: the gains bring chains
    // of one to four back near 1, leaning on the cutoff.
    float low = 2.0f - m_fCutoff;
    float high = 1.0f + m_fCutoff;
    for (int k = 0; k < 4; ++k) {
        // At cutoff 1, low starts at 1 and gives 0.5, 0.25, 0.125 and 0.0625 for one to four
        // sections; high starts at 2 and gives 1, 0.5, 0.25 and 0.125.
        low *= 0.5f;
        high *= 0.5f;
        m_fLowGain[k] = low;
        m_fHighGain[k] = high;
    }
}

void CDspFilter::UpdateResonance() {
    m_fFeedbackGain = DspFeedbackGain(m_fCutoff, m_fResonance);
}

bool CDspFilter::SetCutoff(float cutoff) {
    cutoff = DspClamp(cutoff, 0.0f, 1.0f);
    if (cutoff == m_fCutoff)
        return false;
    m_fCutoff = cutoff;
    // The cutoff goes first because the feedback gain depends on it as well as on the resonance.
    UpdateCutoff();
    UpdateResonance();
    return true;
}

bool CDspFilter::SetResonance(float resonance) {
    resonance = DspClamp(resonance, 0.0f, 1.0f);
    if (resonance == m_fResonance)
        return false;
    m_fResonance = resonance;
    UpdateResonance();
    return true;
}

CDspBandFilter::CDspBandFilter() {
    UpdateCutoff();
    UpdateResonance();
}

void CDspBandFilter::UpdateCutoff() {
    m_fCoefficient = g_CutoffTable[DspTableIndex(m_fCutoff)];
    ComputeEdges();
    // During SetCutoff this still uses the old feedback gain; the UpdateResonance call that
    // follows solves the loops again with the new one.
    ComputeHighpassLoops();
}

void CDspBandFilter::UpdateResonance() {
    // The base call sets m_fFeedbackGain, which the loops are computed from.
    CDspFilter::UpdateResonance();
    ComputeHighpassLoops();
}

void CDspBandFilter::ComputeHighpassLoops() {
    const tagDspHighpassLoops<float> loops = DspHighpassLoops(m_fCoefficient, m_fFeedbackGain);
    m_Highpass24 = {loops.m_fSolve24, loops.m_fState24};
    m_Highpass12 = {loops.m_fSolve12, loops.m_fState12};
}

bool CDspBandFilter::SetBandWidth(float width) {
    width = DspClamp(width, 0.0f, 2.0f);
    if (width == m_fBandWidth)
        return false;
    m_fBandWidth = width;
    ComputeEdges();
    return true;
}

// The edges can fall outside 0..1: cutoff 0.5 with width 2 asks for -0.5 and 1.5, so this relies
// on DspTableIndex accepting such values.
void CDspBandFilter::ComputeEdges() {
    const float half = m_fBandWidth * 0.5f;
    m_fLowerEdge = g_CutoffTable[DspTableIndex(m_fCutoff - half)];
    m_fUpperEdge = g_CutoffTable[DspTableIndex(m_fCutoff + half)];
}

DSP_HOT_LOOP
void CDspBandFilter::RenderBlock(std::int32_t type, const float* __restrict m, float* __restrict y,
                                 int frames) {
    if (frames <= 0)
        return;
    // A false result means that no sample was rendered and the filter's state is untouched, so the
    // loops below start from the same point.
    const bool done = VisitChainWithoutFeedback(type, [&](auto& chain) {
        for (int i = 0; i < frames; ++i)
            y[i] = chain.Process(m[i]);
    });
    if (done)
        return;
    // The resonant high-passes in loops of their own: their solve would keep Render from being inlined.
    if (m_fFeedbackGain != 0.0f && type == kFilterHighpass24) {
        for (int i = 0; i < frames; ++i)
            y[i] = RenderResonantHighpass<4>(m[i], kHighpass24Scale, m_Highpass24);
        return;
    }
    if (m_fFeedbackGain != 0.0f && type == kFilterHighpass12) {
        for (int i = 0; i < frames; ++i)
            y[i] = RenderResonantHighpass<2>(m[i], kHighpass12Scale, m_Highpass12);
        return;
    }
    // Takes what is left: low-passes with feedback, high-passes whose gain is 0 but with feedback
    // still pending, the band types, bypass and unknown types.
    for (int i = 0; i < frames; ++i)
        y[i] = Render(type, m[i]);
}
