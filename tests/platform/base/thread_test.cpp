/*
 * Tests the life of a CThread from creation, suspended or not, through resume and join to its exit
 * code. RunProbe reports that it has started and then waits for release, so the test decides how
 * long the thread stays alive. Tests that want it to run straight through set release beforehand.
 */
#include "platform/base/thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <pthread.h>

namespace {

constexpr DWORD kGenerous = 5000;

struct CProbe {
    std::atomic<bool> ran{false};
    CEvent started{true, false};
    CEvent release{true, false};
    // Written before started is set, so it may be read once a wait on started has succeeded.
    int policy = -1;
};

DWORD RunProbe(void* param) {
    auto* probe = static_cast<CProbe*>(param);
    probe->ran = true;
    sched_param sp{};
    // Asks the system which scheduling policy is really in force on this thread.
    pthread_getschedparam(pthread_self(), &probe->policy, &sp);
    probe->started.Set();
    probe->release.Wait(kGenerous);
    return 42;
}

} // namespace

TEST(Thread, SuspendedThreadRunsOnlyAfterResume) {
    CProbe probe;
    probe.release.Set();
    CThread thread;
    ASSERT_TRUE(thread.Create(RunProbe, &probe, true));
    EXPECT_FALSE(thread.Create(RunProbe, &probe)); // one thread per object
    // A short look for something that must not happen.
    EXPECT_EQ(probe.started.Wait(20), WAIT_TIMEOUT);
    EXPECT_FALSE(probe.ran.load());
    EXPECT_TRUE(thread.Resume());
    EXPECT_FALSE(thread.Resume());
    ASSERT_TRUE(thread.Join(kGenerous));
    EXPECT_TRUE(probe.ran.load());
    EXPECT_EQ(thread.GetExitCode(), 42u);
    // A successful join ends the created state, yet the exit code can still be read.
    EXPECT_FALSE(thread.IsCreated());
    EXPECT_FALSE(thread.Resume());
}

TEST(Thread, DestroyingANeverResumedThreadDoesNotRunIt) {
    CProbe probe;
    {
        CThread thread;
        // Leaving the scope destroys the thread while it is still suspended. The probe is declared
        // outside, so it can be checked afterwards.
        ASSERT_TRUE(thread.Create(RunProbe, &probe, true));
    }
    EXPECT_FALSE(probe.ran.load());
}

TEST(Thread, JoinTimesOutWhileTheRoutineRunsAndTheEndEventIsSetAfter) {
    CProbe probe;
    CThread thread;
    ASSERT_TRUE(thread.Create(RunProbe, &probe));
    ASSERT_EQ(probe.started.Wait(kGenerous), WAIT_OBJECT_0);
    CEvent* ended = thread.GetEndEvent();
    ASSERT_NE(ended, nullptr);
    EXPECT_EQ(ended->Wait(0), WAIT_TIMEOUT);
    // A join that times out leaves the thread joinable, as the second join below relies on.
    EXPECT_FALSE(thread.Join(10));
    probe.release.Set();
    EXPECT_EQ(ended->Wait(kGenerous), WAIT_OBJECT_0);
    EXPECT_TRUE(thread.Join(kGenerous));
}

TEST(Thread, JoinFromTheThreadItselfIsRefused) {
    struct CSelf {
        CThread thread;
        CEvent created{true, false};
        // Starts as true, so a false at the end proves that the inner Join ran and was refused.
        std::atomic<bool> joined{true};
    } self;
    ASSERT_TRUE(self.thread.Create(
        [](void* param) -> DWORD {
            auto* s = static_cast<CSelf*>(param);
            // Keeps the routine away from the thread object until Create has returned on the other
            // side.
            s->created.Wait(kGenerous);
            s->joined = s->thread.Join(0);
            return 0;
        },
        &self));
    self.created.Set();
    ASSERT_TRUE(self.thread.Join(kGenerous));
    EXPECT_FALSE(self.joined.load());
}

TEST(Thread, TimeCriticalRunsEitherWayAndReportsWhatItGot) {
    CProbe probe;
    probe.release.Set();
    CThread thread;
    ASSERT_TRUE(thread.Create(RunProbe, &probe, false, CThread::Priority::TimeCritical));
    ASSERT_EQ(probe.started.Wait(kGenerous), WAIT_OBJECT_0);
    // The system may refuse real-time scheduling to an ordinary user, so the test asks for an
    // honest report, not for SCHED_FIFO itself.
    EXPECT_EQ(thread.IsTimeCritical(), probe.policy == SCHED_FIFO);
    EXPECT_TRUE(thread.Join(kGenerous));
}

#if defined(__SSE__) || defined(__x86_64__)
TEST(Thread, FlushToZeroTurnsDenormalsIntoZero) {
    struct CResult {
        float product = -1.0f;
        float passed = -1.0f;
    } result;
    CThread thread;
    ASSERT_TRUE(thread.Create(
        [](void* param) -> DWORD {
            auto* r = static_cast<CResult*>(param);
            // volatile keeps the compiler from working out the products itself, before the mode is
            // switched on.
            volatile float tiny = 1e-38f;
            volatile float scale = 1e-3f;
            volatile float denormal = 1e-41f; // already denormal on the way in
            volatile float one = 1.0f;
            // The mode belongs to the calling thread, so it is set here and not in the test body.
            EnableFlushToZero();
            // The exact product is about 1e-41, below the smallest normal float of about 1.2e-38,
            // and would not be zero without the mode.
            r->product = tiny * scale;
            r->passed = denormal * one;
            return 0;
        },
        &result));
    ASSERT_TRUE(thread.Join(kGenerous));
    EXPECT_EQ(result.product, 0.0f);
    EXPECT_EQ(result.passed, 0.0f);
}
#endif
