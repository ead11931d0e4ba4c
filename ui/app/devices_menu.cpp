/*
 * Reads the device names from the system and turns them into menu entries. Probing and filling are
 * separate steps joined by tagDeviceLists, so the menu code itself touches no device. An entry's
 * command id is the first id of its group plus its index in the list, and the command handlers
 * subtract the same base to get the device number back. List order and length must therefore stay
 * as the device library gives them.
 */
#include "ui/app/devices_menu.h"

#include "devices/direct_sound_streamer.h"
#include "devices/midi_capture.h"
#include "devices/midi_streamer.h"
#include "devices/wave_streamer.h"
#include "platform/ui/menu.h"

#include <algorithm>

const char* const g_pszNoMidiInput = "No MIDI-Input";
const char* const g_pszNoMidiOutput = "No MIDI-Output";

namespace {

// Positions of the sub-menus inside the Devices menu.
constexpr int kMidiInputsPosition = 0;
constexpr int kMidiOutputsPosition = 1;
// Position 2 of the menu is not filled here, so the numbers jump from 1 to 3.
constexpr int kWaveStreamersPosition = 3;
constexpr int kPrimaryStreamersPosition = 4;
constexpr int kSecondaryStreamersPosition = 5;

// Calls nameOf for 0 to count - 1 and keeps the results in that order.
template <class NameOf> std::vector<CString> ListNames(DWORD count, NameOf nameOf) {
    std::vector<CString> names;
    for (DWORD n = 0; n < count; ++n) {
        const char* name = nameOf(n);
        // A device without a name still takes a slot as an empty text; skipping it would shift the
        // numbers of the devices after it.
        names.emplace_back(name != nullptr ? name : "");
    }
    return names;
}

void AppendDevices(CMenu& menu, UINT nFirstId, const std::vector<CString>& names) {
    // The cut at 99 entries keeps the ids below the group's "none" id: the last wave entry is
    // 55298, and 55299 is ID_WAVE_STREAMER_NONE.
    const std::size_t count = std::min<std::size_t>(names.size(), kListedDevices);
    for (std::size_t i = 0; i < count; ++i)
        menu.AppendMenu(MF_STRING, nFirstId + static_cast<UINT>(i), EscapeMenuText(names[i]));
}

// The MIDI lists keep their placeholder as the "no device" entry, renamed once devices exist.
void FillMidiMenu(CMenu* menu, UINT nNoneId, const char* pszNone, UINT nFirstId,
                  const std::vector<CString>& names) {
    if (menu == nullptr || names.empty())
        return;
    // The placeholder is changed in place at position 0 and gets the id of the "none" command.
    // With an empty list this is not reached and the menu stays as it was loaded.
    menu->ModifyMenu(0, MF_BYPOSITION | MF_STRING, nNoneId, pszNone);
    AppendDevices(*menu, nFirstId, names);
}

// The streamer lists lose their placeholder once devices exist.
void FillStreamerMenu(CMenu* menu, UINT nFirstId, const std::vector<CString>& names) {
    if (menu == nullptr || names.empty())
        return;
    AppendDevices(*menu, nFirstId, names);
    // Appending puts entries at the end, so the placeholder is still at position 0 and is the one
    // removed.
    menu->RemoveMenu(0, MF_BYPOSITION);
}

} // namespace

tagDeviceLists GetSystemDeviceLists() {
    tagDeviceLists lists;
    lists.midiInputs =
        ListNames(CMidiCapture::GetCaptureCount(), [](DWORD n) { return CMidiCapture::GetName(n); });
    lists.midiOutputs =
        ListNames(CMidiStreamer::GetStreamerCount(), [](DWORD n) { return CMidiStreamer::GetName(n); });
    lists.waveStreamers =
        ListNames(CWaveStreamer::GetStreamerCount(), [](DWORD n) { return CWaveStreamer::GetName(n); });
    lists.soundDevices = ListNames(CDirectSoundStreamer::GetStreamerCount(),
                                   [](DWORD n) { return CDirectSoundStreamer::GetName(n); });
    return lists;
}

void FillDevicesMenu(CMenu& devices, const tagDeviceLists& lists) {
    // Expects sub-menus that still hold only their placeholders. A second fill would list the MIDI
    // devices twice. A position without a sub-menu is skipped.
    FillMidiMenu(devices.GetSubMenu(kMidiInputsPosition), ID_MIDI_INPUT_NONE, g_pszNoMidiInput,
                 ID_MIDI_INPUT_FIRST, lists.midiInputs);
    FillMidiMenu(devices.GetSubMenu(kMidiOutputsPosition), ID_MIDI_OUTPUT_NONE, g_pszNoMidiOutput,
                 ID_MIDI_OUTPUT_FIRST, lists.midiOutputs);
    FillStreamerMenu(devices.GetSubMenu(kWaveStreamersPosition), ID_WAVE_STREAMER_FIRST, lists.waveStreamers);
    FillStreamerMenu(devices.GetSubMenu(kPrimaryStreamersPosition), ID_PRIMARY_STREAMER_FIRST,
                     lists.soundDevices);
    // The same sound devices are offered under a second base: device 2 is 55302 as primary and
    // 55402 as secondary.
    FillStreamerMenu(devices.GetSubMenu(kSecondaryStreamersPosition), ID_SECONDARY_STREAMER_FIRST,
                     lists.soundDevices);
}
