// The page on the program's own engine: the keyboard and the pads sound through the synthesizer, the
// wheels reach the channel state, and without an engine nothing is called at all.
#include "tests/ui/pages/base/page_fixture.h"

#include "dsp/dsp_object.h"
#include "dsp/engine_globals.h"
#include "dsp/midi_channel_state.h"
#include "engine/synth_engine.h"
#include "tests/engine/synth/engine_fixture.h"
#include "ui/app/window_messages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// Runs the page against a real synthesizer engine and judges it by rendered samples, voice counts
// and the global channel state. The fixture supplies a wave for the first drum, and each test
// decides whether to start the engine before it creates the page. Input then goes in through the
// keyboard or through messages, and its effect is read from the engine side.
constexpr ULONGLONG kDrumWave = 0x1234;
constexpr DWORD kBlock = 512;

class PageEngineTest : public ProgramPageTest {
protected:
    void SetUp() override {
        ProgramPageTest::SetUp();
        // The wave holds one constant nonzero level, so it has no silent stretch of its own that
        // could pass for a missing drum.
        m_waves.AddWave(kDrumWave, std::vector<short>(4410, 12000));
        SetDrumWaveSource(&m_waves);
        Project().GetDrumkit().SetDrumWave(0, kDrumWave);
    }
    void TearDown() override {
        ProgramPageTest::TearDown();
        // m_waves dies with the fixture, so the global source is reset before that and after the
        // base teardown.
        SetDrumWaveSource(nullptr);
    }
    // The loudest sample of one rendered block.
    float RenderPeak() {
        // Both sides are added as absolute values, so a peak of exactly 0 means that every sample
        // left and right was 0.
        std::vector<float> left(kBlock), right(kBlock);
        m_pEngine->Render(left.data(), right.data(), kBlock);
        float peak = 0.0f;
        for (DWORD i = 0; i < kBlock; ++i)
            peak = std::max(peak, std::fabs(left[i]) + std::fabs(right[i]));
        return peak;
    }

    CMemoryWaveSource m_waves;
};

TEST_F(PageEngineTest, KeyboardAndPadsSoundThroughTheEngine) {
    StartEngine();
    m_pPage = CreatePage();
    // Silence first, so that the later peaks can only come from the input.
    EXPECT_EQ(RenderPeak(), 0.0f);

    m_pPage->GetKeyboard().PressKey(12);
    EXPECT_NE(m_pEngine->GetActiveVoices(), 0u);
    EXPECT_GT(RenderPeak(), 0.0f);
    Advance(20);
    EXPECT_EQ(m_pPage->GetIndicator().GetState(), m_pEngine->GetActiveVoices()) << "the indicator follows";
    m_pPage->GetKeyboard().ReleaseKey();

    // The key's voices are stopped, so that the pad is not credited with sound left over from the
    // keyboard.
    m_pEngine->AllVoicesOff();
    m_pPage->SendMessage(UWM_BUTTON_DOWN, MakePair(kIdDrumPads, kIdDrumPads), 0);
    EXPECT_FALSE(m_pEngine->GetDrumVoice(0).IsFinished()) << "pad 1 started drum 1";
    EXPECT_GT(RenderPeak(), 0.0f);
}

TEST_F(PageEngineTest, WheelsReachTheCurrentPartsChannelState) {
    StartEngine();
    // Channel 5 differs from channel 0, which lets the last check show that the other channel
    // state stayed untouched.
    Project().GetPerformanceBank().GetCurrentPerformance()->GetCurrentPart()->SetChannel(5);
    m_pPage = CreatePage();
    // Wheel values are thousandths: 1000 arrives as 1.0 and -250 as -0.25.
    m_pPage->SendMessage(UWM_VALUE_CHANGED, MakePair(kIdWheelsPanel, kSubModulationWheel), 1000);
    m_pPage->SendMessage(UWM_VALUE_CHANGED, MakePair(kIdWheelsPanel, kSubPitchWheel), -250);
    EXPECT_FLOAT_EQ(g_MidiChannelState[5].m_fController[1], 1.0f);
    EXPECT_FLOAT_EQ(g_MidiChannelState[5].m_fPitchBend, -0.25f);
    EXPECT_FLOAT_EQ(g_MidiChannelState[0].m_fPitchBend, 0.0f);
}

TEST_F(PageEngineTest, WithoutAnEngineThePageStillTakesEveryInput) {
    // The test means something only without an engine, so one left behind by another test stops it
    // here.
    ASSERT_EQ(g_pSynthEngine, nullptr);
    m_pPage = CreatePage();
    m_pPage->GetKeyboard().PressKey(3);
    m_pPage->GetKeyboard().ReleaseKey();
    m_pPage->SendMessage(UWM_BUTTON_DOWN, MakePair(kIdDrumPads, kIdDrumPads), 4);
    m_pPage->SendMessage(UWM_VALUE_CHANGED, MakePair(kIdWheelsPanel, kSubPitchWheel), 1000);
    Advance(20);
    EXPECT_EQ(m_pPage->GetIndicator().GetState(), 0u);
    EXPECT_FLOAT_EQ(g_MidiChannelState[0].m_fPitchBend, 0.0f) << "no engine, no channel state to play";
}

} // namespace
