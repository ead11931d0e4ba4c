#pragma once
// LFOs and envelopes of several voices stepped side by side, one vector lane each, for the control
// updates of voices that render side by side. A step is CDspLfo::Step or CDspEnvelope::Step for every
// lane at once: every branch is computed and each lane takes its own, so each gets the bits it would have
// got alone. Only the lanes of the step's mask change.

#include "dsp/dsp_envelope.h"
#include "dsp/dsp_lfo.h"
#include "dsp/dsp_math.h"
#include "dsp/dsp_vector.h"

// A bool as a lane of a mask.
inline std::int32_t DspLaneFlag(bool on) {
    return on ? -1 : 0;
}

struct tagLfoLanes {
    tDspFloatLanes m_fIncrement{};
    tDspFloatLanes m_fPhase{};
    tDspIntLanes m_nWrapped{};
    tDspIntLanes m_nShape{};
    tDspFloatLanes m_fSymmetry{};
    tDspFloatLanes m_fInverseRise{};
    tDspFloatLanes m_fInverseFall{};
    tDspFloatLanes m_fRandom{};
    tDspUintLanes m_nState{};
    tDspIntLanes m_nRandomFlag{};
    tDspIntLanes m_nSquareFlagA{};
    tDspIntLanes m_nSquareFlagB{};

    // Lane l takes an LFO's state, or gives its stepped state back (the settings stay in the LFO).
    void LoadLane(int l, const CDspLfo& x) {
        m_fIncrement[l] = x.m_fIncrement;
        m_fPhase[l] = x.m_fPhase;
        m_nWrapped[l] = DspLaneFlag(x.m_bWrapped);
        m_nShape[l] = x.m_nShape;
        m_fSymmetry[l] = x.m_fSymmetry;
        m_fInverseRise[l] = x.m_fInverseRise;
        m_fInverseFall[l] = x.m_fInverseFall;
        m_fRandom[l] = x.m_fRandom;
        m_nState[l] = x.m_nState;
        m_nRandomFlag[l] = DspLaneFlag(x.m_bRandomFlag);
        m_nSquareFlagA[l] = DspLaneFlag(x.m_bSquareFlagA);
        m_nSquareFlagB[l] = DspLaneFlag(x.m_bSquareFlagB);
    }
    void StoreLane(int l, CDspLfo& x) const {
        x.m_fPhase = m_fPhase[l];
        x.m_bWrapped = m_nWrapped[l] != 0;
        x.m_fRandom = m_fRandom[l];
        x.m_nState = static_cast<std::uint16_t>(m_nState[l]);
        x.m_bRandomFlag = m_nRandomFlag[l] != 0;
        x.m_bSquareFlagA = m_nSquareFlagA[l] != 0;
        x.m_bSquareFlagB = m_nSquareFlagB[l] != 0;
    }

    // One control tick of the lanes of active; returns every lane's output.
    [[gnu::always_inline]] tDspFloatLanes Step(tDspIntLanes active) {
        tDspFloatLanes phase = m_fPhase + m_fIncrement;
        const tDspIntLanes wrapped = phase >= 1.0f;
        phase = wrapped ? phase - 1.0f : phase;
        m_fPhase = active ? phase : m_fPhase;
        m_nWrapped = active ? wrapped : m_nWrapped;
        const tDspFloatLanes p = phase;
        const tDspFloatLanes s = m_fSymmetry;
        tDspFloatLanes out{};
        // Only the shapes some lane of the step has.
        if (DspAnyLane((m_nShape == static_cast<std::int32_t>(kLfoTriangle)) & active)) {
            const tDspFloatLanes triangle = p < s ? p * m_fInverseRise : (1.0f - p) * m_fInverseFall;
            out = m_nShape == static_cast<std::int32_t>(kLfoTriangle) ? triangle : out;
        }
        if (DspAnyLane((m_nShape == static_cast<std::int32_t>(kLfoSquare)) & active)) {
            // Each change of level passes one tick at 0.5.
            const tDspIntLanes square = m_nShape == static_cast<std::int32_t>(kLfoSquare);
            const tDspIntLanes above = p >= s;
            const tDspIntLanes a = m_nSquareFlagA;
            const tDspIntLanes b = m_nSquareFlagB;
            const tDspFloatLanes half = DspSplat<tDspFloatLanes>(0.5f);
            const tDspFloatLanes level =
                above ? (a ? half : DspSplat<tDspFloatLanes>(1.0f)) : (b ? half : tDspFloatLanes{});
            const tDspIntLanes set = tDspIntLanes{} - 1;
            const tDspIntLanes nextA = above ? tDspIntLanes{} : (b ? a : set);
            const tDspIntLanes nextB = above ? (a ? b : set) : tDspIntLanes{};
            const tDspIntLanes taking = square & active;
            m_nSquareFlagA = taking ? nextA : a;
            m_nSquareFlagB = taking ? nextB : b;
            out = square ? level : out;
        }
        if (DspAnyLane((m_nShape == static_cast<std::int32_t>(kLfoRandom)) & active)) {
            // A new value when the phase crosses the symmetry, both ways.
            const tDspIntLanes random = m_nShape == static_cast<std::int32_t>(kLfoRandom);
            const tDspIntLanes flag = m_nRandomFlag;
            const tDspIntLanes draw = (flag ? (p >= s) : (p < s)) & random & active;
            m_nRandomFlag = draw ? ~flag : flag;
            m_nState = draw ? DspNextRandom(m_nState) : m_nState;
            const tDspFloatLanes value =
                __builtin_convertvector(reinterpret_cast<tDspIntLanes>(m_nState), tDspFloatLanes) / 65536.0f;
            m_fRandom = draw ? value : m_fRandom;
            out = random ? m_fRandom : out;
        }
        return out;
    }
};

struct tagEnvelopeLanes {
    tDspFloatLanes m_fIncrement{};
    tDspFloatLanes m_fPhase{};
    tDspIntLanes m_nWrapped{};
    tDspIntLanes m_nSustainMode{};
    tDspFloatLanes m_fSustain{};
    tDspFloatLanes m_fDelayRate{};
    tDspFloatLanes m_fAttackRate{};
    tDspFloatLanes m_fDecayRate{};
    tDspFloatLanes m_fReleaseRate{};
    tDspFloatLanes m_fReleaseLevel{};
    tDspIntLanes m_nState{};

    void LoadLane(int l, const CDspEnvelope& x) {
        m_fIncrement[l] = x.m_fIncrement;
        m_fPhase[l] = x.m_fPhase;
        m_nWrapped[l] = DspLaneFlag(x.m_bWrapped);
        m_nSustainMode[l] = DspLaneFlag(x.m_bSustainMode);
        m_fSustain[l] = x.m_fSustain;
        m_fDelayRate[l] = x.m_fDelayRate;
        m_fAttackRate[l] = x.m_fAttackRate;
        m_fDecayRate[l] = x.m_fDecayRate;
        m_fReleaseRate[l] = x.m_fReleaseRate;
        m_fReleaseLevel[l] = x.m_fReleaseLevel;
        m_nState[l] = x.m_nState;
    }
    void StoreLane(int l, CDspEnvelope& x) const {
        x.m_fIncrement = m_fIncrement[l];
        x.m_fPhase = m_fPhase[l];
        x.m_bWrapped = m_nWrapped[l] != 0;
        x.m_fReleaseLevel = m_fReleaseLevel[l];
        x.m_nState = m_nState[l];
    }

    // One control tick of the lanes of active; returns every lane's output.
    [[gnu::always_inline]] tDspFloatLanes Step(tDspIntLanes active) {
        const tDspIntLanes state = m_nState;
        // Sustaining or off, the common state of held notes: nothing moves.
        const tDspIntLanes resting = (state == static_cast<std::int32_t>(kEnvelopeSustain)) |
                                     (state == static_cast<std::int32_t>(kEnvelopeOff));
        if (!DspAnyLane(active & ~resting))
            return state == static_cast<std::int32_t>(kEnvelopeSustain) ? m_fSustain : tDspFloatLanes{};
        const tDspIntLanes delay = state == static_cast<std::int32_t>(kEnvelopeDelay);
        const tDspIntLanes attack = state == static_cast<std::int32_t>(kEnvelopeAttack);
        const tDspIntLanes decay = state == static_cast<std::int32_t>(kEnvelopeDecay);
        const tDspIntLanes sustaining = state == static_cast<std::int32_t>(kEnvelopeSustain);
        const tDspIntLanes release = state == static_cast<std::int32_t>(kEnvelopeRelease);
        const tDspIntLanes off = state == static_cast<std::int32_t>(kEnvelopeOff);
        const tDspIntLanes other = ~(delay | attack | decay | sustaining | release | off);
        // The stages that run take their phase a step on.
        const tDspIntLanes moving = delay | attack | decay | release;
        const tDspFloatLanes advanced = m_fPhase + m_fIncrement;
        const tDspIntLanes wrapped = advanced >= 1.0f;
        const tDspFloatLanes zero{};
        const tDspFloatLanes sustain = m_fSustain;
        const tDspIntLanes silent = sustain <= 0.0f;

        // The output of each stage.
        tDspFloatLanes out = zero;
        out = (attack & ~wrapped) ? advanced : out;
        out = (attack & wrapped) ? DspSplat<tDspFloatLanes>(1.0f) : out;
        out = (decay & ~wrapped) ? 1.0f - (1.0f - sustain) * advanced : out;
        out = (decay & wrapped) ? (silent ? zero : sustain) : out;
        out = sustaining ? sustain : out;
        out = (release & ~wrapped) ? (1.0f - advanced) * m_fReleaseLevel : out;

        // The decay's end: off without a sustain; held, or released at once in ADR mode.
        const tDspIntLanes decayEnds = decay & wrapped;
        const tDspIntLanes held = decayEnds & ~silent & m_nSustainMode;
        const tDspIntLanes released = decayEnds & ~silent & ~m_nSustainMode;
        tDspFloatLanes phase = moving ? advanced : m_fPhase;
        phase = decayEnds ? advanced - 1.0f : phase;
        phase = ((delay | attack | release) & wrapped) | released ? zero : phase;
        tDspFloatLanes increment = m_fIncrement;
        increment = (delay & wrapped) ? m_fAttackRate : increment;
        increment = (attack & wrapped) ? m_fDecayRate : increment;
        increment = released ? m_fReleaseRate : increment;
        tDspIntLanes next = state;
        next = (delay & wrapped) ? tDspIntLanes{} + static_cast<std::int32_t>(kEnvelopeAttack) : next;
        next = (attack & wrapped) ? tDspIntLanes{} + static_cast<std::int32_t>(kEnvelopeDecay) : next;
        next = (decayEnds & silent) | other ? tDspIntLanes{} + static_cast<std::int32_t>(kEnvelopeOff) : next;
        next = held ? tDspIntLanes{} + static_cast<std::int32_t>(kEnvelopeSustain) : next;
        next = released ? tDspIntLanes{} + static_cast<std::int32_t>(kEnvelopeRelease) : next;
        next = (release & wrapped) ? tDspIntLanes{} + static_cast<std::int32_t>(kEnvelopeDone) : next;

        m_fPhase = active ? phase : m_fPhase;
        m_nWrapped = (active & moving) ? wrapped : m_nWrapped;
        m_fIncrement = active ? increment : m_fIncrement;
        m_fReleaseLevel = (active & decayEnds & ~silent) ? sustain : m_fReleaseLevel;
        m_nState = active ? next : m_nState;
        return out;
    }
};
