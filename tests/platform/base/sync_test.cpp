/*
 * Tests CCriticalSection, a lock its owner may take repeatedly, and CSingleLock, the guard that
 * holds it for a scope. Since the owner can always lock again, only another thread can tell
 * whether the section is held, and TryLockElsewhere asks from one.
 */
#include "platform/base/sync.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

// The thread is joined before the result is read, so a plain bool is enough. A lock it obtains is
// given back, which leaves the section as it was.
bool TryLockElsewhere(CCriticalSection& section) {
    bool locked = false;
    std::thread([&] {
        locked = section.TryLock();
        if (locked)
            section.Unlock();
    }).join();
    return locked;
}

} // namespace

TEST(CriticalSection, OwnerMayLockAgainAndEveryLockNeedsItsUnlock) {
    CCriticalSection section;
    ASSERT_TRUE(section.Lock());
    ASSERT_TRUE(section.Lock());
    EXPECT_TRUE(section.TryLock());
    EXPECT_FALSE(TryLockElsewhere(section));
    section.Unlock();
    section.Unlock();
    // Three locks and two unlocks leave one level held.
    EXPECT_FALSE(TryLockElsewhere(section));
    section.Unlock();
    EXPECT_TRUE(TryLockElsewhere(section));
}

TEST(SingleLock, HoldsForItsScopeAndMayLetGoEarly) {
    CCriticalSection section;
    {
        CSingleLock lock(section);
        EXPECT_TRUE(lock.IsLocked());
        EXPECT_FALSE(TryLockElsewhere(section));
        EXPECT_TRUE(lock.Unlock());
        EXPECT_TRUE(TryLockElsewhere(section));
        EXPECT_TRUE(lock.Lock());
        EXPECT_TRUE(lock.Lock()); // a second Lock of the guard does not nest
    }
    // The guard releases one level at the end of its scope. Had its repeated Lock nested, the
    // section would still be held here.
    EXPECT_TRUE(TryLockElsewhere(section));
    CSingleLock later(section, false);
    EXPECT_FALSE(later.IsLocked());
}

TEST(CriticalSection, KeepsThreadsOutOfEachOther) {
    CCriticalSection section;
    int counter = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 5000; ++i) {
                CSingleLock lock(section);
                CSingleLock nested(section);
                // Not atomic: if two threads got in together, increments could be lost and the
                // total would fall short of 4 * 5000.
                ++counter;
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(counter, 20000);
}
