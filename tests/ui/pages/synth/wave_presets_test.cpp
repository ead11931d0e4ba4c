// The Waves menu's presets: each command gives the wave the partials and name of its preset, chooses
// the monitor phase, and the wave sounds when a voice plays it (rendered offline: not silent, no NaN).

#include "model/wave.h"
#include "tests/engine/synth/engine_fixture.h"
#include "ui/pages/synth/synth_ids.h"
#include "ui/pages/synth/wave_presets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// A fixed "random" sequence: 16384, 16385, ...
int s_nNextRandom = 16384;
// Returns the counter and then advances it, so the n-th call after a reset to 16384 gives 16383 +
// n. The expected random amplitudes rest on that order of calls.
int FixedRandom() {
    return s_nNextRandom++;
}

struct tagPresetCase {
    unsigned nCommand;
    const char* pszName;
    // Harmonic number and amplitude of slots 0, 1 and 31.
    int nHarmonic[3];
    float fAmplitude[3];
};

// Random amplitudes: slot 0 0.5 + 0.5 x r / 32767, slot i r / 32767 x 0.85^(i - 1).
const float kRandom0 = static_cast<float>(0.5 + 0.5 * 16384 / 32767.0);
const float kRandom1 = static_cast<float>(16385 / 32767.0);
// Slot 31 draws the 32nd number, 16384 + 31 = 16415, and 0.85^30 damps it to about 0.0038, still
// far above the comparison's tolerance of 1e-6.
const float kRandom31 = static_cast<float>(16415 / 32767.0 * std::pow(0.85, 30));

// Rows with odd harmonics put harmonic 2i + 1 in slot i, so slot 31 holds 63; the other rows put i
// + 1 there, which gives 32. Command 40311 has no row because its harmonic numbers are drawn at
// random too; it has a test of its own.
const tagPresetCase kPresets[] = {
    {40300, "Sine", {1, 2, 32}, {1.0f, 0.0f, 0.0f}},
    {40301, "Triangle", {1, 3, 63}, {1.0f, 1.0f / 9, 1.0f / (63 * 63)}},
    {40302, "Square", {1, 3, 63}, {1.0f, 1.0f / 3, 1.0f / 63}},
    {40303, "Sawtooth", {1, 2, 32}, {1.0f, 0.5f, 1.0f / 32}},
    {40304, "Pulse", {1, 2, 32}, {1.0f, 1.0f, 1.0f}},
    {40305, "Double Pulse", {1, 3, 63}, {1.0f, 1.0f, 1.0f}},
    {40306, "Resonance 1", {1, 2, 32}, {0.5f, 1.0f, 0.0f}},
    {40307, "Resonance 2", {1, 2, 32}, {0.5f, 0.0f, 0.0f}},
    {40308, "Resonance 3", {1, 2, 32}, {0.5f, 0.0f, 0.0f}},
    {40309, "Random (all harmonics)", {1, 2, 32}, {kRandom0, kRandom1, kRandom31}},
    {40310, "Random (odd harmonics)", {1, 3, 63}, {kRandom0, kRandom1, kRandom31}},
};

class WavePresetsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        CWave::SetRandomSource(&FixedRandom);
    }
    void TearDown() override {
        // The source is set on the class, not on one wave, so it would outlast this test if it
        // were not cleared here.
        CWave::SetRandomSource(nullptr);
        EngineTest::TearDown();
    }
    // Looks the wave up through timbre 0 on each call, so the tests edit the very wave that the
    // timbre plays.
    CWave& WaveA() { return *m_pModel->m_pWaves->GetWave(Timbre(0).GetWaveA()); }
};

TEST_F(WavePresetsTest, EachPresetGivesItsPartialsAndSounds) {
    MakePlainTimbre(Timbre(0));
    for (const tagPresetCase& c : kPresets) {
        // Both random rows expect their draws to start at 16384; without this the second would
        // continue where the first stopped.
        s_nNextRandom = 16384;
        // Back to the default wave and name, so that bChanged reports this preset and not a
        // difference from the previous row.
        WaveA().Reset(false);
        bool bChanged = false;
        ASSERT_TRUE(ApplyWavePreset(WaveA(), c.nCommand, bChanged));
        EXPECT_TRUE(bChanged) << c.pszName; // every preset renames the default wave
        EXPECT_EQ(std::string(WaveA().GetName()), c.pszName);
        const int slots[] = {0, 1, 31};
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(WaveA().GetHarmonicNumber(slots[k]), c.nHarmonic[k])
                << c.pszName << " slot " << slots[k];
            EXPECT_NEAR(WaveA().GetHarmonicAmplitude(slots[k]), c.fAmplitude[k], 1e-6f)
                << c.pszName << " slot " << slots[k];
        }
        EXPECT_EQ(IsCosinePhasePreset(c.nCommand), c.nCommand == 40301);

        // Cuts the voice of the previous preset, which may still be releasing and would add to the
        // level measured below.
        Engine().AllVoicesOff();
        Engine().DispatchMidi(NoteOnMessage(0, 57));
        const tagStereoBuffer out = Render(8192);
        Engine().DispatchMidi(NoteOffMessage(0, 57));
        // One flag for the whole buffer gives one failure per preset instead of one for each bad
        // sample.
        bool bFinite = true;
        for (std::size_t i = 0; i < out.left.size(); ++i)
            bFinite = bFinite && std::isfinite(out.left[i]) && std::isfinite(out.right[i]);
        EXPECT_TRUE(bFinite) << c.pszName;
        // The level is taken from frame 2048 on, past the start of the note.
        EXPECT_GT(Rms(out.left, 2048, 8192), 0.01) << c.pszName;
    }
}

TEST_F(WavePresetsTest, RandomAnyStepsHarmonicsUpAndAPresetAppliedTwiceChangesNothing) {
    bool bChanged = false;
    ASSERT_TRUE(ApplyWavePreset(WaveA(), 40311, bChanged));
    EXPECT_EQ(std::string(WaveA().GetName()), "Random (any harmonics)");
    EXPECT_EQ(WaveA().GetHarmonicNumber(0), 1);
    // Steps of 1 to 3 keep the numbers strictly rising, so no harmonic occurs twice. These bounds
    // hold wherever the random sequence starts, so the counter needs no reset here.
    for (int i = 1; i < kWavePartialCount; ++i) {
        const int nStep = WaveA().GetHarmonicNumber(i) - WaveA().GetHarmonicNumber(i - 1);
        EXPECT_GE(nStep, 1);
        EXPECT_LE(nStep, 3);
    }
    ASSERT_TRUE(ApplyWavePreset(WaveA(), 40301, bChanged));
    ASSERT_TRUE(bChanged);
    ASSERT_TRUE(ApplyWavePreset(WaveA(), 40301, bChanged));
    EXPECT_FALSE(bChanged); // the page then leaves the phase buttons and the monitor alone
}

TEST_F(WavePresetsTest, CommandsOutsideTheMenuAreNotPresets) {
    // Starts as true so that the check below proves the refused call clears it.
    bool bChanged = true;
    EXPECT_FALSE(ApplyWavePreset(WaveA(), kCmdWaveFirst - 1, bChanged));
    EXPECT_FALSE(bChanged);
    EXPECT_FALSE(ApplyWavePreset(WaveA(), kCmdWaveLast + 1, bChanged));
    EXPECT_EQ(std::string(WaveA().GetName()), "Additive Wave");
}

} // namespace
