/*
 * Translates musical settings into numbered timbre parameters and harmonic tables. Each chained
 * setter writes through Set, which checks the index, and returns the designer so that a whole
 * sound reads as one expression. Tuning is the one part with memory: the oscillator setters and
 * Vibrato store their values and both go through TunePitch, so they may come in either order. Some
 * setters share an LFO and overwrite each other's rate. Waves are built in a local array, have
 * their empty slots numbered, and are then handed over whole.
 */
#include "tools/make_default_project/sound_designer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// With keytracking on, oscillator pitch 0.33 is 220 Hz at note 69; twelve semitones up is concert pitch.
constexpr float kConcertOffset = 0.12f;
// A pitch value of 1.0 spans 100 semitones, so a semitone is 0.01 and a cent a hundredth of that.
// The two constants must change together.
constexpr float kPitchPerSemitone = 0.01f;
constexpr float kPitchPerCent = 0.0001f;
// Pitch modulation is the source times the depth times 0.1.
constexpr float kPitchDepthScale = 0.1f;
// The middle of the keyboard (note 60) as the voices see it: envelope keytracking is centred there.
constexpr float kMiddleKey = 0.6f;

} // namespace

// Tunes both oscillators at once, so a timbre that gets no design is still at concert pitch. The
// member defaults are already in place here, so the vibrato correction is zero.
CSoundDesigner::CSoundDesigner(CTimbre& timbre, CWave& waveA, CWave& waveB)
    : m_Timbre(timbre), m_WaveA(waveA), m_WaveB(waveB) {
    TunePitch(0, 1, 0, 0.0f);
    TunePitch(8, 9, 0, 0.0f);
}

void CSoundDesigner::Set(int nParameter, float fValue) {
    // An out-of-range parameter index is a fault of the design tables, not of the program's input.
    if (nParameter < 0 || nParameter >= kTimbreParameterCount) {
        // Aborting ends the tool before any project file is written.
        std::fprintf(stderr, "make_default_project: parameter %d does not exist\n", nParameter);
        std::abort();
    }
    m_Timbre.SetParameter(nParameter, fValue);
}

void CSoundDesigner::TunePitch(int nSemitoneParameter, int nFineParameter, int nSemitones, float fCents) {
    Set(nSemitoneParameter, kConcertOffset + kPitchPerSemitone * static_cast<float>(nSemitones));
    // A triangle LFO swings from 0 to 1: its mean (half the depth) is taken back off the fine tuning.
    Set(nFineParameter, kPitchPerCent * (fCents - 0.5f * m_fVibratoCents));
}

namespace {

// Slots a recipe leaves empty get the next harmonic numbers above the ones it used, silent: the wave
// sounds the same, and the wave panel's boxes (1..128) show what the slots hold instead of a 0 they
// cannot show.
void NumberSilentSlots(tagHarmonic* harmonics) {
    // The whole array is scanned first because a recipe may list its harmonics in any order.
    // Partials 1, 3 and 5 make the silent slots start at 6.
    int nNext = 1;
    for (int i = 0; i < kWavePartialCount; ++i)
        nNext = std::max(nNext, harmonics[i].m_nHarmonic + 1);
    for (int i = 0; i < kWavePartialCount; ++i) {
        // Harmonic number 0 is what marks a slot as empty, so the arrays passed in must start out
        // zeroed.
        if (harmonics[i].m_nHarmonic != 0)
            continue;
        // From 128 on the number repeats; that is harmless, as these slots have amplitude 0.
        harmonics[i] = {static_cast<std::uint8_t>(std::min(nNext, 128)), 0.0f};
        nNext = std::min(nNext + 1, 128);
    }
}

} // namespace

// Partials need numbers from 1 to 255: a 0 would be taken for an empty slot and lose its
// amplitude, and the number is stored in a byte. Partials beyond kWavePartialCount are dropped.
void CSoundDesigner::MakeWave(CWave& wave, const char* pszName, std::initializer_list<tagPartial> partials) {
    tagHarmonic harmonics[kWavePartialCount] = {};
    int i = 0;
    for (const tagPartial& partial : partials) {
        if (i == kWavePartialCount)
            break;
        harmonics[i++] = {static_cast<std::uint8_t>(partial.m_nHarmonic), partial.m_fAmplitude};
    }
    NumberSilentSlots(harmonics);
    wave.SetHarmonics(harmonics);
    wave.SetName(pszName);
}

// The starting amplitude 1/n is already the sawtooth's, so that case only sets the name. The third
// partial (i = 2) is harmonic 5 for both odd series, at 1/5 for the square and 1/25 for the
// triangle.
void CSoundDesigner::MakeWave(CWave& wave, EWaveRecipe recipe, int nPartials) {
    tagHarmonic harmonics[kWavePartialCount] = {};
    const char* pszName = "Sine";
    for (int i = 0; i < nPartials && i < kWavePartialCount; ++i) {
        int n = i + 1;
        float a = 1.0f / static_cast<float>(n);
        switch (recipe) {
        case EWaveRecipe::kSine:
            // The sine keeps its upper harmonics numbered but silent.
            a = i == 0 ? 1.0f : 0.0f;
            break;
        case EWaveRecipe::kSaw:
            pszName = "Sawtooth";
            break;
        case EWaveRecipe::kSquare:
            pszName = "Square";
            n = 2 * i + 1;
            a = 1.0f / static_cast<float>(n);
            break;
        case EWaveRecipe::kTriangle:
            pszName = "Triangle";
            n = 2 * i + 1;
            a = 1.0f / static_cast<float>(n * n);
            break;
        }
        // The odd series outgrow the byte first: i = 128 would give 257, which would wrap round to
        // harmonic 1.
        if (n > 255)
            break;
        harmonics[i] = {static_cast<std::uint8_t>(n), a};
    }
    NumberSilentSlots(harmonics);
    wave.SetHarmonics(harmonics);
    wave.SetName(pszName);
}

CSoundDesigner& CSoundDesigner::Name(const char* pszName) {
    m_Timbre.SetName(pszName);
    return *this;
}

CSoundDesigner& CSoundDesigner::WaveA(const char* pszName, std::initializer_list<tagPartial> partials) {
    MakeWave(m_WaveA, pszName, partials);
    return *this;
}

CSoundDesigner& CSoundDesigner::WaveB(const char* pszName, std::initializer_list<tagPartial> partials) {
    MakeWave(m_WaveB, pszName, partials);
    return *this;
}

CSoundDesigner& CSoundDesigner::WaveA(EWaveRecipe recipe, int nPartials) {
    MakeWave(m_WaveA, recipe, nPartials);
    return *this;
}

CSoundDesigner& CSoundDesigner::WaveB(EWaveRecipe recipe, int nPartials) {
    MakeWave(m_WaveB, recipe, nPartials);
    return *this;
}

// Semitones and cents are kept so that a later Vibrato can work out the fine tuning again.
// Oscillator B's parameters lie 8 above A's: 0, 1 and 5 here are 8, 9 and 13 there.
CSoundDesigner& CSoundDesigner::OscA(int nShape, int nSemitones, float fCents, float fDistortion) {
    m_Timbre.SetShapeA(nShape);
    m_fCentsA = fCents;
    m_nSemitonesA = nSemitones;
    TunePitch(0, 1, nSemitones, fCents);
    Set(5, fDistortion);
    return *this;
}

CSoundDesigner& CSoundDesigner::OscB(int nShape, int nSemitones, float fCents, float fDistortion) {
    m_Timbre.SetShapeB(nShape);
    m_fCentsB = fCents;
    m_nSemitonesB = nSemitones;
    TunePitch(8, 9, nSemitones, fCents);
    Set(13, fDistortion);
    return *this;
}

CSoundDesigner& CSoundDesigner::HardSyncB() {
    m_Timbre.SetFlags(kSwitchHardSyncB, true);
    return *this;
}

// The three envelopes have the same layout, 7 parameters apart, starting at 49, 56 and 63 with
// attack, decay, sustain and release.
CSoundDesigner& CSoundDesigner::DistortionEnvelope(float fDepthA, float fDepthB, float fAttack, float fDecay,
                                                   float fSustain, float fRelease) {
    Set(6, fDepthA);
    Set(14, fDepthB);
    Set(49, fAttack);
    Set(50, fDecay);
    Set(51, fSustain);
    Set(52, fRelease);
    return *this;
}

CSoundDesigner& CSoundDesigner::DistortionLfo(float fDepthA, float fDepthB, float fRate) {
    Set(7, fDepthA);
    Set(15, fDepthB);
    Set(77, fRate);
    return *this;
}

CSoundDesigner& CSoundDesigner::Mix(float fA, float fB, float fRing, float fNoise) {
    Set(87, fA);
    Set(88, fB);
    Set(89, fRing);
    Set(90, fNoise);
    return *this;
}

CSoundDesigner& CSoundDesigner::RingInputs(float fA, float fB) {
    Set(70, fA);
    Set(71, fB);
    return *this;
}

CSoundDesigner& CSoundDesigner::NoiseColor(float fColor) {
    Set(72, fColor);
    return *this;
}

CSoundDesigner& CSoundDesigner::Filter(int nType, float fCutoff, float fEmphasis, float fKeytrack) {
    m_Timbre.SetFilterType(nType);
    Set(35, fCutoff);
    Set(38, fEmphasis);
    Set(36, fKeytrack);
    return *this;
}

CSoundDesigner& CSoundDesigner::Overdrive(float fAmount) {
    Set(37, fAmount);
    return *this;
}

CSoundDesigner& CSoundDesigner::FilterEnvelope(float fDepth, float fAttack, float fDecay, float fSustain,
                                               float fRelease) {
    Set(39, fDepth);
    Set(56, fAttack);
    Set(57, fDecay);
    Set(58, fSustain);
    Set(59, fRelease);
    return *this;
}

// FilterLfo, Tremolo and AutoPan have depths of their own but share rate parameter 81, so the last
// one called decides the speed for all three.
CSoundDesigner& CSoundDesigner::FilterLfo(float fDepth, float fRate) {
    Set(40, fDepth);
    Set(81, fRate);
    return *this;
}

CSoundDesigner& CSoundDesigner::Tremolo(float fDepth, float fRate) {
    Set(45, fDepth);
    Set(81, fRate);
    return *this;
}

CSoundDesigner& CSoundDesigner::AutoPan(float fDepth, float fRate) {
    Set(48, fDepth);
    Set(81, fRate);
    return *this;
}

CSoundDesigner& CSoundDesigner::AmpEnvelope(float fAttack, float fDecay, float fSustain, float fRelease) {
    Set(63, fAttack);
    Set(64, fDecay);
    Set(65, fSustain);
    Set(66, fRelease);
    return *this;
}

// An amount of -0.5 stores a stretch of +0.3. At key 0.6 the sum is 0 and the times stay as
// designed; at key 0.8 it is -0.1, so the stages get shorter.
CSoundDesigner& CSoundDesigner::EnvelopeKeytrack(float fAmount) {
    // Time scale = keytrack x key + stretch: zero at the middle of the keyboard.
    for (const int nEnvelope : {49, 56, 63}) {
        // Keytrack and stretch are the sixth and seventh parameters of each envelope's block.
        Set(nEnvelope + 5, fAmount);
        Set(nEnvelope + 6, -fAmount * kMiddleKey);
    }
    return *this;
}

CSoundDesigner& CSoundDesigner::Gain(float fGain) {
    Set(42, fGain);
    return *this;
}

CSoundDesigner& CSoundDesigner::Pan(float fPan) {
    Set(47, fPan);
    return *this;
}

CSoundDesigner& CSoundDesigner::Velocity(float fToGain, float fToCutoff) {
    Set(46, fToGain);
    Set(41, fToCutoff);
    return *this;
}

// Example: 18 cents give a depth of 18 x 0.0001 / 0.1 = 0.018 for both oscillators.
CSoundDesigner& CSoundDesigner::Vibrato(float fRate, float fCents) {
    // Must be stored before the TunePitch calls below, which subtract half of it.
    m_fVibratoCents = fCents;
    const float fDepth = fCents * kPitchPerCent / kPitchDepthScale;
    Set(3, fDepth);
    Set(11, fDepth);
    Set(73, fRate);
    TunePitch(0, 1, m_nSemitonesA, m_fCentsA);
    TunePitch(8, 9, m_nSemitonesB, m_fCentsB);
    return *this;
}

// Takes LFO 1 over from Vibrato and clears A's depth so that A holds its pitch. Tuning is not
// recentred: B's set pitch is the bottom of the sweep. Twelve semitones work out as 12 x 0.01 /
// 0.1 = 1.2.
CSoundDesigner& CSoundDesigner::SweepB(float fRate, float fSemitones) {
    Set(3, 0.0f);
    Set(11, fSemitones * kPitchPerSemitone / kPitchDepthScale);
    Set(73, fRate);
    return *this;
}
