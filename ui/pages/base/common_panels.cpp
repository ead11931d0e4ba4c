/*
 * Builds the three panels that every page shows. Each constructor loads the background picture,
 * and Initialize, after the base's own, creates the controls at fixed places inside the panel.
 * Initialize returns 1 only when everything was created; the first failure ends it with 0 and
 * leaves the controls made so far as they are. The panels only build and hand out their controls;
 * no reaction to them is coded here.
 */
#include "ui/pages/base/common_panels.h"

#include "resources/bitmaps.h"
#include "ui/pages/base/page_ids.h"

#include <cmath>

IMPLEMENT_DYNAMIC(CPanelCommand, CPanel)
IMPLEMENT_DYNAMIC(CPanelStatus, CPanel)
IMPLEMENT_DYNAMIC(CPanelWheels, CPanel)

namespace {

// Where each group of the command panel sits: its previous button's left edge and its number.
struct tagGroupPlace {
    int nButtonsLeft;
    int nNumberLeft;
    int nDigits;
};
// Indexed by ECommandGroup, so the rows must keep the order of that enum.
constexpr tagGroupPlace kGroupPlaces[kCommandGroups] = {
    {2, 55, 3},   // performance 1..128
    {89, 146, 2}, // part 1..16
    {176, 229, 3},
    {263, 316, 3},
};
constexpr int kButtonTop = 12;
constexpr int kButtonPitch = 26; // previous, next and select stand 26 pixels apart
constexpr int kNumberTop = 2;
constexpr int kSubsPerGroup = 4;

constexpr int kWheelTop = 1;
constexpr int kPitchWheelLeft = 1;
constexpr int kModulationWheelLeft = 31;

} // namespace

int WheelPosition(float fValue) {
    // Rounds to the nearest position instead of truncating: -0.25 gives -250, and 0.0006 gives 1
    // where truncation would give 0.
    return static_cast<int>(std::lround(fValue * kWheelScale));
}

CPanelCommand::CPanelCommand() {
    LoadBackground(IDB_PANEL_COMMAND);
}

int CPanelCommand::Initialize() {
    if (!CPanel::Initialize())
        return 0;
    for (int group = 0; group < kCommandGroups; ++group) {
        tagGroup& controls = m_groups[group];
        const tagGroupPlace& place = kGroupPlaces[group];
        // Relies on the ids running on without a gap, four to a group in the order previous, next,
        // select, number: group 2 starts at 4050 + 2 * 4 = 4058, which is kSubTimbrePrevious.
        const int nFirst = kSubPerformancePrevious + group * kSubsPerGroup;
        const int x = place.nButtonsLeft;
        // The chain stops at the first control that fails. For group 2 the buttons stand at x =
        // 176, 202 and 228.
        if (!controls.previous.CreatePush(this, nFirst, x, kButtonTop, 1, 1, IDB_PREVIOUS,
                                          IDB_PREVIOUS_PRESSED, 0) ||
            !controls.next.CreatePush(this, nFirst + 1, x + kButtonPitch, kButtonTop, 1, 1, IDB_NEXT,
                                      IDB_NEXT_PRESSED, 0) ||
            !controls.select.CreatePush(this, nFirst + 2, x + 2 * kButtonPitch, kButtonTop, 1, 1, IDB_SELECT,
                                        IDB_SELECT_PRESSED, 0) ||
            !controls.number.Create(this, nFirst + 3, place.nNumberLeft, kNumberTop, place.nDigits,
                                    IDB_DIGITS, false))
            return 0;
    }
    return 1;
}

CPanelStatus::CPanelStatus() {
    LoadBackground(IDB_PANEL_STATUS);
}

int CPanelStatus::Initialize() {
    if (!CPanel::Initialize())
        return 0;
    return m_play.Create(this, kSubLampPlay, 5, 13, IDB_LAMP_PLAY) &&
                   m_step.Create(this, kSubLampStep, 17, 13, IDB_LAMP_STEP) &&
                   m_pause.Create(this, kSubLampPause, 29, 13, IDB_LAMP_PAUSE)
               ? 1
               : 0;
}

CPanelWheels::CPanelWheels() {
    LoadBackground(IDB_PANEL_WHEELS);
}

int CPanelWheels::Initialize() {
    if (!CPanel::Initialize())
        return 0;
    // Static defaults, set before the two wheels because their Create calls name neither a bitmap
    // nor a frame count.
    CVirtualStrip::SetDefaults(IDB_WHEEL_STRIP, kWheelFrames);
    if (!m_pitch.Create(this, kSubPitchWheel, kPitchWheelLeft, kWheelTop, -1, 0, true) ||
        !m_modulation.Create(this, kSubModulationWheel, kModulationWheelLeft, kWheelTop, -1, 0, false))
        return 0;
    // Both ranges use the scale of WheelPosition, so its result can be set as the wheel's value
    // directly: bend runs from -1000 to 1000, modulation from 0 to 1000.
    m_pitch.SetRange(-kWheelScale, kWheelScale);
    m_pitch.SetStep(1);
    m_modulation.SetRange(0, kWheelScale);
    m_modulation.SetStep(1);
    return 1;
}
