// Mute and solo from the mixer page's buttons reach what the engine plays, and the meters show the
// engine's peaks and fall back on their own once the parts go silent.

#include "framework/controls/virtual_container.h"
#include "framework/controls/virtual_meter.h"
#include "resources/bitmaps.h"
#include "tests/support/ui_test_fixture.h"
#include "tests/ui/pages/mixer/mixer_model_fixture.h"
#include "ui/pages/mixer/mixer_ids.h"
#include "ui/pages/base/page_globals.h"
#include "ui/pages/mixer/mixer_meters.h"

#include "dsp/engine_globals.h"

namespace {

class MixerEngineTest : public MixerModelTest {
protected:
    void Press(int nPart, int nSub, int nState) {
        ASSERT_TRUE(ApplyMixerButton(Mixer(), kIdFirstChannel + nPart, nSub, nState).m_bHandled);
    }
    // Plays a note on each of parts 0..2 (part i listens on channel i), renders a block and tells which
    // of them sounded in it. The engine frees the voices of a part that is silenced, so every step
    // plays its notes anew.
    std::vector<bool> Sounding() {
        for (int i = 0; i < 3; ++i)
            m_pEngine->DispatchMidi(NoteOn(i, 60));
        Render(2048);
        std::vector<bool> sounding;
        for (int i = 0; i < 3; ++i)
            sounding.push_back(m_pEngine->GetPartPeak(i) > 0.0f);
        return sounding;
    }
};

TEST_F(MixerEngineTest, MuteAndSoloDecideWhichPartsSound) {
    StartEngine();
    using V = std::vector<bool>;
    EXPECT_EQ(Sounding(), (V{true, true, true}));
    Press(0, kSubChannelMute, 1);
    EXPECT_EQ(Sounding(), (V{false, true, true}));
    // A solo silences every part not soloed; a muted part stays silent when soloed too.
    Press(1, kSubChannelSolo, 1);
    EXPECT_EQ(Sounding(), (V{false, true, false}));
    Press(0, kSubChannelSolo, 1);
    EXPECT_EQ(Sounding(), (V{false, true, false}));
    Press(0, kSubChannelMute, 0);
    EXPECT_EQ(Sounding(), (V{true, true, false}));
    Press(1, kSubChannelSolo, 0);
    Press(0, kSubChannelSolo, 0);
    EXPECT_EQ(Sounding(), (V{true, true, true}));
    // The master level slider at 0 silences the output, not the parts' own measure.
    ASSERT_TRUE(ApplyMixerValue(Mixer(), kIdMaster, kSubMasterLevel, 0).m_bChanged);
    EXPECT_EQ(Render(2048), 0.0f);
}

class MixerMeterTest : public CUiTest {
protected:
    void SetUp() override {
        CUiTest::SetUp();
        ASSERT_TRUE(m_container.Create(m_pTop.get(), CRect(0, 0, 200, 120), kIdFirstChannel));
        for (int i = 0; i < CMixerMeters::kSlotCount; ++i) {
            ASSERT_TRUE(m_bars[i].Create(&m_container, kSubChannelMeter, 4 * i, 0, IDB_METER, 3));
            m_bars[i].SetMaxLevel(kMixerMeterLevels);
            m_meters.Attach(i, &m_bars[i]);
        }
    }
    void TearDown() override {
        m_container.DestroyWindow();
        CUiTest::TearDown();
    }

    CVirtualContainer m_container;
    CVirtualMeterBar m_bars[CMixerMeters::kSlotCount];
    CMixerMeters m_meters;
};

TEST_F(MixerMeterTest, PeaksLightTheMetersWhichThenFallBackBySegments) {
    EXPECT_EQ(m_bars[0].GetSegmentCount(), kMixerMeterLevels);
    tagMixerPeaks peaks;
    peaks.m_fPart[0] = 1.0f;
    peaks.m_fPart[5] = 0.5f;
    peaks.m_fPart[6] = 2.0f; // clipped
    peaks.m_fDrum = 0.25f;
    peaks.m_fLeft = 0.7f;
    peaks.m_fRight = 0.01f;
    m_meters.Show(peaks);
    EXPECT_EQ(m_bars[0].GetLevel(), 34);
    EXPECT_EQ(m_bars[5].GetLevel(), 17);
    EXPECT_EQ(m_bars[6].GetLevel(), 34);
    EXPECT_EQ(m_bars[1].GetLevel(), 0);
    EXPECT_EQ(m_bars[CMixerMeters::kDrumSlot].GetLevel(), 8);
    EXPECT_EQ(m_bars[CMixerMeters::kLeftSlot].GetLevel(), 23);
    EXPECT_EQ(m_bars[CMixerMeters::kRightSlot].GetLevel(), 0);

    // Silence: peaks of 0 set nothing; the meters drop two segments every 20 ms by themselves.
    const tagMixerPeaks silence;
    m_meters.Show(silence);
    EXPECT_EQ(m_bars[0].GetLevel(), 34);
    Advance(kPageTimerPeriod);
    m_meters.Show(silence);
    EXPECT_EQ(m_bars[0].GetLevel(), 32);
    EXPECT_EQ(m_bars[5].GetLevel(), 15);
    for (int i = 0; i < 16; ++i) {
        Advance(kPageTimerPeriod);
        m_meters.Show(silence);
    }
    for (const CVirtualMeterBar& bar : m_bars)
        EXPECT_EQ(bar.GetLevel(), 0);
    // A smaller peak than shown lowers a meter by one step at most; the fall does the rest.
    peaks = {};
    peaks.m_fPart[2] = 1.0f;
    m_meters.Show(peaks);
    peaks.m_fPart[2] = 0.1f;
    m_meters.Show(peaks);
    EXPECT_EQ(m_bars[2].GetLevel(), 33);
}

TEST(MixerMeterLevels, PeaksScaleToThirtyFourLevelsAndNonPositivePeaksSetNothing) {
    EXPECT_EQ(MeterLevelOfPeak(0.0f), -1);
    EXPECT_EQ(MeterLevelOfPeak(-0.5f), -1);
    EXPECT_EQ(MeterLevelOfPeak(std::numeric_limits<float>::quiet_NaN()), -1);
    EXPECT_EQ(MeterLevelOfPeak(0.02f), 0);
    EXPECT_EQ(MeterLevelOfPeak(0.999f), 33);
    EXPECT_EQ(MeterLevelOfPeak(1.0f), 34);
}

class MixerEngineMeterTest : public MixerEngineTest {};

TEST_F(MixerEngineMeterTest, TheMetersShowTheEnginesPeaksOfSoundingParts) {
    StartEngine();
    m_pEngine->DispatchMidi(NoteOn(3, 64));
    const float fOut = Render(4096);
    const tagMixerPeaks peaks = ReadMixerPeaks(*m_pEngine);
    EXPECT_GT(peaks.m_fPart[3], 0.0f);
    EXPECT_EQ(peaks.m_fPart[2], 0.0f);
    EXPECT_EQ(peaks.m_fLeft, fOut);
    EXPECT_GT(MeterLevelOfPeak(peaks.m_fPart[3]), 0);
    // The page's switch: on for the mixer page, off for the next page, and only while an engine runs.
    ASSERT_EQ(g_pSynthEngine, m_pEngine.get());
    SetPartMeteringForPage(false);
    EXPECT_FALSE(m_pEngine->IsPartMetering());
    Render(256);
    EXPECT_EQ(ReadMixerPeaks(*m_pEngine).m_fPart[3], peaks.m_fPart[3]); // no longer measured
    SetPartMeteringForPage(true);
    EXPECT_TRUE(m_pEngine->IsPartMetering());
    m_pEngine.reset();
    SetPartMeteringForPage(true); // no engine: nothing to tell
}

} // namespace
