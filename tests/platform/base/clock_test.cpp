/*
 * Checks that an installed CManualClock takes over both timeGetTime and GetTickCount, one clock at
 * a time.
 */
#include "platform/base/clock.h"

#include <gtest/gtest.h>

TEST(ManualClock, InstalledClockDrivesBothClocks) {
    CManualClock clock(1000);
    ASSERT_TRUE(clock.Install());
    EXPECT_EQ(timeGetTime(), 1000u);
    clock.Advance(25);
    EXPECT_EQ(timeGetTime(), 1025u);
    EXPECT_EQ(GetTickCount(), 1025u);
    clock.Set(7);
    EXPECT_EQ(timeGetTime(), 7u);
}

TEST(ManualClock, WrapsAtThirtyTwoBitsLikeTheSystemClock) {
    // 0xFFFFFFFE + 3 passes 2^32 and leaves 1.
    CManualClock clock(0xFFFFFFFEu);
    ASSERT_TRUE(clock.Install());
    clock.Advance(3);
    EXPECT_EQ(timeGetTime(), 1u);
}

TEST(ManualClock, OnlyOneClockAtATimeAndDestructionUninstalls) {
    CManualClock first(5);
    ASSERT_TRUE(first.Install());
    EXPECT_TRUE(first.Install()); // installing again is harmless
    {
        CManualClock second(99);
        EXPECT_FALSE(second.Install());
        EXPECT_EQ(timeGetTime(), 5u);
    }
    // The refused clock has just been destroyed, which must not uninstall the one in place.
    EXPECT_TRUE(first.IsInstalled());
    {
        CManualClock scoped(42);
        first.Uninstall();
        ASSERT_TRUE(scoped.Install());
        EXPECT_EQ(timeGetTime(), 42u);
    }
    EXPECT_FALSE(first.IsInstalled());
    // Back on the system clock, which never runs backwards.
    const DWORD a = timeGetTime();
    const DWORD b = timeGetTime();
    // Unsigned: one step backwards would give 0xFFFFFFFF and fail.
    EXPECT_LT(static_cast<DWORD>(b - a), 1000u);
}
