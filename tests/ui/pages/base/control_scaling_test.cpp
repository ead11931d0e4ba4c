#include "ui/pages/base/control_scaling.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace {

TEST(ControlScaling, FloatsShowTheStepTheyStandForAndValuesBetweenStepsTruncate) {
    struct Case {
        float fValue;
        int nScale;
        int nExpected;
    };
    const Case cases[] = {
        {0.29f, 1000, 290},      // 0.2899999... is the float a control writes for 290
        {-0.29f, 1000, -290},    // the same below zero
        {0.12f, 100, 12},        // 12 semitones, 11.9999997 in double
        {0.57f, 100, 57},        // a velocity range of 57 %
        {0.7509f, 1000, 750},    // between two steps: toward zero
        {-0.7509f, 1000, -750},  //
        {0.759f, 100, 75},       //
        {0.0f, 1000, 0},         //
        {NAN, 1000, 0},          // a damaged value shows as 0
        {1e30f, 1000, INT_MAX},  // and a huge one at the end of the range
        {-1e30f, 1000, INT_MIN}, //
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScaledControlValue(c.fValue, c.nScale), c.nExpected) << c.fValue << " x " << c.nScale;
}

} // namespace
