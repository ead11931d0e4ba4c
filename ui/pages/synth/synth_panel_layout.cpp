/*
 * Holds the controls of each synthesizer panel class as constant rows and answers lookups on them.
 * Small constexpr builders fill the rows, and kLayouts joins each table with its panel's bitmap
 * and size. A caller goes from a window id to a class with SynthPanelClassOf, then to the whole
 * layout or to a single row. Several windows can share one class and so the same rows. The
 * references and pointers handed out point into static tables and stay valid for the whole run.
 */
#include "ui/pages/synth/synth_panel_layout.h"

#include "model/wave.h"
#include "resources/bitmaps.h"
#include "ui/pages/synth/synth_ids.h"

#include <array>

namespace {

using enum ESynthControlKind;

// Leaves the range at 0 and the default, step and drag length at kOwnValue.
constexpr tagSynthControl Toggle(int nSub, int x, int y) {
    return {nSub, kToggle, x, y};
}
constexpr tagSynthControl Knob(int nSub, int x, int y, int nMin, int nMax, int nDefault, int nStep,
                               int nDragLength = kOwnValue) {
    return {nSub, kKnob, x, y, nMin, nMax, nDefault, nStep, nDragLength};
}
// A knob whose default is the control's own (0).
constexpr tagSynthControl Knob(int nSub, int x, int y, int nMin, int nMax) {
    // Calls with five arguments land here, since the longer overload needs at least a default and
    // a step. The page step is fixed at 100.
    return {nSub, kKnob, x, y, nMin, nMax, kOwnValue, 100};
}
// The three kOwnValue entries only fill the places before bEnvelopesOnly in the aggregate. In the
// tables below a selector stands 4 left of and 16 above the knob it belongs to: selector 4084 at
// (59, 60) goes with knob 4077 at (63, 76).
constexpr tagSynthControl Selector(int nSub, int x, int y, bool bEnvelopesOnly = false) {
    return {nSub, kSelector, x, y, 0, 0, kOwnValue, kOwnValue, kOwnValue, bEnvelopesOnly};
}

// Oscillator A has no Hard Sync switch; B's stands third.
constexpr auto OscillatorControls(bool bHardSync) {
    // The size must match the number of rows: 3 toggles, 9 knobs and 5 selectors. The selectors
    // stay at the end because the layout promises them last in creation order.
    std::array<tagSynthControl, 17> common = {
        Toggle(kSubOscLowFrequency, 6, 15),
        Toggle(kSubOscKeytrack, 6, 49),
        Toggle(kSubOscDistortionType, 227, 15),
        Knob(kSubOscSemitone, 33, 20, -24, 24, kOwnValue, 12, 240),
        Knob(kSubOscFinePitch, 77, 20, -1000, 1000),
        Knob(4077, 63, 76, -2400, 2400, kOwnValue, 100, 240),
        Knob(4078, 107, 76, -2400, 2400, kOwnValue, 100, 240),
        Knob(4079, 151, 76, -2400, 2400, kOwnValue, 100, 240),
        Knob(kSubOscWaveSelect, 129, 20, 1, 256, kOwnValue, 10, 256),
        Knob(kSubOscDistortion, 181, 20, 0, 1000),
        Knob(4082, 211, 76, -1000, 1000),
        Knob(4083, 255, 76, -1000, 1000),
        Selector(4084, 59, 60),
        Selector(4085, 103, 60),
        Selector(4086, 147, 60),
        Selector(4087, 207, 60),
        Selector(4088, 251, 60),
    };
    // Sized for oscillator B. For A only 17 rows are filled and the last stays a default row, so
    // the count n has to travel with the array.
    std::array<tagSynthControl, 18> controls{};
    int n = 0;
    for (int i = 0; i < 17; ++i) {
        controls[n++] = common[i];
        // Inserting after index 1 puts the switch at index 2 and moves the remaining rows down by
        // one, which gives B 18 rows.
        if (i == 1 && bHardSync)
            controls[n++] = Toggle(kSubOscHardSync, 6, 83);
    }
    return std::pair{controls, n};
}
constexpr auto kOscillatorA = OscillatorControls(false);
constexpr auto kOscillatorB = OscillatorControls(true);

// The one-sided knobs (0 to 1000) start at their maximum, while the signed ones keep the control's
// own default.
constexpr tagSynthControl kWaveshaper[] = {
    Toggle(kSubShaperOperation, 17, 71),     Knob(4090, 9, 20, 0, 1000, 1000, 100),
    Knob(4091, 53, 20, 0, 1000, 1000, 100),  Knob(4092, 53, 76, -1000, 1000),
    Knob(4093, 153, 20, 0, 1000, 1000, 100), Knob(4094, 197, 20, -1000, 1000),
    Knob(4095, 241, 20, -1000, 1000),        Knob(4096, 153, 76, 0, 1000, 1000, 100),
    Knob(4097, 197, 76, -1000, 1000),        Knob(4098, 241, 76, -1000, 1000),
};

// Slot i: the harmonic-number box over the amplitude slider, column left 6 + 18 i.
constexpr auto kWave = [] {
    // Box and slider of a slot lie next to each other, so slot i takes rows 2i and 2i + 1. Slot 2
    // has x = 42, box 4101 in row 4 with default 3, and slider 4133 in row 5.
    std::array<tagSynthControl, 2 * kWavePartialCount> controls{};
    for (int i = 0; i < kWavePartialCount; ++i) {
        const int x = 6 + 18 * i;
        controls[2 * i] = {kSubWaveHarmonic + i, kValueBox, x, 3, 1, 128, i + 1, 1, 256};
        // Only slot 0 starts with an amplitude, at harmonic number 1, so the default wave is the
        // fundamental alone.
        controls[2 * i + 1] = {kSubWaveAmplitude + i, kSlider, x, 14, 0, 1000, i == 0 ? 1000 : 0, 100};
    }
    return controls;
}();

constexpr tagSynthControl kFilter[] = {
    Toggle(kSubFilterType, 154, 71),
    Knob(4164, 8, 20, 0, 1000, 1000, 100),
    Knob(4165, 52, 20, -1000, 1000, 500, 100),
    Knob(4166, 96, 20, 0, 1000),
    Knob(4167, 140, 20, 0, 1000),
    Knob(4168, 22, 76, -1000, 1000),
    Knob(4169, 66, 76, -1000, 1000),
    Knob(4170, 110, 76, -1000, 1000),
    Selector(4171, 18, 60),
    Selector(4172, 62, 60),
    Selector(4173, 106, 60),
};

// The first gain modulation knob runs from 0 to 1000 and starts full, unlike the signed knobs 4177
// and 4178, and its selector is the one limited to envelopes. The panning knob also leaves its
// page step to the control.
constexpr tagSynthControl kAttenuator[] = {
    Knob(4174, 8, 20, 0, 1000, 500, 100),
    Knob(4175, 52, 20, -1000, 1000),
    Knob(4176, 38, 76, 0, 1000, 1000, 100),
    Knob(4177, 82, 76, -1000, 1000),
    Knob(4178, 126, 76, -1000, 1000),
    Knob(kSubAttenuatorPanning, 96, 20, -1000, 1000, kOwnValue, kOwnValue),
    Knob(4180, 140, 20, -1000, 1000),
    Selector(kSubAttenuatorSource1, 34, 60, true),
    Selector(4182, 78, 60),
    Selector(4183, 122, 60),
    Selector(kSubAttenuatorPanningSource, 136, 4),
};

// Sustain is the only knob here with a default in its row; keytrack and time stretch are signed,
// the others run from 0 to 1000.
constexpr tagSynthControl kEnvelope[] = {
    Toggle(kSubEnvelopeMode, 104, 71),      Knob(4186, 8, 20, 0, 1000),       Knob(4187, 52, 20, 0, 1000),
    Knob(4188, 96, 20, 0, 1000, 1000, 100), Knob(4189, 140, 20, 0, 1000),     Knob(4190, 8, 76, 0, 1000),
    Knob(4191, 52, 76, -1000, 1000),        Knob(4192, 140, 76, -1000, 1000),
};

constexpr tagSynthControl kRingModulator[] = {
    Knob(kSubRingLevelA, 8, 20, 0, 1000),
    Knob(kSubRingLevelB, 52, 20, 0, 1000),
};

constexpr tagSynthControl kNoise[] = {Knob(kSubNoiseColor, 8, 20, -1000, 1000)};

// The three shape toggles need the consecutive ids 4197 to 4199, as the display text finds the
// square button by adding 1 to the triangle's id.
constexpr tagSynthControl kLfo[] = {
    Toggle(kSubLfoSync, 6, 17),
    Toggle(4197, 118, 17),
    Toggle(4198, 138, 17),
    Toggle(4199, 158, 17),
    Knob(kSubLfoRate, 33, 20, 0, 1000, 500, 100),
    Knob(kSubLfoKeytrack, 77, 20, -1000, 1000),
    Knob(kSubLfoSymmetry, 183, 20, 0, 1000, 500, 100),
};

constexpr tagSynthControl kMastertune[] = {
    Toggle(kSubTuneTestTone, 53, 17),
    Knob(kSubTuneFine, 7, 20, -500, 500, kOwnValue, 10, 500),
    Knob(kSubTuneTestLevel, 77, 20, 0, 1000, 500, 100),
};

// The two oscillator levels start at 750, the ring modulator and the noise at 0. The final 100 in
// each row is the page step.
constexpr tagSynthControl kMixer[] = {
    {4206, kSlider, 10, 16, 0, 1000, 750, 100},
    {4207, kSlider, 44, 16, 0, 1000, 750, 100},
    {4208, kSlider, 78, 16, 0, 1000, 0, 100},
    {4209, kSlider, 112, 16, 0, 1000, 0, 100},
};

// Cuts the oscillator arrays to their filled rows, so A's spare row is never seen. The span does
// not own the data, so the pair passed in must outlive it; the plain arrays convert to a span
// without this help.
template <typename T> constexpr std::span<const tagSynthControl> Rows(const T& pair) {
    return std::span<const tagSynthControl>(pair.first.data(), static_cast<std::size_t>(pair.second));
}

// GetSynthPanelLayout indexes this table with the enum value, so the rows must stand in the order
// of ESynthPanelClass. A new class needs its row at the same position.
const tagSynthPanelLayout kLayouts[] = {
    {ESynthPanelClass::kOscillatorA, IDB_PANEL_OSCILLATOR_A, 296, 114, Rows(kOscillatorA)},
    {ESynthPanelClass::kOscillatorB, IDB_PANEL_OSCILLATOR_B, 296, 114, Rows(kOscillatorB)},
    {ESynthPanelClass::kWaveshaper, IDB_PANEL_WAVESHAPER, 282, 114, kWaveshaper},
    {ESynthPanelClass::kWave, IDB_PANEL_WAVE, 586, 114, kWave},
    {ESynthPanelClass::kFilter, IDB_PANEL_FILTER, 180, 114, kFilter},
    {ESynthPanelClass::kAttenuator, IDB_PANEL_ATTENUATOR, 180, 114, kAttenuator},
    {ESynthPanelClass::kEnvelope, IDB_PANEL_ENVELOPE, 180, 114, kEnvelope},
    {ESynthPanelClass::kRingModulator, IDB_PANEL_RING_MODULATOR, 92, 58, kRingModulator},
    {ESynthPanelClass::kNoise, IDB_PANEL_NOISE, 48, 58, kNoise},
    {ESynthPanelClass::kLfo, IDB_PANEL_LFO, 223, 58, kLfo},
    {ESynthPanelClass::kMastertune, IDB_PANEL_MASTERTUNE, 116, 58, kMastertune},
    {ESynthPanelClass::kMixer, IDB_PANEL_MIXER, 148, 144, kMixer},
};

} // namespace

// The header's extern declaration gives these constants external linkage; a const at namespace
// scope would otherwise be private to its source file.
const tagSliderDefaults g_WaveSliderDefaults = {IDB_SLIDER_SMALL_BACK, IDB_SLIDER_SMALL_THUMB, 3, 0, 13, 95};
const tagSliderDefaults g_MixerSliderDefaults = {
    IDB_SLIDER_MEDIUM_BACK, IDB_SLIDER_MEDIUM_THUMB, 5, 0, 21, 124};

// There is no range check: the argument must be one of the enumerators that has a row.
const tagSynthPanelLayout& GetSynthPanelLayout(ESynthPanelClass panelClass) {
    return kLayouts[static_cast<int>(panelClass)];
}

// Waveshapers, envelopes and LFOs share one class per kind, while the oscillators have two because
// only B has Hard Sync. For an unknown id panelClass is left unchanged, so callers must test the
// result first.
bool SynthPanelClassOf(int nPanelId, ESynthPanelClass& panelClass) {
    using enum ESynthPanelClass;
    switch (nPanelId) {
    case kIdOscillatorA:
        panelClass = kOscillatorA;
        return true;
    case kIdOscillatorB:
        panelClass = kOscillatorB;
        return true;
    case kIdWaveshaperA:
    case kIdWaveshaperB:
        panelClass = kWaveshaper;
        return true;
    case kIdWavePanel:
        panelClass = kWave;
        return true;
    case kIdFilter:
        panelClass = kFilter;
        return true;
    case kIdAttenuator:
        panelClass = kAttenuator;
        return true;
    case kIdEnvelope1:
    case kIdEnvelope2:
    case kIdEnvelope3:
        panelClass = kEnvelope;
        return true;
    case kIdRingModulator:
        panelClass = kRingModulator;
        return true;
    case kIdNoise:
        panelClass = kNoise;
        return true;
    case kIdLfo1:
    case kIdLfo2:
    case kIdLfo3:
        panelClass = kLfo;
        return true;
    case kIdMastertune:
        panelClass = kMastertune;
        return true;
    case kIdSynthMixer:
        panelClass = kMixer;
        return true;
    default:
        return false;
    }
}

// Searches the rows from the start, which is enough because a sub occurs once per class. Asking
// oscillator A for kSubOscHardSync gives null, while oscillator B returns its third row.
const tagSynthControl* FindSynthControl(ESynthPanelClass panelClass, int nSub) {
    for (const tagSynthControl& control : GetSynthPanelLayout(panelClass).controls)
        if (control.nSub == nSub)
            return &control;
    return nullptr;
}
