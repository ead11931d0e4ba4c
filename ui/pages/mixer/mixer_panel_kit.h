#pragma once
// The kinds of controls the mixer panels are made of, each created the one way the panels share:
// toggles and push buttons as one-cell button grids, knobs and sliders with the defaults in force,
// meters of 34 levels from the meter bitmap, and value boxes that draw their number in their own
// colours.

#include "framework/controls/virtual_buttons.h"
#include "framework/controls/virtual_knob.h"
#include "framework/controls/virtual_meter.h"
#include "framework/controls/virtual_slider.h"
#include "framework/controls/virtual_value.h"
#include "ui/pages/base/value_box.h"

class CVirtualContainer;

// A value control's range, page step and default; a default or step of kKeep leaves the control's own.
struct tagValueSpec {
    int m_nMin;
    int m_nMax;
    int m_nDefault;
    int m_nStep;
};
constexpr int kKeep = -100000;

bool CreateToggle(CVirtualContainer* pPanel, CVirtualButtons& button, int nId, int x, int y, int nNormal,
                  int nPressed, int nChecked);
bool CreatePush(CVirtualContainer* pPanel, CVirtualButtons& button, int nId, int x, int y, int nNormal,
                int nPressed);
bool CreateKnob(CVirtualContainer* pPanel, CVirtualKnob& knob, int nId, int x, int y,
                const tagValueSpec& spec);
// With the slider defaults the panel set just before.
bool CreateSlider(CVirtualContainer* pPanel, CVirtualVSlider& slider, int nId, int x, int y,
                  const tagValueSpec& spec);
bool CreateMeter(CVirtualContainer* pPanel, CVirtualMeterBar& meter, int nId, int x, int y);
bool CreateValueBox(CVirtualContainer* pPanel, CValueBox& box, int nId, const CRect& rect,
                    const tagValueSpec& spec);

// The slider defaults of the channel, drumkit and master panels (the large slider) and of the drum
// panel (the medium one), all without a text rectangle.
void UseLargeSliders();
void UseMediumSliders();

// The panel's control with that id, or null.
CVirtualCtrl* FindPanelControl(const CVirtualContainer& panel, int nSub);

// A checked state or value for a toggle's only cell.
void SetToggle(CVirtualButtons& button, bool bChecked);
bool IsToggleChecked(const CVirtualButtons& button);
