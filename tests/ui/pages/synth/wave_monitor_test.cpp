// The wave monitor: one period of the wave's partials summed in sine or cosine phase, normalised to the
// peak, and drawn in cyan over the monitor's screen.

#include "model/wave.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/testing/simulation.h"
#include "tests/support/surface_dump.h"
#include "tests/support/ui_test_fixture.h"
#include "ui/pages/synth/wave_monitor.h"

#include <gtest/gtest.h>

namespace {

class WaveMonitorTest : public CUiTest {
protected:
    void TearDown() override {
        g_bMonitorCosine = 0;
        CUiTest::TearDown();
    }
    CWave m_wave; // the reset wave: harmonic 1 alone at amplitude 1
};

TEST_F(WaveMonitorTest, TheFundamentalRunsFromTheMiddleDownUpAndBack) {
    const MonitorPoints sine = CalculateMonitorPoints(m_wave, false);
    EXPECT_EQ(sine[0], 50);
    EXPECT_EQ(sine[40], 100);
    EXPECT_EQ(sine[80], 50);
    EXPECT_EQ(sine[120], 0);
    EXPECT_EQ(sine[160], 50);
    const MonitorPoints cosine = CalculateMonitorPoints(m_wave, true);
    EXPECT_EQ(cosine[0], 100);
    EXPECT_EQ(cosine[80], 0);
}

TEST_F(WaveMonitorTest, SilentPartialsGiveAFlatLineAndLoudOnesAreNormalised) {
    CWave silent;
    silent.SetHarmonicAmplitude(0, 0.0f);
    silent.SetHarmonicNumber(1, 0);
    silent.SetHarmonicAmplitude(1, 1.0f); // harmonic number 0: silent whatever its amplitude
    for (int y : CalculateMonitorPoints(silent, false))
        EXPECT_EQ(y, 50);
    CWave loud;
    loud.SetHarmonicAmplitude(0, 8.0f);
    EXPECT_EQ(CalculateMonitorPoints(loud, false), CalculateMonitorPoints(m_wave, false));
}

TEST_F(WaveMonitorTest, PhaseSettersShareTheGlobalAndRecalculateOnlyWhenAsked) {
    CMonitor monitor;
    ASSERT_TRUE(monitor.Create(m_pTop.get(), 20, 30));
    CRect rect;
    monitor.GetWindowRect(&rect);
    EXPECT_EQ(rect.Width(), 161);
    EXPECT_EQ(rect.Height(), 101);
    monitor.Calculate(m_wave);
    EXPECT_EQ(monitor.GetPoints()[0], 50);
    monitor.SetCosinePhase(nullptr);
    EXPECT_EQ(g_bMonitorCosine, 1);
    EXPECT_EQ(monitor.GetPoints()[0], 50); // not recomputed
    monitor.SetCosinePhase(&m_wave);
    EXPECT_EQ(monitor.GetPoints()[0], 100);
    monitor.SetSinePhase(&m_wave);
    EXPECT_EQ(g_bMonitorCosine, 0);
    EXPECT_EQ(monitor.GetPoints()[40], 100);
}

TEST_F(WaveMonitorTest, TheTraceIsDrawnInCyanOverTheScreen) {
    CMonitor monitor;
    ASSERT_TRUE(monitor.Create(m_pTop.get(), 0, 0));
    m_wave.SetSawtooth();
    monitor.Calculate(m_wave);
    Pump();
    CBitmap surface;
    ASSERT_TRUE(CopyWindowSurface(&monitor, surface));
    DumpSurface(&monitor, "synth_wave_monitor");
    const COLORREF cyan = RGB(0x00, 0xFF, 0xFF);
    for (int i : {0, 17, 80, 133, 159}) // the last point ends the line undrawn
        EXPECT_EQ(surface.GetPixel(i, monitor.GetPoints()[i]), cyan) << "point " << i;
    // Away from the trace the screen shows through.
    const int y = monitor.GetPoints()[80] < 50 ? 95 : 5;
    EXPECT_NE(surface.GetPixel(80, y), cyan);
}

} // namespace
