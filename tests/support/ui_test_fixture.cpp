/*
 * Gives each window test a fresh top-level window under manually driven timers, and clears up
 * after it.
 */
#include "tests/support/ui_test_fixture.h"

#include "platform/ui/app.h"
#include "platform/ui/system_params.h"
#include "platform/ui/testing/simulation.h"
#include "platform/ui/ui_runtime.h"

void CUiTest::SetUp() {
    EnsureUiRuntime();
    m_timers.Install();
    SetKeyboardRepeatSettings(1, 31);
    ResetSimulatedInput();
    ReleaseCapture();
    m_pTop = std::make_unique<CWnd>();
    ASSERT_TRUE(m_pTop->CreateEx(0, nullptr, "test", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, kNoWindow, 0));
    // Delivers what creating the window left in the queue before the test body starts.
    Pump();
}

void CUiTest::TearDown() {
    // The test may have destroyed the window itself, and TearDown also runs when creating it
    // failed.
    if (m_pTop && m_pTop->m_hWnd != kNoWindow)
        m_pTop->DestroyWindow();
    m_pTop.reset();
    Pump();
    ResetSimulatedInput();
    m_timers.Uninstall();
}

void CUiTest::Advance(UINT milliseconds) {
    m_timers.Advance(milliseconds);
    Pump();
}

void CUiTest::Pump() {
    PumpWaitingMessages();
}
