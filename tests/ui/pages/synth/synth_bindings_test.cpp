// Every control of the synthesizer page against the timbre: a control change reaches exactly its
// parameter, switch or selector with the right scaling, and a model change moves exactly its control on
// a refresh, truncating toward zero.

#include "model/timbre.h"
#include "model/wave.h"
#include "ui/pages/synth/synth_bindings.h"
#include "ui/pages/synth/synth_ids.h"
#include "ui/pages/synth/synth_panel_layout.h"

#include <gtest/gtest.h>

#include <array>
#include <set>

namespace {

// These tests check the table that ties panel and sub ids to the timbre and the wave, in both
// directions. ApplyControlValue and ApplyButtonClick carry a control's integer or click into the
// model and report whether anything changed; ControlValueOf and IsButtonChecked read the model
// back for a refresh. Snapshots of the timbre taken before and after show that a change touched
// its own target and nothing else. Most tests start from a reset timbre, so the defaults are the
// common baseline.
struct tagTimbreSnapshot {
    std::array<float, kTimbreParameterCount> parameters{};
    std::array<int, kModulationSlotCount> sources{};
    std::array<int, kTimbreSelectorCount> selectors{};
    std::int32_t switches = 0;
    // The defaulted comparison is exact, floats included, so an expected value has to be computed
    // with the same rounding as the code under test.
    bool operator==(const tagTimbreSnapshot&) const = default;
};

// Copies the parameters, modulation sources, selectors and switches through the public getters.
// The wave is not included, so a test of the partials has to read the wave itself.
tagTimbreSnapshot Snapshot(const CTimbre& timbre) {
    tagTimbreSnapshot s;
    for (int i = 0; i < kTimbreParameterCount; ++i)
        s.parameters[i] = timbre.GetParameter(i);
    for (int i = 0; i < kModulationSlotCount; ++i)
        s.sources[i] = timbre.GetModulationSource(i);
    for (int i = 0; i < kTimbreSelectorCount; ++i)
        s.selectors[i] = timbre.GetSelector(i);
    s.switches = timbre.GetSwitches();
    return s;
}

// The panel id of each value-bearing panel class, to find a row's binding.
constexpr int kPanelsOfClass[][3] = {
    {kIdOscillatorA},
    {kIdOscillatorB},
    {kIdWaveshaperA, kIdWaveshaperB},
    {kIdWavePanel},
    {kIdFilter},
    {kIdAttenuator},
    {kIdEnvelope1, kIdEnvelope2, kIdEnvelope3},
    {kIdRingModulator},
    {kIdNoise},
    {kIdLfo1, kIdLfo2, kIdLfo3},
    {kIdMastertune},
    {kIdSynthMixer},
};

class SynthBindingsTest : public ::testing::Test {
protected:
    // Every test gets a timbre at its defaults; tests that loop over many controls reset it again
    // so that earlier changes do not pile up.
    void SetUp() override { m_timbre.Reset(false); }
    CTimbre m_timbre;
    CWave m_wave;
};

TEST_F(SynthBindingsTest, EveryParameterWithAControlIsBoundOnceAndEveryKnobOrSliderHasItsBinding) {
    std::set<int> bound;
    // insert reports false for a number already in the set, so a parameter bound to two controls
    // fails here by its number.
    for (const tagParameterBinding& binding : ParameterBindings())
        EXPECT_TRUE(bound.insert(binding.nParameter).second) << "parameter " << binding.nParameter;
    for (int i = 0; i < kTimbreParameterCount; ++i) {
        // These four parameters have no control on the page and must stay unbound; every other
        // index must be bound.
        const bool bHasControl = i != 34 && i != 75 && i != 79 && i != 83;
        EXPECT_EQ(bound.count(i) == 1, bHasControl) << "parameter " << i;
    }
    // The other direction: each knob and slider of the panels drives a parameter, except the wave
    // selectors and the partials.
    int nRows = 0;
    // Walks the panel classes by number, so the rows of kPanelsOfClass must stay in the order of
    // the enumerators, from 0 up to the mixer.
    for (int c = 0; c <= static_cast<int>(ESynthPanelClass::kMixer); ++c) {
        const auto panelClass = static_cast<ESynthPanelClass>(c);
        for (const tagSynthControl& row : GetSynthPanelLayout(panelClass).controls) {
            if (row.kind != ESynthControlKind::kKnob && row.kind != ESynthControlKind::kSlider)
                continue;
            for (int nPanel : kPanelsOfClass[c]) {
                // Rows with fewer than three panels are filled up with zeros, so a zero is padding
                // and not a panel id.
                if (nPanel == 0)
                    continue;
                // The wave panel's partials and the oscillators' wave selectors are applied by
                // their own paths, so they must not appear in the parameter table.
                const bool bOwnBinding =
                    panelClass == ESynthPanelClass::kWave || row.nSub == kSubOscWaveSelect;
                EXPECT_EQ(FindParameterBinding(nPanel, row.nSub) != nullptr, !bOwnBinding)
                    << nPanel << "/" << row.nSub;
                // Counts each control once per panel that shows it: a knob of the envelope class
                // counts three times, for envelopes 1 to 3.
                nRows += bOwnBinding ? 0 : 1;
            }
        }
    }
    // Equal totals close the last gap: a binding whose panel and sub id match no control would
    // make the table larger than the count.
    EXPECT_EQ(nRows, static_cast<int>(ParameterBindings().size()));
}

TEST_F(SynthBindingsTest, AControlChangeReachesExactlyItsParameterScaled) {
    for (const tagParameterBinding& binding : ParameterBindings()) {
        m_timbre.Reset(false);
        tagTimbreSnapshot expected = Snapshot(m_timbre);
        // A value inside every range that no parameter holds by default.
        const int v = binding.scale == EParameterScale::kSemitone ? -7 : -123;
        // A semitone step is 0.01, a fine step 0.00001 and any other step 0.001. With the values
        // above this gives -0.07, -0.00123 and -0.123.
        const double scale = binding.scale == EParameterScale::kSemitone ? 0.01
                             : binding.scale == EParameterScale::kFine   ? 0.00001
                                                                         : 0.001;
        // Multiplied as double and narrowed once at the end, because the snapshot comparison
        // allows no rounding difference.
        expected.parameters[binding.nParameter] = static_cast<float>(v * scale);
        EXPECT_EQ(ApplyControlValue(m_timbre, &m_wave, binding.nPanel, binding.nSub, v),
                  EValueEffect::kParameter)
            << binding.nPanel << "/" << binding.nSub;
        // Comparing the whole snapshot catches a stray write to any other parameter, source,
        // selector or switch, not just a wrong value in the bound one.
        EXPECT_EQ(Snapshot(m_timbre), expected) << binding.nPanel << "/" << binding.nSub;
        // The same value again changes nothing.
        EXPECT_EQ(ApplyControlValue(m_timbre, &m_wave, binding.nPanel, binding.nSub, v), EValueEffect::kNone);
    }
}

TEST_F(SynthBindingsTest, ScalingOfTheNamedControls) {
    struct tagCase {
        int nPanel, nSub, nValue, nParameter;
        float fExpected;
    };
    // The numbers are written out here instead of being taken from the binding table, so a wrong
    // row in that table cannot confirm itself. For example, -500 on the fine tune is -500 *
    // 0.00001 = -0.005.
    const tagCase cases[] = {
        {kIdOscillatorA, kSubOscSemitone, 12, 0, 0.12f},    // semitone: 0.01 each
        {kIdOscillatorA, kSubOscFinePitch, 1000, 1, 0.01f}, // fine: 0.00001 each
        {kIdOscillatorB, 4079, -2400, 12, -2.4f},           {kIdOscillatorB, kSubOscSemitone, -24, 8, -0.24f},
        {kIdWaveshaperB, kSubShaperLast, 500, 33, 0.5f},    {kIdFilter, 4165, 500, 36, 0.5f},
        {kIdEnvelope3, kSubEnvelopeLast, 1000, 69, 1.0f},   {kIdLfo2, kSubLfoSymmetry, 250, 80, 0.25f},
        {kIdLfo3, kSubLfoKeytrack, -1000, 82, -1.0f},       {kIdMastertune, kSubTuneFine, -500, 85, -0.005f},
        {kIdMastertune, kSubTuneTestLevel, 1000, 86, 1.0f}, {kIdSynthMixer, 4209, 300, 90, 0.3f},
    };
    for (const tagCase& c : cases) {
        m_timbre.Reset(false);
        ApplyControlValue(m_timbre, &m_wave, c.nPanel, c.nSub, c.nValue);
        EXPECT_FLOAT_EQ(m_timbre.GetParameter(c.nParameter), c.fExpected) << c.nPanel << "/" << c.nSub;
    }
}

// A float a little below 0.29 shows what the control wrote (290, not 289), so a refresh never moves a
// control a step down; a value between two steps still truncates toward zero.
TEST_F(SynthBindingsTest, ARefreshMovesExactlyItsControlAndShowsTheValueTheControlWrote) {
    for (const tagParameterBinding& binding : ParameterBindings()) {
        m_timbre.Reset(false);
        // Sets the parameter directly, without a control. The float nearest to 0.29 is about
        // 0.28999999, so plain truncation after scaling by 1000 would give 289.
        m_timbre.SetParameter(binding.nParameter, 0.29f);
        const int nExpected = binding.scale == EParameterScale::kSemitone ? 29
                              : binding.scale == EParameterScale::kFine   ? 29000
                                                                          : 290;
        int nValue = 0;
        ASSERT_TRUE(ControlValueOf(m_timbre, &m_wave, binding.nPanel, binding.nSub, nValue));
        EXPECT_EQ(nValue, nExpected) << binding.nPanel << "/" << binding.nSub;
        // No other bound control moves away from the reset timbre's value.
        CTimbre reset;
        // An untouched timbre supplies the values that all the other controls must still show.
        reset.Reset(false);
        for (const tagParameterBinding& other : ParameterBindings()) {
            // The row is recognized by its address, which works only while ParameterBindings hands
            // out the same table on each call.
            if (&other == &binding)
                continue;
            int nOther = 0;
            int nReset = 0;
            ControlValueOf(m_timbre, &m_wave, other.nPanel, other.nSub, nOther);
            ControlValueOf(reset, &m_wave, other.nPanel, other.nSub, nReset);
            EXPECT_EQ(nOther, nReset) << other.nPanel << "/" << other.nSub;
        }
    }
    // Parameter 42 is the attenuator's gain; a negative value shows that the correction also works
    // below zero.
    m_timbre.SetParameter(42, -0.29f);
    int nValue = 0;
    ControlValueOf(m_timbre, &m_wave, kIdAttenuator, kSubAttenuatorGain, nValue);
    EXPECT_EQ(nValue, -290);
    // This scales to -289.5, halfway between two steps. Truncating toward zero gives -289, while
    // rounding down would give -290.
    m_timbre.SetParameter(42, -0.2895f);
    ControlValueOf(m_timbre, &m_wave, kIdAttenuator, kSubAttenuatorGain, nValue);
    EXPECT_EQ(nValue, -289);
}

// Covers each whole step from -48 to 48, since hundredths such as 0.29 have no exact float and
// could come back one step short.
TEST_F(SynthBindingsTest, EverySemitoneTheKnobWritesReadsBackUnchanged) {
    for (int nSemitone = -48; nSemitone <= 48; ++nSemitone) {
        ApplyControlValue(m_timbre, &m_wave, kIdOscillatorA, kSubOscSemitone, nSemitone);
        int nValue = 0;
        ASSERT_TRUE(ControlValueOf(m_timbre, &m_wave, kIdOscillatorA, kSubOscSemitone, nValue));
        EXPECT_EQ(nValue, nSemitone);
    }
}

TEST_F(SynthBindingsTest, WaveSelectorsAndPartialsBindBothWays) {
    // The control counts waves from 1 and the timbre from 0, so 17 selects wave 16 and reads back
    // as 17.
    EXPECT_EQ(ApplyControlValue(m_timbre, &m_wave, kIdOscillatorB, kSubOscWaveSelect, 17),
              EValueEffect::kWaveSelect);
    EXPECT_EQ(m_timbre.GetWaveB(), 16);
    // Selecting a wave for oscillator B must leave oscillator A's wave alone.
    EXPECT_EQ(m_timbre.GetWaveA(), 0);
    int nValue = 0;
    ASSERT_TRUE(ControlValueOf(m_timbre, &m_wave, kIdOscillatorB, kSubOscWaveSelect, nValue));
    EXPECT_EQ(nValue, 17);

    // The sub ids of the 32 partials are consecutive, so the offset is the slot. A harmonic number
    // is stored unscaled, as the 40 shows.
    EXPECT_EQ(ApplyControlValue(m_timbre, &m_wave, kIdWavePanel, kSubWaveHarmonic + 5, 40),
              EValueEffect::kPartial);
    EXPECT_EQ(m_wave.GetHarmonicNumber(5), 40);
    // Amplitudes use the 0.001 step: 290 becomes 0.29 and has to read back as 290, here in the
    // last slot, 31.
    EXPECT_EQ(ApplyControlValue(m_timbre, &m_wave, kIdWavePanel, kSubWaveAmplitude + 31, 290),
              EValueEffect::kPartial);
    EXPECT_FLOAT_EQ(m_wave.GetHarmonicAmplitude(31), 0.29f);
    ASSERT_TRUE(ControlValueOf(m_timbre, &m_wave, kIdWavePanel, kSubWaveHarmonic + 5, nValue));
    EXPECT_EQ(nValue, 40);
    ASSERT_TRUE(ControlValueOf(m_timbre, &m_wave, kIdWavePanel, kSubWaveAmplitude + 31, nValue));
    EXPECT_EQ(nValue, 290);
    // Past the 32 slots, and without a wave, nothing is bound.
    EXPECT_EQ(ApplyControlValue(m_timbre, &m_wave, kIdWavePanel, kSubWaveAmplitude + 32, 5),
              EValueEffect::kNone);
    EXPECT_EQ(ApplyControlValue(m_timbre, nullptr, kIdWavePanel, kSubWaveHarmonic, 5), EValueEffect::kNone);
    // The filter type is chosen through a button and has no value to show, so the read reports
    // false.
    EXPECT_FALSE(ControlValueOf(m_timbre, &m_wave, kIdFilter, kSubFilterType, nValue));
}

TEST_F(SynthBindingsTest, ButtonsSetTheirSwitchBitsAndShowThem) {
    struct tagCase {
        int nPanel, nSub;
        std::int32_t nBits;
    };
    // Each control owns one bit of the switch word. The literal masks pin the bit positions
    // themselves, so renumbering a switch constant fails here.
    const tagCase cases[] = {
        {kIdOscillatorA, kSubOscLowFrequency, 0x1},
        {kIdOscillatorA, kSubOscKeytrack, 0x2},
        {kIdOscillatorB, kSubOscLowFrequency, 0x10},
        {kIdOscillatorB, kSubOscKeytrack, 0x20},
        {kIdOscillatorB, kSubOscHardSync, 0x40},
        {kIdWaveshaperA, kSubShaperOperation, 0x100},
        {kIdWaveshaperB, kSubShaperOperation, 0x200},
        {kIdEnvelope1, kSubEnvelopeMode, 0x1000},
        {kIdEnvelope2, kSubEnvelopeMode, 0x2000},
        {kIdEnvelope3, kSubEnvelopeMode, 0x4000},
        {kIdLfo1, kSubLfoSync, 0x100000},
        {kIdLfo2, kSubLfoSync, 0x200000},
        {kIdLfo3, kSubLfoSync, 0x400000},
        {kIdMastertune, kSubTuneTestTone, 0x10000000},
    };
    for (const tagCase& c : cases) {
        for (const bool bOn : {true, false}) {
            m_timbre.Reset(false);
            // Puts the bit in the opposite state first, because a click that changes nothing
            // reports false. To test switching off oscillator B's keytrack, 0x20 is set beforehand
            // and the click clears it.
            m_timbre.SetFlags(c.nBits, !bOn);
            const std::int32_t nBefore = m_timbre.GetSwitches();
            EXPECT_TRUE(ApplyButtonClick(m_timbre, c.nPanel, c.nSub, bOn ? 1 : 0))
                << c.nPanel << "/" << c.nSub;
            // The expected word is built from the state before the click, so any other bit that
            // moves fails the test too.
            EXPECT_EQ(m_timbre.GetSwitches(), bOn ? nBefore | c.nBits : nBefore & ~c.nBits);
            EXPECT_EQ(IsButtonChecked(m_timbre, c.nPanel, c.nSub), bOn);
        }
    }
    // The menu buttons and the LFO's other subs change nothing.
    const tagTimbreSnapshot before = Snapshot(m_timbre);
    EXPECT_FALSE(ApplyButtonClick(m_timbre, kIdOscillatorA, kSubOscDistortionType, 1));
    EXPECT_FALSE(ApplyButtonClick(m_timbre, kIdFilter, kSubFilterType, 1));
    EXPECT_FALSE(ApplyButtonClick(m_timbre, kIdLfo1, kSubLfoRate, 1));
    EXPECT_FALSE(ApplyButtonClick(m_timbre, kIdSineButton, 0, 1));
    EXPECT_EQ(Snapshot(m_timbre), before);
}

TEST_F(SynthBindingsTest, LfoShapeButtonsSelectTheirShapeAndOnlyTheirLfo) {
    // The shape buttons act as a group: the random button stores shape 2 in its LFO, and the
    // triangle button then reads as unchecked.
    EXPECT_TRUE(ApplyButtonClick(m_timbre, kIdLfo2, kSubLfoRandom, 1));
    EXPECT_EQ(m_timbre.GetLfo2Shape(), 2);
    EXPECT_EQ(m_timbre.GetLfo1Shape(), 0);
    EXPECT_EQ(m_timbre.GetLfo3Shape(), 0);
    EXPECT_TRUE(IsButtonChecked(m_timbre, kIdLfo2, kSubLfoRandom));
    EXPECT_FALSE(IsButtonChecked(m_timbre, kIdLfo2, kSubLfoTriangle));
    // LFO 1 was not clicked and still shows the triangle, shape 0, which is the reset state.
    EXPECT_TRUE(IsButtonChecked(m_timbre, kIdLfo1, kSubLfoTriangle));
    // A second click on the checked shape is no change.
    EXPECT_FALSE(ApplyButtonClick(m_timbre, kIdLfo2, kSubLfoRandom, 1));
    EXPECT_TRUE(ApplyButtonClick(m_timbre, kIdLfo3, kSubLfoTriangle + 1, 1));
    EXPECT_EQ(m_timbre.GetLfo3Shape(), 1);
}

TEST_F(SynthBindingsTest, ModulationSelectorsMapToTheirSlots) {
    struct tagCase {
        int nPanel, nSub, nSlot;
    };
    // The slots run on from panel to panel: oscillator A has 0 to 4, B 5 to 9, the filter 10 to 12
    // and the attenuator 13 to 16. Filter sub 4173 is 10 + (4173 - 4171) = 12. The -1 rows lie
    // just outside a range or, like 4184 on an envelope, use a valid sub id on the wrong panel.
    const tagCase cases[] = {
        {kIdOscillatorA, 4084, 0}, {kIdOscillatorA, 4088, 4}, {kIdOscillatorB, 4084, 5},
        {kIdOscillatorB, 4088, 9}, {kIdFilter, 4171, 10},     {kIdFilter, 4173, 12},
        {kIdAttenuator, 4181, 13}, {kIdAttenuator, 4184, 16}, {kIdFilter, 4174, -1},
        {kIdAttenuator, 4180, -1}, {kIdEnvelope1, 4184, -1},  {kIdOscillatorA, 4083, -1},
    };
    for (const tagCase& c : cases)
        EXPECT_EQ(ModulationSlotOf(c.nPanel, c.nSub), c.nSlot) << c.nPanel << "/" << c.nSub;
}

} // namespace
