#pragma once
// The integer settings of the workstation: key, default and the range a read value is clamped to. The
// Options and drumkit dialogs take their field ranges from here too.

#include "dsp/engine_globals.h"
#include "engine/engine_feedback.h"
#include "engine/sequencer/sequencer_player.h"
#include "model/model_context.h"
#include "ui/settings/settings_keys.h"

#include <climits>

struct tagIntSetting {
    const char* pszSection;
    const char* pszKey;
    int nDefault;
    int nMin;
    int nMax;
};

// The control-rate divisor is 1 << ratio, so the largest ratio gives the engine's largest divisor.
constexpr int kMaxModulationRatio = 10;
static_assert((1 << kMaxModulationRatio) == kMaxControlRateDivisor);
constexpr int kDefaultModulationRatio = 4;
constexpr int kDefaultKeyboardNote = 36;
constexpr int kMaxKeyboardNote = 66;
constexpr int kDefaultKeyboardVelocity = 80;
constexpr int kMaxStepCaptureWindow = 300;
constexpr int kMaxStepNoteDuration = 4;
// A MIDI device number; -1 (and anything below) is no device.
constexpr int kNoMidiDevice = -1;

constexpr tagIntSetting kMaxVoiceCountSetting{kSectionSettings, kKeyMaxVoiceCount, kMaxPolyphony, 1,
                                              kMaxPolyphony};
constexpr tagIntSetting kModulationRatioSetting{kSectionSettings, kKeyModulationRatio,
                                                kDefaultModulationRatio, 0, kMaxModulationRatio};
constexpr tagIntSetting kGlobalMidiChannelSetting{kSectionSettings, kKeyGlobalMidiChannel,
                                                  kDefaultGlobalMidiChannel, -1, 15};
constexpr tagIntSetting kDrumkitMidiChannelSetting{kSectionSettings, kKeyDrumkitMidiChannel,
                                                   kDefaultDrumkitMidiChannel, 0, 15};
constexpr tagIntSetting kKeyboardNoteSetting{kSectionSettings, kKeyKeyboardNote, kDefaultKeyboardNote, 0,
                                             kMaxKeyboardNote};
constexpr tagIntSetting kKeyboardVelocitySetting{kSectionSettings, kKeyKeyboardVelocity,
                                                 kDefaultKeyboardVelocity, 1, 127};
constexpr tagIntSetting kStepCaptureWindowSetting{kSectionSettings, kKeyStepCaptureWindow,
                                                  kDefaultStepCaptureWindow, 0, kMaxStepCaptureWindow};
constexpr tagIntSetting kStepNoteDurationSetting{kSectionSettings, kKeyStepNoteDuration, 0, 0,
                                                 kMaxStepNoteDuration};
constexpr tagIntSetting kMidiInputSetting{kSectionSettings, kKeyMidiInput, kNoMidiDevice, kNoMidiDevice,
                                          INT_MAX};
constexpr tagIntSetting kMidiOutputSetting{kSectionSettings, kKeyMidiOutput, kNoMidiDevice, kNoMidiDevice,
                                           INT_MAX};
// A bit set, stored and read as it is.
constexpr tagIntSetting kFlagsSetting{kSectionSettings, kKeyFlags, static_cast<int>(kDefaultFlags), INT_MIN,
                                      INT_MAX};
// Nonzero: the page toolbars are shown.
constexpr tagIntSetting kToolBarSetting{kSectionFrame, kKeyToolBar, 1, INT_MIN, INT_MAX};

// The stored value clamped to the range, the default when none is stored or there is no profile.
int ReadIntSetting(const tagIntSetting& setting);
// Clamps the value, writes it and returns whether it was stored; the clamped value in *pnStored.
bool WriteIntSetting(const tagIntSetting& setting, int nValue, int* pnStored = nullptr);
