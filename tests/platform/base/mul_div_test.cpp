/*
 * Checks that MulDiv multiplies without losing the wide product, rounds halves away from zero and
 * answers -1 when it has no result.
 */
#include "platform/base/mul_div.h"

#include <gtest/gtest.h>

TEST(MulDiv, RoundsHalvesAwayFromZero) {
    struct Case { int a, b, c, expected; };
    // 5 * -1 / 2 is -2.5 and becomes -3; 100000 * 100000 exceeds 32 bits before the division
    // brings it back.
    const Case cases[] = {
        {1, 1, 2, 1},   {-1, 1, 2, -1}, {3, 1, 2, 2},     {1, 1, 3, 0},
        {2, 1, 3, 1},   {5, -1, 2, -3}, {7, 768, 96, 56}, {-7, -3, 2, 11},
        {0, 5, 7, 0},   {100000, 100000, 100000, 100000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected) << c.a << "*" << c.b << "/" << c.c;
}

TEST(MulDiv, RefusesZeroDivisorAndOverflow) {
    EXPECT_EQ(MulDiv(5, 5, 0), -1);
    // 2^30 * 8 is 2^33, which does not fit an int.
    EXPECT_EQ(MulDiv(1 << 30, 8, 1), -1);
}
