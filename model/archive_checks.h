#pragma once
// Checks for values read from a file: a value the model could not hold is a damaged file.

#include "platform/base/archive.h"

#include <cstdint>

// Raises CArchiveException(badIndex) unless nMin <= nValue <= nMax.
void CheckLoadedRange(std::int64_t nValue, std::int64_t nMin, std::int64_t nMax);
// Raises CArchiveException(badSchema) for NaN or infinity.
void CheckLoadedFinite(float fValue);
// Reads a float and refuses a non-finite one.
float ReadFiniteFloat(CArchive& ar);
