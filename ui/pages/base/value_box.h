#pragma once
// CValueBox: the pages' number boxes (harmonic numbers, MIDI channels, drum numbers, velocity
// ranges). A number drawn on a plain rectangle in the boxes' own colours (pink on dark grey, legible
// on the dark panel pictures) rather than in the system colours, without a focus frame; dragged,
// clicked, wheeled and typed like any value control.

#include "framework/controls/virtual_value.h"
#include "platform/base/types.h"

class CVirtualContainer;

constexpr COLORREF kValueBoxBackColour = RGB(0x5C, 0x5C, 0x60);
constexpr COLORREF kValueBoxTextColour = RGB(0xFF, 0xA0, 0xA0);

class CValueBox : public CVirtualValue {
public:
    bool Create(CVirtualContainer* pContainer, int nId, const CRect& rect);
    void OnDraw(CDC* pDC) override;
};
