// The wait cursor's count: balanced, never below zero, paused while a box is open.
#include "platform/ui/cursor.h"
#include "tests/support/ui_test_fixture.h"

#include <string>

namespace {

struct tagWaitCase {
    const char* name;
    const char* calls; // b = begin, e = end, r = restore
    int wantCount;
    bool wantShown;
};

class WaitCursorCountTest : public CUiTest, public ::testing::WithParamInterface<tagWaitCase> {
protected:
    // The count outlives a single test, so cases such as "b" that end above zero are drained here
    // before the base fixture goes.
    void TearDown() override {
        while (GetWaitCursorCount() > 0)
            EndWaitCursor();
        CUiTest::TearDown();
    }
};

TEST_P(WaitCursorCountTest, EveryBeginNeedsItsEnd) {
    const tagWaitCase& c = GetParam();
    for (const char* p = c.calls; *p; ++p) {
        // Any letter other than b and e counts as a restore.
        if (*p == 'b')
            BeginWaitCursor();
        else if (*p == 'e')
            EndWaitCursor();
        else
            RestoreWaitCursor();
    }
    EXPECT_EQ(GetWaitCursorCount(), c.wantCount);
    EXPECT_EQ(IsWaitCursorShown(), c.wantShown);
}

// In "bbe" the count goes 1, 2, 1 and the cursor stays. In "eeb" both ends meet a zero count and
// leave it there, so the begin gives 1 and not -1. In "ber" the restore comes at zero and shows
// nothing. The names become part of the test names, so they must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Calls, WaitCursorCountTest,
                         ::testing::Values(tagWaitCase{"None", "", 0, false},
                                           tagWaitCase{"One", "b", 1, true},
                                           tagWaitCase{"Balanced", "be", 0, false},
                                           tagWaitCase{"Nested", "bbe", 1, true},
                                           tagWaitCase{"NestedBalanced", "bbee", 0, false},
                                           tagWaitCase{"EndWithoutBegin", "eeb", 1, true},
                                           tagWaitCase{"RestoreKeepsTheCount", "brr", 1, true},
                                           tagWaitCase{"RestoreAfterTheEnd", "ber", 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

using WaitCursorPauseTest = CUiTest;

TEST_F(WaitCursorPauseTest, APauseTakesTheWaitCursorOffTheScreenButKeepsItCounted) {
    CWaitCursor wait;
    // Without this check the hidden cursor below could mean that it had never been shown.
    ASSERT_TRUE(IsWaitCursorShown());
    {
        CWaitCursorPause pause;
        EXPECT_FALSE(IsWaitCursorShown());
        EXPECT_EQ(GetWaitCursorCount(), 1);
    }
    EXPECT_TRUE(IsWaitCursorShown());
}

} // namespace
