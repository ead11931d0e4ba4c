/*
 * Gives typed access to the settings in the application's profile and passes some changes on to
 * installed callbacks. Integer settings go through ReadIntSetting and WriteIntSetting with a range
 * record, paths fall back to a located data file, and the audio configuration is stored as an
 * encoded binary record. No values are cached here: each getter asks the profile again. The only
 * state is g_Actions, so SetActions has to run before a setter whose effect should reach the rest
 * of the program.
 */
#include "ui/settings/app_settings.h"

#include "platform/settings/app_profile.h"
#include "platform/shell/program_paths.h"
#include "ui/settings/audio_config_setting.h"
#include "ui/settings/int_settings.h"
#include "ui/settings/settings_keys.h"

#include <vector>

namespace {

// Starts with null callbacks, so until SetActions runs the setters only write.
tagSettingsActions g_Actions;

void Notify(void (*pfnAction)(int), int nValue) {
    if (pfnAction != nullptr)
        pfnAction(nValue);
}

// Writes the clamped value and hands it to the action, which acts on what the user asked for even
// when the profile cannot store it.
bool WriteAndNotify(const tagIntSetting& setting, int nValue, void (*pfnAction)(int)) {
    int nStored = 0;
    const bool bWritten = WriteIntSetting(setting, nValue, &nStored);
    // The action gets the clamped value, not the request: asking for 40 voices passes on 32. It is
    // called whether or not the write succeeded, and the return value reports the write alone.
    Notify(pfnAction, nStored);
    return bWritten;
}

void NotifyKeyboard(int nNote, int nVelocity) {
    if (g_Actions.pfnKeyboardSettingsChanged != nullptr)
        g_Actions.pfnKeyboardSettingsChanged(nNote, nVelocity);
}

CString ReadPathSetting(const char* pszKey, const char* pszFileName) {
    // The data file is looked up on each call, even when a path is stored, because the result
    // serves as the default for the profile lookup.
    const CString strDefault = FindProgramDataFile(pszFileName);
    const CProfileStore* pProfile = GetAppProfile();
    return pProfile != nullptr ? pProfile->GetProfileString(kSectionSettings, pszKey, strDefault)
                               : strDefault;
}

} // namespace

void CAppSettings::SetActions(const tagSettingsActions& actions) {
    g_Actions = actions;
}

int CAppSettings::GetMaxVoiceCount() {
    return ReadIntSetting(kMaxVoiceCountSetting);
}

bool CAppSettings::SetMaxVoiceCount(int nVoices) {
    return WriteAndNotify(kMaxVoiceCountSetting, nVoices, g_Actions.pfnSetPolyphony);
}

int CAppSettings::GetModulationRatio() {
    return ReadIntSetting(kModulationRatioSetting);
}

bool CAppSettings::SetModulationRatio(int nRatio) {
    // Refuses instead of clamping, so neither the profile nor the engine changes. Past this check
    // nRatio is 0..10, so WriteIntSetting's clamp leaves it alone and the shift below stays within
    // 1..1024.
    if (nRatio < kModulationRatioSetting.nMin || nRatio > kModulationRatioSetting.nMax)
        return false;
    const bool bWritten = WriteIntSetting(kModulationRatioSetting, nRatio);
    // Ratio 4 sends the divisor 16, even if the write failed.
    Notify(g_Actions.pfnSetControlRate, 1 << nRatio);
    return bWritten;
}

int CAppSettings::GetGlobalMidiChannel() {
    return ReadIntSetting(kGlobalMidiChannelSetting);
}

bool CAppSettings::SetGlobalMidiChannel(int nChannel) {
    // The lower limit is -1 here but 0 for the drumkit channel, so a request of -5 becomes -1 here
    // and 0 there.
    return WriteAndNotify(kGlobalMidiChannelSetting, nChannel, g_Actions.pfnGlobalMidiChannelChanged);
}

int CAppSettings::GetDrumkitMidiChannel() {
    return ReadIntSetting(kDrumkitMidiChannelSetting);
}

bool CAppSettings::SetDrumkitMidiChannel(int nChannel) {
    return WriteAndNotify(kDrumkitMidiChannelSetting, nChannel, g_Actions.pfnDrumkitMidiChannelChanged);
}

int CAppSettings::GetKeyboardNote() {
    return ReadIntSetting(kKeyboardNoteSetting);
}

bool CAppSettings::SetKeyboardNote(int nNote) {
    int nStored = 0;
    const bool bWritten = WriteIntSetting(kKeyboardNoteSetting, nNote, &nStored);
    // The callback takes both values, so the one not being set is read back. With no profile open
    // that is the default velocity, not one set earlier.
    NotifyKeyboard(nStored, ReadIntSetting(kKeyboardVelocitySetting));
    return bWritten;
}

int CAppSettings::GetKeyboardVelocity() {
    return ReadIntSetting(kKeyboardVelocitySetting);
}

bool CAppSettings::SetKeyboardVelocity(int nVelocity) {
    int nStored = 0;
    const bool bWritten = WriteIntSetting(kKeyboardVelocitySetting, nVelocity, &nStored);
    // Mirrors SetKeyboardNote: the new velocity goes out clamped, the note as the profile has it.
    NotifyKeyboard(ReadIntSetting(kKeyboardNoteSetting), nStored);
    return bWritten;
}

int CAppSettings::GetStepCaptureWindow() {
    return ReadIntSetting(kStepCaptureWindowSetting);
}

bool CAppSettings::SetStepCaptureWindow(int nMilliseconds) {
    // No callback here, and the result does not reveal clamping: 500 is written as 300 and still
    // answers true if stored. A caller that keeps its own copy has to clamp it too.
    return WriteIntSetting(kStepCaptureWindowSetting, nMilliseconds);
}

int CAppSettings::GetStepNoteDuration() {
    return ReadIntSetting(kStepNoteDurationSetting);
}

bool CAppSettings::SetStepNoteDuration(int nDuration) {
    // Clamped to 0..4; g_nStepNoteDuration is not updated here.
    return WriteIntSetting(kStepNoteDurationSetting, nDuration);
}

CString CAppSettings::GetDefaultProjectPath() {
    return ReadPathSetting(kKeyDefaultProject, kDefaultProjectFileName);
}

bool CAppSettings::SetDefaultProjectPath(const char* pszPath) {
    CProfileStore* pProfile = GetAppProfile();
    // A null path is refused before it reaches the profile.
    return pProfile != nullptr && pszPath != nullptr &&
           pProfile->WriteProfileString(kSectionSettings, kKeyDefaultProject, pszPath);
}

CString CAppSettings::GetDrumkitArchivePath() {
    return ReadPathSetting(kKeyDrumkitWaveArchive, kDrumkitArchiveFileName);
}

DWORD CAppSettings::GetFlags() {
    return static_cast<DWORD>(ReadIntSetting(kFlagsSetting));
}

bool CAppSettings::SetFlags(DWORD dwFlags) {
    // The range of kFlagsSetting is the whole of int, so clamping alters no bits; flags with the
    // top bit set travel as a negative number and come back unchanged.
    return WriteIntSetting(kFlagsSetting, static_cast<int>(dwFlags));
}

int CAppSettings::GetMidiInput() {
    return ReadIntSetting(kMidiInputSetting);
}

bool CAppSettings::SetMidiInput(int nDevice) {
    // Any negative number is stored as -1, no device.
    return WriteIntSetting(kMidiInputSetting, nDevice);
}

int CAppSettings::GetMidiOutput() {
    return ReadIntSetting(kMidiOutputSetting);
}

bool CAppSettings::SetMidiOutput(int nDevice) {
    return WriteIntSetting(kMidiOutputSetting, nDevice);
}

bool CAppSettings::GetShowToolBar() {
    // Any nonzero stored value counts as shown, while the setter writes just 1 or 0.
    return ReadIntSetting(kToolBarSetting) != 0;
}

bool CAppSettings::SetShowToolBar(bool bShow) {
    return WriteIntSetting(kToolBarSetting, bShow ? 1 : 0);
}

tagAudioStreamerConfig CAppSettings::GetAudioStreamerConfig(std::span<const DWORD> deviceRates) {
    const CProfileStore* pProfile = GetAppProfile();
    std::vector<BYTE> bytes;
    // No profile or no stored record ends here, before anything is decoded.
    if (pProfile == nullptr || !pProfile->GetProfileBinary(kSectionSettings, kKeyAudioStreamerConfig, bytes))
        return kDefaultAudioStreamerConfig;
    const std::optional<tagAudioStreamerConfig> config = DecodeAudioStreamerConfig(bytes);
    // A record of the wrong length decodes to nothing, so that is tested before *config is read.
    // One bad field discards the whole record; fields are not repaired singly.
    if (!config || !IsValidAudioStreamerConfig(*config, deviceRates))
        return kDefaultAudioStreamerConfig;
    return *config;
}

bool CAppSettings::SetAudioStreamerConfig(const tagAudioStreamerConfig& config,
                                          std::span<const DWORD> deviceRates) {
    CProfileStore* pProfile = GetAppProfile();
    // Checked before encoding, so a refused configuration leaves the stored record as it was.
    if (pProfile == nullptr || !IsValidAudioStreamerConfig(config, deviceRates))
        return false;
    const std::array<BYTE, kAudioConfigBytes> bytes = EncodeAudioStreamerConfig(config);
    return pProfile->WriteProfileBinary(kSectionSettings, kKeyAudioStreamerConfig, bytes.data(),
                                        static_cast<UINT>(bytes.size()));
}
