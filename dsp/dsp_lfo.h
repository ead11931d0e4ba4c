#pragma once
// A control-rate LFO (0..1 out): triangle, square with a half step at each edge, or sample-and-hold
// random, each with an adjustable symmetry. Rate 0..1 maps to 0.1 Hz .. 40 Hz through the rate table.

#include "dsp/dsp_object.h"

#include <cstdint>

enum ELfoShape : std::int32_t {
    kLfoTriangle = 0,
    kLfoSquare = 1,
    kLfoRandom = 2,
};

class CDspLfo : public CDspObject {
public:
    // Seeded from DspSeed() (the tick count unless a test installed another source).
    explicit CDspLfo(std::int32_t divisor);

    // The rate table of the new control rate; phase 0, wrap flag set, increment re-read.
    void OnSampleRate(float rate) override;

    // Only 0..2 are taken; false otherwise or when unchanged.
    bool SetShape(std::int32_t shape);
    // Clamped to 0..1; a change re-reads the increment.
    bool SetRate(float rate);
    // Clamped to 0.0001..0.9999; a change recomputes the two reciprocals.
    bool SetSymmetry(float symmetry);
    // Phase 0 and wrap flag set: a note-on of a synchronised LFO.
    void Restart();
    void SetSeed(std::uint32_t seed) { m_nState = static_cast<std::uint16_t>(seed); }

    // One control tick; returns the output 0..1.
    float Step();

    float GetRateParameter() const { return m_fRateParameter; }
    float GetIncrement() const { return m_fIncrement; }
    float GetPhase() const { return m_fPhase; }
    bool HasWrapped() const { return m_bWrapped; }
    std::int32_t GetShape() const { return m_nShape; }
    float GetSymmetry() const { return m_fSymmetry; }

private:
    // Steps LFOs side by side (dsp_control_lanes.h).
    friend struct tagLfoLanes;

    const float* m_pRateTable = nullptr;
    float m_fRateParameter = 0.0f;
    float m_fIncrement = 0.0f;
    float m_fPhase = 0.0f;
    bool m_bWrapped = true;
    std::int32_t m_nShape = kLfoTriangle;
    float m_fSymmetry = 0.5f;
    float m_fInverseRise = 2.0f; // 1/s
    float m_fInverseFall = 2.0f; // 1/(1 - s)
    float m_fRandom = 0.0f;
    std::uint16_t m_nState = 0;
    bool m_bRandomFlag = false;
    bool m_bSquareFlagA = true;
    bool m_bSquareFlagB = false;
};
