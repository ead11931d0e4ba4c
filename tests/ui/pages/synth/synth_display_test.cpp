// The synthesizer page's display lines: the panel's title and the control's text with its value, read
// from the timbre and the wave, each line 24 characters.

#include "model/timbre.h"
#include "model/wave.h"
#include "ui/pages/synth/synth_display.h"
#include "ui/pages/synth/synth_ids.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// This file checks the two text lines the synthesizer page displays for a control. Each table row
// names a panel and a sub id, prepares the model and gives the expected title and value line. The
// loop builds a fresh timbre and wave for every row, runs the row's setup, calls
// FormatSynthDisplay and compares both lines by content. A second test covers panel ids for which
// the formatter returns false.
struct tagDisplayCase {
    int nPanel;
    int nSub;
    // Runs after the reset and before the formatting; it receives both models so that a row can
    // change either the timbre or a partial of the wave.
    std::function<void(CTimbre&, CWave&)> setup;
    const char* pszLine1;
    const char* pszLine2;
    // Only the cosine row sets this; the default lets the other rows leave it out.
    bool bCosine = false;
};

// For rows that display the value a reset timbre or a new wave already holds, such as the sustain
// level of 1.000.
const auto kNoSetup = [](CTimbre&, CWave&) {};

// Builds a setup that writes one parameter. It captures by value because the returned function
// runs long after the arguments are gone.
std::function<void(CTimbre&, CWave&)> Parameter(int nIndex, float fValue) {
    return [=](CTimbre& t, CWave&) { t.SetParameter(nIndex, fValue); };
}

TEST(SynthDisplayTest, LinesOfEachPanelAsATable) {
    // The rows fix both the units and the padding. Fine pitch 0.01 shows as 100.0 Cent, a pitch
    // modulation of -0.25 as -250 Cent, and a distortion of 0.255 as 25.5 %. Waves and partials
    // are counted from 1 on the display, so wave 41 appears as 42 and amplitude slot 2 as 3. Words
    // follow the value as well: panning reads Left, Center or Right by its sign, and noise color
    // is White at 0.3333 but Blue at 0.5.
    const tagDisplayCase cases[] = {
        {kIdOscillatorA, kSubOscSemitone, Parameter(0, 0.12f), "Oscillator A", "Semitone              12"},
        {kIdOscillatorA, kSubOscFinePitch, Parameter(1, 0.01f), "Oscillator A", "Fine Pitch    100.0 Cent"},
        {kIdOscillatorB, 4078, Parameter(11, -0.25f), "Oscillator B", "Pitch Mod. 2   -250 Cent"},
        {kIdOscillatorA, kSubOscLowFrequency, kNoSetup, "Oscillator A", "Low Frequency        Off"},
        {kIdOscillatorA, kSubOscKeytrack, kNoSetup, "Oscillator A", "Keytrack              On"},
        {kIdOscillatorB, kSubOscHardSync, [](CTimbre& t, CWave&) { t.SetFlags(kSwitchHardSyncB, true); },
         "Oscillator B", "Hard Sync             On"},
        {kIdOscillatorB, kSubOscDistortionType, [](CTimbre& t, CWave&) { t.SetShapeB(1); }, "Oscillator B",
         "Dist. Type     Half Sine"},
        {kIdOscillatorB, kSubOscWaveSelect, [](CTimbre& t, CWave&) { t.SetWaveB(41); }, "Oscillator B",
         "Wave Select  Number:  42"},
        {kIdOscillatorA, kSubOscDistortion, Parameter(5, 0.255f), "Oscillator A", "Distortion        25.5 %"},
        {kIdOscillatorA, 4083, Parameter(7, -0.5f), "Oscillator A", "Distortion Mod. 2 -0.500"},
        {kIdOscillatorA, kSubOscPitchSource1, kNoSetup, "Oscillator A", ""},
        {kIdWaveshaperB, kSubShaperOperation, kNoSetup, "Waveshaper B", "Operation            Off"},
        {kIdWaveshaperA, 4093, Parameter(19, 0.75f), "Waveshaper A", "Positive Threshold 0.750"},
        {kIdWaveshaperB, kSubShaperLast, Parameter(33, -1.0f), "Waveshaper B", "Negative Upper    -1.000"},
        {kIdWavePanel, kSubWaveHarmonic, kNoSetup, "Additive Wave", "Harmonic  1            1"},
        {kIdWavePanel, kSubWaveHarmonic + 31, kNoSetup, "Additive Wave", "Harmonic 32           32"},
        {kIdWavePanel, kSubWaveAmplitude + 2, [](CTimbre&, CWave& w) { w.SetHarmonicAmplitude(2, 0.5f); },
         "Additive Wave", "Amplitude  3    3: 0.500"},
        {kIdFilter, kSubFilterType, kNoSetup, "Filter      Lowpass 24dB", "Change Type"},
        {kIdFilter, kSubFilterCutoff, [](CTimbre& t, CWave&) { t.SetFilterType(8); },
         "Filter            Bypass", "Cutoff Frequency   1.000"},
        {kIdFilter, 4170, Parameter(41, 0.125f), "Filter      Lowpass 24dB", "Cutoff Mod. 3      0.125"},
        {kIdAttenuator, kSubAttenuatorPanning, Parameter(47, -0.3f), "Attenuator",
         "Panning    Left   -0.300"},
        {kIdAttenuator, kSubAttenuatorPanning, Parameter(47, 0.0f), "Attenuator", "Panning    Center  0.000"},
        {kIdAttenuator, kSubAttenuatorPanning, Parameter(47, 1.0f), "Attenuator", "Panning    Right   1.000"},
        {kIdAttenuator, kSubAttenuatorLast, Parameter(48, 0.5f), "Attenuator", "Panning Mod.       0.500"},
        {kIdEnvelope3, kSubEnvelopeMode, [](CTimbre& t, CWave&) { t.SetFlags(kSwitchEnvelope3Adr, true); },
         "Envelope 3", "Mode                 ADR"},
        {kIdEnvelope2, kSubEnvelopeMode, kNoSetup, "Envelope 2", "Mode                ADSR"},
        {kIdEnvelope1, 4188, kNoSetup, "Envelope 1", "Sustain Level      1.000"},
        {kIdRingModulator, kSubRingLevelB, Parameter(71, 0.5f), "Ring Modulator", "Oscillator B Level 0.500"},
        {kIdNoise, kSubNoiseColor, Parameter(72, -0.5f), "Noise Generator", "Color       Pink  -0.500"},
        {kIdNoise, kSubNoiseColor, Parameter(72, 0.3333f), "Noise Generator", "Color       White  0.333"},
        {kIdNoise, kSubNoiseColor, Parameter(72, 0.5f), "Noise Generator", "Color       Blue   0.500"},
        {kIdLfo2, kSubLfoSync, kNoSetup, "LFO 2", "Syncronization        On"},
        {kIdLfo1, kSubLfoTriangle, kNoSetup, "LFO 1", "Shape    Triangle (Ramp)"},
        {kIdLfo1, kSubLfoTriangle + 1, kNoSetup, "LFO 1", "Shape     Square (Pulse)"},
        {kIdLfo3, kSubLfoRandom, kNoSetup, "LFO 3", "Shape        Random Wave"},
        {kIdLfo3, kSubLfoSymmetry, Parameter(84, 0.25f), "LFO 3", "Symmetry          25.0 %"},
        {kIdMastertune, kSubTuneTestTone, kNoSetup, "Mastertune", "Test Tone 440 Hertz  Off"},
        {kIdMastertune, kSubTuneFine, Parameter(85, -0.005f), "Mastertune", "Tune          -50.0 Cent"},
        {kIdSynthMixer, 4208, Parameter(89, 0.25f), "Mixer", "Ring Mod. Level    0.250"},
        {kIdSineButton, 0, kNoSetup, "Wave Monitor", "Display Mode        Sine"},
        {kIdCosineButton, 0, kNoSetup, "Wave Monitor", "Display Mode      Cosine", true},
    };
    for (const tagDisplayCase& c : cases) {
        CTimbre timbre;
        // Brings the timbre to the defaults that the rows without a setup expect.
        timbre.Reset(false);
        CWave wave;
        c.setup(timbre, wave);
        tagSynthDisplayLines lines;
        // A false result leaves no lines worth comparing, so the assertion ends the whole table
        // here; the comparisons below only record a failure and let the later rows run.
        ASSERT_TRUE(FormatSynthDisplay(timbre, &wave, c.bCosine, c.nPanel, c.nSub, lines));
        // Both sides are compared as text, since comparing two character pointers would compare
        // addresses.
        EXPECT_EQ(std::string(lines.strLine1), c.pszLine1) << c.nPanel << "/" << c.nSub;
        EXPECT_EQ(std::string(lines.strLine2), c.pszLine2) << c.nPanel << "/" << c.nSub;
        // An upper limit and not an exact length: titles such as "LFO 1" are shorter, and a
        // selector's value line may be empty.
        EXPECT_LE(lines.strLine1.GetLength(), 24);
        EXPECT_LE(lines.strLine2.GetLength(), 24);
    }
}

TEST(SynthDisplayTest, PanelsOutsideThePageAreLeftToTheBase) {
    CTimbre timbre;
    CWave wave;
    tagSynthDisplayLines lines;
    // False tells the caller to produce the text itself. The contents of lines are not checked in
    // that case, so callers should not rely on them.
    EXPECT_FALSE(FormatSynthDisplay(timbre, &wave, false, 4001, 4050, lines));
    EXPECT_FALSE(FormatSynthDisplay(timbre, &wave, false, 4024, 0, lines));
}

} // namespace
