/*
 * Keeps four program-wide values behind getters and setters; they are plain globals without a
 * lock, and both pointers start out null.
 */
#include "model/model_context.h"

#include <algorithm>

namespace {

int g_nGlobalMidiChannel = kDefaultGlobalMidiChannel;
int g_nDrumkitMidiChannel = kDefaultDrumkitMidiChannel;
CTimbreBank* g_pTimbreBank = nullptr;
WaveDescriptionSource g_pWaveDescriptionSource = nullptr;

} // namespace

int GetGlobalMidiChannel() {
    return g_nGlobalMidiChannel;
}
void SetGlobalMidiChannel(int nChannel) {
    // Values out of range move to the nearest limit: 20 becomes 15, -7 becomes -1.
    g_nGlobalMidiChannel = std::clamp(nChannel, -1, 15);
}

int GetDrumkitMidiChannel() {
    return g_nDrumkitMidiChannel;
}
void SetDrumkitMidiChannel(int nChannel) {
    // There is no "none" here, so -1 becomes 0.
    g_nDrumkitMidiChannel = std::clamp(nChannel, 0, 15);
}

CTimbreBank* GetTimbreBank() {
    return g_pTimbreBank;
}
void SetTimbreBank(CTimbreBank* pBank) {
    g_pTimbreBank = pBank;
}

CString GetWaveDescription(std::uint64_t nWaveId) {
    return g_pWaveDescriptionSource != nullptr ? g_pWaveDescriptionSource(nWaveId) : CString();
}
void SetWaveDescriptionSource(WaveDescriptionSource pSource) {
    g_pWaveDescriptionSource = pSource;
}
