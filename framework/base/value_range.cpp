/*
 * Holds a value with its two bounds; each setter returns whether it changed anything, so a caller
 * can skip needless work.
 */
#include "framework/base/value_range.h"

#include <algorithm>

bool CValueRange::SetRange(int a, int b) {
    const int nMin = std::min(a, b);
    const int nMax = std::max(a, b);
    if (nMin == m_nMin && nMax == m_nMax)
        return false;
    m_nMin = nMin;
    m_nMax = nMax;
    return true;
}

bool CValueRange::SetBounds(int a, int b) {
    if (!SetRange(a, b))
        return false;
    if (m_nValue > m_nMax)
        m_nValue = m_nMax;
    else if (m_nValue < m_nMin)
        m_nValue = m_nMin;
    return true;
}

// A minimum above the maximum pushes maximum and value up: 0..10 holding 5 becomes 20..20 holding
// 20 after SetMin(20).
bool CValueRange::SetMin(int a) {
    if (a == m_nMin)
        return false;
    m_nMin = a;
    m_nMax = std::max(m_nMax, a);
    m_nValue = std::max(m_nValue, a);
    return true;
}

bool CValueRange::SetMax(int a) {
    if (a == m_nMax)
        return false;
    m_nMax = a;
    m_nMin = std::min(m_nMin, a);
    m_nValue = std::min(m_nValue, a);
    return true;
}

bool CValueRange::SetValue(int a) {
    int nValue = a;
    if (nValue > m_nMax)
        nValue = m_nMax;
    else if (nValue < m_nMin)
        nValue = m_nMin;
    if (nValue == m_nValue)
        return false;
    m_nValue = nValue;
    return true;
}

// The bounds go first, so the value is clamped into the new ones. Both results are stored before
// they are combined, because || on the calls themselves would skip SetValue whenever the bounds
// had changed.
bool CValueRange::SetRangeAndValue(int nValue, int a, int b) {
    const bool bBounds = SetBounds(a, b);
    const bool bValue = SetValue(nValue);
    return bBounds || bValue;
}
