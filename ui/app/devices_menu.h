#pragma once
// The Devices menu of every page: the MIDI inputs and outputs and the audio streamers the system
// offers, filled from device lists. Only the first kChoosableDevices entries of a list can be chosen
// (the command ranges end there); further entries are listed but have no handler, so they show
// disabled. Names are escaped, so a "&" in a device name shows as itself.

#include "platform/base/cstring.h"
#include "platform/base/types.h"

#include <vector>

class CMenu;

constexpr UINT ID_MIDI_OUTPUT_FIRST = 55000;
constexpr UINT ID_MIDI_OUTPUT_NONE = 55099;
constexpr UINT ID_MIDI_INPUT_FIRST = 55100;
constexpr UINT ID_MIDI_INPUT_NONE = 55199;
constexpr UINT ID_WAVE_STREAMER_FIRST = 55200;
constexpr UINT ID_WAVE_STREAMER_NONE = 55299;
constexpr UINT ID_PRIMARY_STREAMER_FIRST = 55300;
constexpr UINT ID_PRIMARY_STREAMER_NONE = 55399;
constexpr UINT ID_SECONDARY_STREAMER_FIRST = 55400;
constexpr UINT ID_SECONDARY_STREAMER_NONE = 55499;
constexpr UINT kChoosableDevices = 16;
// A list's entries get ids below its "none" entry; longer lists are cut there.
constexpr UINT kListedDevices = 99;

// Texts of the entries that stand for no device.
extern const char* const g_pszNoMidiInput;  // "No MIDI-Input"
extern const char* const g_pszNoMidiOutput; // "No MIDI-Output"

// The device names as the device library lists them; the secondary streamers use the primary list.
struct tagDeviceLists {
    std::vector<CString> midiInputs;
    std::vector<CString> midiOutputs;   // entry 0 is the MIDI mapper
    std::vector<CString> waveStreamers; // entry 0 is the wave mapper
    std::vector<CString> soundDevices;
};

// Asks the device library (this probes the MIDI and audio systems).
tagDeviceLists GetSystemDeviceLists();

// Fills the Devices menu (positions 0, 1, 3, 4 and 5 hold the sub-menus with their placeholders, as
// the page menu resources have them).
void FillDevicesMenu(CMenu& devices, const tagDeviceLists& lists);
