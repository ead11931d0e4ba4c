#pragma once
// CVirtualKnob: a value control drawn as one frame of a film strip of square frames over a
// background. A press on the knob drags the value from the press point.

#include "framework/controls/virtual_value.h"

class CVirtualKnob : public CVirtualValue {
public:
    // pOffset (null: g_ptDefKnobOffset) places the strip's frames inside the background; pTextRect
    // (null: g_rcDefKnobText) is where the value text goes. Bitmap ids -1 take the defaults. False when a
    // bitmap cannot be shared or has no pixels.
    bool Create(CVirtualContainer* pContainer, int nId, int x, int y, const CPoint* pOffset,
                const CRect* pTextRect, int nBackId, int nStripId);

    bool Destroy() override;
    void OnDraw(CDC* pDC) override;
    void OnLButtonDown(unsigned nFlags, int x, int y) override;
    void OnLButtonDblClk(unsigned nFlags, int x, int y) override;
    void OnRButtonDblClk(unsigned nFlags, int x, int y) override;

    int GetFrameCount() const { return m_nFrames; }
    const CRect& GetKnobRect() const { return m_rcKnob; }

private:
    CRect m_rcKnob;
    CSharedBitmap m_strip;
    int m_nFrames = 0;
};
