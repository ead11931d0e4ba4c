#pragma once
// CDrumPads: the row of ten drum pads under the page's display area. A press posts UWM_BUTTON_DOWN to the
// page (pair (4004, 4004), lParam the pad's column), which plays drum definition 0..9, or 10..19 with
// Shift. Each pad carries the labels of both definitions it plays, the Shift one 11 pixels lower.

#include "framework/controls/button_ctrl.h"
#include "framework/graphics/shared_font.h"

class CDrumkit;

constexpr int kDrumPadCount = 10;

class CDrumPads : public CButtonCtrl {
    DECLARE_DYNAMIC(CDrumPads)
public:
    CDrumPads();

    // The pads at (x, y) of the parent, id 4004.
    bool Create(CWnd* pParent, int x, int y);
    // Where the labels come from; null draws the pads bare. Repaints.
    void SetDrumkit(const CDrumkit* pDrumkit);

    // The pads with the labels of both definitions each plays.
    void OnDraw(CDC* pDC) override;

    // The text rectangle of pad i in the grid's coordinates (the upper label's line).
    CRect LabelRect(int nPad) const;

private:
    CSharedFont m_font;
    const CDrumkit* m_pDrumkit = nullptr;
};
