#pragma once
// The panels every page shows: the command panel (performance, part, timbre and wave, each with
// previous, next, a selection dialog and its number), the status panel (the transport lamps) and the
// wheels panel (pitch and modulation wheel). What their controls do is the page base's (view_main.h).

#include "framework/controls/virtual_buttons.h"
#include "framework/controls/virtual_digits.h"
#include "framework/controls/virtual_lamp.h"
#include "framework/controls/virtual_strip.h"
#include "ui/pages/base/panel.h"

// The command panel's four groups, in the order of their control ids.
enum ECommandGroup : int { kGroupPerformance = 0, kGroupPart, kGroupTimbre, kGroupWave, kCommandGroups };

class CPanelCommand : public CPanel {
    DECLARE_DYNAMIC(CPanelCommand)
public:
    CPanelCommand();
    int Initialize() override;

    // The group's number display (performance, part, timbre or wave number).
    CVirtualDigits& GetNumber(ECommandGroup group) { return m_groups[group].number; }

private:
    struct tagGroup {
        CVirtualButtons previous;
        CVirtualButtons next;
        CVirtualButtons select;
        CVirtualDigits number;
    };
    tagGroup m_groups[kCommandGroups];
};

class CPanelStatus : public CPanel {
    DECLARE_DYNAMIC(CPanelStatus)
public:
    CPanelStatus();
    int Initialize() override;

    CVirtualLamp& GetPlayLamp() { return m_play; }
    CVirtualLamp& GetStepLamp() { return m_step; }
    CVirtualLamp& GetPauseLamp() { return m_pause; }

private:
    CVirtualLamp m_play;  // playing or recording
    CVirtualLamp m_step;  // step recording
    CVirtualLamp m_pause; // paused
};

// A wheel's control value for a channel state's 1.0 (pitch bend -1..1, controller 1 0..1).
constexpr int kWheelScale = 1000;
// The wheel position that shows a channel state's value.
int WheelPosition(float fValue);

class CPanelWheels : public CPanel {
    DECLARE_DYNAMIC(CPanelWheels)
public:
    CPanelWheels();
    int Initialize() override;

    // -1000..1000, springs back to 0 when released.
    CVirtualStrip& GetPitchWheel() { return m_pitch; }
    // 0..1000, stays where it was left.
    CVirtualStrip& GetModulationWheel() { return m_modulation; }

private:
    CVirtualStrip m_pitch;
    CVirtualStrip m_modulation;
};
