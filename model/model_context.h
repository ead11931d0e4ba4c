#pragma once
// What the data objects read from outside the model: the settings' MIDI channel defaults and the
// document's timbre bank. The document and the settings set them; until then the defaults hold.

#include "platform/base/cstring.h"

#include <cstdint>

class CTimbreBank;

// The document's global MIDI channel (-1..15, -1 = none): a new performance's master channel.
int GetGlobalMidiChannel();
void SetGlobalMidiChannel(int nChannel);
constexpr int kDefaultGlobalMidiChannel = 15;

// The drumkit's channel after a reset (0..15).
int GetDrumkitMidiChannel();
void SetDrumkitMidiChannel(int nChannel);
constexpr int kDefaultDrumkitMidiChannel = 9;

// The document's timbre bank, which the parts' timbre pointers refer to; null while there is none.
CTimbreBank* GetTimbreBank();
void SetTimbreBank(CTimbreBank* pBank);

// The description of a sample of the drumkit wave archive, by its wave id; the device library's
// archive answers it once it is open. Without one every description is empty.
using WaveDescriptionSource = CString (*)(std::uint64_t nWaveId);
CString GetWaveDescription(std::uint64_t nWaveId);
void SetWaveDescriptionSource(WaveDescriptionSource pSource);
