// Copy and paste of timbres: a copy carries the timbre and its two waves, a paste puts them on the
// current timbre's own waves, and a damaged payload changes nothing at all.

#include "framework/app/clipboard_transfer.h"
#include "model/project.h"
#include "model/wave_timbre.h"
#include "platform/base/archive.h"
#include "platform/base/file.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/testing/frame_probe.h"
#include "platform/ui/ui_runtime.h"
#include "ui/pages/synth/timbre_clipboard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

Bytes Store(CObject& object) {
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    object.Serialize(ar);
    ar.Close();
    return file.Detach();
}

void PutUnderTimbreFormat(const Bytes& bytes) {
    const UINT nFormat = RegisterClipboardFormat(BuildClipboardFormatName(RUNTIME_CLASS(CWaveTimbre)));
    SetClipboardFromOutside(std::string(GetClipboardFormatMimeType(nFormat)), bytes);
}

// What a paste may change: the timbre's stored form and its two waves', and the current wave.
struct tagTargetState {
    Bytes timbre;
    Bytes waveA;
    Bytes waveB;
    int nCurrentWave = 0;
    bool operator==(const tagTargetState&) const = default;
};

class TimbreClipboardTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureUiRuntime();
        SetClipboardPrefix("Veltrani QV-7");
        SetClipboardFromOutside("", {});
        CTimbre& source = Source();
        source.SetName("Glass & Steel");
        source.SetParameter(0, 0.12f);
        source.SetParameter(72, -0.5f);
        source.SetModulationSource(4, kModulationController0 + 74);
        source.SetFlags(kSwitchHardSyncB | kSwitchTestTone, true);
        source.SetShapeB(3);
        source.SetFilterType(6);
        Waves().GetWave(6)->SetSquare();
        Waves().GetWave(7)->SetResonance2();
    }
    void TearDown() override { SetClipboardPrefix(nullptr); }

    CTimbreBank& Timbres() { return m_project.GetTimbreBank(); }
    CWaveBank& Waves() { return m_project.GetWaveBank(); }
    CTimbre& Source() { return *Timbres().GetTimbre(3); }
    CTimbre& Target() { return *Timbres().GetTimbre(10); }
    tagTargetState TargetState() {
        return {Store(Target()), Store(*Waves().GetWave(20)), Store(*Waves().GetWave(21)),
                Waves().GetCurrentIndex()};
    }

    CProject m_project;
    CClipboard m_clipboard;
};

TEST_F(TimbreClipboardTest, ACopiedTimbrePastesIntoAnotherWithItsWavesOnTheTargetsOwnWaves) {
    EXPECT_FALSE(IsTimbreOnClipboard(m_clipboard));
    ASSERT_TRUE(CopyTimbre(m_clipboard, Source(), Waves()));
    EXPECT_TRUE(IsTimbreOnClipboard(m_clipboard));
    // The target played another timbre's wave; after the paste it plays its own two again.
    Target().SetWaveA(100);

    ASSERT_TRUE(PasteTimbre(m_clipboard, Target(), Waves()));
    EXPECT_EQ(std::string(Target().GetName()), "Glass & Steel");
    for (int i = 0; i < kTimbreParameterCount; ++i)
        EXPECT_EQ(Target().GetParameter(i), Source().GetParameter(i)) << "parameter " << i;
    for (int i = 0; i < kModulationSlotCount; ++i)
        EXPECT_EQ(Target().GetModulationSource(i), Source().GetModulationSource(i)) << "slot " << i;
    EXPECT_EQ(Target().GetSwitches(), Source().GetSwitches());
    EXPECT_EQ(Target().GetShapeB(), 3);
    EXPECT_EQ(Target().GetFilterType(), 6);
    EXPECT_EQ(Target().GetWaveA(), 20);
    EXPECT_EQ(Target().GetWaveB(), 21);
    EXPECT_EQ(std::string(Waves().GetWave(20)->GetName()), "Square");
    EXPECT_EQ(std::string(Waves().GetWave(21)->GetName()), "Resonance 2");
    EXPECT_FLOAT_EQ(Waves().GetWave(20)->GetHarmonicAmplitude(1), 1.0f / 3);
    EXPECT_EQ(Waves().GetCurrentIndex(), 20);
    // The source and the wave the target played before are untouched, and the clipboard keeps its copy.
    EXPECT_EQ(Source().GetWaveA(), 6);
    EXPECT_EQ(std::string(Waves().GetWave(100)->GetName()), "Additive Wave");
    EXPECT_TRUE(IsTimbreOnClipboard(m_clipboard));
}

TEST_F(TimbreClipboardTest, ADamagedPayloadChangesNothing) {
    CWaveTimbre copy(Source(), Waves());
    const Bytes good = Store(copy);
    CName name(Source());
    const std::size_t nParameters = Store(name).size(); // the parameters follow the name record
    const std::size_t nSources = nParameters + 4 * kTimbreParameterCount;
    const std::size_t nSelectors = nSources + kModulationSlotCount + 4; // after the switch word
    // The offsets land where the source's own values are.
    ASSERT_EQ(good[nSources + 4], kModulationController0 + 74);
    ASSERT_EQ(good[nSelectors + kSelectorShapeB], 3);

    std::vector<std::pair<const char*, Bytes>> damaged;
    damaged.emplace_back("truncated", Bytes(good.begin(), good.begin() + static_cast<long>(good.size() / 2)));
    damaged.emplace_back("empty", Bytes{});
    Bytes badSource = good;
    badSource[nSources + 2] = 200; // above the last source code, 138
    damaged.emplace_back("source out of range", badSource);
    Bytes badParameter = good;
    const float fNaN = std::numeric_limits<float>::quiet_NaN();
    std::memcpy(&badParameter[nParameters + 4 * 5], &fNaN, 4);
    damaged.emplace_back("NaN parameter", badParameter);
    Bytes badShape = good;
    badShape[nSelectors + kSelectorShapeA] = 9;
    damaged.emplace_back("shape out of range", badShape);
    // Wave B's record follows the timbre's and wave A's; its partials follow its name record.
    CTimbre timbre;
    timbre.Copy(Source());
    CWave waveA;
    waveA.Copy(*Waves().GetWave(6));
    CName nameB(*Waves().GetWave(7));
    const std::size_t nPartialsB = Store(timbre).size() + Store(waveA).size() + Store(nameB).size();
    ASSERT_EQ(good[nPartialsB + 5 * 2], 3); // Resonance 2: harmonic 3 in slot 2
    Bytes badAmplitude = good;
    std::memcpy(&badAmplitude[nPartialsB + 5 * 2 + 1], &fNaN, 4);
    damaged.emplace_back("NaN amplitude of wave B", badAmplitude);
    Bytes garbage(good.size(), 0xFF);
    damaged.emplace_back("garbage", garbage);

    // The undamaged payload pastes, so the damage is what stops the others.
    const tagTargetState before = TargetState();
    for (const auto& [pszWhat, bytes] : damaged) {
        PutUnderTimbreFormat(bytes);
        EXPECT_FALSE(PasteTimbre(m_clipboard, Target(), Waves())) << pszWhat;
        EXPECT_TRUE(TargetState() == before) << pszWhat;
    }
    PutUnderTimbreFormat(good);
    EXPECT_TRUE(PasteTimbre(m_clipboard, Target(), Waves()));
    EXPECT_EQ(Target().GetFilterType(), 6);
}

TEST_F(TimbreClipboardTest, NothingToPasteWithoutATimbreOnTheClipboard) {
    const tagTargetState before = TargetState();
    EXPECT_FALSE(PasteTimbre(m_clipboard, Target(), Waves()));
    ASSERT_TRUE(m_clipboard.Copy(RUNTIME_CLASS(CWave), *Waves().GetWave(6)));
    EXPECT_FALSE(IsTimbreOnClipboard(m_clipboard));
    EXPECT_FALSE(PasteTimbre(m_clipboard, Target(), Waves()));
    EXPECT_TRUE(TargetState() == before);
}

} // namespace
