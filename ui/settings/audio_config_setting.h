#pragma once
// The stored audio streamer configuration: six little-endian 32-bit fields (kind, device, rate, bits,
// channels, buffer bytes). A stored record is used only when it is exactly 24 bytes long and names
// something a streamer can play; anything else, 24 zero bytes included, gives the default.

#include "devices/audio_streamer.h"
#include "platform/base/types.h"

#include <array>
#include <optional>
#include <span>

constexpr std::size_t kAudioConfigBytes = 6 * sizeof(DWORD);
static_assert(kAudioConfigBytes == sizeof(tagAudioStreamerConfig));

// Rates a stored configuration may name when the device does not list them.
constexpr DWORD kMinStoredSampleRate = 22050;
constexpr DWORD kMaxStoredSampleRate = 192000;
// The largest block, in frames (the buffer size dialog's limit).
constexpr DWORD kMaxAudioBufferFrames = 32768;

// The primary streamer on device 0 at 44100 Hz, 16 bits, stereo, with 8820-byte (50 ms) blocks.
constexpr tagAudioStreamerConfig kDefaultAudioStreamerConfig{
    AUDIO_STREAMER_PRIMARY, 0, kDefaultStreamerRate, kDefaultStreamerBits, kDefaultStreamerChannels, 8820};

// True for an output kind (1..3), a rate the device lists or one of 22050..192000 Hz, 8 or 16 bits, one
// or two channels and a block of one frame up to kMaxAudioBufferFrames frames.
bool IsValidAudioStreamerConfig(const tagAudioStreamerConfig& config,
                                std::span<const DWORD> deviceRates = {});

std::array<BYTE, kAudioConfigBytes> EncodeAudioStreamerConfig(const tagAudioStreamerConfig& config);
// The record of exactly kAudioConfigBytes bytes; nothing for any other length.
std::optional<tagAudioStreamerConfig> DecodeAudioStreamerConfig(std::span<const BYTE> bytes);
