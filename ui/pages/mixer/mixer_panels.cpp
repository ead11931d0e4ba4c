/*
 * Builds the mixer's strip panels: each constructor loads the background bitmap, and each
 * Initialize runs the base class first, then creates the controls at fixed positions. Creation is
 * one && chain, so the first control that fails stops the rest and Initialize returns 0; success
 * returns 1. Panels with a slider choose its size before the chain, since that choice lives in
 * shared defaults. Clicks are handled here only for the routing pair.
 */
#include "ui/pages/mixer/mixer_panels.h"

#include "resources/bitmaps.h"
#include "ui/pages/mixer/mixer_ids.h"

namespace {

// Ranges, defaults and page steps of the tables.
constexpr tagValueSpec kLevel{0, 1000, kKeep, 100};
// Symmetric about 0, so the centre is the middle of the range; the control keeps its own default.
constexpr tagValueSpec kPanning{-1000, 1000, kKeep, 100};
constexpr tagValueSpec kSliderLevel{0, 1000, 750, 100};
constexpr tagValueSpec kInputLevel{0, 1000, 500, 100};

bool Toggle(CVirtualContainer* pPanel, CVirtualButtons& button, int nId, int x, int y) {
    return CreateToggle(pPanel, button, nId, x, y, IDB_TOGGLE, IDB_TOGGLE_PRESSED, IDB_TOGGLE_CHECKED);
}

bool MuteSolo(CVirtualContainer* pPanel, CVirtualButtons& button, int nId, int x, int y) {
    return CreateToggle(pPanel, button, nId, x, y, IDB_MUTE_SOLO, IDB_MUTE_SOLO_PRESSED,
                        IDB_MUTE_SOLO_CHECKED);
}

} // namespace

CPanelDelay::CPanelDelay() {
    LoadBackground(IDB_PANEL_DELAY);
}

int CPanelDelay::Initialize() {
    if (!CPanel::Initialize())
        return 0;
    // Feedback is the one knob here that reaches below 0, and it stops one short of 1000 on both
    // sides.
    const bool bMade = Toggle(this, m_on, kSubDelayOn, 13, 16) &&
                       Toggle(this, m_cross, kSubDelayCross, 13, 82) &&
                       CreateKnob(this, m_time, kSubDelayTime, 45, 20, {0, 1000, 250, 50}) &&
                       CreateKnob(this, m_feedback, kSubDelayFeedback, 89, 20, {-999, 999, 500, 100}) &&
                       CreateKnob(this, m_damp, kSubDelayDamp, 45, 76, kLevel) &&
                       CreateKnob(this, m_emphasis, kSubDelayEmphasis, 89, 76, kLevel);
    return bMade ? 1 : 0;
}

CPanelRouting::CPanelRouting() {
    LoadBackground(IDB_PANEL_ROUTING);
}

int CPanelRouting::Initialize() {
    if (!CPanel::Initialize())
        return 0;
    const bool bMade = Toggle(this, m_serial, kSubRoutingSerial, 4, 28) &&
                       Toggle(this, m_parallel, kSubRoutingParallel, 4, 116);
    return bMade ? 1 : 0;
}

// Makes the two toggles act as a pair: the clicked one is found by its address, then both cells
// are written. Clicking the button that is already checked therefore leaves it checked.
void CPanelRouting::NotifyButtonClick(CVirtualCtrl* pCtrl, int nState) {
    const bool bSerial = pCtrl == &m_serial;
    // For any other control the click goes on unchanged, with its own state.
    if (!bSerial && pCtrl != &m_parallel) {
        CPanel::NotifyButtonClick(pCtrl, nState);
        return;
    }
    SetToggle(m_serial, bSerial);
    SetToggle(m_parallel, !bSerial);
    // nState is dropped because the clicked button ends up checked in either case.
    CPanel::NotifyButtonClick(pCtrl, 1);
}

CPanelDrumkit::CPanelDrumkit() {
    LoadBackground(IDB_PANEL_DRUMKIT);
}

int CPanelDrumkit::Initialize() {
    if (!CPanel::Initialize())
        return 0;
    UseLargeSliders();
    const bool bMade = CreateMeter(this, m_meter, kSubDrumkitMeter, 3, 24) &&
                       CreateSlider(this, m_level, kSubDrumkitLevel, 10, 25, kSliderLevel);
    return bMade ? 1 : 0;
}

CPanelMaster::CPanelMaster() {
    LoadBackground(IDB_PANEL_MASTER);
}

int CPanelMaster::Initialize() {
    if (!CPanel::Initialize())
        return 0;
    UseLargeSliders();
    // The channel box runs from 0 to 16, one value more than a strip's 1 to 16, to leave room for
    // "no channel".
    const bool bMade =
        CreateKnob(this, m_output, kSubMasterOutput, 10, 20, {0, 1000, 500, 100}) &&
        CreateValueBox(this, m_channel, kSubMasterChannel, CRect(31, 61, 45, 70), {0, 16, 16, 1}) &&
        CreateKnob(this, m_effectA, kSubMasterEffectA, 10, 93, kLevel) &&
        CreateKnob(this, m_effectB, kSubMasterEffectB, 10, 149, kLevel) &&
        CreateKnob(this, m_pan, kSubMasterPan, 10, 207, kPanning) &&
        CreateSlider(this, m_level, kSubMasterLevel, 18, 285, kSliderLevel) &&
        CreateMeter(this, m_left, kSubMasterMeterLeft, 3, 284) &&
        CreateMeter(this, m_right, kSubMasterMeterRight, 11, 284);
    if (!bMade)
        return 0;
    // 0 is "no channel" and shows no digits.
    m_channel.SetBlankZero(true);
    return 1;
}

CPanelChannel::CPanelChannel() {
    LoadBackground(IDB_PANEL_CHANNEL);
}

int CPanelChannel::Initialize() {
    if (!CPanel::Initialize())
        return 0;
    UseLargeSliders();
    // A strip's channel box starts at 1, so it has no zero to blank; kKeep leaves its default to
    // the control.
    const bool bMade =
        MuteSolo(this, m_mute, kSubChannelMute, 3, 260) && MuteSolo(this, m_solo, kSubChannelSolo, 23, 260) &&
        CreateKnob(this, m_input, kSubChannelInput, 6, 20, kInputLevel) &&
        CreateValueBox(this, m_channel, kSubChannelMidi, CRect(27, 61, 41, 70), {1, 16, kKeep, 1}) &&
        CreateKnob(this, m_effectA, kSubChannelEffectA, 6, 93, kLevel) &&
        CreateKnob(this, m_effectB, kSubChannelEffectB, 6, 149, kLevel) &&
        CreateKnob(this, m_pan, kSubChannelPan, 6, 207, kPanning) &&
        CreateSlider(this, m_level, kSubChannelLevel, 10, 285, kSliderLevel) &&
        CreateMeter(this, m_meter, kSubChannelMeter, 3, 284);
    return bMade ? 1 : 0;
}
