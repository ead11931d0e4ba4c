/*
 * Creates the mixer panels' controls and gives the value controls their range, step and default
 * from a tagValueSpec. Slider artwork goes a different way: it travels through the global slider
 * defaults, so a panel picks a slider size first and creates its sliders afterwards. The creators
 * return false when a control could not be made, which lets a panel chain them with &&. Small
 * helpers look a control up by id and read or set a one-cell toggle.
 */
#include "ui/pages/mixer/mixer_panel_kit.h"

#include "framework/controls/control_defaults.h"
#include "framework/controls/virtual_container.h"
#include "platform/ui/dc.h"
#include "resources/bitmaps.h"
#include "ui/pages/mixer/mixer_ids.h"

namespace {

const CRect kNoTextRect(-1, -1, 0, 0);

// A step or default equal to kKeep skips its setter; the range has no such escape and is set on
// every call.
void ApplySpec(CVirtualValue& value, const tagValueSpec& spec) {
    value.SetRange(spec.m_nMin, spec.m_nMax);
    if (spec.m_nStep != kKeep)
        value.SetStep(spec.m_nStep);
    if (spec.m_nDefault != kKeep)
        value.SetDefault(spec.m_nDefault);
}

// These globals stay as set until something writes them again, so a slider made without choosing a
// size first takes the last one.
void UseSliders(int nBack, int nThumb, const CRect& track) {
    g_nDefSliderBack = nBack;
    g_nDefSliderThumb = nThumb;
    g_rcDefSliderTrack = track;
    g_rcDefSliderText = kNoTextRect;
}

} // namespace

bool CreateToggle(CVirtualContainer* pPanel, CVirtualButtons& button, int nId, int x, int y, int nNormal,
                  int nPressed, int nChecked) {
    return button.CreateToggle(pPanel, nId, x, y, 1, 1, nNormal, nPressed, nChecked);
}

bool CreatePush(CVirtualContainer* pPanel, CVirtualButtons& button, int nId, int x, int y, int nNormal,
                int nPressed) {
    return button.CreatePush(pPanel, nId, x, y, 1, 1, nNormal, nPressed, 0);
}

bool CreateKnob(CVirtualContainer* pPanel, CVirtualKnob& knob, int nId, int x, int y,
                const tagValueSpec& spec) {
    if (!knob.Create(pPanel, nId, x, y, nullptr, nullptr, -1, -1))
        return false;
    ApplySpec(knob, spec);
    return true;
}

bool CreateSlider(CVirtualContainer* pPanel, CVirtualVSlider& slider, int nId, int x, int y,
                  const tagValueSpec& spec) {
    if (!slider.Create(pPanel, nId, x, y, nullptr, nullptr, -1, -1))
        return false;
    ApplySpec(slider, spec);
    return true;
}

bool CreateMeter(CVirtualContainer* pPanel, CVirtualMeterBar& meter, int nId, int x, int y) {
    if (!meter.Create(pPanel, nId, x, y, IDB_METER, kMeterSegment))
        return false;
    meter.SetMaxLevel(kMixerMeterLevels);
    return true;
}

bool CreateValueBox(CVirtualContainer* pPanel, CValueBox& box, int nId, const CRect& rect,
                    const tagValueSpec& spec) {
    if (!box.Create(pPanel, nId, rect))
        return false;
    ApplySpec(box, spec);
    return true;
}

void UseLargeSliders() {
    UseSliders(IDB_SLIDER_LARGE_BACK, IDB_SLIDER_LARGE_THUMB, CRect(6, 0, 26, 130));
}

void UseMediumSliders() {
    UseSliders(IDB_SLIDER_MEDIUM_BACK, IDB_SLIDER_MEDIUM_THUMB, CRect(5, 0, 21, 124));
}

CVirtualCtrl* FindPanelControl(const CVirtualContainer& panel, int nSub) {
    // Panels of one class share their ids, so an id is only meaningful within one panel; the first
    // match wins.
    for (int i = 0; i < panel.GetControlCount(); ++i) {
        CVirtualCtrl* pCtrl = panel.GetControl(i);
        if (pCtrl != nullptr && pCtrl->GetId() == nSub)
            return pCtrl;
    }
    return nullptr;
}

void SetToggle(CVirtualButtons& button, bool bChecked) {
    // The setter is called only for a real change, so repeating a state leaves the button
    // untouched.
    if (button.IsCellChecked(0, 0) != bChecked)
        button.SetCellChecked(0, 0, bChecked);
}

bool IsToggleChecked(const CVirtualButtons& button) {
    return button.IsCellChecked(0, 0);
}
