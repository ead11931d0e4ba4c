/*
 * Connects the synthesizer page's controls, each named by a panel and a sub id, with the fields of
 * a timbre and a wave. Constant tables describe the regular cases: scaled parameters, flag
 * switches and modulation slots. Wave selection, wave partials and LFO shapes are handled in code.
 * ApplyControlValue and ApplyButtonClick write a user's edit to the model, while ControlValueOf
 * and IsButtonChecked read the same pairs back for display, so a case added to one side has to be
 * added to the other.
 */
#include "ui/pages/synth/synth_bindings.h"

#include "ui/pages/base/control_scaling.h"

#include "model/timbre.h"
#include "model/wave.h"
#include "ui/pages/synth/synth_ids.h"

#include <array>

namespace {

using enum EParameterScale;

// Runs of consecutive subs bound to consecutive parameters.
struct tagBindingRun {
    // Row i of a run pairs sub nFirstSub + i with parameter nFirstParameter + i, with one scale
    // for the whole run. A run is only possible where both the sub ids and the parameters are
    // consecutive.
    int nPanel;
    int nFirstSub;
    int nFirstParameter;
    int nCount;
    EParameterScale scale;
};

// The filter run, for example, binds seven subs to parameters 35 to 41. Parameters 34, 75, 79 and
// 83 have no row, so no control reaches them through this table; the gaps at 75, 79 and 83 are why
// each LFO needs two runs.
constexpr tagBindingRun kBindingRuns[] = {
    {kIdOscillatorA, kSubOscSemitone, 0, 1, kSemitone},
    {kIdOscillatorA, kSubOscFinePitch, 1, 1, kFine},
    {kIdOscillatorA, kSubOscPitchMod1, 2, 3, kThousandth},
    {kIdOscillatorA, kSubOscDistortion, 5, 3, kThousandth},
    {kIdOscillatorB, kSubOscSemitone, 8, 1, kSemitone},
    {kIdOscillatorB, kSubOscFinePitch, 9, 1, kFine},
    {kIdOscillatorB, kSubOscPitchMod1, 10, 3, kThousandth},
    {kIdOscillatorB, kSubOscDistortion, 13, 3, kThousandth},
    {kIdWaveshaperA, kSubShaperSignalLevel, 16, 9, kThousandth},
    {kIdWaveshaperB, kSubShaperSignalLevel, 25, 9, kThousandth},
    {kIdFilter, kSubFilterCutoff, 35, 7, kThousandth},
    {kIdAttenuator, kSubAttenuatorGain, 42, 7, kThousandth},
    {kIdEnvelope1, kSubEnvelopeAttack, 49, 7, kThousandth},
    {kIdEnvelope2, kSubEnvelopeAttack, 56, 7, kThousandth},
    {kIdEnvelope3, kSubEnvelopeAttack, 63, 7, kThousandth},
    {kIdRingModulator, kSubRingLevelA, 70, 2, kThousandth},
    {kIdNoise, kSubNoiseColor, 72, 1, kThousandth},
    {kIdLfo1, kSubLfoRate, 73, 2, kThousandth},
    {kIdLfo1, kSubLfoSymmetry, 76, 1, kThousandth},
    {kIdLfo2, kSubLfoRate, 77, 2, kThousandth},
    {kIdLfo2, kSubLfoSymmetry, 80, 1, kThousandth},
    {kIdLfo3, kSubLfoRate, 81, 2, kThousandth},
    {kIdLfo3, kSubLfoSymmetry, 84, 1, kThousandth},
    {kIdMastertune, kSubTuneFine, 85, 1, kFine},
    {kIdMastertune, kSubTuneTestLevel, 86, 1, kThousandth},
    {kIdSynthMixer, kSubMixerLevelA, 87, 4, kThousandth},
};

// Evaluated at compile time, because the result is the size of the expanded array; the runs above
// add up to 87.
constexpr int BindingCount() {
    int nCount = 0;
    for (const tagBindingRun& run : kBindingRuns)
        nCount += run.nCount;
    return nCount;
}

// Expands the runs into one entry per control during compilation. It visits the same runs as
// BindingCount, so n ends exactly at the array's size.
constexpr auto kParameterBindings = [] {
    std::array<tagParameterBinding, BindingCount()> bindings{};
    int n = 0;
    for (const tagBindingRun& run : kBindingRuns)
        for (int i = 0; i < run.nCount; ++i)
            bindings[n++] = {run.nPanel, run.nFirstSub + i, run.nFirstParameter + i, run.scale};
    return bindings;
}();

// Sub 0: any sub of the panel.
constexpr tagSwitchBinding kSwitchBindings[] = {
    {kIdOscillatorA, kSubOscLowFrequency, kSwitchLowFrequencyA},
    {kIdOscillatorA, kSubOscKeytrack, kSwitchKeytrackA},
    {kIdOscillatorA, kSubOscHardSync, kSwitchHardSyncA},
    {kIdOscillatorB, kSubOscLowFrequency, kSwitchLowFrequencyB},
    {kIdOscillatorB, kSubOscKeytrack, kSwitchKeytrackB},
    {kIdOscillatorB, kSubOscHardSync, kSwitchHardSyncB},
    {kIdWaveshaperA, 0, kSwitchWaveshaperA},
    {kIdWaveshaperB, 0, kSwitchWaveshaperB},
    {kIdEnvelope1, 0, kSwitchEnvelope1Adr},
    {kIdEnvelope2, 0, kSwitchEnvelope2Adr},
    {kIdEnvelope3, 0, kSwitchEnvelope3Adr},
    {kIdLfo1, kSubLfoSync, kSwitchLfo1Sync},
    {kIdLfo2, kSubLfoSync, kSwitchLfo2Sync},
    {kIdLfo3, kSubLfoSync, kSwitchLfo3Sync},
    {kIdMastertune, 0, kSwitchTestTone},
};

// Like a binding run, but it leads to modulation slots and needs no scale.
struct tagSlotRun {
    int nPanel;
    int nFirstSub;
    int nFirstSlot;
    int nCount;
};

// The four runs number the slots 0 to 16 without gaps or overlap; a longer run means moving the
// first slot of those after it.
constexpr tagSlotRun kModulationSlots[] = {
    {kIdOscillatorA, kSubOscPitchSource1, 0, 5},
    {kIdOscillatorB, kSubOscPitchSource1, 5, 5},
    {kIdFilter, kSubFilterSource1, 10, 3},
    {kIdAttenuator, kSubAttenuatorSource1, 13, 4},
};

bool IsOscillator(int nPanel) {
    return nPanel == kIdOscillatorA || nPanel == kIdOscillatorB;
}

// The slot (0..31) of a wave panel sub of the given first id, -1 outside it.
int PartialSlot(int nSub, int nFirst) {
    // For a sub three above nFirst the slot is 3; a sub below nFirst gives a negative number,
    // which the range test turns into -1.
    const int nSlot = nSub - nFirst;
    return nSlot >= 0 && nSlot < kWavePartialCount ? nSlot : -1;
}

// A scale and its inverse: a control value times the scale is the parameter, and the parameter times
// the inverse is the control value (see control_scaling.h).
struct tagScale {
    // The two numbers have to stay reciprocal, as 0.01 and 100 are, or a value would change on its
    // way to the parameter and back.
    double fScale;
    int nInverse;
};

tagScale ScaleOf(EParameterScale scale) {
    switch (scale) {
    case kSemitone:
        return {0.01, 100};
    case kFine:
        return {0.00001, 100000};
    case kThousandth:
        break;
    }
    // Thousandths leave the switch to reach this line, so a scale without a case of its own also
    // ends up here.
    return {0.001, 1000};
}

// The timbre has a separate setter for each LFO. Index 2 takes the default branch, so callers have
// to pass 0 to 2, as LfoOfPanel returns for an LFO panel.
bool SetLfoShape(CTimbre& timbre, int nLfo, int nShape) {
    switch (nLfo) {
    case 0:
        return timbre.SetLfo1Shape(nShape);
    case 1:
        return timbre.SetLfo2Shape(nShape);
    default:
        return timbre.SetLfo3Shape(nShape);
    }
}

int LfoShapeOf(const CTimbre& timbre, int nLfo) {
    // Relies on the shape selectors of the three LFOs having consecutive numbers.
    return timbre.GetSelector(kSelectorLfo1Shape + nLfo);
}

} // namespace

std::span<const tagParameterBinding> ParameterBindings() {
    return kParameterBindings;
}

const tagParameterBinding* FindParameterBinding(int nPanel, int nSub) {
    // A linear search in which the first match wins, so each pair of panel and sub should occur in
    // only one run.
    for (const tagParameterBinding& binding : kParameterBindings)
        if (binding.nPanel == nPanel && binding.nSub == nSub)
            return &binding;
    return nullptr;
}

float ScaledParameter(EParameterScale scale, int nValue) {
    // The product is formed in double and rounded to float once. A control value of 250 in
    // thousandths gives 0.25, and 1200 in semitone scale gives 12.
    return static_cast<float>(nValue * ScaleOf(scale).fScale);
}

int ControlValueOfParameter(EParameterScale scale, float fParameter) {
    return ScaledControlValue(fParameter, ScaleOf(scale).nInverse);
}

std::span<const tagSwitchBinding> SwitchBindings() {
    return kSwitchBindings;
}

const tagSwitchBinding* FindSwitchBinding(int nPanel, int nSub) {
    // A row with sub 0 answers for the whole panel, so such a panel can have just one switch, and
    // any sub asked for on it finds that switch.
    for (const tagSwitchBinding& binding : kSwitchBindings)
        if (binding.nPanel == nPanel && (binding.nSub == 0 || binding.nSub == nSub))
            return &binding;
    return nullptr;
}

int LfoOfPanel(int nPanel) {
    // Assumes that the three LFO panel ids are consecutive; their distance from the first is the
    // LFO index.
    return nPanel >= kIdLfo1 && nPanel <= kIdLfo3 ? nPanel - kIdLfo1 : -1;
}

int ModulationSlotOf(int nPanel, int nSub) {
    for (const tagSlotRun& run : kModulationSlots)
        if (run.nPanel == nPanel && nSub >= run.nFirstSub && nSub < run.nFirstSub + run.nCount)
            return run.nFirstSlot + nSub - run.nFirstSub;
    return -1;
}

// Tries the parameter table first, then wave selection, then the wave's partials. The result tells
// the caller what kind of data was written, and kNone means that nothing was stored.
EValueEffect ApplyControlValue(CTimbre& timbre, CWave* pWave, int nPanel, int nSub, int nValue) {
    if (const tagParameterBinding* pBinding = FindParameterBinding(nPanel, nSub)) {
        return timbre.SetParameter(pBinding->nParameter, ScaledParameter(pBinding->scale, nValue))
                   ? EValueEffect::kParameter
                   : EValueEffect::kNone;
    }
    if (IsOscillator(nPanel) && nSub == kSubOscWaveSelect) {
        // The control counts waves from 1 and the timbre from 0, so control value 1 selects wave
        // 0. The effect is reported without comparing the old wave with the new one.
        if (nPanel == kIdOscillatorA)
            timbre.SetWaveA(nValue - 1);
        else
            timbre.SetWaveB(nValue - 1);
        return EValueEffect::kWaveSelect;
    }
    if (nPanel != kIdWavePanel || pWave == nullptr)
        return EValueEffect::kNone;
    // Harmonic numbers are stored in 8 bits. A value outside 0 to 255 is not written, since the
    // cast would wrap it, turning 256 into 0.
    if (const int nSlot = PartialSlot(nSub, kSubWaveHarmonic); nSlot >= 0 && nValue >= 0 && nValue <= 255) {
        pWave->SetHarmonicNumber(nSlot, static_cast<std::uint8_t>(nValue));
        return EValueEffect::kPartial;
    }
    if (const int nSlot = PartialSlot(nSub, kSubWaveAmplitude); nSlot >= 0) {
        pWave->SetHarmonicAmplitude(nSlot, ScaledParameter(kThousandth, nValue));
        return EValueEffect::kPartial;
    }
    return EValueEffect::kNone;
}

// The mirror of ApplyControlValue, with the same order of cases. nValue is written only when the
// result is true, so a caller must not rely on it after false.
bool ControlValueOf(const CTimbre& timbre, const CWave* pWave, int nPanel, int nSub, int& nValue) {
    if (const tagParameterBinding* pBinding = FindParameterBinding(nPanel, nSub)) {
        nValue = ControlValueOfParameter(pBinding->scale, timbre.GetParameter(pBinding->nParameter));
        return true;
    }
    if (IsOscillator(nPanel) && nSub == kSubOscWaveSelect) {
        // Adds back the 1 that ApplyControlValue takes off, so wave 0 shows as 1.
        nValue = (nPanel == kIdOscillatorA ? timbre.GetWaveA() : timbre.GetWaveB()) + 1;
        return true;
    }
    if (nPanel != kIdWavePanel || pWave == nullptr)
        return false;
    if (const int nSlot = PartialSlot(nSub, kSubWaveHarmonic); nSlot >= 0) {
        // Needs no range test, since a stored harmonic number already fits the control.
        nValue = pWave->GetHarmonicNumber(nSlot);
        return true;
    }
    if (const int nSlot = PartialSlot(nSub, kSubWaveAmplitude); nSlot >= 0) {
        nValue = ControlValueOfParameter(kThousandth, pWave->GetHarmonicAmplitude(nSlot));
        return true;
    }
    return false;
}

bool ApplyButtonClick(CTimbre& timbre, int nPanel, int nSub, int nState) {
    // Shape buttons select rather than toggle: the offset from the triangle button is the shape
    // number, and nState is ignored.
    if (const int nLfo = LfoOfPanel(nPanel); nLfo >= 0 && nSub >= kSubLfoTriangle && nSub <= kSubLfoRandom)
        return SetLfoShape(timbre, nLfo, nSub - kSubLfoTriangle);
    if (IsOscillator(nPanel) && nSub == kSubOscDistortionType)
        return false;
    if (const tagSwitchBinding* pBinding = FindSwitchBinding(nPanel, nSub))
        return timbre.SetFlags(pBinding->nBits, nState != 0);
    return false;
}

bool IsButtonChecked(const CTimbre& timbre, int nPanel, int nSub) {
    if (const int nLfo = LfoOfPanel(nPanel); nLfo >= 0 && nSub >= kSubLfoTriangle && nSub <= kSubLfoRandom)
        return LfoShapeOf(timbre, nLfo) == nSub - kSubLfoTriangle;
    // The distortion type button opens a choice instead of holding a state, so it is not shown as
    // pressed.
    if (IsOscillator(nPanel) && nSub == kSubOscDistortionType)
        return false;
    if (const tagSwitchBinding* pBinding = FindSwitchBinding(nPanel, nSub))
        return timbre.IsSwitchOn(pBinding->nBits);
    return false;
}
