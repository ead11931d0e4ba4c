/*
 * Converts between a float and the whole steps an edit field shows, keeping the original float so
 * that rounding alone never alters a value.
 */
#include "ui/dialogs/edit_scaled.h"

#include <climits>
#include <cmath>

IMPLEMENT_DYNAMIC(CEditScaled, CEditValue)

CEditScaled::CEditScaled(int nScale, int nMin, int nMax)
    : CEditValue(kEditDecimal, 0, nMin, nMax), m_nScale(nScale > 0 ? nScale : 1) {
    m_nShownSteps = GetValue();
}

CEditScaled::~CEditScaled() = default;

int CEditScaled::ToSteps(float fValue, int nScale) {
    // At scale 1000, 0.1234 shows as 123. GetFloat still returns 0.1234 until the number is
    // edited; 124 then gives 0.124.
    const double fSteps = std::round(static_cast<double>(fValue) * nScale);
    // NaN and values beyond the int range are handled first, because casting them to int is
    // undefined.
    if (std::isnan(fSteps))
        return 0;
    if (fSteps >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (fSteps <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(fSteps);
}

void CEditScaled::SetFloat(float fValue) {
    m_fShown = fValue;
    SetValue(ToSteps(fValue, m_nScale));
    // What shows (the range may hold the number back) is what the user starts from.
    m_nShownSteps = GetValue();
}

bool CEditScaled::IsChanged() {
    return GetValue() != m_nShownSteps;
}

float CEditScaled::GetFloat() {
    if (!IsChanged())
        return m_fShown;
    return static_cast<float>(GetValue()) / static_cast<float>(m_nScale);
}
