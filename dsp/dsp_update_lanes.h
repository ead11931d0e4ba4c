#pragma once
// The control updates of the voice's oscillators, filters and attenuator for several voices side by side,
// one vector lane each (as dsp_control_lanes.h steps their LFOs and envelopes). Each is the block's own
// update for every lane at once, with the same change tests: a block recomputes what follows from an input
// only where that input moved, and only the lanes of the update's mask change.

#include "dsp/dsp_control_lanes.h"
#include "dsp/dsp_filter.h"
#include "dsp/dsp_ladder_filter.h"
#include "dsp/dsp_level.h"
#include "dsp/dsp_oscillator.h"
#include "dsp/dsp_pd_lanes.h"
#include "dsp/dsp_tables.h"

#include <bit>

struct tagPdUpdateLanes {
    tDspFloatLanes m_fPitch{};
    tDspFloatLanes m_fIncrement{};
    tDspFloatLanes m_fInverse{};
    tDspFloatLanes m_fCoefficient{};
    tDspFloatLanes m_fAmount{};
    tagPdBreakpoints<tDspFloatLanes> m_Breakpoints{};

    void LoadLane(int l, const CDspPdOscillator& x) {
        m_fPitch[l] = x.m_fPitch;
        m_fIncrement[l] = x.m_fIncrement;
        m_fInverse[l] = x.m_fInverseIncrement;
        m_fCoefficient[l] = x.m_fCoefficient;
        m_fAmount[l] = x.m_fAmount;
        m_Breakpoints.b[l] = x.m_fB;
        m_Breakpoints.p1[l] = x.m_fP1;
        m_Breakpoints.p2[l] = x.m_fP2;
        m_Breakpoints.s1[l] = x.m_fS1;
        m_Breakpoints.s2[l] = x.m_fS2;
    }
    void StoreLane(int l, CDspPdOscillator& x) const {
        x.m_fPitch = m_fPitch[l];
        x.m_fIncrement = m_fIncrement[l];
        x.m_fInverseIncrement = m_fInverse[l];
        x.m_fCoefficient = m_fCoefficient[l];
        x.m_fAmount = m_fAmount[l];
        x.m_fB = m_Breakpoints.b[l];
        x.m_fP1 = m_Breakpoints.p1[l];
        x.m_fP2 = m_Breakpoints.p2[l];
        x.m_fS1 = m_Breakpoints.s1[l];
        x.m_fS2 = m_Breakpoints.s2[l];
    }

    // CDspPdOscillator::UpdateControl for oscillators whose mode stands: the pitch, then the amount, then
    // the breakpoint.
    [[gnu::always_inline]] void Update(tDspIntLanes tick, std::int32_t mode, tDspFloatLanes pitch,
                                       tDspFloatLanes distortion) {
        const tDspFloatLanes p = DspClamp(pitch, -1.0f, 1.0f);
        const tDspIntLanes moved = tick & (p != m_fPitch);
        if (DspAnyLane(moved)) {
            m_fPitch = moved ? p : m_fPitch;
            const tDspIntLanes index = DspPitchIndex(m_fPitch);
            m_fIncrement = moved ? DspLookup(g_PitchIncrementTable, index) : m_fIncrement;
            m_fInverse = moved ? DspLookup(g_PitchInverseTable, index) : m_fInverse;
            m_fCoefficient = moved ? DspLookup(g_PitchCoefficientTable, index) : m_fCoefficient;
        }
        const tDspFloatLanes d = DspClamp(distortion, 0.0f, 1.0f);
        m_fAmount = (tick & (d != m_fAmount)) ? d : m_fAmount;
        // Never above 1 - 2 x increment; the breakpoints follow only a b of other bits.
        const tDspFloatLanes b = (1.0f - 2.0f * m_fIncrement) * m_fAmount;
        const tDspIntLanes other =
            tick & (std::bit_cast<tDspIntLanes>(b) != std::bit_cast<tDspIntLanes>(m_Breakpoints.b));
        if (!DspAnyLane(other))
            return;
        tagPdBreakpoints<tDspFloatLanes> derived = m_Breakpoints;
        derived.b = b;
        DspDeriveBreakpoints(mode, derived);
        m_Breakpoints.b = other ? derived.b : m_Breakpoints.b;
        m_Breakpoints.p1 = other ? derived.p1 : m_Breakpoints.p1;
        m_Breakpoints.p2 = other ? derived.p2 : m_Breakpoints.p2;
        m_Breakpoints.s1 = other ? derived.s1 : m_Breakpoints.s1;
        m_Breakpoints.s2 = other ? derived.s2 : m_Breakpoints.s2;
    }

    // Vector by vector, as the update stored them: one wide copy of the whole would have to wait for
    // all of those stores to land.
    [[gnu::always_inline]] void WriteControl(tagPdControlLanes& control) const {
        control.m_fIncrement = m_fIncrement;
        control.m_Breakpoints.b = m_Breakpoints.b;
        control.m_Breakpoints.p1 = m_Breakpoints.p1;
        control.m_Breakpoints.p2 = m_Breakpoints.p2;
        control.m_Breakpoints.s1 = m_Breakpoints.s1;
        control.m_Breakpoints.s2 = m_Breakpoints.s2;
    }
};

struct tagBandFilterLanes {
    tDspFloatLanes m_fCutoff{};
    tDspFloatLanes m_fCoefficient{};
    tDspFloatLanes m_fLowerEdge{};
    tDspFloatLanes m_fUpperEdge{};
    tDspFloatLanes m_fFeedbackGain{};
    tagDspHighpassLoops<tDspFloatLanes> m_Loops{};
    tDspFloatLanes m_fResonance{};
    tDspFloatLanes m_fHalfWidth{};

    void LoadLane(int l, const CDspBandFilter& x) {
        m_fCutoff[l] = x.m_fCutoff;
        m_fCoefficient[l] = x.m_fCoefficient;
        m_fLowerEdge[l] = x.m_fLowerEdge;
        m_fUpperEdge[l] = x.m_fUpperEdge;
        m_fFeedbackGain[l] = x.m_fFeedbackGain;
        m_Loops.m_fSolve24[l] = x.m_Highpass24.m_fSolve;
        m_Loops.m_fState24[l] = x.m_Highpass24.m_fState;
        m_Loops.m_fSolve12[l] = x.m_Highpass12.m_fSolve;
        m_Loops.m_fState12[l] = x.m_Highpass12.m_fState;
        m_fResonance[l] = x.m_fResonance;
        // ComputeEdges's half width.
        m_fHalfWidth[l] = x.m_fBandWidth * 0.5f;
    }
    void StoreLane(int l, CDspBandFilter& x) const {
        x.m_fCutoff = m_fCutoff[l];
        x.m_fCoefficient = m_fCoefficient[l];
        x.m_fLowerEdge = m_fLowerEdge[l];
        x.m_fUpperEdge = m_fUpperEdge[l];
        x.m_fFeedbackGain = m_fFeedbackGain[l];
        x.m_Highpass24 = {m_Loops.m_fSolve24[l], m_Loops.m_fState24[l]};
        x.m_Highpass12 = {m_Loops.m_fSolve12[l], m_Loops.m_fState12[l]};
    }

    // CDspFilter::SetCutoff of the band filter: the coefficient and the band edges, then the feedback gain
    // and the high-pass loops that follow from both.
    [[gnu::always_inline]] void SetCutoff(tDspIntLanes tick, tDspFloatLanes cutoff) {
        const tDspFloatLanes c = DspClamp(cutoff, 0.0f, 1.0f);
        const tDspIntLanes moved = tick & (c != m_fCutoff);
        if (!DspAnyLane(moved))
            return;
        m_fCutoff = moved ? c : m_fCutoff;
        m_fCoefficient = moved ? DspLookup(g_CutoffTable, DspTableIndex(m_fCutoff)) : m_fCoefficient;
        m_fLowerEdge =
            moved ? DspLookup(g_CutoffTable, DspTableIndex(m_fCutoff - m_fHalfWidth)) : m_fLowerEdge;
        m_fUpperEdge =
            moved ? DspLookup(g_CutoffTable, DspTableIndex(m_fCutoff + m_fHalfWidth)) : m_fUpperEdge;
        m_fFeedbackGain = moved ? DspFeedbackGain(m_fCutoff, m_fResonance) : m_fFeedbackGain;
        const tagDspHighpassLoops<tDspFloatLanes> loops = DspHighpassLoops(m_fCoefficient, m_fFeedbackGain);
        m_Loops.m_fSolve24 = moved ? loops.m_fSolve24 : m_Loops.m_fSolve24;
        m_Loops.m_fState24 = moved ? loops.m_fState24 : m_Loops.m_fState24;
        m_Loops.m_fSolve12 = moved ? loops.m_fSolve12 : m_Loops.m_fSolve12;
        m_Loops.m_fState12 = moved ? loops.m_fState12 : m_Loops.m_fState12;
    }
};

struct tagLadderLanes {
    tDspFloatLanes m_fCutoff{};
    tDspFloatLanes m_fTuning{};
    tDspFloatLanes m_fResonanceTerm{};

    void LoadLane(int l, const CDspLadderFilter& x) {
        m_fCutoff[l] = x.m_fCutoff;
        m_fTuning[l] = x.m_fG;
        m_fResonanceTerm[l] = x.m_fE;
    }
    // The factors the ladder keeps are those of the tuning it ends with.
    void StoreLane(int l, CDspLadderFilter& x) const {
        x.m_fCutoff = m_fCutoff[l];
        x.m_fG = m_fTuning[l];
        x.SetFactors(DspLadderFactors(x.m_fG, x.m_fE));
    }

    // CDspLadderFilter::SetCutoff: the tuning follows a cutoff that moved.
    [[gnu::always_inline]] void SetCutoff(tDspIntLanes tick, tDspFloatLanes cutoff) {
        const tDspFloatLanes c = DspClamp(cutoff, 0.0f, 1.0f);
        const tDspIntLanes moved = tick & (c != m_fCutoff);
        if (!DspAnyLane(moved))
            return;
        m_fCutoff = moved ? c : m_fCutoff;
        m_fTuning = moved ? DspLookup(g_LadderTable, DspTableIndex(m_fCutoff)) * 0.25f : m_fTuning;
    }
};

struct tagStereoLevelLanes {
    tDspFloatLanes m_fLevel{};
    tDspFloatLanes m_fPan{};
    tDspFloatLanes m_fLeftGain{};
    tDspFloatLanes m_fRightGain{};

    void LoadLane(int l, const CDspStereoLevel& x) {
        m_fLevel[l] = x.m_fLevel;
        m_fPan[l] = x.m_fPan;
        m_fLeftGain[l] = x.m_fLeftGain;
        m_fRightGain[l] = x.m_fRightGain;
    }
    void StoreLane(int l, CDspStereoLevel& x) const {
        x.m_fLevel = m_fLevel[l];
        x.m_fPan = m_fPan[l];
        x.m_fLeftGain = m_fLeftGain[l];
        x.m_fRightGain = m_fRightGain[l];
    }

    // SetLevel and SetPan; the gains follow from both (UpdateGains), which the unchanged lanes have already.
    [[gnu::always_inline]] void Set(tDspIntLanes tick, tDspFloatLanes level, tDspFloatLanes pan) {
        const tDspFloatLanes nextLevel = DspClamp(level, 0.0f, 2.0f);
        m_fLevel = (tick & (nextLevel != m_fLevel)) ? nextLevel : m_fLevel;
        const tDspFloatLanes nextPan = DspClamp(pan, -1.0f, 1.0f);
        m_fPan = (tick & (nextPan != m_fPan)) ? nextPan : m_fPan;
        m_fLeftGain = m_fPan > 0.0f ? (1.0f - m_fPan) * m_fLevel : m_fLevel;
        m_fRightGain = m_fPan < 0.0f ? (1.0f + m_fPan) * m_fLevel : m_fLevel;
    }
};
