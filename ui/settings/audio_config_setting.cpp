/*
 * Validates an audio streamer configuration and converts it to and from a fixed byte record.
 * Encoding and decoding walk the same field table, so they agree on the layout whatever the
 * machine's byte order. Neither of them validates; callers use IsValidAudioStreamerConfig for
 * that. Reordering the table would change the meaning of records already stored.
 */
#include "ui/settings/audio_config_setting.h"

#include <algorithm>
#include <iterator>

namespace {

// The fields in their stored order.
constexpr DWORD tagAudioStreamerConfig::*kFields[] = {
    &tagAudioStreamerConfig::dwStreamer,   &tagAudioStreamerConfig::dwDevice,
    &tagAudioStreamerConfig::dwSampleRate, &tagAudioStreamerConfig::dwBitsPerSample,
    &tagAudioStreamerConfig::dwChannels,   &tagAudioStreamerConfig::dwBufferSize,
};
static_assert(std::size(kFields) * sizeof(DWORD) == kAudioConfigBytes);

bool IsOutputKind(DWORD dwKind) {
    return dwKind == AUDIO_STREAMER_WAVE || dwKind == AUDIO_STREAMER_PRIMARY ||
           dwKind == AUDIO_STREAMER_SECONDARY;
}

} // namespace

bool IsValidAudioStreamerConfig(const tagAudioStreamerConfig& config, std::span<const DWORD> deviceRates) {
    if (!IsOutputKind(config.dwStreamer))
        return false;
    // A rate the device lists is accepted even outside the general range; with an empty list the
    // range alone decides.
    const bool bListedRate =
        std::find(deviceRates.begin(), deviceRates.end(), config.dwSampleRate) != deviceRates.end();
    if (!bListedRate &&
        (config.dwSampleRate < kMinStoredSampleRate || config.dwSampleRate > kMaxStoredSampleRate))
        return false;
    if (config.dwBitsPerSample != 8 && config.dwBitsPerSample != 16)
        return false;
    if (config.dwChannels != 1 && config.dwChannels != 2)
        return false;
    // Bits and channels are checked by now, so a frame is 1, 2 or 4 bytes and the product below
    // cannot overflow. For 16-bit stereo it is 4 bytes, allowing blocks of 4 to 131072 bytes; the
    // default 8820 bytes are 2205 frames.
    const DWORD dwFrameBytes = config.dwBitsPerSample / 8 * config.dwChannels;
    return config.dwBufferSize >= dwFrameBytes && config.dwBufferSize <= kMaxAudioBufferFrames * dwFrameBytes;
}

std::array<BYTE, kAudioConfigBytes> EncodeAudioStreamerConfig(const tagAudioStreamerConfig& config) {
    std::array<BYTE, kAudioConfigBytes> bytes{};
    // i / 4 picks the field and i % 4 its byte, lowest first: a rate of 44100 (0xAC44) puts 0x44
    // in byte 8 and 0xAC in byte 9.
    for (std::size_t i = 0; i < kAudioConfigBytes; ++i)
        bytes[i] = static_cast<BYTE>(config.*kFields[i / 4] >> (8 * (i % 4)));
    return bytes;
}

std::optional<tagAudioStreamerConfig> DecodeAudioStreamerConfig(std::span<const BYTE> bytes) {
    if (bytes.size() != kAudioConfigBytes)
        return std::nullopt;
    tagAudioStreamerConfig config;
    // The reverse of the encoding: each byte is widened to DWORD before the shift, so the top byte
    // does not land in the sign bit of an int.
    for (std::size_t i = 0; i < kAudioConfigBytes; ++i)
        config.*kFields[i / 4] |= static_cast<DWORD>(bytes[i]) << (8 * (i % 4));
    return config;
}
