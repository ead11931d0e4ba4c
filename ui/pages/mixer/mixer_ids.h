#pragma once
// The mixer page's control ids and the numbers its controls and commands share; the panels' window
// ids and the page id are the pages' (page_ids.h).

#include "ui/pages/base/page_ids.h"
#include "ui/pages/base/page_layout.h"

// Control ids inside the panels; panels of one class share them.
enum : int {
    // delay
    kSubDelayOn = 4210,
    kSubDelayCross = 4211,
    kSubDelayTime = 4212,
    kSubDelayFeedback = 4213,
    kSubDelayDamp = 4214,
    kSubDelayEmphasis = 4215,
    // routing
    kSubRoutingSerial = 4216,
    kSubRoutingParallel = 4217,
    // drumkit
    kSubDrumkitLevel = 4218,
    kSubDrumkitMeter = 4219,
    // master
    kSubMasterOutput = 4220,
    kSubMasterChannel = 4221,
    kSubMasterEffectA = 4222,
    kSubMasterEffectB = 4223,
    kSubMasterPan = 4224,
    kSubMasterLevel = 4225,
    kSubMasterMeterLeft = 4226,
    kSubMasterMeterRight = 4227,
    // drum
    kSubDrumLevel = 4228,
    kSubDrumPan = 4229,
    kSubDrumNote = 4230,
    kSubDrumVelocityRange = 4231,
    kSubDrumPrevious = 4232,
    kSubDrumNext = 4233,
    kSubDrumDialog = 4234,
    kSubDrumNumber = 4235,
    kSubDrumWaveName = 4236, // the wave-name area: a display code, no control
    // channel
    kSubChannelMute = 4237,
    kSubChannelSolo = 4238,
    kSubChannelInput = 4239,
    kSubChannelMidi = 4240,
    kSubChannelEffectA = 4241,
    kSubChannelEffectB = 4242,
    kSubChannelPan = 4243,
    kSubChannelLevel = 4244,
    kSubChannelMeter = 4245,
    kSubChannelTimbre = 4246, // the part's timbre cell: a display code sent by the timbre panel
};

// The meters' scale: a peak of 1.0 lights all of them.
constexpr int kMixerMeterLevels = 34;

// The timbre menu: resource 209, commands 54000 + timbre index.
constexpr unsigned kTimbreMenuId = 209;
constexpr unsigned kTimbreCommandFirst = 54000;
constexpr int kTimbreMenuGroups = 8;
constexpr int kTimbreMenuGroupSize = 16;
constexpr unsigned kTimbreCommandLast = kTimbreCommandFirst + kTimbreMenuGroups * kTimbreMenuGroupSize - 1;

inline bool IsChannelPanel(int nPanel) {
    return nPanel >= kIdFirstChannel && nPanel <= kIdLastChannel;
}
