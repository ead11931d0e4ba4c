/*
 * Tests CMultimediaTimer in two settings. The manual fixture installs a service that fires when
 * told, which makes events, raised periods and refused calls exactly countable. The threaded
 * fixture lets callbacks arrive on other threads and checks how Stop behaves against a callback in
 * progress. Both point g_pCounter at the fixture's counter before a timer starts. Timers are
 * locals of the tests, so they are destroyed before TearDown clears that pointer.
 */
#include "framework/base/multimedia_timer.h"

#include "platform/base/event.h"
#include "platform/base/manual_timer_service.h"
#include "platform/base/thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// Upper limit in milliseconds for waits that should succeed much sooner. It costs time only when
// something has failed.
constexpr DWORD kGenerous = 5000;

// The fields are atomic because the threaded tests write them on a timer thread and read them on
// the test thread. The event resets itself after each successful wait, so one wait uses up one
// signal.
struct CCounter {
    std::atomic<int> calls{0};
    std::atomic<DWORD_PTR> lastUser{0};
    CEvent called{false, false};
};

// The callbacks are plain functions and the user value is itself under test, so they reach the
// counter through this global.
CCounter* g_pCounter = nullptr;

void CountCall(DWORD_PTR user) {
    ++g_pCounter->calls;
    g_pCounter->lastUser = user;
    // Set comes last, so a test that wakes from the wait already sees the new count and user
    // value.
    g_pCounter->called.Set();
}

void CountCallback(UINT, DWORD_PTR user) {
    CountCall(user);
}

// Started without a function, a timer calls OnTimer instead, and this class counts those calls.
class CCountingTimer : public CMultimediaTimer {
public:
    void OnTimer() override { ++m_nTicks; }
    int m_nTicks = 0;
};

// Waits for a condition that another thread makes true soon.
template <typename Condition> bool Eventually(Condition condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kGenerous);
    // The condition is tested before the clock, so one that already holds returns at once.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        Sleep(1);
    }
    return true;
}

// The timer's side against a service that fires only when told.
class MultimediaTimerManual : public ::testing::Test {
protected:
    void SetUp() override {
        // The service must be in place before a test starts its first timer. As a fixture member
        // it also outlives the timers in the test bodies.
        m_service.Install();
        g_pCounter = &m_counter;
    }
    void TearDown() override { g_pCounter = nullptr; }

    CManualTimerService m_service;
    CCounter m_counter;
};

// The same against the real service, with its own threads.
class MultimediaTimerThreaded : public ::testing::Test {
protected:
    void SetUp() override { g_pCounter = &m_counter; }
    void TearDown() override { g_pCounter = nullptr; }

    CCounter m_counter;
};

} // namespace

TEST_F(MultimediaTimerManual, ResolutionIsHeldInsideTheDeviceRangeButTheDelayIsKept) {
    struct Case {
        UINT delay, period;
    };
    // The period is clamped to 1 through 1000000, so a delay of 0 raises period 1 and 2500000
    // raises 1000000. The event itself still carries the delay as given.
    for (const Case& c :
         {Case{0, 1}, Case{1, 1}, Case{20, 20}, Case{1000000, 1000000}, Case{2500000, 1000000}}) {
        CMultimediaTimer timer;
        ASSERT_TRUE(timer.Start(c.delay, false, CountCall, 0)) << c.delay;
        EXPECT_EQ(m_service.GetPeriodCount(c.period), 1u) << c.delay;
        ASSERT_NE(m_service.FindEvent(timer.GetTimerId()), nullptr);
        EXPECT_EQ(m_service.FindEvent(timer.GetTimerId())->delay, c.delay);
        EXPECT_EQ(m_service.FindEvent(timer.GetTimerId())->resolution, 0u);
        EXPECT_TRUE(timer.Stop());
        // Each raised period must be lowered again with the same value, so its count returns to
        // zero.
        EXPECT_EQ(m_service.GetPeriodCount(c.period), 0u) << c.delay;
    }
}

TEST_F(MultimediaTimerManual, EachEventCallsTheFunctionOrElseOnTimer) {
    CMultimediaTimer timer;
    ASSERT_TRUE(timer.Start(1, false, CountCall, 77));
    m_service.FireAll();
    m_service.FireAll();
    EXPECT_EQ(m_counter.calls.load(), 2);
    EXPECT_EQ(m_counter.lastUser.load(), 77u);
    EXPECT_TRUE(timer.IsRunning());

    CCountingTimer ticking;
    ASSERT_TRUE(ticking.Start(1, false, nullptr, 0));
    m_service.Fire(ticking.GetTimerId());
    EXPECT_EQ(ticking.m_nTicks, 1);
}

TEST_F(MultimediaTimerManual, StartingARunningTimerFailsAndLeavesItRunning) {
    CMultimediaTimer timer;
    ASSERT_TRUE(timer.Start(5, false, CountCall, 1));
    const UINT id = timer.GetTimerId();
    // Both ways of starting must refuse before they touch the service: period 9 is never raised,
    // and a later event still delivers the first user value, 1.
    EXPECT_FALSE(timer.Start(9, true, CountCall, 2));
    EXPECT_FALSE(timer.StartCallback(9, CountCallback, 2, true));
    EXPECT_EQ(timer.GetTimerId(), id);
    EXPECT_EQ(m_service.GetEventCount(), 1);
    EXPECT_EQ(m_service.GetPeriodCount(5), 1u);
    EXPECT_EQ(m_service.GetPeriodCount(9), 0u);
    m_service.FireAll();
    EXPECT_EQ(m_counter.lastUser.load(), 1u);
}

TEST_F(MultimediaTimerManual, OneShotStopsItselfAfterItsEvent) {
    CMultimediaTimer timer;
    ASSERT_TRUE(timer.Start(10, true, CountCall, 3));
    EXPECT_TRUE(m_service.Fire(timer.GetTimerId()));
    EXPECT_EQ(m_counter.calls.load(), 1);
    // The timer ends itself after its single event, so period and event are gone without a call to
    // Stop.
    EXPECT_FALSE(timer.IsRunning());
    EXPECT_EQ(m_service.GetPeriodCount(10), 0u);
    EXPECT_EQ(m_service.GetEventCount(), 0);
    EXPECT_TRUE(timer.Start(10, true, CountCall, 3)); // and may start again
}

TEST_F(MultimediaTimerManual, StartCallbackCallsTheCallerAndLeavesAOneShotToStop) {
    CMultimediaTimer timer;
    ASSERT_TRUE(timer.StartCallback(1, CountCallback, 55, true));
    m_service.FireAll();
    EXPECT_EQ(m_counter.lastUser.load(), 55u);
    // Unlike Start, StartCallback does not end a one-shot by itself: the timer counts as running
    // and holds its period until the caller stops it.
    EXPECT_TRUE(timer.IsRunning());
    EXPECT_EQ(m_service.GetPeriodCount(1), 1u);
    // Its event is over; stopping still works and lowers the resolution.
    EXPECT_TRUE(timer.Stop());
    EXPECT_FALSE(timer.IsRunning());
    EXPECT_EQ(m_service.GetPeriodCount(1), 0u);
}

TEST_F(MultimediaTimerManual, StopOnAStoppedTimerSucceeds) {
    CMultimediaTimer timer;
    EXPECT_TRUE(timer.Stop());
    EXPECT_FALSE(timer.IsRunning());
}

TEST_F(MultimediaTimerManual, StopRefusedByTheServiceChangesNothing) {
    CMultimediaTimer timer;
    ASSERT_TRUE(timer.Start(4, false, CountCall, 0));
    m_service.RefuseKillEvent(true);
    // While the service keeps the event, the timer must keep its state and its period too, so that
    // a later Stop can finish the job.
    EXPECT_FALSE(timer.Stop());
    EXPECT_TRUE(timer.IsRunning());
    EXPECT_EQ(m_service.GetPeriodCount(4), 1u);
    m_service.RefuseKillEvent(false);
    EXPECT_TRUE(timer.Stop());
    EXPECT_EQ(m_service.GetPeriodCount(4), 0u);
}

TEST_F(MultimediaTimerManual, RefusedStartLeavesNothingBehind) {
    CMultimediaTimer timer;
    // Refuses the three steps of a start one after the other: reading the capabilities, raising
    // the period, setting the event. When the last one fails the period is already raised, so it
    // has to be lowered again. The final start shows that no failure left the timer marked as
    // running.
    m_service.RefuseDevCaps(true);
    EXPECT_FALSE(timer.Start(2, false, CountCall, 0));
    m_service.RefuseDevCaps(false);

    m_service.RefuseBeginPeriod(true);
    EXPECT_FALSE(timer.Start(2, false, CountCall, 0));
    m_service.RefuseBeginPeriod(false);

    m_service.RefuseSetEvent(true);
    EXPECT_FALSE(timer.Start(2, false, CountCall, 0));
    EXPECT_EQ(m_service.GetPeriodCount(2), 0u);
    m_service.RefuseSetEvent(false);

    EXPECT_FALSE(timer.IsRunning());
    EXPECT_EQ(m_service.GetEventCount(), 0);
    EXPECT_TRUE(timer.Start(2, false, CountCall, 0));
}

TEST_F(MultimediaTimerManual, DestructionCancelsTheEventAndLowersTheResolution) {
    {
        CMultimediaTimer timer;
        ASSERT_TRUE(timer.Start(6, false, CountCall, 0));
    }
    EXPECT_EQ(m_service.GetEventCount(), 0);
    EXPECT_EQ(m_service.GetPeriodCount(6), 0u);
}

TEST_F(MultimediaTimerThreaded, PeriodicTimerRunsOnItsOwnThreadUntilStopped) {
    CMultimediaTimer timer;
    ASSERT_TRUE(timer.Start(1, false, CountCall, 0));
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(m_counter.called.Wait(kGenerous), WAIT_OBJECT_0);
    EXPECT_TRUE(timer.Stop());
    const int calls = m_counter.calls.load();
    // A callback between the last wait and Stop may have left the event set, and the next wait
    // would then return at once. The reset removes that stale signal.
    m_counter.called.Reset();
    EXPECT_EQ(m_counter.called.Wait(20), WAIT_TIMEOUT) << "a callback after Stop";
    EXPECT_EQ(m_counter.calls.load(), calls);
}

TEST_F(MultimediaTimerThreaded, StopFromAnotherThreadWaitsForTheCallbackInProgress) {
    // These are static because a lambda passed as a plain function cannot capture locals. Statics
    // keep their values if the test runs again in the same process, hence the resets below.
    static CEvent s_inCallback{true, false};
    static CEvent s_release{true, false};
    static std::atomic<bool> s_finished{false};
    static std::atomic<int> s_calls{0};
    s_inCallback.Reset();
    s_release.Reset();
    s_finished = false;
    s_calls = 0;
    CMultimediaTimer timer;
    ASSERT_TRUE(timer.Start(
        1, false,
        [](DWORD_PTR) {
            // The timer is periodic, so later calls return at once and only the first one blocks.
            if (++s_calls > 1)
                return;
            s_inCallback.Set();
            s_release.Wait(kGenerous);
            s_finished = true;
        },
        0));
    ASSERT_EQ(s_inCallback.Wait(kGenerous), WAIT_OBJECT_0);
    std::atomic<bool> finishedWhenStopped{false};
    std::atomic<int> callsWhenStopped{-1};
    std::thread stopper([&] {
        EXPECT_TRUE(timer.Stop());
        // Read on the stopping thread right after Stop returns. If Stop did not wait for the
        // callback, this could still be false.
        finishedWhenStopped = s_finished.load();
        callsWhenStopped = s_calls.load();
    });
    Sleep(20); // lets the stopper get into its wait; the checks hold however long this takes
    s_release.Set();
    stopper.join();
    EXPECT_TRUE(finishedWhenStopped.load());
    EXPECT_FALSE(timer.IsRunning());
    EXPECT_EQ(s_calls.load(), callsWhenStopped.load());
}

TEST_F(MultimediaTimerThreaded, StopFromInsideItsOwnCallbackReturnsAndEndsTheTimer) {
    // Bundles the timer with its results, so the callback can reach them through the one user
    // value.
    struct CSelfStop {
        CMultimediaTimer timer;
        std::atomic<int> calls{0};
        std::atomic<bool> stopped{false};
        CEvent done{true, false};
    } self;
    ASSERT_TRUE(self.timer.Start(
        1, false,
        [](DWORD_PTR user) {
            auto* s = reinterpret_cast<CSelfStop*>(user);
            ++s->calls;
            // Stop usually waits for the callback in progress. Here that is the caller itself, so
            // waiting would never end.
            s->stopped = s->timer.Stop();
            s->done.Set();
        },
        reinterpret_cast<DWORD_PTR>(&self)));
    ASSERT_EQ(self.done.Wait(kGenerous), WAIT_OBJECT_0);
    EXPECT_TRUE(self.stopped.load());
    EXPECT_FALSE(self.timer.IsRunning());
    EXPECT_TRUE(self.timer.Stop());
    EXPECT_EQ(self.calls.load(), 1);
}

TEST_F(MultimediaTimerThreaded, OneShotStopsItselfOnItsOwnThread) {
    // A zero delay fires at once, often before Start has returned: the self-stop must wait for Start.
    for (int round = 0; round < 50; ++round) {
        CMultimediaTimer timer;
        // Odd rounds use a delay of 1, even ones 0.
        ASSERT_TRUE(timer.Start(round % 2, true, CountCall, 0));
        ASSERT_EQ(m_counter.called.Wait(kGenerous), WAIT_OBJECT_0);
        // CountCall signals before the timer has stopped itself, so IsRunning may still be true
        // for a moment after the wait.
        ASSERT_TRUE(Eventually([&] { return !timer.IsRunning(); })) << round;
        // Stopped long before its 1000 ms are over, so this start adds no call and the total stays
        // at one per round.
        EXPECT_TRUE(timer.Start(1000, true, CountCall, 0)); // free to start again
        EXPECT_TRUE(timer.Stop());
    }
    EXPECT_EQ(m_counter.calls.load(), 50);
}

TEST_F(MultimediaTimerThreaded, StopWhileAOneShotIsInItsEventWaitsAndEndsCleanly) {
    static CEvent s_inCallback{true, false};
    static CEvent s_release{true, false};
    s_inCallback.Reset();
    s_release.Reset();
    CMultimediaTimer timer;
    // Two stops meet here: the timer's own after its event and the one from the other thread. The
    // second must wait, still report success and leave the timer ready for a new start.
    ASSERT_TRUE(timer.Start(
        1, true,
        [](DWORD_PTR) {
            s_inCallback.Set();
            s_release.Wait(kGenerous);
        },
        0));
    ASSERT_EQ(s_inCallback.Wait(kGenerous), WAIT_OBJECT_0);
    std::atomic<bool> stopped{false};
    std::thread stopper([&] { stopped = timer.Stop(); });
    Sleep(20);
    s_release.Set();
    stopper.join();
    EXPECT_TRUE(stopped.load());
    EXPECT_FALSE(timer.IsRunning());
    EXPECT_TRUE(timer.Start(1000, true, CountCall, 0));
    EXPECT_TRUE(timer.Stop());
}
