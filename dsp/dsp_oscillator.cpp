/*
 * Sets up the oscillators and handles table, phase and rate changes; the shared tables must be
 * filled before the inline code reads them.
 */
#include "dsp/dsp_oscillator.h"

#include "dsp/dsp_tables.h"

#include <cmath>

CDspOscillator::CDspOscillator() : CDspObject(1) {
    EnsureAllpassTable();
    EnsurePitchTables(GetRate());
    // SetPitch returns early for the initial pitch 0, so its increment is read here.
    ReadPitchTables();
    SelectTable(&CosineWaveTable());
}

void CDspOscillator::OnSampleRate(float rate) {
    m_fPhase = 0.0f;
    EnsurePitchTables(rate);
    ReadPitchTables();
}

bool CDspOscillator::SelectTable(const CWaveTable* table) {
    // A table without a period (a failed construction) reads as silence too.
    if (table == nullptr || table->GetLength() < 1)
        table = &DefaultWaveTable();
    if (table == m_pTable)
        return false;
    m_pTable = table;
    m_pSamples = table->GetSamples();
    m_nLength = table->GetLength();
    // The old index could lie beyond a shorter table.
    m_nLastIndex = 0;
    return true;
}

void CDspOscillator::SetPhase(float phase) {
    phase = DspFinite(phase);
    phase -= std::floor(phase);
    // -0.25 wraps to 0.75, but -1e-9 rounds up to 1.0 and becomes 0.
    m_fPhase = phase < 1.0f ? phase : 0.0f;
}

CDspPdOscillator::CDspPdOscillator() {
    UpdateBreakpoint(true);
}

void CDspPdOscillator::DeriveBreakpoints() {
    tagPdBreakpoints<float> k{m_fB, m_fP1, m_fP2, m_fS1, m_fS2};
    DspDeriveBreakpoints(m_nMode, k);
    m_fP1 = k.p1;
    m_fP2 = k.p2;
    m_fS1 = k.s1;
    m_fS2 = k.s2;
}
