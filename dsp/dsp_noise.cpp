/*
 * Seeds the noise generator and turns a colour into a filter cutoff: -0.5 gives 0.625, 0.5 gives
 * 0.495.
 */
#include "dsp/dsp_noise.h"

#include "dsp/dsp_seed.h"

CDspNoise::CDspNoise() : m_nState(DspSeed()) {}

bool CDspNoise::SetColor(float colour) {
    colour = DspClamp(colour, -1.0f, 1.0f);
    if (colour == m_fColour)
        return false;
    m_fColour = colour;
    if (colour > 0.0f)
        SetCutoff(0.99f * colour);
    else if (colour < 0.0f)
        SetCutoff(0.75f * colour + 1.0f);
    return true;
}
