/*
 * Turns a pitch from -1 to 1 into an increment, its inverse and a coefficient by table lookup, and
 * keeps the wave table and phase that go with them. The phase distortion variant derives
 * breakpoints and slopes from the same increment. Pitch therefore has to be settled before the
 * breakpoints are worked out.
 */
#include "engine/dsp/dsp_oscillator.h"

#include "engine/dsp/dsp_tables.h"

#include <cmath>

CDspOscillator::CDspOscillator() : CDspObject(1) {
    EnsureAllpassTable();
    EnsurePitchTables(GetRate());
    ReadPitchTables();
    SelectTable(&CosineWaveTable());
}

// The pitch itself has not changed, but its table entries depend on the rate, so the cached values
// are read again.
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
    m_nLastIndex = 0;
    return true;
}

bool CDspOscillator::SetPitch(float pitch) {
    pitch = DspClamp(pitch, -1.0f, 1.0f);
    if (pitch == m_fPitch)
        return false;
    m_fPitch = pitch;
    ReadPitchTables();
    return true;
}

void CDspOscillator::SetPhase(float phase) {
    phase = DspFinite(phase);
    // Wraps into 0..1: -0.25 becomes 0.75. A tiny negative phase can round up to exactly 1, which
    // the next line turns into 0.
    phase -= std::floor(phase);
    m_fPhase = phase < 1.0f ? phase : 0.0f;
}

void CDspOscillator::ReadPitchTables() {
    const int index = DspPitchIndex(m_fPitch);
    m_fIncrement = g_PitchIncrementTable[index];
    m_fInverseIncrement = g_PitchInverseTable[index];
    m_fCoefficient = g_PitchCoefficientTable[index];
}

CDspPdOscillator::CDspPdOscillator() {
    UpdateBreakpoint();
}

void CDspPdOscillator::UpdateControl(std::int32_t shape, float pitch, float distortion) {
    // An unknown shape leaves the current one in place.
    if (shape >= kPdSawtooth && shape <= kPdPulse && shape != m_nMode) {
        m_nMode = shape;
        DeriveBreakpoints();
    }
    SetPitch(pitch);
    // Runs even when SetPitch reports no change, so an increment altered by a new sample rate
    // still reaches the breakpoints.
    UpdateBreakpoint();
    distortion = DspClamp(distortion, 0.0f, 1.0f);
    if (distortion != m_fAmount) {
        m_fAmount = distortion;
        UpdateBreakpoint();
    }
}

void CDspPdOscillator::UpdateBreakpoint() {
    // Never above 1 - 2 x increment, so every rising segment stays about one increment wide.
    m_fB = (1.0f - 2.0f * m_fIncrement) * m_fAmount;
    DeriveBreakpoints();
}

// With an increment of 0.01 and full distortion b is 0.98, so the sawtooth breaks at 0.99 with
// slopes of about 1.01 and 100. A b of 1 would make a divisor zero in each of the shapes.
void CDspPdOscillator::DeriveBreakpoints() {
    const float b = m_fB;
    switch (m_nMode) {
    case kPdSawtooth:
        m_fP1 = (b + 1.0f) * 0.5f;
        m_fS1 = 1.0f / m_fP1;
        m_fS2 = 1.0f / (1.0f - m_fP1);
        break;
    case kPdHalfSine:
        m_fP1 = b * 0.5f;
        m_fS1 = 1.0f / (0.5f - m_fP1);
        break;
    case kPdSquare:
        m_fP1 = b * 0.5f;
        m_fP2 = m_fP1 + 0.5f;
        m_fS1 = 1.0f / (0.5f - m_fP1);
        m_fS2 = 1.0f / (1.0f - m_fP2);
        break;
    case kPdTrapeze:
        m_fP1 = (b + 1.0f) * 0.5f;
        m_fS1 = 1.0f / (1.0f - m_fP1);
        break;
    case kPdPulse:
        m_fS1 = 1.0f / (1.0f - b);
        break;
    default:
        break;
    }
}
