// The scaled field: a float shown as its nearest step, and the same float given back while the user
// leaves the number as it was.
#include "ui/dialogs/edit_scaled.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace {

TEST(EditScaledTest, AFloatShowsAsItsNearestStep) {
    const struct {
        float fValue;
        int nScale;
        int nSteps;
    } cases[] = {
        {0.75f, 1000, 750},   {0.7505f, 1000, 751},    {0.7494f, 1000, 749},     {-0.3336f, 1000, -334},
        {-0.25f, 1000, -250}, {0.256f, 100, 26},       {0.254f, 100, 25},        {1.0f, 1000, 1000},
        {0.0f, 1000, 0},      {3.0e9f, 1000, INT_MAX}, {-3.0e9f, 1000, INT_MIN},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CEditScaled::ToSteps(c.fValue, c.nScale), c.nSteps) << c.fValue << " x " << c.nScale;
    EXPECT_EQ(CEditScaled::ToSteps(std::numeric_limits<float>::quiet_NaN(), 1000), 0);
}

TEST(EditScaledTest, TheFloatComesBackUnchangedUntilTheNumberChanges) {
    CEditScaled field(1000, -1000, 1000);
    field.SetFloat(0.7505f);
    EXPECT_EQ(field.GetValue(), 751);
    EXPECT_FALSE(field.IsChanged());
    EXPECT_EQ(field.GetFloat(), 0.7505f);
    field.SetValue(500);
    EXPECT_TRUE(field.IsChanged());
    EXPECT_EQ(field.GetFloat(), 0.5f);
    // The same number as shown again is no change.
    field.SetValue(751);
    EXPECT_FALSE(field.IsChanged());
    EXPECT_EQ(field.GetFloat(), 0.7505f);
    field.SetValue(-250);
    EXPECT_EQ(field.GetFloat(), -0.25f);
}

TEST(EditScaledTest, AFloatOutsideTheRangeShowsTheEndAndStillComesBackAsItWas) {
    CEditScaled field(100, 0, 100);
    field.SetFloat(1.5f);
    EXPECT_EQ(field.GetValue(), 100);
    EXPECT_FALSE(field.IsChanged());
    EXPECT_EQ(field.GetFloat(), 1.5f);
}

} // namespace
