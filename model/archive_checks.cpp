/*
 * Turns a loaded value that fails its test into an archive exception, so the caller's reading
 * stops before the value is used.
 */
#include "model/archive_checks.h"

#include <cmath>

void CheckLoadedRange(std::int64_t nValue, std::int64_t nMin, std::int64_t nMax) {
    if (nValue < nMin || nValue > nMax)
        throw CArchiveException(CArchiveException::badIndex);
}

void CheckLoadedFinite(float fValue) {
    if (!std::isfinite(fValue))
        throw CArchiveException(CArchiveException::badSchema);
}

float ReadFiniteFloat(CArchive& ar) {
    float fValue = 0.0f;
    ar >> fValue;
    CheckLoadedFinite(fValue);
    return fValue;
}
