#pragma once
// A fixture for window tests: a manual timer service installed, simulated input released, the keyboard
// repeat settings at their defaults, and a visible top-level window (400 x 300) to put children in.
// Windows still alive at the end are destroyed and the queue is pumped empty.

#include "platform/ui/window_timers.h"
#include "platform/ui/wnd.h"

#include <gtest/gtest.h>

#include <memory>

class CUiTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Moves the manual timers' time on, then delivers what that caused.
    void Advance(UINT milliseconds);
    // Delivers posted messages, Qt events and pending paints.
    void Pump();

    CManualWindowTimerService m_timers;
    std::unique_ptr<CWnd> m_pTop;
};
