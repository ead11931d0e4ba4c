/*
 * Scales an integer by a fraction, working on magnitudes and putting the sign back last.
 */
#include "platform/base/mul_div.h"

#include <cstdlib>
#include <limits>

int MulDiv(int a, int b, int c) {
    if (c == 0)
        return -1;
    // Even the largest product, 2^62, fits.
    const std::int64_t product = static_cast<std::int64_t>(a) * b;
    const bool negative = (product < 0) != (c < 0);
    const std::uint64_t num = static_cast<std::uint64_t>(std::llabs(product));
    const std::uint64_t den = static_cast<std::uint64_t>(std::llabs(static_cast<std::int64_t>(c)));
    // Adding half the divisor rounds halves up: -7 x 1 / 2 gives (7 + 1) / 2 = 4, returned as -4.
    const std::uint64_t rounded = (num + den / 2) / den;
    if (rounded > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
        return -1;
    const std::int64_t r = static_cast<std::int64_t>(rounded);
    return static_cast<int>(negative ? -r : r);
}
