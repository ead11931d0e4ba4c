#pragma once
// CAppSettings: the workstation's settings, read and written through the application's profile
// (GetAppProfile). Getters return the stored value clamped to its range, or the default when nothing is
// stored or no profile is open; setters clamp (or refuse) and write, and answer whether the value was
// stored. The in-memory copies of the program (g_dwFlags, g_nStepCaptureWindow, ...) are kept by
// whoever writes the setting.
//
// A few settings act at once when they are set: the voice count and the modulation ratio reach the
// engine, the keyboard note and velocity the current page, the two MIDI channel defaults the data
// model. This library knows none of those; the application installs them as tagSettingsActions.

#include "devices/audio_streamer.h"
#include "platform/base/cstring.h"
#include "platform/base/types.h"

#include <span>

struct tagSettingsActions {
    void (*pfnSetPolyphony)(int nVoices) = nullptr;    // 1..32
    void (*pfnSetControlRate)(int nDivisor) = nullptr; // 1 << ratio
    void (*pfnKeyboardSettingsChanged)(int nNote, int nVelocity) = nullptr;
    void (*pfnGlobalMidiChannelChanged)(int nChannel) = nullptr;  // -1..15
    void (*pfnDrumkitMidiChannelChanged)(int nChannel) = nullptr; // 0..15
};

class CAppSettings {
public:
    CAppSettings() = delete;

    // Installs the actions (a default-built record removes them all).
    static void SetActions(const tagSettingsActions& actions);

    static int GetMaxVoiceCount();
    // Clamps to 1..32, writes, then sets the engine's polyphony.
    static bool SetMaxVoiceCount(int nVoices);

    static int GetModulationRatio();
    // A ratio outside 0..10 changes nothing; otherwise writes it and sets the divisor 1 << ratio.
    static bool SetModulationRatio(int nRatio);
    static int GetControlRateDivisor() { return 1 << GetModulationRatio(); }

    static int GetGlobalMidiChannel();
    static bool SetGlobalMidiChannel(int nChannel);
    static int GetDrumkitMidiChannel();
    static bool SetDrumkitMidiChannel(int nChannel);

    // Setting either tells the current page the note and velocity that are stored now.
    static int GetKeyboardNote();
    static bool SetKeyboardNote(int nNote);
    static int GetKeyboardVelocity();
    static bool SetKeyboardVelocity(int nVelocity);

    static int GetStepCaptureWindow();
    static bool SetStepCaptureWindow(int nMilliseconds);
    static int GetStepNoteDuration();
    static bool SetStepNoteDuration(int nDuration);

    // Default: default.qv7 beside the program (or in its installed data folder).
    static CString GetDefaultProjectPath();
    static bool SetDefaultProjectPath(const char* pszPath);
    // Default: drumkit.vwa found the same way; the program never writes it.
    static CString GetDrumkitArchivePath();

    static DWORD GetFlags();
    static bool SetFlags(DWORD dwFlags);

    // Device numbers; -1 is no device.
    static int GetMidiInput();
    static bool SetMidiInput(int nDevice);
    static int GetMidiOutput();
    static bool SetMidiOutput(int nDevice);

    // Section "Frame": whether the page toolbars are shown.
    static bool GetShowToolBar();
    static bool SetShowToolBar(bool bShow);

    // The stored configuration when it is valid for the device (deviceRates: the rates it lists), else
    // the default.
    static tagAudioStreamerConfig GetAudioStreamerConfig(std::span<const DWORD> deviceRates = {});
    // Stores the configuration that was asked for. An invalid one (the zeros of a streamer that failed
    // to start) is refused, so the next start never inherits it.
    static bool SetAudioStreamerConfig(const tagAudioStreamerConfig& config,
                                       std::span<const DWORD> deviceRates = {});
};
