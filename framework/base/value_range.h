#pragma once
// A clamped integer with its bounds; value controls and numeric edit fields keep their value in one.

#include <cstdint>

class CValueRange {
public:
    CValueRange() = default;
    CValueRange(int nMin, int nMax, int nValue) : m_nMin(nMin), m_nMax(nMax), m_nValue(nValue) {}

    int GetMin() const { return m_nMin; }
    int GetMax() const { return m_nMax; }
    int GetValue() const { return m_nValue; }

    // Orders the two bounds and stores them without touching the value; only for a fresh range.
    bool SetRange(int a, int b);
    // As SetRange, then clamps the value into the new bounds.
    bool SetBounds(int a, int b);
    bool SetMin(int a);
    bool SetMax(int a);
    bool SetValue(int a);
    bool SetRangeAndValue(int nValue, int a, int b);

    bool operator==(const CValueRange&) const = default;

private:
    std::int32_t m_nMin = 0;
    std::int32_t m_nMax = 0;
    std::int32_t m_nValue = 0;
};
