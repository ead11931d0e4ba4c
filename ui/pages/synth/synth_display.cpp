/*
 * Turns a control, given as a panel id and a sub id, into the two text lines that describe it,
 * reading the values from the timbre and the current wave. FormatSynthDisplay picks the title
 * first, then tries the two text tables through FormatBoundControl, and leaves what they do not
 * cover to FormatSpecial. The helpers write straight into the caller's string and leave it alone
 * when they have nothing to show, so an unlisted sub ends with an empty second line. No state is
 * kept between calls.
 */
#include "ui/pages/synth/synth_display.h"

#include "model/timbre.h"
#include "model/wave.h"
#include "ui/pages/synth/synth_bindings.h"
#include "ui/pages/synth/synth_ids.h"

namespace {

// A parameter-backed control's line: the format gets the parameter times the factor.
struct tagValueText {
    int nSub;
    const char* pszFormat;
    // Turns the stored parameter into the unit shown: a semitone parameter of 0.12 times 100
    // prints 12, and a fine pitch of 0.01 times 10000 prints 100.0 Cent.
    double fFactor;
};

// Label, number and unit fill 24 characters in each row, for example 8 for "Semitone" plus a field
// of 16, so a changed label needs its field width changed by the same amount. The sub alone is the
// key, because panels of one class share their sub ids and their texts.
constexpr tagValueText kValueTexts[] = {
    {4075, "Semitone%16.0f", 100.0},
    {4076, "Fine Pitch%9.1f Cent", 10000.0},
    {4077, "Pitch Mod. 1%7.0f Cent", 1000.0},
    {4078, "Pitch Mod. 2%7.0f Cent", 1000.0},
    {4079, "Pitch Mod. 3%7.0f Cent", 1000.0},
    {4081, "Distortion%12.1f %%", 100.0},
    {4082, "Distortion Mod. 1%7.3f", 1.0},
    {4083, "Distortion Mod. 2%7.3f", 1.0},
    {4090, "Signal Level%12.3f", 1.0},
    {4091, "Limit%19.3f", 1.0},
    {4092, "Signal Center%11.3f", 1.0},
    {4093, "Positive Threshold%6.3f", 1.0},
    {4094, "Positive Lower%10.3f", 1.0},
    {4095, "Positive Upper%10.3f", 1.0},
    {4096, "Negative Threshold%6.3f", 1.0},
    {4097, "Negative Lower%10.3f", 1.0},
    {4098, "Negative Upper%10.3f", 1.0},
    {4164, "Cutoff Frequency%8.3f", 1.0},
    {4165, "Keytrack%16.3f", 1.0},
    {4166, "Overdrive%15.3f", 1.0},
    {4167, "Emphasis%16.3f", 1.0},
    {4168, "Cutoff Mod. 1%11.3f", 1.0},
    {4169, "Cutoff Mod. 2%11.3f", 1.0},
    {4170, "Cutoff Mod. 3%11.3f", 1.0},
    {4174, "Gain%20.3f", 1.0},
    {4175, "Keytrack%16.3f", 1.0},
    {4176, "Gain Mod. 1%13.3f", 1.0},
    {4177, "Gain Mod. 2%13.3f", 1.0},
    {4178, "Gain Mod. 3%13.3f", 1.0},
    {4180, "Panning Mod.%12.3f", 1.0},
    {4186, "Attack Time%13.3f", 1.0},
    {4187, "Decay Time%14.3f", 1.0},
    {4188, "Sustain Level%11.3f", 1.0},
    {4189, "Release Time%12.3f", 1.0},
    {4190, "Delay Time%14.3f", 1.0},
    {4191, "Keytrack%16.3f", 1.0},
    {4192, "Time Stretch%12.3f", 1.0},
    {4193, "Oscillator A Level%6.3f", 1.0},
    {4194, "Oscillator B Level%6.3f", 1.0},
    {4200, "Rate%20.3f", 1.0},
    {4201, "Keytrack%16.3f", 1.0},
    {4202, "Symmetry%14.1f %%", 100.0},
    {4204, "Tune%15.1f Cent", 10000.0},
    {4205, "Test Tone Level%9.3f", 1.0},
    {4206, "Oscillator A Level%6.3f", 1.0},
    {4207, "Oscillator B Level%6.3f", 1.0},
    {4208, "Ring Mod. Level%9.3f", 1.0},
    {4209, "Noise Level%13.3f", 1.0},
};

// A switch's line: the format gets "On" or "Off".
struct tagSwitchText {
    int nSub;
    const char* pszFormat;
};

// The string fields pad on the left, which right-aligns "On" and "Off" at the same 24 characters
// as the value lines.
constexpr tagSwitchText kSwitchTexts[] = {
    {kSubOscLowFrequency, "Low Frequency%11s"}, {kSubOscKeytrack, "Keytrack%16s"},
    {kSubOscHardSync, "Hard Sync%15s"},         {kSubShaperOperation, "Operation%15s"},
    {kSubLfoSync, "Syncronization%10s"},        {kSubTuneTestTone, "Test Tone 440 Hertz%5s"},
};

const char* TitleOf(int nPanel) {
    switch (nPanel) {
    case kIdOscillatorA:
        return "Oscillator A";
    case kIdOscillatorB:
        return "Oscillator B";
    case kIdWaveshaperA:
        return "Waveshaper A";
    case kIdWaveshaperB:
        return "Waveshaper B";
    case kIdWavePanel:
        return "Additive Wave";
    case kIdAttenuator:
        return "Attenuator";
    case kIdEnvelope1:
        return "Envelope 1";
    case kIdEnvelope2:
        return "Envelope 2";
    case kIdEnvelope3:
        return "Envelope 3";
    case kIdRingModulator:
        return "Ring Modulator";
    case kIdNoise:
        return "Noise Generator";
    case kIdLfo1:
        return "LFO 1";
    case kIdLfo2:
        return "LFO 2";
    case kIdLfo3:
        return "LFO 3";
    case kIdMastertune:
        return "Mastertune";
    case kIdSynthMixer:
        return "Mixer";
    case kIdSineButton:
    case kIdCosineButton:
        return "Wave Monitor";
    default:
        return nullptr; // the filter's title carries its type
    }
}

const char* OnOff(bool bOn) {
    return bOn ? "On" : "Off";
}

// Only an exact zero counts as the centre; the smallest negative value already reads "Left".
const char* PanningSide(float fValue) {
    if (fValue < 0.0f)
        return "Left";
    return fValue > 0.0f ? "Right" : "Center";
}

const char* NoiseColour(float fValue) {
    if (fValue < -0.3333f)
        return "Pink";
    return fValue > 0.3333f ? "Blue" : "White";
}

// Line 2 of a parameter-backed value control or a switch; false when the pair is neither.
bool FormatBoundControl(const CTimbre& timbre, int nPanel, int nSub, CString& line) {
    // A bound control may have no row in the text table, as with the panning and noise colour
    // knobs. The search then runs on to the switches and finally returns false, which hands the
    // pair to FormatSpecial.
    if (const tagParameterBinding* pBinding = FindParameterBinding(nPanel, nSub)) {
        for (const tagValueText& text : kValueTexts) {
            if (text.nSub == nSub) {
                line.Format(text.pszFormat, timbre.GetParameter(pBinding->nParameter) * text.fFactor);
                return true;
            }
        }
    }
    // For some panels a binding is found for any sub, so the sub must also match a text row below.
    // The envelope mode has no row there on purpose of its wording: it shows ADR or ADSR instead
    // of On or Off.
    const tagSwitchBinding* pSwitch = FindSwitchBinding(nPanel, nSub);
    if (pSwitch == nullptr)
        return false;
    for (const tagSwitchText& text : kSwitchTexts) {
        if (text.nSub == nSub) {
            line.Format(text.pszFormat, OnOff(timbre.IsSwitchOn(pSwitch->nBits)));
            return true;
        }
    }
    return false;
}

// Each oscillator has its own shape, 0 for A and 1 for B. The wave index counts from 0 and is
// shown from 1, matching the selector knob's range of 1 to 256; other subs leave the line
// untouched.
void FormatOscillator(const CTimbre& timbre, int nPanel, int nSub, CString& line) {
    const bool bA = nPanel == kIdOscillatorA;
    if (nSub == kSubOscDistortionType)
        line.Format("Dist. Type%14s", timbre.GetShapeName(bA ? 0 : 1));
    else if (nSub == kSubOscWaveSelect)
        line.Format("Wave Select  Number:%4d", (bA ? timbre.GetWaveA() : timbre.GetWaveB()) + 1);
}

void FormatWave(const CWave& wave, int nSub, CString& line) {
    // The sub's distance from the first id of its range is the slot. Sub 4133 is 4131 + 2, so it
    // reads slot 2 and prints "Amplitude  3" followed by that slot's harmonic number and
    // amplitude.
    if (nSub >= kSubWaveHarmonic && nSub < kSubWaveHarmonic + kWavePartialCount) {
        const int nSlot = nSub - kSubWaveHarmonic;
        line.Format("Harmonic %2d%13d", nSlot + 1, wave.GetHarmonicNumber(nSlot));
    } else if (nSub >= kSubWaveAmplitude && nSub < kSubWaveAmplitude + kWavePartialCount) {
        const int nSlot = nSub - kSubWaveAmplitude;
        line.Format("Amplitude %2d%5d: %.3f", nSlot + 1, wave.GetHarmonicNumber(nSlot),
                    wave.GetHarmonicAmplitude(nSlot));
    }
}

// Line 2 of the controls the tables above do not cover.
void FormatSpecial(const CTimbre& timbre, const CWave* pWave, bool bMonitorCosine, int nPanel, int nSub,
                   CString& line) {
    switch (nPanel) {
    case kIdOscillatorA:
    case kIdOscillatorB:
        FormatOscillator(timbre, nPanel, nSub, line);
        break;
    case kIdWavePanel:
        // Without a current wave the line stays empty.
        if (pWave != nullptr)
            FormatWave(*pWave, nSub, line);
        break;
    case kIdFilter:
        if (nSub == kSubFilterType)
            line = "Change Type";
        break;
    case kIdAttenuator:
        if (nSub == kSubAttenuatorPanning) {
            // The binding is used without a null test, so the binding table must keep a row for
            // the panning knob.
            const float fPanning = timbre.GetParameter(FindParameterBinding(nPanel, nSub)->nParameter);
            line.Format("Panning    %-6s%7.3f", PanningSide(fPanning), fPanning);
        }
        break;
    case kIdEnvelope1:
    case kIdEnvelope2:
    case kIdEnvelope3:
        if (nSub == kSubEnvelopeMode)
            line.Format("Mode%20s", IsButtonChecked(timbre, nPanel, nSub) ? "ADR" : "ADSR");
        break;
    case kIdNoise: {
        // Looks up the colour knob by its fixed sub instead of nSub, which lets any sub of the
        // panel show the colour. The binding table must keep that row.
        const float fColour = timbre.GetParameter(FindParameterBinding(nPanel, kSubNoiseColor)->nParameter);
        line.Format("Color       %-5s%7.3f", NoiseColour(fColour), fColour);
        break;
    }
    case kIdLfo1:
    case kIdLfo2:
    case kIdLfo3:
        // Each shape button names its own shape, whether or not it is the one selected. The square
        // button has no constant and is reached as triangle + 1, so the ids must stay consecutive.
        if (nSub == kSubLfoTriangle)
            line = "Shape    Triangle (Ramp)";
        else if (nSub == kSubLfoTriangle + 1)
            line = "Shape     Square (Pulse)";
        else if (nSub == kSubLfoRandom)
            line = "Shape        Random Wave";
        break;
    // Both buttons show the mode now in force, not the one a click would choose.
    case kIdSineButton:
    case kIdCosineButton:
        line.Format("Display Mode%12s", bMonitorCosine ? "Cosine" : "Sine");
        break;
    default:
        break;
    }
}

} // namespace

bool FormatSynthDisplay(const CTimbre& timbre, const CWave* pWave, bool bMonitorCosine, int nPanel, int nSub,
                        tagSynthDisplayLines& lines) {
    // The range test relies on the panel ids being consecutive from oscillator A to the cosine
    // button. On false the caller's lines keep their old text.
    if (nPanel < kIdOscillatorA || nPanel > kIdCosineButton)
        return false;
    // Clears both lines before anything is written; otherwise a sub without a text would keep the
    // previous control's second line.
    lines = {};
    // The filter must be handled here because TitleOf has no fixed title for it and returns null.
    if (nPanel == kIdFilter)
        lines.strLine1.Format("Filter%18s", timbre.GetFilterTypeName());
    else
        lines.strLine1 = TitleOf(nPanel);
    // The noise panel shows its colour for any sub; its knob is a bound control too.
    if (nPanel == kIdNoise || !FormatBoundControl(timbre, nPanel, nSub, lines.strLine2))
        FormatSpecial(timbre, pWave, bMonitorCosine, nPanel, nSub, lines.strLine2);
    return true;
}
