/*
 * Tests a performance with its 16 parts, and the bank of performances, in three ways. Derived
 * values such as gains, sends and active parts are compared with numbers worked out from the
 * defaults. Setters are checked by their return value, the fake document's modified count and the
 * calls the fake engine recorded. Records are compared with a hand-built reset record, which is
 * then damaged at computed offsets to show that a failed load leaves the target as it was. The
 * helpers before the tests build that record and locate fields in it, so they must change together
 * with the layout.
 */
#include "model/performance.h"
#include "model/performance_bank.h"

#include "model/model_context.h"
#include "model/timbre_bank.h"
#include "tests/model/model_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>

namespace {

// A reset performance with the default global channel 15, from the record layout and the defaults.
Bytes ResetPerformanceRecord() {
    // The master section is the flag word, a 19-character name, two words of which the second is
    // the global channel, 14 floats and the current part. Each part then has a flag word, name,
    // channel, five floats and a timbre index.
    CBytes b;
    b.U32(0x130).Name("Initial Performance").I32(0x10000).I32(15);
    for (std::uint32_t f :
         {kF1, kF0_75, kF0, kF0, kF0, kF0_75, kF0_25, kF0_5, kF0, kF0, kF0_25, kF0_5, kF0, kF0})
        b.F32Bits(f);
    b.I32(0);
    for (int i = 0; i < 16; ++i) {
        // Part index 9 starts out muted, which is the extra bit 0x10000 in its flag word. Its
        // channel equals its index, as for the other parts.
        b.U32(i == 9 ? 0x10130 : 0x130).Name("Part " + std::to_string(i + 1)).I32(i);
        b.F32Bits(kF0_5).F32Bits(kF0_75).F32Bits(kF0).F32Bits(kF0).F32Bits(kF0).I32(0);
    }
    return b;
}

// Bytes before part 0 of a reset performance record, and the size of one reset part record.
constexpr std::size_t kPartsAt = 4 + 1 + 19 + 8 + 14 * 4 + 4;
// A part takes 39 bytes while its name has six characters. From index 9 on the name is "Part 10"
// or later, one byte longer, so the start of part i moves by i - 9: part 10 starts at 92 + 390 + 1
// = 483. Index 16 is allowed and gives the size of the whole record, 92 + 624 + 7 = 723.
constexpr std::size_t PartAt(int i) {
    return kPartsAt + static_cast<std::size_t>(i) * (4 + 1 + 6 + 28) + (i > 8 ? i - 9 : 0);
}

// Overwrites four bytes, low byte first, to match the record's byte order. There is no bounds
// check, so the offset must be at most the size minus 4.
void Patch32(Bytes& bytes, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<BYTE>(v >> (8 * i));
}

std::vector<bool> ActiveParts(const CPerformance& p) {
    std::vector<bool> active;
    for (int i = 0; i < kPartCount; ++i)
        active.push_back(p.GetPart(i)->IsActive());
    return active;
}

// Takes part indices from 0 to 15. An empty list gives the state in which no part sounds.
std::vector<bool> OnlyActive(std::initializer_list<int> parts) {
    std::vector<bool> active(kPartCount, false);
    for (int i : parts)
        active[static_cast<std::size_t>(i)] = true;
    return active;
}

// The reset state: index 9 is the part that starts muted.
std::vector<bool> AllButTenthActive() {
    std::vector<bool> active(kPartCount, true);
    active[9] = false;
    return active;
}

} // namespace

using PerformanceTest = ModelTest;

TEST_F(PerformanceTest, ResetRecordMatchesTheLayoutByteForByte) {
    CPerformance performance;
    const Bytes expected = ResetPerformanceRecord();
    EXPECT_EQ(Store(performance), expected);
    // Ties the offset arithmetic in PartAt to the record actually built, since the damage tests
    // below patch by those offsets.
    EXPECT_EQ(expected.size(), PartAt(16));

    CPerformance loaded;
    Load(loaded, expected);
    EXPECT_EQ(Store(loaded), expected);
}

TEST_F(PerformanceTest, ResetGivesTheDefaultGains) {
    const CPerformance performance;
    EXPECT_EQ(performance.GetMasterLeftGain(), 0.75f);
    EXPECT_EQ(performance.GetMasterRightGain(), 0.75f);
    for (int i = 0; i < kPartCount; ++i) {
        // Master level 0.75, part input level 0.5 and part level 0.75 multiply to 0.28125. These
        // values and their products are exact in binary, so comparing floats for equality is sound
        // here.
        EXPECT_EQ(performance.GetPart(i)->GetLeftGain(), 0.28125f) << i;
        EXPECT_EQ(performance.GetPart(i)->GetRightGain(), 0.28125f) << i;
        EXPECT_EQ(performance.GetPart(i)->GetChannel(), i);
        // The send is zero because both the part's and the master's effect level start at zero.
        EXPECT_EQ(performance.GetPart(i)->GetSendGainA(), 0.0f);
    }
    EXPECT_TRUE(performance.GetPart(9)->IsMuted());
    EXPECT_EQ(ActiveParts(performance), AllButTenthActive());
}

TEST_F(PerformanceTest, PanLawsOfPartAndMaster) {
    struct Case {
        float partPan, masterPan;
        float left, right;
    };
    // Pan lowers the opposite side linearly and leaves the near side at full gain: part pan 0.5
    // halves the left, 0.28125 to 0.140625. Master pan works the same way and multiplies in, so
    // the last case halves the right by the part and the left by the master.
    const Case cases[] = {
        {-1.0f, 0.0f, 0.28125f, 0.0f},       {1.0f, 0.0f, 0.0f, 0.28125f},
        {0.5f, 0.0f, 0.140625f, 0.28125f},   {0.0f, -0.5f, 0.28125f, 0.140625f},
        {-0.5f, 0.5f, 0.140625f, 0.140625f},
    };
    for (const Case& c : cases) {
        CPerformance performance;
        performance.SetPan(c.masterPan);
        performance.GetPart(0)->SetPan(c.partPan);
        EXPECT_EQ(performance.GetPart(0)->GetLeftGain(), c.left) << c.partPan << " " << c.masterPan;
        EXPECT_EQ(performance.GetPart(0)->GetRightGain(), c.right) << c.partPan << " " << c.masterPan;
    }
}

TEST_F(PerformanceTest, SendGainsMultiplyPartAndMasterLevels) {
    CPerformance performance;
    performance.GetPart(2)->SetEffectA(0.5f);
    EXPECT_EQ(performance.GetPart(2)->GetSendGainA(), 0.0f);
    // The part is not touched again here, so its send must follow the change of the master: 0.5 *
    // 0.5 = 0.25. The part's level of 0.75 does not enter into it.
    performance.SetEffectA(0.5f);
    EXPECT_EQ(performance.GetPart(2)->GetSendGainA(), 0.25f);
    // Effect B is set in the opposite order, master first, and must give the same kind of product.
    performance.SetEffectB(1.0f);
    performance.GetPart(2)->SetEffectB(0.75f);
    EXPECT_EQ(performance.GetPart(2)->GetSendGainB(), 0.75f);
    EXPECT_EQ(performance.GetPart(3)->GetSendGainB(), 0.0f);
}

TEST_F(PerformanceTest, MuteAndSoloDecideWhichPartsSound) {
    struct Step {
        int part;
        bool solo; // else mute
        bool on;
        bool result;
        std::vector<bool> active;
    };
    // The steps build on one another in a single performance. A part sounds when it is not muted
    // and either no part is soloed or it is soloed itself. Muting part 2 while it is the sole
    // soloed part therefore silences everything, because its solo still shuts out the others. Once
    // the last solo is lifted, part 2 alone stays silent until it is unmuted.
    const Step steps[] = {
        {2, true, true, true, OnlyActive({2})},
        {2, true, true, false, OnlyActive({2})},
        {2, false, true, true, OnlyActive({})},
        {5, true, true, true, OnlyActive({5})},
        {9, true, true, true, OnlyActive({5})}, // soloed but still muted
        {9, false, false, true, OnlyActive({5, 9})},
        {2, true, false, true, OnlyActive({5, 9})},
        {5, true, false, true, OnlyActive({9})},
        {9, true, false, true, OnlyActive({0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15})},
        {2, false, false, true, std::vector<bool>(kPartCount, true)},
    };
    CPerformance performance;
    for (const Step& s : steps) {
        CPart* part = performance.GetPart(s.part);
        const bool result = s.solo ? part->SetSolo(s.on) : part->SetMute(s.on);
        EXPECT_EQ(result, s.result) << s.part << (s.solo ? " solo " : " mute ") << s.on;
        EXPECT_EQ(ActiveParts(performance), s.active) << s.part << (s.solo ? " solo " : " mute ") << s.on;
    }
}

TEST_F(PerformanceTest, SoloedPartIsTheOnlyActiveOneAfterLoading) {
    CPerformance saved;
    saved.GetPart(2)->SetSolo(true);
    CPerformance loaded;
    Load(loaded, Store(saved));
    EXPECT_EQ(ActiveParts(loaded), OnlyActive({2}));
    // Bit 2 of the mask stands for part 2, hence 0x4, and it must be there after a load without
    // any call to SetSolo on the loaded object.
    EXPECT_EQ(loaded.GetSoloMask(), 0x4);
}

TEST_F(PerformanceTest, SettersCheckRangesAndPushTheEngine) {
    AttachEngine();
    struct Case {
        const char* what;
        std::function<bool(CPerformance&)> set;
        bool result;
        int delayA, delayB, drums; // engine calls expected
        bool drumReload;
    };
    // Every ordered comparison with NaN is false, so a check written as "below minimum or above
    // maximum" would let it in. The case below requires that it is refused.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Each row starts from a fresh performance, so "unchanged" rows pass the default value. Output
    // level and master level push all 20 drums with reload set, drumkit level pushes them without
    // it, and pan pushes none. A delay parameter reaches its own delay, A or B, and refused or
    // unchanged values push nothing.
    const Case cases[] = {
        {"delay A on", [](CPerformance& p) { return p.SetEffectFlags(kEffectDelayAOn, true); }, true, 0, 0, 0,
         false},
        {"cross delay A", [](CPerformance& p) { return p.SetEffectFlags(kEffectDelayACross, true); }, true, 1,
         0, 0, false},
        {"cross delay B", [](CPerformance& p) { return p.SetEffectFlags(kEffectDelayBCross, true); }, true, 0,
         1, 0, false},
        {"parallel unchanged", [](CPerformance& p) { return p.SetEffectFlags(kEffectParallel, true); }, false,
         0, 0, 0, false},
        {"channel -1", [](CPerformance& p) { return p.SetChannel(-1); }, true, 0, 0, 0, false},
        {"channel 16", [](CPerformance& p) { return p.SetChannel(16); }, false, 0, 0, 0, false},
        {"channel unchanged", [](CPerformance& p) { return p.SetChannel(15); }, false, 0, 0, 0, false},
        {"output level", [](CPerformance& p) { return p.SetOutputLevel(0.5f); }, true, 0, 0, 20, true},
        {"output level 1.5", [](CPerformance& p) { return p.SetOutputLevel(1.5f); }, false, 0, 0, 0, false},
        {"level", [](CPerformance& p) { return p.SetLevel(0.0f); }, true, 0, 0, 20, true},
        {"level NaN", [nan](CPerformance& p) { return p.SetLevel(nan); }, false, 0, 0, 0, false},
        {"pan", [](CPerformance& p) { return p.SetPan(-1.0f); }, true, 0, 0, 0, false},
        {"pan -1.01", [](CPerformance& p) { return p.SetPan(-1.01f); }, false, 0, 0, 0, false},
        {"drumkit level", [](CPerformance& p) { return p.SetDrumkitLevel(1.0f); }, true, 0, 0, 20, false},
        {"drumkit level unchanged", [](CPerformance& p) { return p.SetDrumkitLevel(0.75f); }, false, 0, 0, 0,
         false},
        {"delay time A", [](CPerformance& p) { return p.SetDelayTimeA(1.0f); }, true, 1, 0, 0, false},
        {"delay feedback A -1", [](CPerformance& p) { return p.SetDelayFeedbackA(-1.0f); }, true, 1, 0, 0,
         false},
        {"delay damp A -0.1", [](CPerformance& p) { return p.SetDelayDampA(-0.1f); }, false, 0, 0, 0, false},
        {"delay emphasis B", [](CPerformance& p) { return p.SetDelayEmphasisB(0.3f); }, true, 0, 1, 0, false},
        {"delay time B unchanged", [](CPerformance& p) { return p.SetDelayTimeB(0.25f); }, false, 0, 0, 0,
         false},
    };
    for (const Case& c : cases) {
        CPerformance performance;
        // Cleared after the performance is built, so that the counts hold what the setter itself
        // pushed.
        m_engine.Clear();
        // The fake document lives for the whole test and its count keeps growing, so each row
        // compares the difference.
        const int before = m_document.m_nModified;
        EXPECT_EQ(c.set(performance), c.result) << c.what;
        EXPECT_EQ(m_document.m_nModified - before, c.result ? 1 : 0) << c.what;
        EXPECT_EQ(m_engine.m_nDelayA, c.delayA) << c.what;
        EXPECT_EQ(m_engine.m_nDelayB, c.delayB) << c.what;
        // A fatal check, because the loop below indexes m_drums up to the expected count.
        ASSERT_EQ(static_cast<int>(m_engine.m_drums.size()), c.drums) << c.what;
        // The drums must arrive in order from 0 to 19. The extra parentheses keep the comma inside
        // the braces from splitting the macro's arguments.
        for (int i = 0; i < c.drums; ++i)
            EXPECT_EQ(m_engine.m_drums[static_cast<std::size_t>(i)],
                      (CFakeEngine::DrumUpdate{i, c.drumReload}))
                << c.what;
    }
}

TEST_F(PerformanceTest, PartSettersCheckRanges) {
    struct Case {
        const char* what;
        std::function<bool(CPart&)> set;
        bool result;
    };
    // These rows act on part 0, whose channel and timbre both start at 0. A step of -1 therefore
    // clamps back to 0 and reports no change, while a step of 1000 stops at 127 and does.
    const Case cases[] = {
        {"channel 15", [](CPart& p) { return p.SetChannel(15); }, true},
        {"channel 16", [](CPart& p) { return p.SetChannel(16); }, false},
        {"channel unchanged", [](CPart& p) { return p.SetChannel(0); }, false},
        {"input level 1", [](CPart& p) { return p.SetInputLevel(1.0f); }, true},
        {"input level -0.1", [](CPart& p) { return p.SetInputLevel(-0.1f); }, false},
        {"level unchanged", [](CPart& p) { return p.SetLevel(0.75f); }, false},
        {"pan 2", [](CPart& p) { return p.SetPan(2.0f); }, false},
        {"effect B", [](CPart& p) { return p.SetEffectB(0.1f); }, true},
        {"timbre 127", [](CPart& p) { return p.SelectTimbre(127); }, true},
        {"timbre 128", [](CPart& p) { return p.SelectTimbre(128); }, false},
        {"timbre unchanged", [](CPart& p) { return p.SelectTimbre(0); }, false},
        {"step timbre back", [](CPart& p) { return p.StepTimbre(-1); }, false},
        {"step timbre far", [](CPart& p) { return p.StepTimbre(1000) && p.GetTimbreIndex() == 127; }, true},
    };
    for (const Case& c : cases) {
        CPerformance performance;
        const int before = m_document.m_nModified;
        EXPECT_EQ(c.set(*performance.GetPart(0)), c.result) << c.what;
        EXPECT_EQ(m_document.m_nModified - before, c.result ? 1 : 0) << c.what;
    }
}

TEST_F(PerformanceTest, PartTimbrePointerFollowsTheDocumentBank) {
    const auto timbres = std::make_unique<CTimbreBank>();
    // Registered before the performance exists, so that its parts can already resolve timbre 0.
    SetTimbreBank(timbres.get());
    CPerformance performance;
    CPart* part = performance.GetPart(4);
    EXPECT_EQ(part->GetTimbre(), timbres->GetTimbre(0));
    const int before = m_document.m_nModified;
    EXPECT_TRUE(part->SelectTimbre(33, false));
    EXPECT_EQ(m_document.m_nModified, before);
    EXPECT_EQ(part->GetTimbre(), timbres->GetTimbre(33));

    CPerformance loaded;
    Load(loaded, Store(performance));
    // The record holds the index 33 and no pointer, so loading has to look the timbre up again in
    // the registered bank.
    EXPECT_EQ(loaded.GetPart(4)->GetTimbre(), timbres->GetTimbre(33));
    // ModelTest's TearDown resets the document and engine links but not this one. Left in place,
    // it would point to a destroyed bank in later tests.
    SetTimbreBank(nullptr);
}

TEST_F(PerformanceTest, DamagedRecordRaisesAndLeavesThePerformanceAlone) {
    struct Case {
        const char* what;
        std::size_t at; // where to write `value`, or the length to cut to when cut is set
        std::uint32_t value;
        bool cut;
    };
    // Offset 40 falls after the second of the 14 master floats, and two bytes off the end cut into
    // the last part's timbre index. Master channel -1 is a valid setting, so -2 is the first value
    // below the range. The part offsets skip the flag word, the length byte and a name of six or
    // seven characters; from there pan is 12 bytes in and the timbre index 24.
    const Case cases[] = {
        {"cut in the master section", 40, 0, true},
        {"cut in the last part", PartAt(16) - 2, 0, true},
        {"master channel 16", 4 + 1 + 19 + 4, 16, false},
        {"master channel -2", 4 + 1 + 19 + 4, 0xFFFFFFFE, false},
        {"current part 16", kPartsAt - 4, 16, false},
        {"NaN master level", 4 + 1 + 19 + 8 + 4, kFNaN, false},
        {"part channel 16", PartAt(3) + 4 + 1 + 6, 16, false},
        {"part timbre 128", PartAt(3) + 4 + 1 + 6 + 24, 128, false},
        {"infinite part pan", PartAt(15) + 4 + 1 + 7 + 12, kFInf, false},
    };
    for (const Case& c : cases) {
        Bytes bytes = ResetPerformanceRecord();
        if (c.cut)
            bytes.resize(c.at);
        else
            Patch32(bytes, c.at, c.value);
        CPerformance performance;
        // Name, solo and delay time all differ from the damaged record, so anything taken over
        // from it would be visible.
        performance.SetName("Live");
        performance.GetPart(3)->SetSolo(true);
        performance.SetDelayTimeA(0.5f);
        const Bytes before = Store(performance);
        EXPECT_THROW(Load(performance, bytes), CArchiveException) << c.what;
        EXPECT_EQ(Store(performance), before) << c.what;
        // Whether a part sounds depends on mute and solo across the parts, so it is checked apart
        // from the stored bytes. Parts taken from the damaged record would have no solo and leave
        // more than part 3 active.
        EXPECT_EQ(ActiveParts(performance), OnlyActive({3})) << c.what;
    }
}

using PerformanceBankTest = ModelTest;

TEST_F(PerformanceBankTest, ProgramChangeSelectsWithoutMarkingModified) {
    const auto bank = std::make_unique<CPerformanceBank>();
    AttachEngine();
    // Discards anything recorded before the selection, so the counts below belong to
    // SelectPerformance.
    m_engine.Clear();
    EXPECT_TRUE(bank->SelectPerformance(5, false));
    EXPECT_EQ(m_document.m_nModified, 0);
    EXPECT_EQ(bank->GetCurrentPerformance(), bank->GetPerformance(5));
    // The engine takes the new performance's delays and drum levels.
    EXPECT_EQ(m_engine.m_nDelayA, 1);
    EXPECT_EQ(m_engine.m_nDelayB, 1);
    EXPECT_EQ(m_engine.m_drums.size(), 20u);

    m_engine.Clear();
    EXPECT_FALSE(bank->SelectPerformance(5, false));
    EXPECT_FALSE(bank->SelectPerformance(128));
    // Neither selecting the current performance again nor the out-of-range 128 may reach the
    // engine.
    EXPECT_EQ(m_engine.m_nDelayA, 0);
    EXPECT_TRUE(bank->SelectPerformance(6));
    EXPECT_EQ(m_document.m_nModified, 1);
}

TEST_F(PerformanceBankTest, StepClampsToTheBank) {
    const auto bank = std::make_unique<CPerformanceBank>();
    // Index 0 cannot go lower, so the step reports no change. The step of 500 clamps to 127 and
    // accounts for the single modified mark.
    EXPECT_FALSE(bank->StepPerformance(-1));
    EXPECT_TRUE(bank->StepPerformance(500));
    EXPECT_EQ(bank->GetCurrentIndex(), 127);
    EXPECT_EQ(m_document.m_nModified, 1);
}

TEST_F(PerformanceBankTest, LoadRejectsABadCurrentIndexAndKeepsTheBank) {
    const auto source = std::make_unique<CPerformanceBank>();
    source->SelectPerformance(7);
    source->GetPerformance(7)->SetName("Stage");
    const Bytes good = Store(*source);
    // A bank record opens with the flag word and then the current index, which puts the low byte
    // of the index at offset 4, the one patched below.
    EXPECT_EQ(Bytes(good.begin(), good.begin() + 8), Bytes({0x30, 0x01, 0, 0, 7, 0, 0, 0}));

    const auto loaded = std::make_unique<CPerformanceBank>();
    Load(*loaded, good);
    EXPECT_EQ(loaded->GetCurrentIndex(), 7);
    EXPECT_EQ(loaded->GetCurrentPerformance()->GetName(), "Stage");
    EXPECT_EQ(Store(*loaded), good);

    Bytes bad = good;
    bad[4] = 128;
    const auto live = std::make_unique<CPerformanceBank>();
    EXPECT_THROW(Load(*live, bad), CArchiveException);
    EXPECT_EQ(live->GetCurrentIndex(), 0);
    // Performance 7 is "Stage" in the record, so the default name here shows that the contents
    // were not taken either.
    EXPECT_EQ(live->GetPerformance(7)->GetName(), "Initial Performance");
}
