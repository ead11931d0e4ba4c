/*
 * Translates menu command ids into audio configurations and back into check marks. The Make
 * functions copy the given configuration and replace some fields in the copy, while the range
 * table serves both building a streamer choice and recognising it. Nothing is kept between calls,
 * and a refused id leaves the output unwritten, so callers must test the result.
 */
#include "ui/app/audio_config_commands.h"

#include "ui/app/devices_menu.h"

#include <array>

namespace {

// Indexed by command id, so the order must match the menu: 40400 gives 22050 and 40405 gives
// 96000. A new rate also needs ID_SAMPLE_RATE_LAST moved.
constexpr std::array<DWORD, 6> kCommandRates = {22050, 32000, 44100, 48000, 88200, 96000};

struct tagStreamerRange {
    UINT nFirst;
    DWORD dwKind;
};
constexpr tagStreamerRange kStreamerRanges[] = {
    {ID_WAVE_STREAMER_FIRST, AUDIO_STREAMER_WAVE},
    {ID_PRIMARY_STREAMER_FIRST, AUDIO_STREAMER_PRIMARY},
    {ID_SECONDARY_STREAMER_FIRST, AUDIO_STREAMER_SECONDARY},
};

const tagStreamerRange* FindStreamerRange(UINT nID) {
    for (const tagStreamerRange& range : kStreamerRanges) {
        // The upper bound is exclusive: with 16 choosable devices the wave range is 55200 to
        // 55215, and 55216 is not found.
        if (nID >= range.nFirst && nID < range.nFirst + kChoosableDevices)
            return &range;
    }
    return nullptr;
}

void AskStereo16(tagAudioStreamerConfig* config) {
    config->dwBitsPerSample = 16;
    config->dwChannels = 2;
}

} // namespace

DWORD GetSampleRateOfCommand(UINT nID) {
    if (nID < ID_SAMPLE_RATE_FIRST || nID > ID_SAMPLE_RATE_LAST)
        return 0;
    return kCommandRates[nID - ID_SAMPLE_RATE_FIRST];
}

bool MakeStreamerConfig(const tagAudioStreamerConfig& current, UINT nID, tagAudioStreamerConfig* next) {
    const tagStreamerRange* range = FindStreamerRange(nID);
    if (range == nullptr)
        return false;
    *next = current;
    next->dwStreamer = range->dwKind;
    // The offset in the range is the device number: 55302 selects device 2 of the primary kind.
    next->dwDevice = nID - range->nFirst;
    AskStereo16(next);
    return true;
}

bool MakeSampleRateConfig(const tagAudioStreamerConfig& current, UINT nID, tagAudioStreamerConfig* next) {
    const DWORD dwRate = GetSampleRateOfCommand(nID);
    if (dwRate == 0)
        return false;
    *next = current;
    next->dwSampleRate = dwRate;
    AskStereo16(next);
    return true;
}

bool IsStreamerOfConfig(const tagAudioStreamerConfig& config, UINT nID) {
    const tagStreamerRange* range = FindStreamerRange(nID);
    // An id outside the ranges matches no configuration, so its entry is never marked.
    return range != nullptr && config.dwStreamer == range->dwKind && config.dwDevice == nID - range->nFirst;
}

tagAudioStreamerConfig MakeBufferSizeConfig(const tagAudioStreamerConfig& current, DWORD dwFrames) {
    tagAudioStreamerConfig next = current;
    AskStereo16(&next);
    // Worked out after AskStereo16, whose fields it uses: 1024 frames * 2 bytes * 2 channels =
    // 4096 bytes.
    next.dwBufferSize = dwFrames * (next.dwBitsPerSample / 8) * next.dwChannels;
    return next;
}
