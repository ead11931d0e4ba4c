/*
 * Checks when window timers tick, when they stop and how they restart. A logging window records
 * each WM_TIMER in m_log, and the tests move a simulated clock with Advance, so that due times are
 * exact to the millisecond and nothing waits. Timer ids are read back from the log in the order of
 * arrival. The last test leaves the simulated clock aside and runs the Qt timer service with real
 * message pumping.
 */
#include "platform/ui/app.h"
#include "platform/ui/window_timers.h"
#include "tests/support/logging_wnd.h"
#include "tests/support/ui_test_fixture.h"

namespace {

class TimersTest : public CUiTest {
protected:
    void SetUp() override {
        CUiTest::SetUp();
        m_wnd = std::make_unique<CLoggingWnd>(m_log, "w");
        ASSERT_TRUE(m_wnd->Create(nullptr, "w", WS_VISIBLE, CRect(0, 0, 10, 10), m_pTop.get(), 1));
        // The filter limits the log to timer messages, and clearing it afterwards drops anything
        // that creation had logged. Ticks relies on this, as it takes wParam of each entry for a
        // timer id.
        m_wnd->m_filter = {WM_TIMER};
        m_log.clear();
    }
    void TearDown() override {
        // The window's parent belongs to the base fixture, so the child goes first. It also writes
        // to m_log, which is declared before it and therefore outlives it.
        m_wnd.reset();
        CUiTest::TearDown();
    }
    std::vector<UINT_PTR> Ticks() const {
        std::vector<UINT_PTR> ids;
        for (const CLoggedMessage& m : m_log)
            ids.push_back(m.wParam);
        return ids;
    }
    std::vector<CLoggedMessage> m_log;
    std::unique_ptr<CLoggingWnd> m_wnd;
};

TEST_F(TimersTest, TimersTickOncePerPeriodInTimeOrder) {
    EXPECT_EQ(m_wnd->SetTimer(1, 20), 1u);
    EXPECT_EQ(m_wnd->SetTimer(2, 30), 2u);
    // One millisecond short of the first due time, to catch a tick that comes early.
    Advance(19);
    EXPECT_TRUE(m_log.empty());
    Advance(41); // t = 60: 1 at 20, 40, 60; 2 at 30, 60
    EXPECT_EQ(Ticks(), (std::vector<UINT_PTR>{1, 2, 1, 1, 2}));
}

TEST_F(TimersTest, NoTickArrivesAfterKillTimer) {
    m_wnd->SetTimer(1, 20);
    Advance(20);
    EXPECT_TRUE(m_wnd->KillTimer(1));
    // Nothing is left to stop the second time, and the result says so.
    EXPECT_FALSE(m_wnd->KillTimer(1));
    Advance(1000);
    EXPECT_EQ(Ticks(), std::vector<UINT_PTR>{1});
    EXPECT_EQ(m_timers.GetRunningCount(), 0);
}

TEST_F(TimersTest, ATimerKilledInsideItsOwnTickStops) {
    // The handler stops the timer while its tick is still being delivered, so the service must not
    // arm it again once the handler returns.
    m_wnd->m_onMessage = [this](UINT message, WPARAM wParam, LPARAM) {
        if (message == WM_TIMER)
            m_wnd->KillTimer(wParam);
        return false;
    };
    m_wnd->SetTimer(6, 20);
    // Time enough for ten ticks of 20; exactly one may arrive.
    Advance(200);
    EXPECT_EQ(Ticks(), std::vector<UINT_PTR>{6});
}

TEST_F(TimersTest, ATimerSetAgainInsideItsOwnTickRestartsWithTheNewPeriod) {
    int ticks = 0;
    m_wnd->m_onMessage = [&](UINT message, WPARAM wParam, LPARAM) {
        // The count goes up only for timer messages, and only the first tick restarts the timer;
        // later ticks leave the period of 100 alone.
        if (message == WM_TIMER && ++ticks == 1)
            m_wnd->SetTimer(wParam, 100); // as an auto-repeat switches from its first delay to its rate
        return false;
    };
    m_wnd->SetTimer(1, 20);
    Advance(20); // first tick at 20, restarted with 100
    Advance(99); // nothing until 120
    EXPECT_EQ(ticks, 1);
    Advance(1);
    EXPECT_EQ(ticks, 2);
}

TEST_F(TimersTest, SettingARunningTimerAgainRestartsIt) {
    m_wnd->SetTimer(1, 50);
    Advance(40);
    m_wnd->SetTimer(1, 50);
    Advance(40); // 80: the first period would have ended at 50
    EXPECT_TRUE(m_log.empty());
    // The restart at 40 moved the due time to 40 + 50 = 90, which is reached here.
    Advance(10);
    EXPECT_EQ(Ticks(), std::vector<UINT_PTR>{1});
}

TEST_F(TimersTest, ADestroyedWindowsTimersStop) {
    m_wnd->SetTimer(1, 20);
    m_wnd->SetTimer(2, 20);
    // No KillTimer is called: destroying the window has to remove both timers by itself.
    m_wnd->DestroyWindow();
    EXPECT_EQ(m_timers.GetRunningCount(), 0);
    Advance(100);
    EXPECT_TRUE(m_log.empty());
}

TEST_F(TimersTest, TimersOfTwoWindowsWithTheSameIdAreApart) {
    std::vector<CLoggedMessage> other;
    CLoggingWnd second(other, "second");
    ASSERT_TRUE(second.Create(nullptr, "s", WS_VISIBLE, CRect(0, 0, 10, 10), m_pTop.get(), 2));
    second.m_filter = {WM_TIMER};
    m_wnd->SetTimer(1, 20);
    second.SetTimer(1, 30);
    // Both windows use id 1, so stopping it in one must leave the other's running; a timer is
    // known by its window and id together.
    m_wnd->KillTimer(1);
    Advance(30);
    EXPECT_TRUE(m_log.empty());
    EXPECT_EQ(Describe(other, {WM_TIMER}), std::vector<std::string>{"second:timer"});
}

// The program's own timers, on Qt: a tick that runs a loop in which another timer ticks (a modal
// dialog opened from a timer) can still stop its own timer afterwards.
TEST_F(TimersTest, QtTimersStoppedInsideNestedTicksTickOnceAndGo) {
    CWindowTimerService& service = GetQtWindowTimerService();
    int outerTicks = 0;
    int innerTicks = 0;
    std::uint64_t outer = 0;
    std::uint64_t inner = 0;
    // The callbacks capture by reference because the ids exist only after Start has returned. They
    // run later, from the message loop, when outer and inner are already set.
    outer = service.Start(0, [&] {
        ++outerTicks;
        inner = service.Start(0, [&] {
            ++innerTicks;
            service.Stop(inner);
        });
        while (innerTicks == 0)
            PumpWaitingMessages(); // the inner timer ticks inside this tick
        service.Stop(outer);
    });
    while (outerTicks == 0)
        PumpWaitingMessages();
    // Gives a timer that was not really stopped the chance to tick again, which the counts would
    // show.
    Pump();
    EXPECT_EQ(outerTicks, 1);
    EXPECT_EQ(innerTicks, 1);
}

} // namespace
