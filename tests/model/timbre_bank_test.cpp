/*
 * Checks a bank of timbres as a whole: its starting state, its stored bytes, a load that fails and
 * a reset. State travels as bytes, from Store on one bank to Load on another, and the second bank
 * is then read back through its timbres. The modification counter of the fixture's document shows
 * whether a reset was reported.
 */
#include "model/timbre_bank.h"

#include "tests/model/model_test_support.h"

#include <gtest/gtest.h>

#include <memory>

using TimbreBankTest = ModelTest;

TEST_F(TimbreBankTest, EveryTimbreStartsResetOnItsOwnWaves) {
    const auto bank = std::make_unique<CTimbreBank>();
    for (int i : {0, 1, 64, 127}) {
        EXPECT_EQ(bank->GetTimbre(i)->GetSlotIndex(), i);
        EXPECT_EQ(bank->GetTimbre(i)->GetWaveA(), 2 * i);
        EXPECT_EQ(bank->GetTimbre(i)->GetWaveB(), 2 * i + 1);
        EXPECT_EQ(bank->GetTimbre(i)->GetName(), "Initial Timbre");
    }
    EXPECT_EQ(bank->GetCurrentTimbre(), bank->GetTimbre(0));
}

TEST_F(TimbreBankTest, StoresFlagWordIndexAndTimbresAndLoadsThemBack) {
    const auto bank = std::make_unique<CTimbreBank>();
    bank->GetTimbre(77)->SetName("Strings");
    const Bytes bytes = Store(*bank);
    // The flag word 0x00000130 comes first, low byte first, then the current index 0 in four
    // bytes.
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 8), Bytes({0x30, 0x01, 0, 0, 0, 0, 0, 0}));

    const auto loaded = std::make_unique<CTimbreBank>();
    Load(*loaded, bytes);
    EXPECT_EQ(loaded->GetTimbre(77)->GetName(), "Strings");
    EXPECT_EQ(Store(*loaded), bytes);
}

TEST_F(TimbreBankTest, DamagedBankLeavesEveryTimbreAlone) {
    const auto source = std::make_unique<CTimbreBank>();
    source->GetTimbre(0)->SetName("From the file");
    const Bytes good = Store(*source);

    struct Case {
        const char* what;
        Bytes bytes;
    };
    Bytes badIndex = good;
    // Bytes 4 to 7 hold the index, so this makes it 128, one past timbre 127.
    badIndex[4] = 128;
    Bytes negativeIndex = good;
    // A top byte of 0xFF sets the sign bit, so the index reads as negative.
    negativeIndex[7] = 0xFF;
    const Case cases[] = {
        {"current index 128", badIndex},
        {"negative current index", negativeIndex},
        {"last timbre cut short", Bytes(good.begin(), good.end() - 1)},
    };
    for (const Case& c : cases) {
        const auto bank = std::make_unique<CTimbreBank>();
        // This name differs from the stored one, so a load that wrote timbre 0 before reaching the
        // missing last byte would show.
        bank->GetTimbre(0)->SetName("Live");
        EXPECT_THROW(Load(*bank, c.bytes), CArchiveException) << c.what;
        EXPECT_EQ(bank->GetTimbre(0)->GetName(), "Live") << c.what;
        EXPECT_EQ(bank->GetCurrentIndex(), 0);
    }
}

TEST_F(TimbreBankTest, ResetRestoresTheDefaultsAndReportsOnlyWhenAsked) {
    const auto bank = std::make_unique<CTimbreBank>();
    bank->GetTimbre(3)->SetParameter(0, 0.1f);
    const int before = m_document.m_nModified;
    bank->Reset(false);
    EXPECT_EQ(m_document.m_nModified, before);
    EXPECT_EQ(bank->GetTimbre(3)->GetParameter(0), 0.0f);
    bank->Reset(true);
    EXPECT_EQ(m_document.m_nModified, before + 1);
}
