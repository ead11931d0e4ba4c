/*
 * Checks CEvent and WaitForMultipleEvents against the Windows rules: an auto-reset event is used
 * up by one successful wait, a manual-reset event stays set until Reset, and a wait on several
 * takes the lowest signalled index. The first tests run on one thread with a zero timeout, the
 * later ones hand signals between threads.
 */
#include "platform/base/event.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

// Milliseconds. Waits that work end long before this; it turns a lost wake-up into a failed test
// instead of a hang.
constexpr DWORD kGenerous = 5000;

DWORD WaitAny(std::initializer_list<CEvent*> events, DWORD timeout = 0) {
    std::vector<CEvent*> list(events);
    return WaitForMultipleEvents(list.data(), static_cast<DWORD>(list.size()), timeout);
}

} // namespace

TEST(Event, AutoResetIsConsumedByOneWaitManualResetStays) {
    CEvent autoReset;
    autoReset.Set();
    EXPECT_EQ(autoReset.Wait(0), WAIT_OBJECT_0);
    EXPECT_EQ(autoReset.Wait(0), WAIT_TIMEOUT);

    CEvent manual(true);
    manual.Set();
    EXPECT_EQ(manual.Wait(0), WAIT_OBJECT_0);
    EXPECT_EQ(manual.Wait(0), WAIT_OBJECT_0);
    manual.Reset();
    EXPECT_EQ(manual.Wait(0), WAIT_TIMEOUT);

    CEvent initiallySet(false, true);
    EXPECT_EQ(initiallySet.Wait(0), WAIT_OBJECT_0);
}

TEST(Event, WaitAnyReturnsLowestSignalledIndexAndConsumesOnlyThat) {
    CEvent a, b, c;
    // Set in reverse order, so the results show that the index decides and not the time of
    // setting. The loser, c, stays set for the second wait.
    c.Set();
    b.Set();
    EXPECT_EQ(WaitAny({&a, &b, &c}), WAIT_OBJECT_0 + 1);
    EXPECT_EQ(WaitAny({&a, &b, &c}), WAIT_OBJECT_0 + 2);
    EXPECT_EQ(WaitAny({&a, &b, &c}), WAIT_TIMEOUT);
}

TEST(Event, WaitAnyLeavesAManualResetWinnerSetAndTheOthersUntouched) {
    CEvent manual(true), autoReset;
    manual.Set();
    autoReset.Set();
    EXPECT_EQ(WaitAny({&manual, &autoReset}), WAIT_OBJECT_0);
    EXPECT_EQ(WaitAny({&manual, &autoReset}), WAIT_OBJECT_0);
    // Still set after two waits that listed it, because the winner alone is consumed.
    EXPECT_EQ(autoReset.Wait(0), WAIT_OBJECT_0);
}

TEST(Event, WaitAnySkipsNullEntriesAndRefusesAnEmptyList) {
    CEvent event;
    event.Set();
    // Null entries keep their place, so the event is reported as index 1.
    EXPECT_EQ(WaitAny({nullptr, &event, nullptr}), WAIT_OBJECT_0 + 1);
    EXPECT_EQ(WaitAny({nullptr, &event, nullptr}), WAIT_TIMEOUT);
    // With no real event an INFINITE wait could never end, so it has to fail at once.
    EXPECT_EQ(WaitAny({nullptr, nullptr}, INFINITE), WAIT_FAILED);
    CEvent* none[1] = {nullptr};
    EXPECT_EQ(WaitForMultipleEvents(none, 0, 0), WAIT_FAILED);
    std::vector<CEvent*> tooMany(MAXIMUM_WAIT_OBJECTS + 1, &event);
    EXPECT_EQ(WaitForMultipleEvents(tooMany.data(), MAXIMUM_WAIT_OBJECTS + 1, 0), WAIT_FAILED);
}

TEST(Event, WaitTimesOutAfterItsTimeout) {
    CEvent a, b;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(WaitAny({&a, &b}, 30), WAIT_TIMEOUT);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(30));
    // A deadline already past returns false without blocking.
    EXPECT_FALSE(a.WaitUntil(std::chrono::steady_clock::now() - std::chrono::seconds(1)));
}

TEST(Event, SetFromAnotherThreadWakesAWaitAny) {
    CEvent stop, data;
    // Set may run before or after the wait begins. Both orders pass, since the event stays set
    // until a wait takes it.
    std::thread setter([&] { data.Set(); });
    EXPECT_EQ(WaitAny({&stop, &data}, kGenerous), WAIT_OBJECT_0 + 1);
    setter.join();
    EXPECT_EQ(data.Wait(0), WAIT_TIMEOUT);
}

TEST(Event, AutoResetReleasesOneWaiterPerSet) {
    CEvent gate, ack;
    std::atomic<int> released{0};
    std::vector<std::thread> waiters;
    for (int i = 0; i < 3; ++i)
        waiters.emplace_back([&] {
            if (gate.Wait(kGenerous) == WAIT_OBJECT_0) {
                ++released;
                ack.Set();
            }
        });
    for (int i = 1; i <= 3; ++i) {
        gate.Set();
        // Waiting for ack before the next Set is essential: an auto-reset event holds one signal,
        // so two Sets in a row could merge and leave a waiter behind. The count rises before ack
        // is set, which makes i exact here.
        ASSERT_EQ(ack.Wait(kGenerous), WAIT_OBJECT_0);
        EXPECT_EQ(released.load(), i);
    }
    for (std::thread& waiter : waiters)
        waiter.join();
    EXPECT_EQ(released.load(), 3);
    EXPECT_EQ(gate.Wait(0), WAIT_TIMEOUT);
}

TEST(Event, ManualResetReleasesEveryWaiter) {
    CEvent gate(true);
    std::atomic<int> released{0};
    std::vector<std::thread> waiters;
    for (int i = 0; i < 3; ++i)
        waiters.emplace_back([&] {
            // Never set, so each waiter has to be woken through index 1 of its list.
            CEvent unrelated;
            if (WaitAny({&unrelated, &gate}, kGenerous) == WAIT_OBJECT_0 + 1)
                ++released;
        });
    gate.Set();
    for (std::thread& waiter : waiters)
        waiter.join();
    EXPECT_EQ(released.load(), 3);
}

TEST(Event, ManySetsAndWaitsAcrossThreadsLoseNothing) {
    // A ping-pong: every Set must wake the other side exactly once.
    CEvent ping, pong;
    constexpr int kRounds = 2000;
    std::thread other([&] {
        for (int i = 0; i < kRounds; ++i) {
            // Giving up after a timeout lets the join below return even when a signal was lost.
            if (ping.Wait(kGenerous) != WAIT_OBJECT_0)
                return;
            pong.Set();
        }
    });
    int rounds = 0;
    for (; rounds < kRounds; ++rounds) {
        ping.Set();
        CEvent idle;
        // On a lost signal the loop stops early, and rounds shows how far it got.
        if (WaitAny({&idle, &pong}, kGenerous) != WAIT_OBJECT_0 + 1)
            break;
    }
    other.join();
    EXPECT_EQ(rounds, kRounds);
}
