/*
 * Runs an envelope as a state machine in which each stage moves a phase from 0 to 1 by the stage's
 * increment. SetStages and OnSampleRate turn the parameters into increments through the rate
 * table; Start and Release choose the stage, and Step advances it, shapes the phase into the level
 * and loads the next stage's increment on a wrap. The lane version in dsp_control_lanes.h computes
 * the same step, so a change to Step has to be made there too.
 */
#include "dsp/dsp_envelope.h"

#include "dsp/dsp_math.h"
#include "dsp/dsp_rate_tables.h"

CDspEnvelope::CDspEnvelope(std::int32_t divisor)
    : CDspObject(divisor), m_pRateTable(GetEnvelopeRateTable(GetDivisorInt())) {
    m_fIncrement = m_pRateTable[0];
    m_fDelayRate = m_fAttackRate = m_fDecayRate = m_fReleaseRate = m_pRateTable[0];
}

void CDspEnvelope::OnSampleRate(float) {
    // UpdateRates reads this table, so it is replaced first. The state is kept: a stage that was
    // running starts over from phase 0.
    m_pRateTable = GetEnvelopeRateTable(GetDivisorInt());
    m_fPhase = 0.0f;
    m_bWrapped = true;
    UpdateRates();
}

void CDspEnvelope::SetStages(float timeScale, float delay, float attack, float decay, float sustain,
                             float release) {
    timeScale = DspClamp(timeScale, -1.0f, 1.0f);
    delay = DspClamp(delay, 0.0f, 1.0f);
    attack = DspClamp(attack, 0.0f, 1.0f);
    decay = DspClamp(decay, 0.0f, 1.0f);
    release = DspClamp(release, 0.0f, 1.0f);
    // Stored ahead of the early return, because the comparison below leaves the sustain out. Step
    // reads it directly, so a new level acts even when no rate changes.
    m_fSustain = DspClamp(sustain, 0.0f, 1.0f);
    if (timeScale == m_fTimeScale && delay == m_fDelay && attack == m_fAttack && decay == m_fDecay &&
        release == m_fRelease)
        return;
    m_fTimeScale = timeScale;
    m_fDelay = delay;
    m_fAttack = attack;
    m_fDecay = decay;
    m_fRelease = release;
    UpdateRates();
}

// A stage in progress keeps its phase and goes on at the new speed, so turning a time parameter
// does not make the level jump.
void CDspEnvelope::UpdateRates() {
    const float k = m_fTimeScale;
    // Up to 16 times faster at -1, down to 0.125 times at +1.
    const float e = k == 0.0f ? 1.0f : (k < 0.0f ? 1.0f - 15.0f * k : 1.0f - 0.875f * k);
    // For a time scale of -0.5, e is 1 + 7.5 = 8.5; for +0.5 it is 1 - 0.4375 = 0.5625.
    m_fDelayRate = e * m_pRateTable[DspTableIndex(m_fDelay)];
    m_fAttackRate = e * m_pRateTable[DspTableIndex(m_fAttack)];
    m_fDecayRate = e * m_pRateTable[DspTableIndex(m_fDecay)];
    m_fReleaseRate = e * m_pRateTable[DspTableIndex(m_fRelease)];
    // Sustain, done and off have no stage rate; their increment stays.
    if (m_nState == kEnvelopeDelay || m_nState == kEnvelopeAttack || m_nState == kEnvelopeDecay ||
        m_nState == kEnvelopeRelease)
        m_fIncrement = GetStageRate(m_nState);
}

float CDspEnvelope::GetStageRate(std::int32_t state) const {
    switch (state) {
    case kEnvelopeDelay:
        return m_fDelayRate;
    case kEnvelopeAttack:
        return m_fAttackRate;
    case kEnvelopeDecay:
        return m_fDecayRate;
    case kEnvelopeRelease:
        return m_fReleaseRate;
    default:
        return 0.0f;
    }
}

void CDspEnvelope::Start() {
    m_fReleaseLevel = 0.0f;
    if (m_fDelay <= 0.0f) {
        m_fIncrement = m_fAttackRate;
        m_nState = kEnvelopeAttack;
    } else {
        m_fIncrement = m_fDelayRate;
        m_nState = kEnvelopeDelay;
    }
    m_fPhase = 0.0f;
    m_bWrapped = true;
}

// Uses the same formulas as Step without advancing the phase. In a decay to sustain 0.4 at phase
// 0.5 it gives 1 - 0.6 x 0.5 = 0.7, the level a release then starts from.
float CDspEnvelope::CurrentLevel() const {
    switch (m_nState) {
    case kEnvelopeAttack:
        return m_fPhase;
    case kEnvelopeDecay:
        return 1.0f - (1.0f - m_fSustain) * m_fPhase;
    case kEnvelopeSustain:
        return m_fSustain;
    default:
        return 0.0f;
    }
}

void CDspEnvelope::Release() {
    switch (m_nState) {
    case kEnvelopeDelay:
        // The output is still 0 during the delay, so there is nothing to fade out.
        m_nState = kEnvelopeOff;
        return;
    case kEnvelopeAttack:
    case kEnvelopeDecay:
    case kEnvelopeSustain:
        // Must come before the state and phase are overwritten, since CurrentLevel depends on
        // both.
        m_fReleaseLevel = CurrentLevel();
        m_fIncrement = m_fReleaseRate;
        m_nState = kEnvelopeRelease;
        m_fPhase = 0.0f;
        m_bWrapped = true;
        return;
    default:
        return;
    }
}

float CDspEnvelope::Step() {
    switch (m_nState) {
    case kEnvelopeDelay:
        m_fPhase += m_fIncrement;
        m_bWrapped = m_fPhase >= 1.0f;
        if (m_bWrapped) {
            m_fIncrement = m_fAttackRate;
            // The overshoot past 1 is dropped, so the attack's first step starts from exactly 0.
            m_fPhase = 0.0f;
            m_nState = kEnvelopeAttack;
        }
        return 0.0f;
    case kEnvelopeAttack:
        m_fPhase += m_fIncrement;
        m_bWrapped = m_fPhase >= 1.0f;
        if (!m_bWrapped)
            return m_fPhase;
        m_fIncrement = m_fDecayRate;
        m_fPhase = 0.0f;
        m_nState = kEnvelopeDecay;
        return 1.0f;
    case kEnvelopeDecay:
        m_fPhase += m_fIncrement;
        m_bWrapped = m_fPhase >= 1.0f;
        if (!m_bWrapped)
            return 1.0f - (1.0f - m_fSustain) * m_fPhase;
        m_fPhase -= 1.0f;
        // With no sustain level the release would be silent, so the envelope goes straight to off.
        if (m_fSustain <= 0.0f) {
            m_nState = kEnvelopeOff;
            return 0.0f;
        }
        // In ADR mode the release starts without a call to Release, so its starting level is set
        // here.
        m_fReleaseLevel = m_fSustain;
        if (m_bSustainMode) {
            m_nState = kEnvelopeSustain;
        } else {
            m_fPhase = 0.0f;
            m_fIncrement = m_fReleaseRate;
            m_nState = kEnvelopeRelease;
        }
        return m_fSustain;
    case kEnvelopeSustain:
        return m_fSustain;
    case kEnvelopeRelease:
        m_fPhase += m_fIncrement;
        m_bWrapped = m_fPhase >= 1.0f;
        if (m_bWrapped) {
            // Done lasts until the next Step, whose default case turns it into off.
            m_nState = kEnvelopeDone;
            m_fPhase = 0.0f;
            return 0.0f;
        }
        return (1.0f - m_fPhase) * m_fReleaseLevel;
    case kEnvelopeOff:
        return 0.0f;
    default:
        m_nState = kEnvelopeOff;
        return 0.0f;
    }
}
