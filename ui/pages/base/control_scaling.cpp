#include "ui/pages/base/control_scaling.h"

#include <climits>
#include <cmath>

namespace {
// A thousandth of a step: far above float rounding error, far below any value a control can set.
constexpr double kScaleTolerance = 1e-3;
} // namespace

int ScaledControlValue(float fValue, int nScale) {
    const double product = static_cast<double>(fValue) * nScale;
    if (std::isnan(product))
        return 0;
    const double shown = std::trunc(product + std::copysign(kScaleTolerance, product));
    if (shown >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (shown <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(shown);
}
