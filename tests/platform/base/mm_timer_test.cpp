/*
 * Exercises the timer functions against two services: the threaded one that is in place by
 * default, and CManualTimerService, which fires events only when the test asks. Callbacks receive
 * a CTimerProbe through the user value and report back through its atomics and events, because the
 * threaded service calls them on another thread. The probe lives on the test's stack, so an event
 * must be over before its test returns.
 */
#include "platform/base/manual_timer_service.h"
#include "platform/base/mm_timer.h"
#include "platform/base/thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
// In milliseconds. It bounds waits that normally end far sooner, so a callback that never comes
// fails the test instead of hanging it.
constexpr DWORD kGenerous = 5000;

// What a test's callback sees and does.
struct CTimerProbe {
    std::atomic<int> calls{0};
    // Starts at -1, which no call count can equal, so a count that was never stored fails the
    // comparison.
    std::atomic<int> callsAtKill{-1};
    std::atomic<bool> inCallback{false};
    std::atomic<bool> callbackFinished{false};
    std::atomic<MMRESULT> killResult{~0u};
    // Not atomic, so it has to be set before timeSetEvent starts the calls that read it.
    int target = 1;
    CEvent reached{true, false};
    CEvent release{true, false};
};

DWORD_PTR AsUser(CTimerProbe& probe) {
    return reinterpret_cast<DWORD_PTR>(&probe);
}
CTimerProbe& Probe(DWORD_PTR user) {
    return *reinterpret_cast<CTimerProbe*>(user);
}

void CountUntilTarget(UINT, DWORD_PTR user) {
    CTimerProbe& probe = Probe(user);
    // Comparing for equality sets the event once, on the call that reaches the target; later calls
    // only count.
    if (++probe.calls == probe.target)
        probe.reached.Set();
}

// Parks the first call inside the callback until the test sets release. Later calls return at once
// but are still counted, so events that fire after a kill show up in the number.
void BlockFirstCall(UINT, DWORD_PTR user) {
    CTimerProbe& probe = Probe(user);
    if (++probe.calls > 1)
        return;
    probe.inCallback = true;
    probe.reached.Set();
    probe.release.Wait(kGenerous);
    // Stored last, so a kill that returned without waiting for the callback would find it still
    // false.
    probe.callbackFinished = true;
}

void KillSelfOnFirstCall(UINT timerId, DWORD_PTR user) {
    CTimerProbe& probe = Probe(user);
    ++probe.calls;
    // Runs on the thread that delivers the event, so a kill that waited here for the callback to
    // finish would wait for itself.
    probe.killResult = timeKillEvent(timerId);
    probe.reached.Set();
}

} // namespace

TEST(MultimediaTimerService, ReportsItsPeriodsAndCountsResolutionRequests) {
    TIMECAPS caps;
    ASSERT_EQ(timeGetDevCaps(&caps), TIMERR_NOERROR);
    EXPECT_EQ(caps.wPeriodMin, 1u);
    EXPECT_EQ(caps.wPeriodMax, 1000000u);
    EXPECT_EQ(timeGetDevCaps(nullptr), MMSYSERR_INVALPARAM);
    EXPECT_EQ(timeBeginPeriod(0), TIMERR_NOCANDO);
    EXPECT_EQ(timeBeginPeriod(1000001), TIMERR_NOCANDO);
    EXPECT_EQ(timeEndPeriod(3), TIMERR_NOCANDO);
    // Requests for one period are counted: two begins allow two ends, and the third end is
    // refused.
    EXPECT_EQ(timeBeginPeriod(3), TIMERR_NOERROR);
    EXPECT_EQ(timeBeginPeriod(3), TIMERR_NOERROR);
    EXPECT_EQ(timeEndPeriod(3), TIMERR_NOERROR);
    EXPECT_EQ(timeEndPeriod(3), TIMERR_NOERROR);
    EXPECT_EQ(timeEndPeriod(3), TIMERR_NOCANDO);
}

TEST(MultimediaTimerService, RefusesNoCallbackAndUnknownIds) {
    EXPECT_EQ(timeSetEvent(1, 0, nullptr, 0, TIME_PERIODIC), 0u);
    EXPECT_EQ(timeKillEvent(0), MMSYSERR_INVALPARAM);
    EXPECT_EQ(timeKillEvent(0xFFFFFFF0u), MMSYSERR_INVALPARAM);
}

TEST(MultimediaTimerService, PeriodicEventFiresUntilKilled) {
    CTimerProbe probe;
    probe.target = 5;
    const UINT id = timeSetEvent(1, 0, CountUntilTarget, AsUser(probe), TIME_PERIODIC);
    ASSERT_NE(id, 0u);
    EXPECT_EQ(probe.reached.Wait(kGenerous), WAIT_OBJECT_0);
    EXPECT_EQ(timeKillEvent(id), TIMERR_NOERROR);
    const int calls = probe.calls.load();
    // At least five, not exactly five, because more periods may pass between the fifth call and
    // the kill.
    EXPECT_GE(calls, 5);
    // Killing waited for the thread; nothing comes later. Killing again is harmless.
    EXPECT_EQ(timeKillEvent(id), TIMERR_NOERROR);
    EXPECT_EQ(probe.calls.load(), calls);
}

TEST(MultimediaTimerService, OneShotEventFiresOnceAndEndsByItself) {
    CTimerProbe probe;
    const UINT id = timeSetEvent(1, 0, CountUntilTarget, AsUser(probe), TIME_ONESHOT);
    ASSERT_NE(id, 0u);
    EXPECT_EQ(probe.reached.Wait(kGenerous), WAIT_OBJECT_0);
    // The kill finds the event over or waits for it to end.
    EXPECT_EQ(timeKillEvent(id), TIMERR_NOERROR);
    EXPECT_EQ(probe.calls.load(), 1);
}

TEST(MultimediaTimerService, KillFromAnotherThreadWaitsForTheCallbackInProgress) {
    CTimerProbe probe;
    const UINT id = timeSetEvent(1, 0, BlockFirstCall, AsUser(probe), TIME_PERIODIC);
    ASSERT_NE(id, 0u);
    ASSERT_EQ(probe.reached.Wait(kGenerous), WAIT_OBJECT_0);
    std::atomic<bool> finishedWhenKillReturned{false};
    std::thread killer([&] {
        timeKillEvent(id);
        // Both values are taken on the killer's thread right after the kill returns, before
        // anything else can hide a late callback.
        finishedWhenKillReturned = probe.callbackFinished.load();
        probe.callsAtKill = probe.calls.load();
    });
    // Give the killer time to get into its wait; the checks below hold however long this takes.
    Sleep(20);
    probe.release.Set();
    killer.join();
    EXPECT_TRUE(finishedWhenKillReturned.load());
    EXPECT_EQ(probe.calls.load(), probe.callsAtKill.load());
}

TEST(MultimediaTimerService, KillFromInsideItsCallbackReturnsAtOnceAndNothingFollows) {
    CTimerProbe probe;
    const UINT id = timeSetEvent(1, 0, KillSelfOnFirstCall, AsUser(probe), TIME_PERIODIC);
    ASSERT_NE(id, 0u);
    ASSERT_EQ(probe.reached.Wait(kGenerous), WAIT_OBJECT_0);
    EXPECT_EQ(probe.killResult.load(), TIMERR_NOERROR);
    // This kill waits for the thread to end, if it has not yet.
    EXPECT_EQ(timeKillEvent(id), TIMERR_NOERROR);
    EXPECT_EQ(probe.calls.load(), 1);
}

TEST(MultimediaTimerService, MissedPeriodsAreSkippedNotBursted) {
    struct CLate {
        std::atomic<int> calls{0};
        // The two time points are not atomic. They are written before done is set and read only
        // after the wait on it.
        Clock::time_point firstReturned;
        Clock::time_point fourth;
        CEvent done{true, false};
    } late;
    const UINT id = timeSetEvent(
        5, 0,
        [](UINT, DWORD_PTR user) {
            // The state comes in through the user value because only a lambda without captures
            // converts to a plain function pointer.
            auto& l = *reinterpret_cast<CLate*>(user);
            const int call = ++l.calls;
            if (call == 1) {
                // Miss six periods.
                std::this_thread::sleep_for(std::chrono::milliseconds(30));
                l.firstReturned = Clock::now();
            } else if (call == 4) {
                l.fourth = Clock::now();
                l.done.Set();
            }
        },
        reinterpret_cast<DWORD_PTR>(&late), TIME_PERIODIC);
    ASSERT_NE(id, 0u);
    ASSERT_EQ(late.done.Wait(kGenerous), WAIT_OBJECT_0);
    EXPECT_EQ(timeKillEvent(id), TIMERR_NOERROR);
    // Three more callbacks after the late one need at least two whole periods; a burst would deliver
    // the missed ones at once.
    EXPECT_GE(late.fourth - late.firstReturned, std::chrono::milliseconds(10));
}

TEST(ManualTimerService, TakesOverTheFunctionsAndFiresOnTheCallersThread) {
    CManualTimerService service;
    service.Install();
    CTimerProbe probe;
    const UINT periodic = timeSetEvent(1, 0, CountUntilTarget, AsUser(probe), TIME_PERIODIC);
    const UINT once = timeSetEvent(0, 0, CountUntilTarget, AsUser(probe), TIME_ONESHOT);
    ASSERT_NE(periodic, 0u);
    ASSERT_NE(once, 0u);
    EXPECT_EQ(service.GetEventCount(), 2);
    EXPECT_EQ(service.FindEvent(once)->delay, 0u);
    // The callbacks have run by the time FireAll returns, so the count can be checked without a
    // wait.
    EXPECT_EQ(service.FireAll(), 2);
    EXPECT_EQ(probe.calls.load(), 2);
    EXPECT_FALSE(service.Fire(once)); // a one-shot is over after its event
    EXPECT_TRUE(service.Fire(periodic));
    EXPECT_EQ(timeKillEvent(periodic), TIMERR_NOERROR);
    EXPECT_EQ(service.GetEventCount(), 0);
    EXPECT_EQ(timeBeginPeriod(4), TIMERR_NOERROR);
    EXPECT_EQ(service.GetPeriodCount(4), 1u);
    EXPECT_EQ(timeEndPeriod(4), TIMERR_NOERROR);
    service.Uninstall();
    // The system's service is back: a period it never saw cannot be ended.
    EXPECT_EQ(timeEndPeriod(4), TIMERR_NOCANDO);
}

TEST(ManualTimerService, CallbackMayKillItsOwnEvent) {
    CManualTimerService service;
    service.Install();
    CTimerProbe probe;
    const UINT id = timeSetEvent(1, 0, KillSelfOnFirstCall, AsUser(probe), TIME_PERIODIC);
    // The callback removes the very event being fired. Fire still reports success for this call,
    // and the next one no longer finds the event.
    EXPECT_TRUE(service.Fire(id));
    EXPECT_EQ(probe.killResult.load(), TIMERR_NOERROR);
    EXPECT_FALSE(service.Fire(id));
    EXPECT_EQ(probe.calls.load(), 1);
}
