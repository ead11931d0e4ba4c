#pragma once
// Sets a timbre and its two waves up in the musician's terms: oscillator tuning relative to concert
// pitch, mixer, filter, the three envelopes, LFOs and velocity. Every value lands in the timbre's own
// parameters through its setters, so what the synthesizer page shows is what was designed.

#include "model/timbre.h"
#include "model/wave.h"

#include <initializer_list>

// One partial of a wave: harmonic number and amplitude.
struct tagPartial {
    int m_nHarmonic;
    float m_fAmplitude;
};

// Partial sets for the waves.
enum class EWaveRecipe { kSine, kSaw, kSquare, kTriangle };

class CSoundDesigner {
public:
    CSoundDesigner(CTimbre& timbre, CWave& waveA, CWave& waveB);

    CSoundDesigner& Name(const char* pszName);
    CSoundDesigner& WaveA(const char* pszName, std::initializer_list<tagPartial> partials);
    CSoundDesigner& WaveB(const char* pszName, std::initializer_list<tagPartial> partials);
    // The first n partials of a classic shape.
    CSoundDesigner& WaveA(EWaveRecipe recipe, int nPartials = 24);
    CSoundDesigner& WaveB(EWaveRecipe recipe, int nPartials = 24);

    // Tuning relative to concert pitch (note 69 sounding 440 Hz with 0 and 0): whole semitones and cents.
    // Phase distortion: one of the five shapes and its amount.
    CSoundDesigner& OscA(int nShape, int nSemitones, float fCents, float fDistortion);
    CSoundDesigner& OscB(int nShape, int nSemitones, float fCents, float fDistortion);
    // Oscillator B restarts with every cycle of oscillator A.
    CSoundDesigner& HardSyncB();
    // Envelope 1 moves both distortions by these depths.
    CSoundDesigner& DistortionEnvelope(float fDepthA, float fDepthB, float fAttack, float fDecay,
                                       float fSustain, float fRelease);
    // LFO 2 moves both distortions.
    CSoundDesigner& DistortionLfo(float fDepthA, float fDepthB, float fRate);

    CSoundDesigner& Mix(float fA, float fB, float fRing = 0.0f, float fNoise = 0.0f);
    CSoundDesigner& RingInputs(float fA, float fB);
    CSoundDesigner& NoiseColor(float fColor);

    CSoundDesigner& Filter(int nType, float fCutoff, float fEmphasis, float fKeytrack);
    CSoundDesigner& Overdrive(float fAmount);
    // Envelope 2 opens the filter by the depth.
    CSoundDesigner& FilterEnvelope(float fDepth, float fAttack, float fDecay, float fSustain, float fRelease);
    // LFO 3 moves the cutoff (and, through Tremolo, the gain; through AutoPan, the panning).
    CSoundDesigner& FilterLfo(float fDepth, float fRate);
    CSoundDesigner& Tremolo(float fDepth, float fRate);
    CSoundDesigner& AutoPan(float fDepth, float fRate);

    // Envelope 3 is the amplitude.
    CSoundDesigner& AmpEnvelope(float fAttack, float fDecay, float fSustain, float fRelease);
    // The envelopes' stage times follow the key by this much (negative: faster up the keyboard).
    CSoundDesigner& EnvelopeKeytrack(float fAmount);
    CSoundDesigner& Gain(float fGain);
    CSoundDesigner& Pan(float fPan);
    // How far velocity scales the gain and opens the filter.
    CSoundDesigner& Velocity(float fToGain, float fToCutoff);
    // LFO 1 on both pitches, centred on the tuning: rate (0..1) and depth in cents from peak to peak.
    CSoundDesigner& Vibrato(float fRate, float fCents);
    // LFO 1 on oscillator B's pitch alone, by semitones from peak to peak: with hard sync it sweeps the
    // tone while oscillator A keeps the pitch.
    CSoundDesigner& SweepB(float fRate, float fSemitones);

private:
    void Set(int nParameter, float fValue);
    void TunePitch(int nSemitoneParameter, int nFineParameter, int nSemitones, float fCents);
    static void MakeWave(CWave& wave, const char* pszName, std::initializer_list<tagPartial> partials);
    static void MakeWave(CWave& wave, EWaveRecipe recipe, int nPartials);

    CTimbre& m_Timbre;
    CWave& m_WaveA;
    CWave& m_WaveB;
    float m_fVibratoCents = 0.0f;
    int m_nSemitonesA = 0;
    int m_nSemitonesB = 0;
    float m_fCentsA = 0.0f;
    float m_fCentsB = 0.0f;
};
