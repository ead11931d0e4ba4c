/*
 * Checks the additive wave and the bank of 256 such waves through their public calls. Records are
 * built or stored as bytes, loaded into a wave and stored again. The table computed from the 32
 * partials is not in the record, so TableOf compares it separately. Edits are judged by their
 * return value and by the modified count in the fixture's m_document. The random tests install
 * their own number source, which CWave holds statically, so TearDown has to put it back.
 */
#include "model/wave.h"
#include "model/wave_bank.h"

#include "tests/model/model_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace {

// The default wave, from the record layout: the fundamental alone at full amplitude.
Bytes DefaultWaveRecord() {
    CBytes b;
    b.U32(0x130).Name("Additive Wave");
    for (int i = 0; i < 32; ++i)
        b.U8(static_cast<unsigned>(i + 1)).F32Bits(i == 0 ? kF1 : kF0);
    return b;
}

// Offset of the first partial in a default record: 4 bytes of flag word, a length byte and 13
// characters of name, 18 in all. Each partial takes 5 bytes, its harmonic number and then a float.
constexpr std::size_t kPartialsAt = 4 + 1 + 13;

std::vector<float> TableOf(const CWave& wave) {
    std::vector<float> entries;
    const CWaveTable& table = wave.GetWaveTable();
    for (int k = 0; k <= table.GetLength(); ++k)
        entries.push_back(table.GetEntry(k));
    return entries;
}

int g_nNextRandom = 0;
int g_RandomSequence[200];
// Replays g_RandomSequence, wrapping after 200 values. The counter itself is not wrapped, so it
// also tells how many numbers a preset drew; a test must zero it first.
int SequenceRandom() {
    return g_RandomSequence[g_nNextRandom++ % 200];
}
// Makes every step 2 % 3 + 1 = 3, so 31 steps lead from harmonic 1 to 94.
int AlwaysTwo() {
    return 2;
}

// Restores the real generator after a test that fixed it.
class WaveTest : public ModelTest {
protected:
    void TearDown() override {
        CWave::SetRandomSource(nullptr);
        ModelTest::TearDown();
    }
};

} // namespace

TEST_F(WaveTest, DefaultRecordMatchesTheLayoutByteForByte) {
    CWave wave;
    const Bytes expected = DefaultWaveRecord();
    EXPECT_EQ(expected.size(), kPartialsAt + 32 * 5);
    EXPECT_EQ(Store(wave), expected);
    CWave loaded;
    Load(loaded, expected);
    EXPECT_EQ(Store(loaded), expected);
}

TEST_F(WaveTest, DefaultWavePlaysOneCosinePeriod) {
    const CWave wave;
    EXPECT_EQ(wave.GetWaveTable().GetLength(), 4096);
    CWaveTable cosine(8192);
    cosine.SetShape(kShapeCosine, 4096);
    for (int k = 0; k <= 4096; k += 512)
        EXPECT_EQ(wave.GetWaveTable().GetEntry(k), cosine.GetEntry(k)) << k;
}

TEST_F(WaveTest, SineOnAFreshWaveRenamesButKeepsTheBasicTable) {
    CWave wave;
    const std::vector<float> before = TableOf(wave);
    // This counts as a change because the name goes from "Additive Wave" to "Sine", though the
    // partials stay the same. The second call changes neither and returns false.
    EXPECT_TRUE(wave.SetSine());
    EXPECT_EQ(wave.GetName(), "Sine");
    EXPECT_EQ(TableOf(wave), before);
    EXPECT_FALSE(wave.SetSine());
}

TEST_F(WaveTest, PresetsSetTheirPartialsAndNames) {
    struct Case {
        bool (CWave::*apply)();
        const char* name;
        int slot;
        int harmonic;
        float amplitude;
    };
    // Slots count from 0. Triangle and Square use odd harmonics, 2n + 1 in slot n: slot 2 is the
    // fifth at 1/25, slot 31 the 63rd at 1/63.
    const Case cases[] = {
        {&CWave::SetTriangle, "Triangle", 2, 5, 1.0f / 25.0f},
        {&CWave::SetSquare, "Square", 31, 63, 1.0f / 63.0f},
        {&CWave::SetSawtooth, "Sawtooth", 3, 4, 0.25f},
        {&CWave::SetPulse, "Pulse", 31, 32, 1.0f},
        {&CWave::SetDoublePulse, "Double Pulse", 1, 3, 1.0f},
        {&CWave::SetResonance1, "Resonance 1", 1, 2, 1.0f},
        {&CWave::SetResonance2, "Resonance 2", 2, 3, 1.0f},
        {&CWave::SetResonance3, "Resonance 3", 4, 5, 1.0f},
    };
    for (const Case& c : cases) {
        CWave wave;
        EXPECT_TRUE((wave.*c.apply)()) << c.name;
        EXPECT_EQ(wave.GetName(), c.name);
        EXPECT_EQ(wave.GetHarmonicNumber(c.slot), c.harmonic) << c.name;
        EXPECT_EQ(wave.GetHarmonicAmplitude(c.slot), c.amplitude) << c.name;
        EXPECT_FALSE((wave.*c.apply)()) << c.name << " applied twice";
    }
    CWave resonance;
    resonance.SetResonance3();
    EXPECT_EQ(resonance.GetHarmonicAmplitude(0), 0.5f);
    EXPECT_EQ(resonance.GetHarmonicAmplitude(1), 0.0f);
}

TEST_F(WaveTest, RandomPresetsDrawAmplitudesThatFallOff) {
    for (int i = 0; i < 200; ++i)
        g_RandomSequence[i] = 32767;
    CWave::SetRandomSource(&SequenceRandom);
    g_nNextRandom = 0;
    CWave wave;
    EXPECT_TRUE(wave.SetRandomOdd());
    EXPECT_EQ(wave.GetName(), "Random (odd harmonics)");
    EXPECT_EQ(wave.GetHarmonicAmplitude(0), 1.0f);
    // With each draw at 32767 only the fall-off shows: slot 1 still reaches 1.0, while slot 3 has
    // been scaled twice, to 0.7225.
    EXPECT_EQ(wave.GetHarmonicAmplitude(1), 1.0f);
    EXPECT_FLOAT_EQ(wave.GetHarmonicAmplitude(3), 0.85f * 0.85f);
    EXPECT_EQ(wave.GetHarmonicNumber(31), 63);
    EXPECT_EQ(g_nNextRandom, 32);
}

TEST_F(WaveTest, RandomAnyDrawsEachStepBeforeItsAmplitude) {
    // Slot 0 draws its amplitude; every later slot a step (value % 3 + 1) and then an amplitude.
    const int sequence[] = {0, 1, 32767, 2, 0};
    for (int i = 0; i < 200; ++i)
        g_RandomSequence[i] = i < 5 ? sequence[i] : 0;
    CWave::SetRandomSource(&SequenceRandom);
    g_nNextRandom = 0;
    CWave wave;
    wave.SetRandomAny();
    EXPECT_EQ(wave.GetHarmonicNumber(0), 1);
    EXPECT_EQ(wave.GetHarmonicAmplitude(0), 0.5f);
    // Draw 1 makes a step of 1 % 3 + 1 = 2, from harmonic 1 to 3. Slot 2 then draws 2, a step of
    // 3, and lands on 6.
    EXPECT_EQ(wave.GetHarmonicNumber(1), 3);
    EXPECT_EQ(wave.GetHarmonicAmplitude(1), 1.0f);
    EXPECT_EQ(wave.GetHarmonicNumber(2), 6);
    EXPECT_EQ(wave.GetHarmonicAmplitude(2), 0.0f);
    EXPECT_EQ(g_nNextRandom, 1 + 31 * 2);
}

TEST_F(WaveTest, RandomAnyNeverGoesAbove94) {
    CWave::SetRandomSource(&AlwaysTwo);
    CWave wave;
    wave.SetRandomAny();
    EXPECT_EQ(wave.GetHarmonicNumber(31), 94);
    CWave::SetRandomSource(nullptr);
    for (int round = 0; round < 50; ++round) {
        wave.SetRandomAny();
        for (int i = 1; i < 32; ++i)
            ASSERT_LE(wave.GetHarmonicNumber(i), 94);
    }
}

TEST_F(WaveTest, SilentPartialsGiveASilentTable) {
    CWave wave;
    tagHarmonic partials[32];
    for (int i = 0; i < 32; ++i)
        partials[i] = {static_cast<std::uint8_t>(i + 1), 0.0f};
    EXPECT_TRUE(wave.SetHarmonics(partials));
    // NaN would fail this as well, since it compares unequal to 0.
    for (float entry : TableOf(wave))
        ASSERT_EQ(entry, 0.0f);
}

TEST_F(WaveTest, PartialSettersRebuildTheTable) {
    CWave wave;
    // Setting the value already held, or NaN, returns false and leaves the modified count at 0.
    EXPECT_FALSE(wave.SetHarmonicNumber(0, 1));
    EXPECT_FALSE(wave.SetHarmonicAmplitude(0, 1.0f));
    EXPECT_FALSE(wave.SetHarmonicAmplitude(3, std::numeric_limits<float>::quiet_NaN()));
    EXPECT_EQ(m_document.m_nModified, 0);
    const std::vector<float> before = TableOf(wave);
    EXPECT_TRUE(wave.SetHarmonicAmplitude(2, 0.5f));
    EXPECT_NE(TableOf(wave), before);
    EXPECT_TRUE(wave.SetHarmonicNumber(2, 0)); // silent again: the fundamental alone
    EXPECT_EQ(m_document.m_nModified, 2);
}

TEST_F(WaveTest, CopyKeepsTheVersionByteAndIsNotModified) {
    Bytes bytes = DefaultWaveRecord();
    // The flag word is stored low byte first, so these two bytes turn 0x130 into 0x70230. The copy
    // ends with 0x70130: the 07 is carried over, the 02 is not.
    bytes[1] = 0x02;
    bytes[2] = 0x07;
    CWave source;
    Load(source, bytes);
    source.SetSawtooth();
    CWave target;
    const int before = m_document.m_nModified;
    target.Copy(source);
    EXPECT_EQ(m_document.m_nModified, before);
    EXPECT_EQ(target.GetFlagWord(), 0x70130u);
    EXPECT_EQ(target.GetName(), "Sawtooth");
    EXPECT_EQ(TableOf(target), TableOf(source));
}

TEST_F(WaveTest, DamagedRecordRaisesAndLeavesTheWaveAlone) {
    struct Case {
        const char* what;
        std::size_t at;
        bool cut;
    };
    // The name text fills bytes 5 to 17, so a cut at 10 splits it. The cut at 175 leaves the last
    // partial its number and one of four amplitude bytes. The NaN goes to offset 39, just past the
    // number byte of slot 4.
    const Case cases[] = {{"cut in the name", 10, true},
                          {"cut in the last partial", kPartialsAt + 31 * 5 + 2, true},
                          {"NaN amplitude", kPartialsAt + 4 * 5 + 1, false}};
    for (const Case& c : cases) {
        Bytes bytes = DefaultWaveRecord();
        if (c.cut) {
            bytes.resize(c.at);
        } else {
            for (int i = 0; i < 4; ++i)
                bytes[c.at + static_cast<std::size_t>(i)] = static_cast<BYTE>(kFNaN >> (8 * i));
        }
        CWave wave;
        // A square wave differs from the default record being loaded, so a load that applied part
        // of its data before throwing, or reset the wave, would show in the comparisons.
        wave.SetSquare();
        const Bytes before = Store(wave);
        const std::vector<float> table = TableOf(wave);
        EXPECT_THROW(Load(wave, bytes), CArchiveException) << c.what;
        EXPECT_EQ(Store(wave), before) << c.what;
        EXPECT_EQ(TableOf(wave), table) << c.what;
    }
}

class WaveBankTest : public ModelTest {
protected:
    std::unique_ptr<CWaveBank> m_bank = std::make_unique<CWaveBank>();
};

TEST_F(WaveBankTest, StepStopsAtTheLastWave) {
    ASSERT_TRUE(m_bank->SelectWave(254));
    // 254 + 5 would be 259; the step is clamped to 255 and still returns true because the
    // selection moved. At 255 a further step moves nothing and returns false.
    EXPECT_TRUE(m_bank->StepWave(5));
    EXPECT_EQ(m_bank->GetCurrentIndex(), 255);
    EXPECT_EQ(m_bank->GetCurrentWave(), m_bank->GetWave(255));
    EXPECT_FALSE(m_bank->StepWave(1));
    const int before = m_document.m_nModified;
    EXPECT_FALSE(m_bank->SelectWave(255));
    EXPECT_EQ(m_document.m_nModified, before);
}

TEST_F(WaveBankTest, CopyWaveTakesPartialsAndName) {
    m_bank->GetWave(3)->SetSquare();
    EXPECT_FALSE(m_bank->CopyWave(3, 3));
    EXPECT_FALSE(m_bank->CopyWave(3, 256));
    EXPECT_FALSE(m_bank->CopyWave(-1, 4));
    EXPECT_TRUE(m_bank->CopyWave(3, 4));
    EXPECT_EQ(m_bank->GetWave(4)->GetName(), "Square");
    EXPECT_EQ(m_bank->GetWave(4)->GetHarmonicNumber(1), 3);
    EXPECT_TRUE(m_bank->CopyWave(3, 5, "Hollow"));
    EXPECT_EQ(m_bank->GetWave(5)->GetName(), "Hollow");
}

TEST_F(WaveBankTest, StoresAndLoadsTheWholeBank) {
    m_bank->SelectWave(9);
    m_bank->GetWave(200)->SetPulse();
    const Bytes bytes = Store(*m_bank);
    // 8 bytes come before the waves. Each of the 256 records takes 178 bytes, except that wave 200
    // stores the 5 letters of "Pulse" in place of the 13 characters of "Additive Wave".
    EXPECT_EQ(bytes.size(), 8u + 256u * DefaultWaveRecord().size() - 13u + 5u);
    const auto loaded = std::make_unique<CWaveBank>();
    Load(*loaded, bytes);
    EXPECT_EQ(loaded->GetCurrentIndex(), 9);
    EXPECT_EQ(loaded->GetWave(200)->GetName(), "Pulse");
    EXPECT_EQ(TableOf(*loaded->GetWave(200)), TableOf(*m_bank->GetWave(200)));
    EXPECT_EQ(Store(*loaded), bytes);

    Bytes bad = bytes;
    // The index starts at byte 4, low byte first: 09 01 reads as 0x109, past the last wave, 255.
    bad[5] = 0x01; // current index 265
    EXPECT_THROW(Load(*loaded, bad), CArchiveException);
    EXPECT_EQ(loaded->GetCurrentIndex(), 9);
}

TEST_F(WaveTest, AStagedLoadSwitchesTablesAndLeavesTheOldOneToItsVoices) {
    CWave source;
    source.SetSawtooth();
    tagWaveRecord record;
    // LoadRecord is static and fills a plain record, so reading can finish before any wave is
    // staged or changed.
    LoadWith(Store(source), [&record](CArchive& ar) { CWave::LoadRecord(ar, record); });
    CWave wave;
    const CWaveTable* pHeld = &wave.GetWaveTable(); // what a sounding voice keeps
    const std::vector<float> heldBefore = TableOf(wave);
    wave.StageRecord(record);
    // Staging changes nothing a voice reads.
    EXPECT_EQ(&wave.GetWaveTable(), pHeld);
    EXPECT_EQ(TableOf(wave), heldBefore);
    // Applying makes the staged table the live one. A pointer taken earlier stays readable and
    // keeps its old contents, which the next checks prove.
    wave.ApplyRecord(record);
    EXPECT_NE(&wave.GetWaveTable(), pHeld);
    EXPECT_EQ(TableOf(wave), TableOf(source));
    EXPECT_EQ(pHeld->GetEntry(1), heldBefore[1]);

    // A staged reset ends on the same table an unstaged one builds; an edit then rewrites in place.
    wave.StageReset();
    wave.Reset(false);
    EXPECT_EQ(TableOf(wave), heldBefore);
    const CWaveTable* pLive = &wave.GetWaveTable();
    // An edit keeps the table's address, so whoever holds this pointer sees the new contents.
    wave.SetSquare();
    EXPECT_EQ(&wave.GetWaveTable(), pLive);
    // Without a stage a load rebuilds the live table in place.
    wave.ApplyRecord(record);
    EXPECT_EQ(&wave.GetWaveTable(), pLive);
    EXPECT_EQ(TableOf(wave), TableOf(source));
}
