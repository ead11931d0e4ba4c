#pragma once
// The voice's noise source: a 16-bit generator coloured by one section of its filter, pink (low-pass)
// for colours below 0, blue (high-pass) above, white at 0.

#include "dsp/dsp_filter.h"

#include <cstdint>

class CDspNoise : public CDspFilter {
public:
    // Seeded from DspSeed() (the tick count unless a test installed another source).
    CDspNoise();

    // Clamped to -1..1; false when unchanged. Above 0 the cutoff becomes 0.99 x colour, below 0
    // 0.75 x colour + 1 (colour -1: cutoff 0.25, about 110 Hz); 0 keeps the cutoff.
    bool SetColor(float colour);
    void SetSeed(std::uint32_t seed) { m_nState = seed; }

    float Render();

    float GetColor() const { return m_fColour; }
    std::uint32_t GetState() const { return m_nState; }

private:
    float m_fColour = 0.0f;
    std::uint32_t m_nState = 0; // the low 16 bits are the generator
};

inline float CDspNoise::Render() {
    m_nState = DspNextRandom(m_nState);
    const float n = static_cast<float>(m_nState) / 32768.0f - 1.0f;
    if (m_fColour < 0.0f)
        return RenderLowpassFeedback(n);
    if (m_fColour > 0.0f)
        return RenderHighpassFeedback(n);
    return n;
}
