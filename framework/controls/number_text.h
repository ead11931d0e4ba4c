#pragma once
// Reading the numbers that people type into the value controls and numeric edits. A number that does
// not fit saturates at the end of the integer range it ran over, so typing too many digits gives the
// largest value rather than a wrapped-around one.

#include <cstdint>

struct tagNumberRead {
    int nValue = 0;
    bool bFound = false;        // at least one digit was read
    const char* pEnd = nullptr; // just after what was read
};

// An optional sign and decimal digits at the start of the text (after blanks), as scanf's %d reads.
tagNumberRead ReadDecimal(const char* pszText);
// Hexadecimal digits (an optional "0x" before them) at the start of the text, after blanks; never
// negative.
tagNumberRead ReadHexadecimal(const char* pszText);
// The value clamped into the int range.
int SaturateToInt(std::int64_t nValue);
