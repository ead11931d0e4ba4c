#pragma once
// CEditScaled: a numeric field that shows a model float as a whole number of steps (a level of 0..1 as
// 0..1000, a velocity range as 0..100). The float is rounded to the nearest step, and the field
// remembers the float it was given: as long as the user leaves the number as it was, the float the
// field stands for is that same float. So a dialog that writes back what its fields stand for changes
// nothing when it is opened and confirmed, and only the fields the user changed reach the model.

#include "framework/controls/edit_value.h"

class CEditScaled : public CEditValue {
    DECLARE_DYNAMIC(CEditScaled)
public:
    // nScale: steps per model unit (1000 for levels and pannings, 100 for velocity ranges); nMin..nMax
    // the range shown, in steps.
    CEditScaled(int nScale, int nMin, int nMax);
    ~CEditScaled() override;

    // The float's nearest step, within the int range.
    static int ToSteps(float fValue, int nScale);

    // Shows the float and remembers it.
    void SetFloat(float fValue);
    // True when the number the field holds (what is being typed included) is not the one SetFloat
    // showed.
    bool IsChanged();
    // The remembered float while the number is unchanged, else the number divided by the scale.
    float GetFloat();
    int GetScale() const { return m_nScale; }

private:
    int m_nScale = 1;
    float m_fShown = 0.0f;
    int m_nShownSteps = 0;
};
