/*
 * Clamps cutoff and resonance to 0..1 and derives from them the two terms that Render reads for
 * every sample. A setter recomputes its term only when the clamped value changes.
 */
#include "dsp/dsp_ladder_filter.h"

#include "dsp/dsp_math.h"
#include "dsp/dsp_tables.h"

CDspLadderFilter::CDspLadderFilter() : CDspObject(1) {
    EnsureLadderTable();
}

void CDspLadderFilter::OnSampleRate(float) {
    // The tuning does not depend on the rate; the table is only made sure of.
    EnsureLadderTable();
    UpdateCutoff();
    UpdateResonance();
}

void CDspLadderFilter::UpdateCutoff() {
    m_fG = g_LadderTable[DspTableIndex(m_fCutoff)] * 0.25f;
}

void CDspLadderFilter::UpdateResonance() {
    // Runs from -3 at resonance 0 to 1 at resonance 1; 0.5 gives -1.
    m_fE = 4.0f * m_fResonance - 3.0f;
}

bool CDspLadderFilter::SetCutoff(float cutoff) {
    cutoff = DspClamp(cutoff, 0.0f, 1.0f);
    if (cutoff == m_fCutoff)
        return false;
    m_fCutoff = cutoff;
    UpdateCutoff();
    return true;
}

bool CDspLadderFilter::SetResonance(float resonance) {
    resonance = DspClamp(resonance, 0.0f, 1.0f);
    if (resonance == m_fResonance)
        return false;
    m_fResonance = resonance;
    UpdateResonance();
    return true;
}
