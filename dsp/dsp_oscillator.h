#pragma once
// Oscillators that read an integrated wavetable at a pitch from the pitch tables and high-pass the
// result. The plain oscillator is the engine's test tone; the phase-distortion oscillator is the voice's.

#include "dsp/dsp_math.h"
#include "dsp/dsp_object.h"
#include "dsp/dsp_pd_shapes.h"
#include "dsp/dsp_tables.h"
#include "dsp/wave_table.h"

#include <cstdint>

// The oscillators' high-pass, copied out for a run so its state stays in registers.
struct tagDspHighPass {
    tagDspStage m_Stage;
    float m_fCoefficient;

    float Process(float v) { return v - DspAllpass(m_Stage, m_fCoefficient, v); }
};

class CDspOscillator : public CDspObject {
public:
    CDspOscillator();

    // Phase 0; the pitch tables follow the new rate and the present pitch is read again.
    void OnSampleRate(float rate) override;

    // Null selects the default (silent) table; false when the table is already selected.
    bool SelectTable(const CWaveTable* table);
    // Clamped to -1..1; false when unchanged, otherwise increment, inverse and coefficient follow.
    bool SetPitch(float pitch);
    // Cycles 0..1 (wrapped into range; non-finite counts as 0).
    void SetPhase(float phase);

    // One sample of the test tone: advance, integrated read, x 0.5, high-pass.
    float Render();

    float GetPitch() const { return m_fPitch; }
    float GetPhase() const { return m_fPhase; }
    float GetIncrement() const { return m_fIncrement; }
    float GetInverseIncrement() const { return m_fInverseIncrement; }
    float GetCoefficient() const { return m_fCoefficient; }
    bool HasWrapped() const { return m_bWrapped; }
    const CWaveTable* GetTable() const { return m_pTable; }
    // The high-pass for a run, and its state back after it.
    tagDspHighPass GetHighPass() const { return {m_HighPass, m_fCoefficient}; }
    void SetHighPassState(const tagDspHighPass& highPass) { m_HighPass = highPass.m_Stage; }
    std::int32_t GetLastIndex() const { return m_nLastIndex; }

protected:
    void AdvancePhase();
    // Mean of the table samples passed since the last read, x 0.5, for a read position 0..1.
    float ReadMean(float position);
    // First-order high-pass (input minus its all-pass) with the corner at the note: removes DC.
    float HighPass(float v) { return v - DspAllpass(m_HighPass, m_fCoefficient, v); }
    void ReadPitchTables();

    tagDspStage m_HighPass;
    float m_fPitch = 0.0f;
    float m_fPhase = 0.0f;
    float m_fIncrement = 0.0f;
    float m_fInverseIncrement = 0.0f;
    float m_fCoefficient = 0.0f;
    bool m_bWrapped = true;
    const CWaveTable* m_pTable = nullptr;
    const float* m_pSamples = nullptr;
    std::int32_t m_nLength = 0;
    std::int32_t m_nLastIndex = 0;
};

// What one control update leaves a phase-distortion oscillator for the samples up to the next.
struct tagPdControl {
    float m_fIncrement = 0.0f;
    tagPdBreakpoints<float> m_Breakpoints{};
};

// What a run carries from sample to sample, and the table it reads.
struct tagPdRunState {
    float m_fPhase = 0.0f;
    bool m_bWrapped = true;
    float m_fLastDistorted = 0.0f;
    std::int32_t m_nLastIndex = 0;
    const float* m_pSamples = nullptr;
    std::int32_t m_nLength = 0;
};

class CDspPdOscillator : public CDspOscillator {
public:
    CDspPdOscillator();

    // The control-rate update of one oscillator: a shape 0..4 that differs switches the mode (others are
    // ignored), then the pitch, then the amount 0..1, then the breakpoint for the present increment.
    // The breakpoints are derived again only when the mode or the breakpoint moved.
    void UpdateControl(std::int32_t shape, float pitch, float distortion);

    // One sample: advance, distort the phase, integrated read that never runs backwards inside a cycle,
    // x 0.5, high-pass.
    float Render();
    // Frames samples of Render in two steps. RenderMeans advances, distorts and reads: each sample's
    // box mean x 0.5 goes to means, its wrap flag to wraps unless that is null. With sync, the phase restarts
    // at syncPhase (as SetPhase takes it) before every sample whose flag is set: hard sync from the other
    // oscillator's wraps. HighPassPair then high-passes the means of two oscillators side by side.
    void RenderMeans(float* __restrict means, bool* __restrict wraps, const bool* __restrict sync,
                     float syncPhase, int frames);
    static void HighPassPair(CDspPdOscillator& a, const float* __restrict meansA, float* __restrict outA,
                             CDspPdOscillator& b, const float* __restrict meansB, float* __restrict outB,
                             int frames);

    // For rendering elsewhere, many oscillators side by side (dsp_pd_lanes.h): the control in force, the
    // run's state, and the state back after it (the table stays).
    tagPdControl GetControl() const { return {m_fIncrement, {m_fB, m_fP1, m_fP2, m_fS1, m_fS2}}; }
    tagPdRunState GetRunState() const {
        return {m_fPhase, m_bWrapped, m_fLastDistorted, m_nLastIndex, m_pSamples, m_nLength};
    }
    void SetRunState(const tagPdRunState& state) {
        m_fPhase = state.m_fPhase;
        m_bWrapped = state.m_bWrapped;
        m_fLastDistorted = state.m_fLastDistorted;
        m_nLastIndex = state.m_nLastIndex;
    }

    std::int32_t GetMode() const { return m_nMode; }
    float GetDistortion() const { return m_fAmount; }
    float GetBreakpoint() const { return m_fB; }
    // The phase the last read used after distortion.
    float Distort(float phase) const;

private:
    // Updates oscillators side by side (dsp_update_lanes.h).
    friend struct tagPdUpdateLanes;

    // b for the present increment and amount; the breakpoints are derived again when b or the mode moved.
    void UpdateBreakpoint(bool modeChanged);
    void DeriveBreakpoints();
    template <class Shape, bool Sync, bool Wraps>
    void RenderRun(float* __restrict means, bool* __restrict wraps, const bool* __restrict sync,
                   float syncPhase, int frames);

    std::int32_t m_nMode = kPdSawtooth;
    float m_fAmount = 1.0f;
    float m_fB = 0.0f;
    float m_fP1 = 0.0f;
    float m_fP2 = 0.0f;
    float m_fS1 = 0.0f;
    float m_fS2 = 0.0f;
    float m_fLastDistorted = 0.0f;
};

inline bool CDspOscillator::SetPitch(float pitch) {
    pitch = DspClamp(pitch, -1.0f, 1.0f);
    if (pitch == m_fPitch)
        return false;
    m_fPitch = pitch;
    ReadPitchTables();
    return true;
}

inline void CDspOscillator::ReadPitchTables() {
    const int index = DspPitchIndex(m_fPitch);
    m_fIncrement = g_PitchIncrementTable[index];
    m_fInverseIncrement = g_PitchInverseTable[index];
    m_fCoefficient = g_PitchCoefficientTable[index];
}

inline void CDspPdOscillator::UpdateControl(std::int32_t shape, float pitch, float distortion) {
    bool modeChanged = false;
    if (shape >= kPdSawtooth && shape <= kPdPulse && shape != m_nMode) {
        m_nMode = shape;
        modeChanged = true;
    }
    SetPitch(pitch);
    distortion = DspClamp(distortion, 0.0f, 1.0f);
    if (distortion != m_fAmount)
        m_fAmount = distortion;
    UpdateBreakpoint(modeChanged);
}

inline void CDspPdOscillator::UpdateBreakpoint(bool modeChanged) {
    // Never above 1 - 2 x increment, so every rising segment stays about one increment wide. The
    // breakpoints follow from b and the mode alone, so the same bits of both need no new divisions.
    const float b = (1.0f - 2.0f * m_fIncrement) * m_fAmount;
    if (!modeChanged && DspSameBits(b, m_fB))
        return;
    m_fB = b;
    DeriveBreakpoints();
}

inline void CDspOscillator::AdvancePhase() {
    m_fPhase += m_fIncrement;
    m_bWrapped = m_fPhase >= 1.0f;
    if (m_bWrapped)
        m_fPhase -= 1.0f;
}

inline float CDspOscillator::ReadMean(float position) {
    const std::int32_t n = m_nLength;
    const float* e = m_pSamples;
    std::int32_t k = static_cast<std::int32_t>(position * static_cast<float>(n));
    // A position that rounds up to 1.0 must not read past the period.
    k = k < 0 ? 0 : (k >= n ? n - 1 : k);
    const std::int32_t last = m_nLastIndex;
    float v;
    if (k == last) {
        v = k > 0 ? CWaveTable::LoadEntry(e + k) - CWaveTable::LoadEntry(e + k - 1)
                  : CWaveTable::LoadEntry(e + n) - CWaveTable::LoadEntry(e + n - 1);
    } else if (k > last) {
        v = (CWaveTable::LoadEntry(e + k) - CWaveTable::LoadEntry(e + last)) * g_ReciprocalTable[k - last];
    } else {
        v = (CWaveTable::LoadEntry(e + n) - CWaveTable::LoadEntry(e + last) + CWaveTable::LoadEntry(e + k) -
             CWaveTable::LoadEntry(e)) *
            g_ReciprocalTable[k - last + n];
    }
    m_nLastIndex = k;
    return v * 0.5f;
}

inline float CDspOscillator::Render() {
    AdvancePhase();
    return HighPass(ReadMean(m_fPhase));
}

inline float CDspPdOscillator::Distort(float p) const {
    const float b = m_fB;
    if (b == 0.0f)
        return p;
    switch (m_nMode) {
    case kPdSawtooth:
        if (b == 1.0f)
            return p * 0.5f;
        if (p < m_fP1)
            return m_fS1 * p * 0.5f;
        return ((p - m_fP1) * m_fS2 + 1.0f) * 0.5f;
    case kPdHalfSine:
        if (p >= 0.5f)
            return p;
        if (p < m_fP1)
            return 0.0f;
        return (p - m_fP1) * m_fS1 * 0.5f;
    case kPdSquare:
        if (p < m_fP1)
            return 0.0f;
        if (p < 0.5f)
            return (p - m_fP1) * m_fS1 * 0.5f;
        if (p < m_fP2)
            return 0.5f;
        return ((p - m_fP2) * m_fS2 + 1.0f) * 0.5f;
    case kPdTrapeze:
        if (p < 0.5f)
            return p;
        if (p < m_fP1)
            return 0.5f;
        return ((p - m_fP1) * m_fS1 + 1.0f) * 0.5f;
    case kPdPulse:
        if (p < b)
            return 0.0f;
        return (p - b) * m_fS1;
    default:
        return p;
    }
}

inline float CDspPdOscillator::Render() {
    AdvancePhase();
    const float q = Distort(m_fPhase);
    float position = q;
    if (!m_bWrapped && q < m_fLastDistorted) {
        // Modulated breakpoints moved the phase back: restart the box from here, read ahead of it.
        m_nLastIndex = static_cast<std::int32_t>(q * static_cast<float>(m_nLength));
        position = m_fLastDistorted;
    } else {
        m_fLastDistorted = q;
    }
    return HighPass(ReadMean(position));
}
