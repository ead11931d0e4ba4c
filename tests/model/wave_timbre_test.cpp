/*
 * Checks that a bundle takes a timbre and copies of the two waves it uses out of their banks,
 * survives a round trip through bytes, and is left as it was by a load that fails.
 */
#include "model/wave_timbre.h"

#include "model/timbre_bank.h"
#include "model/wave_bank.h"
#include "tests/model/model_test_support.h"

#include <gtest/gtest.h>

#include <memory>

using WaveTimbreTest = ModelTest;

TEST_F(WaveTimbreTest, CarriesTheTimbreWithCopiesOfItsWaves) {
    const auto waves = std::make_unique<CWaveBank>();
    const auto timbres = std::make_unique<CTimbreBank>();
    CTimbre* timbre = timbres->GetTimbre(20);
    timbre->SetName("Organ");
    waves->GetWave(40)->SetSquare();
    waves->GetWave(41)->SetTriangle();

    CWaveTimbre bundle(*timbre, *waves);
    EXPECT_EQ(bundle.GetTimbre().GetName(), "Organ");
    // Timbre 20 of a new bank plays waves 40 and 41. In the bundle its wave numbers become 0 and
    // 1, the places of the bundle's own copies.
    EXPECT_EQ(bundle.GetTimbre().GetWaveA(), 0);
    EXPECT_EQ(bundle.GetTimbre().GetWaveB(), 1);
    EXPECT_EQ(bundle.GetWaveA().GetName(), "Square");
    EXPECT_EQ(bundle.GetWaveB().GetName(), "Triangle");

    const Bytes bytes = Store(bundle);
    CWaveTimbre loaded;
    Load(loaded, bytes);
    EXPECT_EQ(loaded.GetWaveB().GetName(), "Triangle");
    EXPECT_EQ(Store(loaded), bytes);
}

TEST_F(WaveTimbreTest, DamagedSecondWaveLeavesEverythingAlone) {
    const auto waves = std::make_unique<CWaveBank>();
    const auto timbres = std::make_unique<CTimbreBank>();
    timbres->GetTimbre(0)->SetName("In the file");
    CWaveTimbre source(*timbres->GetTimbre(0), *waves);
    Bytes bytes = Store(source);
    // The cut falls at the very end, so nearly the whole bundle has been read when the load fails.
    bytes.resize(bytes.size() - 3);

    CWaveTimbre target;
    const Bytes before = Store(target);
    EXPECT_THROW(Load(target, bytes), CArchiveException);
    EXPECT_EQ(Store(target), before);
}
