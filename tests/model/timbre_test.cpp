/*
 * Checks one timbre's parameters, switches, selectors and modulation sources, the derived values
 * computed from them, and the stored record. Most tests start from ResetTimbre, change something
 * through a setter, and then look at the derived block, the stored bytes or a counter.
 * ResetTimbreRecord builds the same starting state by hand as bytes, which gives the load tests a
 * good record to damage at known offsets. Two counters matter: the document's counter tells
 * whether a change was reported, and the timbre's own edit count tells whether its sound data may
 * have changed.
 */
#include "model/timbre.h"
#include "model/timbre_bank.h"

#include "tests/model/model_test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <memory>

namespace {

// A reset timbre on slot `slot`, written field by field from the record layout and the default table.
Bytes ResetTimbreRecord(int slot) {
    // The parameters are kept as raw 32-bit patterns, so the comparison with the stored bytes is
    // exact. Entries not set below stay at zero bits, which is 0.0f.
    std::uint32_t params[91] = {};
    params[2] = params[10] = kF0_2;
    for (int i : {16, 17, 19, 22, 25, 26, 28, 31, 35, 44, 51, 58, 65})
        params[i] = kF1;
    for (int i : {36, 42, 73, 76, 77, 80, 81, 84, 86})
        params[i] = kF0_5;
    params[87] = params[88] = kF0_75;
    CBytes b;
    b.U32(0x130).Name("Initial Timbre");
    for (std::uint32_t p : params)
        b.F32Bits(p);
    b.Raw({10, 1, 0, 4, 2, 10, 1, 0, 4, 2, 5, 3, 7, 6, 3, 7, 3});
    b.I32(0x700022);
    // Bytes 0 and 2 are the two wave numbers, and the zeros are the shapes and the filter type.
    // Slot 5 gives waves 10 and 11, and slot 127 gives 254 and 255, the largest that still fit in
    // a byte.
    b.Raw({static_cast<BYTE>(2 * slot), 0, static_cast<BYTE>(2 * slot + 1), 0, 0, 0, 0, 0});
    return b;
}

// Builds the usual starting point of these tests. The slot is set before the reset so that the
// reset can give the waves that belong to it, and passing false keeps the reset from counting as a
// change of the document.
CTimbre ResetTimbre(int slot) {
    CTimbre t;
    t.SetSlotIndex(slot);
    t.Reset(false);
    return t;
}

// Offsets inside a record whose name is "Initial Timbre" (4 + 1 + 14 bytes before the parameters).
constexpr std::size_t kParamsAt = 19;
// The 91 parameters take 4 bytes each, 364 in all, so the routing starts at 383, the switches at
// 400 and the selectors at 404. With 8 selector bytes the record is 412 bytes long.
constexpr std::size_t kRoutingAt = kParamsAt + 364;
constexpr std::size_t kSwitchesAt = kRoutingAt + 17;
constexpr std::size_t kSelectorsAt = kSwitchesAt + 4;

} // namespace

using TimbreTest = ModelTest;

TEST_F(TimbreTest, ResetRecordMatchesTheLayoutByteForByte) {
    for (int slot : {0, 5, 127}) {
        CTimbre timbre = ResetTimbre(slot);
        const Bytes expected = ResetTimbreRecord(slot);
        EXPECT_EQ(Store(timbre), expected) << slot;
        EXPECT_EQ(expected.size(), kSelectorsAt + 8);

        CTimbre loaded;
        Load(loaded, expected);
        EXPECT_EQ(Store(loaded), expected);
    }
    // Neither the quiet resets nor the stores and loads above may mark the document as changed.
    EXPECT_EQ(m_document.m_nModified, 0);
}

// The record carries neither the slot nor the derived values. The target therefore stays on slot
// 40, takes wave 6 from the source on slot 3, and has to compute derived entry 0 again after the
// parameters are read.
TEST_F(TimbreTest, LoadKeepsTheSlotAndRecomputesDerivedValues) {
    CTimbre source = ResetTimbre(3);
    source.SetParameter(0, 0.12f);
    CTimbre target = ResetTimbre(40);
    Load(target, Store(source));
    EXPECT_EQ(target.GetSlotIndex(), 40);
    EXPECT_EQ(target.GetWaveA(), 6); // the file's selector, not the slot's own wave
    EXPECT_EQ(target.GetDerived(0), 0.12f);
}

TEST_F(TimbreTest, SetParameterRefusesBadAndUnchangedValues) {
    struct Case {
        int index;
        float value;
        bool result;
    };
    // The first two rows repeat the reset values, so nothing changes and the setter returns false.
    // Valid indexes run from 0 to 90, which makes -1 and 91 the nearest ones outside, and a value
    // that is not finite is refused even at a valid index.
    const Case cases[] = {
        {0, 0.0f, false},
        {42, 0.5f, false},
        {-1, 0.3f, false},
        {91, 0.3f, false},
        {5, std::numeric_limits<float>::quiet_NaN(), false},
        {5, std::numeric_limits<float>::infinity(), false},
        {5, 0.3f, true},
        {90, 1.0f, true},
    };
    for (const Case& c : cases) {
        CTimbre timbre = ResetTimbre(0);
        const int before = m_document.m_nModified;
        // The whole record is kept because a refused call must leave the other parameters alone
        // too, not just the one addressed.
        const Bytes stored = Store(timbre);
        EXPECT_EQ(timbre.SetParameter(c.index, c.value), c.result) << c.index;
        EXPECT_EQ(m_document.m_nModified - before, c.result ? 1 : 0) << c.index;
        if (c.result)
            EXPECT_EQ(timbre.GetParameter(c.index), c.value);
        else
            EXPECT_EQ(Store(timbre), stored) << c.index;
    }
}

TEST_F(TimbreTest, ModulationDepthsHaveNoDerivedEntry) {
    CTimbre timbre = ResetTimbre(0);
    float before[kTimbreDerivedCount];
    for (int i = 0; i < kTimbreDerivedCount; ++i)
        before[i] = timbre.GetDerived(i);
    // These parameters are stored but feed no derived entry. The value -0.5 differs from each of
    // their defaults, so every call is a real change and must return true.
    for (int depth : {2, 3, 4, 6, 7, 10, 11, 12, 14, 15, 34, 39, 40, 41, 44, 45, 46, 48, 75, 79, 83})
        ASSERT_TRUE(timbre.SetParameter(depth, -0.5f)) << depth;
    for (int i = 0; i < kTimbreDerivedCount; ++i)
        EXPECT_EQ(timbre.GetDerived(i), before[i]) << i;

    // Parameter 0 does feed entry 0. Without this step the test would also pass if the derived
    // block were never updated at all.
    ASSERT_TRUE(timbre.SetParameter(0, 0.05f));
    EXPECT_EQ(timbre.GetDerived(0), 0.05f);
}

TEST_F(TimbreTest, DerivedBlockFollowsItsTable) {
    CTimbre timbre = ResetTimbre(0);
    // Give every parameter a distinct value so that each copy can be traced to its source.
    for (int i = 0; i < kTimbreParameterCount; ++i)
        timbre.SetParameter(i, 0.001f * static_cast<float>(i + 1));
    // Expected values are computed from what the timbre holds, not from the formula above, so they
    // start from the same rounded floats as the derived block.
    auto P = [&](int n) { return timbre.GetParameter(n); };
    struct Copy {
        int derived;
        int parameter;
    };
    const Copy copies[] = {{1, 5},   {3, 13},  {4, 16},  {21, 33}, {22, 35}, {25, 38}, {27, 43}, {28, 47},
                           {29, 53}, {30, 49}, {33, 52}, {34, 54}, {35, 55}, {36, 60}, {37, 56}, {42, 62},
                           {43, 67}, {44, 63}, {49, 69}, {50, 70}, {51, 71}, {52, 72}, {57, 73}, {58, 74},
                           {59, 76}, {60, 77}, {62, 80}, {63, 81}, {65, 84}};
    for (const Copy& c : copies)
        EXPECT_EQ(timbre.GetDerived(c.derived), P(c.parameter)) << c.derived;
    // Entry 0 is a sum: 0.001 + 0.002 + 0.086 gives about 0.089. The comparison is exact, and
    // float sums can depend on the order of adding, so keep the operands in this order.
    EXPECT_EQ(timbre.GetDerived(0), P(0) + P(1) + P(85));
    EXPECT_EQ(timbre.GetDerived(2), P(8) + P(9) + P(85));
    EXPECT_EQ(timbre.GetDerived(26), 2.0f * P(42));
    EXPECT_EQ(timbre.GetDerived(66), 0.5f * P(86));
    // The mixer sums to less than 1 here, so it is copied as it stands.
    EXPECT_EQ(timbre.GetDerived(53), P(87));
    EXPECT_EQ(timbre.GetDerived(55), 2.0f * P(89));
    EXPECT_EQ(timbre.GetDerived(56), P(90));
}

TEST_F(TimbreTest, MixerLevelsAreNormalisedAboveFullScale) {
    struct Case {
        float a, b, ring, noise;
        float expected[4];
    };
    // The ring level counts double, both in the sum and in its own entry. Four levels of 0.25 sum
    // to 0.25 + 0.25 + 0.5 + 0.25 = 1.25, which gives 0.2, 0.2, 0.4 and 0.2. The second row sums
    // to exactly 1 and is not scaled, only its ring level of 0.125 is doubled to 0.25.
    const Case cases[] = {
        // The defaults sum to 1.5: each level is divided by the sum.
        {0.75f, 0.75f, 0.0f, 0.0f, {0.5f, 0.5f, 0.0f, 0.0f}},
        {0.5f, 0.25f, 0.125f, 0.0f, {0.5f, 0.25f, 0.25f, 0.0f}},
        {0.25f, 0.25f, 0.25f, 0.25f, {0.2f, 0.2f, 0.4f, 0.2f}},
        {0.25f, 0.25f, 0.0f, 0.25f, {0.25f, 0.25f, 0.0f, 0.25f}},
    };
    for (const Case& c : cases) {
        CTimbre timbre = ResetTimbre(0);
        // The results are not checked, because some rows repeat a default and the setter then
        // returns false.
        timbre.SetParameter(87, c.a);
        timbre.SetParameter(88, c.b);
        timbre.SetParameter(89, c.ring);
        timbre.SetParameter(90, c.noise);
        for (int i = 0; i < 4; ++i)
            EXPECT_FLOAT_EQ(timbre.GetDerived(53 + i), c.expected[i]) << c.a << " entry " << 53 + i;
    }
}

TEST_F(TimbreTest, LowFrequencySwitchLowersThePitchBy48Semitones) {
    CTimbre timbre = ResetTimbre(0);
    EXPECT_EQ(timbre.GetSwitches(), 0x700022);
    const float before = timbre.GetDerived(0);
    EXPECT_TRUE(timbre.SetFlags(kSwitchLowFrequencyA, true));
    // One semitone is 0.01 in these units, so 48 of them take off 0.48. Entry 0 follows the A
    // switch and entry 2 the B switch.
    EXPECT_EQ(timbre.GetDerived(0), before - 0.48f);
    EXPECT_EQ(timbre.GetDerived(2), 0.0f);
    EXPECT_FALSE(timbre.SetFlags(kSwitchLowFrequencyA, true));
    // Only the A switch is on at this point. Clearing both still returns true, since one changed
    // bit in the mask is enough.
    EXPECT_TRUE(timbre.SetFlags(kSwitchLowFrequencyB | kSwitchLowFrequencyA, false));
    EXPECT_EQ(timbre.GetDerived(0), before);
    EXPECT_TRUE(timbre.SetFlags(kSwitchLowFrequencyB, true));
    EXPECT_EQ(timbre.GetDerived(2), -0.48f);
}

TEST_F(TimbreTest, SelectorSettersCheckTheirRanges) {
    struct Case {
        bool (CTimbre::*set)(int);
        int value;
        bool result;
    };
    // Each row runs on a fresh timbre of slot 0. Wave 0 and LFO shape 0 are in range but already
    // set, so they return false just like a value out of range. The highest accepted values are
    // 255 for waves, 4 for oscillator shapes, 8 for the filter type and 2 for LFO shapes.
    const Case cases[] = {
        {&CTimbre::SetWaveA, 255, true},     {&CTimbre::SetWaveA, 256, false},
        {&CTimbre::SetWaveA, 0, false},      {&CTimbre::SetWaveB, -1, false},
        {&CTimbre::SetShapeA, 4, true},      {&CTimbre::SetShapeA, 5, false},
        {&CTimbre::SetShapeB, 4, true},      {&CTimbre::SetFilterType, 8, true},
        {&CTimbre::SetFilterType, 9, false}, {&CTimbre::SetLfo1Shape, 2, true},
        {&CTimbre::SetLfo2Shape, 3, false},  {&CTimbre::SetLfo3Shape, 0, false},
    };
    for (const Case& c : cases) {
        CTimbre timbre = ResetTimbre(0);
        EXPECT_EQ((timbre.*c.set)(c.value), c.result) << c.value;
    }
}

TEST_F(TimbreTest, NamesShapesAndFilterTypes) {
    CTimbre timbre = ResetTimbre(0);
    EXPECT_STREQ(timbre.GetShapeName(0), "Sawtooth");
    timbre.SetShapeB(3);
    EXPECT_STREQ(timbre.GetShapeName(1), "Trapeze");
    // Index 7 names no oscillator of its own and is answered like index 1, with the name of shape
    // B.
    EXPECT_STREQ(timbre.GetShapeName(7), "Trapeze");
    timbre.SetFilterType(8);
    EXPECT_STREQ(timbre.GetFilterTypeName(), "Bypass");
    EXPECT_FALSE(timbre.SetFilterType(9));
    // The refused type 9 must leave type 8 in place, so the name does not change.
    EXPECT_STREQ(timbre.GetFilterTypeName(), "Bypass");
}

TEST_F(TimbreTest, ModulationSourceSetterChecksSlotAndCode) {
    CTimbre timbre = ResetTimbre(0);
    EXPECT_FALSE(timbre.SetModulationSource(0, 10)); // the default
    EXPECT_TRUE(timbre.SetModulationSource(0, 138));
    EXPECT_FALSE(timbre.SetModulationSource(0, 139));
    // There are 17 sources, numbered 0 to 16, and 138 is the highest code. Slot 17 is refused
    // although code 1 would be valid in slot 0.
    EXPECT_FALSE(timbre.SetModulationSource(17, 1));
    EXPECT_FALSE(timbre.SetModulationSource(-1, 1));
    EXPECT_EQ(timbre.GetModulationSource(0), 138);
}

TEST_F(TimbreTest, CopyStaysOnTheOwnWavesAndKeepsTheVersion) {
    CTimbreBank bank;
    CTimbre* five = bank.GetTimbre(5);
    five->SetName("Bell");
    five->SetParameter(35, 0.3f);
    five->SetShapeA(2);
    five->SetWaveA(200);
    CTimbre* nine = bank.GetTimbre(9);
    // Taken after the edits to timbre 5, because those are reported to the document themselves.
    const int before = m_document.m_nModified;
    nine->Copy(*five);
    EXPECT_EQ(m_document.m_nModified, before);
    EXPECT_EQ(nine->GetName(), "Bell");
    EXPECT_EQ(nine->GetParameter(35), 0.3f);
    // Derived entry 22 is the copy of parameter 35, so the copy must bring the derived block up to
    // date as well.
    EXPECT_EQ(nine->GetDerived(22), 0.3f);
    EXPECT_EQ(nine->GetShapeA(), 2);
    // Wave 200 of the source is not taken over: slot 9 keeps its own waves 18 and 19.
    EXPECT_EQ(nine->GetWaveA(), 18);
    EXPECT_EQ(nine->GetWaveB(), 19);

    CTimbre versioned;
    Bytes bytes = ResetTimbreRecord(0);
    bytes[0] = 0x30;
    bytes[1] = 0x02;
    bytes[2] = 0x05; // class flags 0x5 and version 2
    Load(versioned, bytes);
    nine->Copy(versioned);
    // The loaded word is 0x00050230. Its upper half, the class flags 5, is copied, while the lower
    // half stays at timbre 9's own 0x0130, so version 2 does not spread.
    EXPECT_EQ(nine->GetFlagWord(), 0x00050130u);

    // Assign brings over the same content as Copy but also reports the change, exactly once.
    nine->Assign(*five);
    EXPECT_EQ(m_document.m_nModified, before + 1);
}

TEST_F(TimbreTest, DamagedRecordRaisesAndLeavesTheTimbreAlone) {
    struct Case {
        const char* what;
        std::size_t offset; // byte to replace, or the length to cut to when value < 0
        int value;
    };
    // The cuts fall in different parts of the record, so a read can fail early or late. Each
    // replaced byte holds the first value above its range, for example filter type 9 where 8 is
    // the last.
    const Case cases[] = {
        {"cut inside the flag word", 2, -1},
        {"cut inside the parameters", kParamsAt + 100, -1},
        {"cut before the selectors", kSelectorsAt, -1},
        {"cut inside the selectors", kSelectorsAt + 7, -1},
        {"modulation source 139", kRoutingAt + 4, 139},
        {"oscillator shape 5", kSelectorsAt + 1, 5},
        {"filter type 9", kSelectorsAt + 4, 9},
        {"LFO shape 3", kSelectorsAt + 7, 3},
    };
    for (const Case& c : cases) {
        Bytes bytes = ResetTimbreRecord(0);
        if (c.value < 0)
            bytes.resize(c.offset);
        else
            bytes[c.offset] = static_cast<BYTE>(c.value);
        CTimbre timbre = ResetTimbre(2);
        // Name, slot and parameter 0 all differ from the record, so a load that stored some fields
        // before it failed would be noticed.
        timbre.SetName("Untouched");
        timbre.SetParameter(0, 0.1f);
        const Bytes before = Store(timbre);
        EXPECT_THROW(Load(timbre, bytes), CArchiveException) << c.what;
        EXPECT_EQ(Store(timbre), before) << c.what;
        // The derived block is not part of the stored bytes and needs its own check.
        EXPECT_EQ(timbre.GetDerived(0), 0.1f) << c.what;
    }
}

TEST_F(TimbreTest, NonFiniteParameterInAFileIsRefused) {
    for (const std::uint32_t bits : {kFNaN, kFInf}) {
        Bytes bytes = ResetTimbreRecord(0);
        // Writes the pattern low byte first over parameter 36, which starts at byte 19 + 144 =
        // 163.
        for (int i = 0; i < 4; ++i)
            bytes[kParamsAt + 4 * 36 + static_cast<std::size_t>(i)] = static_cast<BYTE>(bits >> (8 * i));
        CTimbre timbre = ResetTimbre(0);
        EXPECT_THROW(Load(timbre, bytes), CArchiveException);
        EXPECT_EQ(timbre.GetParameter(36), 0.5f);
    }
}

TEST_F(TimbreTest, EveryEditOfWhatAVoiceReadsMovesTheEditCount) {
    CTimbre other = ResetTimbre(7);
    other.SetParameter(35, 0.25f);
    const Bytes otherRecord = Store(other);
    struct Case {
        const char* what;
        std::function<bool(CTimbre&)> edit; // false: the edit is refused or changes nothing
    };
    // The lambdas that end in true wrap calls whose result is not used. They must move the count
    // whether or not a value differs, as UpdateDerived does here on an unchanged timbre. The rows
    // from the unchanged parameter on are refused or change nothing, so the count must stay.
    const Case cases[] = {
        {"parameter with a derived entry", [](CTimbre& t) { return t.SetParameter(0, 0.12f); }},
        {"modulation depth", [](CTimbre& t) { return t.SetParameter(2, 0.5f); }},
        {"modulation source", [](CTimbre& t) { return t.SetModulationSource(0, 20); }},
        {"switch", [](CTimbre& t) { return t.SetFlags(kSwitchWaveshaperA, true); }},
        {"low-frequency switch", [](CTimbre& t) { return t.SetFlags(kSwitchLowFrequencyB, true); }},
        {"shape selector", [](CTimbre& t) { return t.SetShapeB(3); }},
        {"filter type", [](CTimbre& t) { return t.SetFilterType(kFilterTypeCount - 1); }},
        {"LFO shape", [](CTimbre& t) { return t.SetLfo3Shape(2); }},
        {"derived block", [](CTimbre& t) { return t.UpdateDerived(), true; }},
        {"copy", [&other](CTimbre& t) { return t.Copy(other), true; }},
        {"assign", [&other](CTimbre& t) { return t.Assign(other), true; }},
        {"assign stored", [&other](CTimbre& t) { return t.AssignStored(other), true; }},
        {"reset", [](CTimbre& t) { return t.Reset(false), true; }},
        {"load", [&otherRecord](CTimbre& t) { return Load(t, otherRecord), true; }},
        {"whole assignment", [&other](CTimbre& t) { return t = other, true; }},
        {"unchanged parameter", [](CTimbre& t) { return t.SetParameter(36, 0.5f); }},
        {"parameter out of range", [](CTimbre& t) { return t.SetParameter(91, 1.0f); }},
        {"unchanged switch", [](CTimbre& t) { return t.SetFlags(kSwitchKeytrackA, true); }},
        {"selector out of range", [](CTimbre& t) { return t.SetFilterType(kFilterTypeCount); }},
        {"unchanged source", [](CTimbre& t) { return t.SetModulationSource(0, 10); }},
    };
    for (const Case& c : cases) {
        CTimbre timbre = ResetTimbre(2);
        const std::uint32_t before = timbre.GetEditCount();
        const bool changed = c.edit(timbre);
        // Only a difference is asked for, not its size, so an edit may move the count by more than
        // one.
        EXPECT_EQ(timbre.GetEditCount() != before, changed) << c.what;
    }
}
