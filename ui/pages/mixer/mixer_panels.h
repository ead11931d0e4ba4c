#pragma once
// The mixer page's strip panels: the two delays, the routing switch pair, the drumkit level, the master
// section and the sixteen channel strips. Each creates its controls in Initialize at the places, ranges,
// defaults and steps of its table; what the values mean is the binding table (mixer_bindings.h).

#include "ui/pages/base/panel.h"
#include "ui/pages/mixer/mixer_panel_kit.h"

class CPanelDelay : public CPanel {
public:
    CPanelDelay();
    int Initialize() override;

private:
    CVirtualButtons m_on;
    CVirtualButtons m_cross;
    CVirtualKnob m_time;
    CVirtualKnob m_feedback;
    CVirtualKnob m_damp;
    CVirtualKnob m_emphasis;
};

// Serial above, parallel below; exactly one of the two is checked.
class CPanelRouting : public CPanel {
public:
    CPanelRouting();
    int Initialize() override;
    // A click on either button checks it and unchecks the other, and tells the page with state 1.
    void NotifyButtonClick(CVirtualCtrl* pCtrl, int nState) override;

private:
    CVirtualButtons m_serial;
    CVirtualButtons m_parallel;
};

class CPanelDrumkit : public CPanel {
public:
    CPanelDrumkit();
    int Initialize() override;
    CVirtualMeterBar& GetMeter() { return m_meter; }

private:
    CVirtualMeterBar m_meter;
    CVirtualVSlider m_level;
};

class CPanelMaster : public CPanel {
public:
    CPanelMaster();
    int Initialize() override;
    CVirtualMeterBar& GetLeftMeter() { return m_left; }
    CVirtualMeterBar& GetRightMeter() { return m_right; }

private:
    CVirtualKnob m_output;
    CValueBox m_channel;
    CVirtualKnob m_effectA;
    CVirtualKnob m_effectB;
    CVirtualKnob m_pan;
    CVirtualVSlider m_level;
    CVirtualMeterBar m_left;
    CVirtualMeterBar m_right;
};

class CPanelChannel : public CPanel {
public:
    CPanelChannel();
    int Initialize() override;
    CVirtualMeterBar& GetMeter() { return m_meter; }

private:
    CVirtualButtons m_mute;
    CVirtualButtons m_solo;
    CVirtualKnob m_input;
    CValueBox m_channel;
    CVirtualKnob m_effectA;
    CVirtualKnob m_effectB;
    CVirtualKnob m_pan;
    CVirtualVSlider m_level;
    CVirtualMeterBar m_meter;
};
