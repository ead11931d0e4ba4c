#pragma once
// A control-rate delay-attack-decay-sustain-release envelope (0..1 out). Stage times run from 10 ms
// (parameter 0) to 10 s (parameter 1) through the rate table, scaled by a time scale; in ADR mode the
// release follows the decay at once, and a note-off releases from wherever the envelope stands.

#include "dsp/dsp_object.h"

#include <cstdint>

enum EEnvelopeState : std::int32_t {
    kEnvelopeOff = -1,
    kEnvelopeDelay = 0,
    kEnvelopeAttack = 1,
    kEnvelopeDecay = 2,
    kEnvelopeSustain = 3,
    kEnvelopeRelease = 4,
    kEnvelopeDone = 5,
};

class CDspEnvelope : public CDspObject {
public:
    explicit CDspEnvelope(std::int32_t divisor);

    // The rate table of the new control rate; phase 0, wrap flag set, stage rates and increment again.
    void OnSampleRate(float rate) override;

    // The control-rate update: time scale -1..1 and the five stage parameters 0..1, clamped. A change of
    // anything but the sustain level recomputes the stage rates; the sustain level acts through the stages.
    void SetStages(float timeScale, float delay, float attack, float decay, float sustain, float release);
    // Set: ADSR, holding at the sustain level; clear: ADR, releasing after the decay.
    void SetSustainMode(bool sustain) { m_bSustainMode = sustain; }

    // Note-on: from the delay stage, or straight into the attack when there is no delay.
    void Start();
    // Note-off: from delay straight off; from attack, decay or sustain into the release at the present
    // level; release, done and off are left alone.
    void Release();

    // One control tick; returns the output 0..1.
    float Step();

    std::int32_t GetState() const { return m_nState; }
    float GetIncrement() const { return m_fIncrement; }
    float GetPhase() const { return m_fPhase; }
    bool HasWrapped() const { return m_bWrapped; }
    float GetReleaseLevel() const { return m_fReleaseLevel; }
    float GetSustain() const { return m_fSustain; }
    bool IsSustainMode() const { return m_bSustainMode; }
    float GetStageRate(std::int32_t state) const;

private:
    // Steps envelopes side by side (dsp_control_lanes.h).
    friend struct tagEnvelopeLanes;

    void UpdateRates();
    float CurrentLevel() const;

    const float* m_pRateTable = nullptr;
    float m_fIncrement = 0.0f;
    float m_fPhase = 0.0f;
    bool m_bWrapped = true;
    bool m_bSustainMode = false;
    float m_fTimeScale = 0.0f;
    float m_fDelay = 0.0f;
    float m_fAttack = 0.0f;
    float m_fDecay = 0.0f;
    float m_fSustain = 1.0f;
    float m_fRelease = 0.0f;
    float m_fDelayRate = 0.0f;
    float m_fAttackRate = 0.0f;
    float m_fDecayRate = 0.0f;
    float m_fReleaseRate = 0.0f;
    float m_fReleaseLevel = 0.0f;
    std::int32_t m_nState = kEnvelopeOff;
};
