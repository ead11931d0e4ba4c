/*
 * Turns float samples into 8-bit or 16-bit PCM, one sample at a time: replace NaN, scale, clamp,
 * truncate, then store and advance the output pointer. The conversions treat a depth other than 16
 * as 8, and the caller must supply room for all frames.
 */
#include "devices/pcm_convert.h"

#include "platform/base/wave_format.h"

#include <cmath>
#include <cstring>

namespace {

// Both conversions scale, clamp the float to the target range, then truncate toward zero.
int ScaleClampTruncate(float scaled, float lowest, float highest) {
    if (scaled < lowest)
        scaled = lowest;
    if (scaled > highest)
        scaled = highest;
    return static_cast<int>(scaled);
}

// Writes the low byte first whatever the host's byte order.
void Store16(BYTE* pcm, int value) {
    const auto bits = static_cast<std::uint16_t>(static_cast<std::int16_t>(value));
    pcm[0] = static_cast<BYTE>(bits & 0xFF);
    pcm[1] = static_cast<BYTE>(bits >> 8);
}

int Convert(float x, WORD bits) {
    return bits == 16 ? FloatToPcm16(x) : FloatToPcm8(x);
}

// Takes the pointer by reference and moves it past the sample, so calls in a row interleave the
// channels.
void Store(BYTE*& pcm, int value, WORD bits) {
    if (bits == 16) {
        Store16(pcm, value);
        pcm += 2;
    } else {
        *pcm++ = static_cast<BYTE>(value);
    }
}

} // namespace

// NaN converts as 0.0, the silence of either depth.
std::int16_t FloatToPcm16(float x) {
    if (std::isnan(x))
        x = 0.0f;
    // 0.5 scales to 16383.5 and gives 16383; -1.0 gives -32767, so only input below -1.0 reaches
    // -32768.
    return static_cast<std::int16_t>(ScaleClampTruncate(x * 32767.0f, -32768.0f, 32767.0f));
}

BYTE FloatToPcm8(float x) {
    if (std::isnan(x))
        x = 0.0f;
    return static_cast<BYTE>(ScaleClampTruncate((x + 1.0f) * 127.0f, 0.0f, 255.0f));
}

void ConvertFloatFrames(const float* const* channels, DWORD frames, WORD bits, WORD outChannels, BYTE* pcm) {
    const float* left = channels[0];
    const float* right = channels[1] ? channels[1] : channels[0];
    for (DWORD i = 0; i < frames; ++i) {
        Store(pcm, Convert(left[i], bits), bits);
        if (outChannels == 2)
            Store(pcm, Convert(right[i], bits), bits);
    }
}

void ConvertFloatFramesToMonoMean(const float* left, const float* right, DWORD frames, WORD bits, BYTE* pcm) {
    // In 8 bits 1.0 and 0.0 convert to 254 and 127, whose mean 190.5 is stored as 190.
    for (DWORD i = 0; i < frames; ++i)
        Store(pcm, (Convert(left[i], bits) + Convert(right[i], bits)) / 2, bits);
}

void FillPcmSilence(BYTE* pcm, DWORD bytes, WORD bits) {
    std::memset(pcm, SilenceByte(bits), bytes);
}
