#pragma once
// The 18-byte PCM format record exchanged between the device library, its callers and the device APIs.

#include "platform/base/types.h"

constexpr WORD WAVE_FORMAT_PCM = 1;

#pragma pack(push, 2)
struct tWAVEFORMATEX {
    WORD wFormatTag = 0;
    WORD nChannels = 0;
    DWORD nSamplesPerSec = 0;
    DWORD nAvgBytesPerSec = 0;
    WORD nBlockAlign = 0;
    WORD wBitsPerSample = 0;
    WORD cbSize = 0;
};
#pragma pack(pop)
static_assert(sizeof(tWAVEFORMATEX) == 18, "the format record is stored as 18 bytes");

// PCM format with block align = channels x bits / 8 and the matching byte rate; extra size 0.
tWAVEFORMATEX MakePcmFormat(DWORD rate, WORD bits, WORD channels);

// True for the formats the device APIs play: PCM, 8 or 16 bits, 1 or 2 channels, a rate above 0.
bool IsPlayablePcm(const tWAVEFORMATEX& format);

// The byte that a silent sample of this bit depth is made of (unsigned 8-bit PCM is centred on 0x80).
inline BYTE SilenceByte(WORD bits) {
    return bits == 8 ? 0x80 : 0x00;
}
