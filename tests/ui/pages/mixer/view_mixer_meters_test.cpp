// The mixer page's meters on a running engine: every 20 ms they show the engine's peaks, fall back on
// their own when the music stops, and the engine's part metering is the page's to switch on.

#include "dsp/engine_globals.h"
#include "platform/ui/standard_ids.h"
#include "platform/ui/testing/paint_probe.h"
#include "tests/ui/pages/mixer/mixer_model_fixture.h"
#include "tests/ui/pages/mixer/mixer_page_fixture.h"
#include "ui/pages/base/base_pages.h"
#include "ui/pages/mixer/mixer_ids.h"

namespace {

class ViewMixerMetersTest : public MixerPageTest {
protected:
    int Level(int nSlot) { return Mixer().GetMeters().GetMeter(nSlot)->GetLevel(); }
};

TEST_F(ViewMixerMetersTest, TheMetersFollowTheMusicAndFallBackWhenItStops) {
    StartEngine();
    EXPECT_FALSE(m_pEngine->IsPartMetering());
    ASSERT_NE(CreateMixer(), nullptr);
    EXPECT_TRUE(m_pEngine->IsPartMetering()); // the page's construction switched it on

    m_pEngine->DispatchMidi(NoteOn(2, 60));
    m_pEngine->DispatchMidi(NoteOn(5, 67));
    RenderFrames(4096);
    const tagMixerPeaks peaks = ReadMixerPeaks(*m_pEngine);
    ASSERT_GT(peaks.m_fPart[2], 0.0f);
    Advance(kPageTimerPeriod);
    EXPECT_EQ(Level(2), MeterLevelOfPeak(peaks.m_fPart[2]));
    EXPECT_EQ(Level(5), MeterLevelOfPeak(peaks.m_fPart[5]));
    EXPECT_GT(Level(CMixerMeters::kLeftSlot), 0);
    EXPECT_EQ(Level(CMixerMeters::kLeftSlot), MeterLevelOfPeak(peaks.m_fLeft));
    EXPECT_EQ(Level(0), 0);

    // Silence: the notes end, the engine's peaks drop to 0 and the meters fall back to 0 within their
    // fall-back time (two segments every 20 ms) while nothing is measured.
    m_pEngine->AllVoicesOff();
    RenderFrames(256);
    ASSERT_EQ(ReadMixerPeaks(*m_pEngine).m_fPart[2], 0.0f);
    ASSERT_EQ(ReadMixerPeaks(*m_pEngine).m_fLeft, 0.0f);
    const int nStart = Level(2);
    ASSERT_GT(nStart, 0);
    Advance(kPageTimerPeriod);
    EXPECT_LT(Level(2), nStart);
    // A full meter is empty after 17 falls of two segments.
    for (int nTick = 0; nTick < kMixerMeterLevels / 2; ++nTick)
        Advance(kPageTimerPeriod);
    EXPECT_EQ(Level(2), 0);
    EXPECT_EQ(Level(5), 0);
    EXPECT_EQ(Level(CMixerMeters::kLeftSlot), 0);
    // At rest the meters draw nothing more, tick after tick.
    const unsigned nDraws = GetTreeDrawCount(Mixer());
    Advance(10 * kPageTimerPeriod);
    EXPECT_EQ(GetTreeDrawCount(Mixer()), nDraws) << "silent meters at rest are not redrawn";

    // Leaving the page leaves the metering on until the next page is made, which switches it off.
    DestroyMixer();
    EXPECT_TRUE(m_pEngine->IsPartMetering());
    CCreateContext context;
    context.m_pCurrentDoc = m_pDoc;
    CView* pNext = CView::CreateFromClass(RUNTIME_CLASS(CBaseSynthesizerPage), m_pTop.get(),
                                          AFX_IDW_PANE_FIRST, WS_CHILD | WS_VISIBLE, &context);
    ASSERT_NE(pNext, nullptr);
    EXPECT_FALSE(m_pEngine->IsPartMetering());
    pNext->DestroyWindow();
    Pump();
}

TEST_F(ViewMixerMetersTest, WithoutAnEngineTheTimerLeavesTheMetersAlone) {
    ASSERT_EQ(g_pSynthEngine, nullptr);
    ASSERT_NE(CreateMixer(), nullptr);
    Advance(5 * kPageTimerPeriod);
    for (int i = 0; i < CMixerMeters::kSlotCount; ++i)
        EXPECT_EQ(Level(i), 0) << i;
}

} // namespace
