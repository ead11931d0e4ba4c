/*
 * Applies one operation to a copy of a starting range and compares both the returned flag and the
 * resulting minimum, maximum and value. The flag tells whether anything changed, so repeating a
 * setting must give false. The cases also separate operations that clamp the value from SetRange,
 * which leaves it alone.
 */
#include "framework/base/value_range.h"

#include <gtest/gtest.h>

namespace {

// Ranges are written as minimum, maximum, value, so {0, 200, 150} holds 150 between 0 and 200.
struct RangeCase {
    const char* name;
    CValueRange before;
    // A plain function pointer is enough because the lambdas capture nothing; they get the range
    // to change by reference.
    bool (*apply)(CValueRange&);
    // Expected return value: true only if the operation altered the stored state.
    bool result;
    CValueRange after;
};

} // namespace

TEST(ValueRange, OperationsKeepTheValueInsideItsBounds) {
    // Reversed bounds are put in order, so SetBounds(100, 0) means 0 to 100. SetRangeAndValue
    // takes the value first: with (-50, 0, 10) on {0, 127, 64}, the bounds pull 64 down to 10,
    // then -50 is clamped to 0.
    const RangeCase cases[] = {
        {"bounds given reversed clamp a value above them",
         {0, 200, 150},
         [](CValueRange& r) { return r.SetBounds(100, 0); },
         true,
         {0, 100, 100}},
        {"same bounds again change nothing",
         {0, 100, 100},
         [](CValueRange& r) { return r.SetBounds(100, 0); },
         false,
         {0, 100, 100}},
        {"bounds raise a value below them",
         {0, 100, 5},
         [](CValueRange& r) { return r.SetBounds(10, 20); },
         true,
         {10, 20, 10}},
        {"range leaves the value alone",
         {0, 100, 150},
         [](CValueRange& r) { return r.SetRange(20, 10); },
         true,
         {10, 20, 150}},
        {"same range is no change",
         {10, 20, 15},
         [](CValueRange& r) { return r.SetRange(10, 20); },
         false,
         {10, 20, 15}},
        {"minimum above everything lifts maximum and value",
         {0, 20, 10},
         [](CValueRange& r) { return r.SetMin(50); },
         true,
         {50, 50, 50}},
        {"minimum equal to the current one",
         {0, 20, 10},
         [](CValueRange& r) { return r.SetMin(0); },
         false,
         {0, 20, 10}},
        {"minimum below keeps maximum and value",
         {10, 20, 15},
         [](CValueRange& r) { return r.SetMin(-5); },
         true,
         {-5, 20, 15}},
        {"maximum below everything lowers minimum and value",
         {10, 20, 15},
         [](CValueRange& r) { return r.SetMax(-3); },
         true,
         {-3, -3, -3}},
        {"maximum equal to the current one",
         {10, 20, 15},
         [](CValueRange& r) { return r.SetMax(20); },
         false,
         {10, 20, 15}},
        {"value above the maximum becomes the maximum",
         {0, 127, 64},
         [](CValueRange& r) { return r.SetValue(300); },
         true,
         {0, 127, 127}},
        {"value below the minimum becomes the minimum",
         {0, 127, 64},
         [](CValueRange& r) { return r.SetValue(-1); },
         true,
         {0, 127, 0}},
        {"value clamped to the stored one is no change",
         {0, 127, 127},
         [](CValueRange& r) { return r.SetValue(1000); },
         false,
         {0, 127, 127}},
        {"range and value unchanged",
         {0, 127, 64},
         [](CValueRange& r) { return r.SetRangeAndValue(64, 127, 0); },
         false,
         {0, 127, 64}},
        {"range unchanged, value changed",
         {0, 127, 64},
         [](CValueRange& r) { return r.SetRangeAndValue(65, 0, 127); },
         true,
         {0, 127, 65}},
        {"bounds clamp, then the value is clamped again",
         {0, 127, 64},
         [](CValueRange& r) { return r.SetRangeAndValue(-50, 0, 10); },
         true,
         {0, 10, 0}},
    };
    for (const RangeCase& c : cases) {
        // Works on a copy, since the table is const and the operation modifies its argument.
        CValueRange range = c.before;
        EXPECT_EQ(c.apply(range), c.result) << c.name;
        // Prints the three numbers itself, so a failure shows which part of the range went wrong.
        EXPECT_EQ(range, c.after) << c.name << ": got {" << range.GetMin() << ", " << range.GetMax() << ", "
                                  << range.GetValue() << "}";
    }
}
