#pragma once
// The 18-byte wave format record the device library and the wave archive hand out.

#include "platform/base/types.h"

#pragma pack(push, 2)
struct tWAVEFORMATEX {
    WORD wFormatTag = 0; // 1 = PCM
    WORD nChannels = 0;
    DWORD nSamplesPerSec = 0;
    DWORD nAvgBytesPerSec = 0;
    WORD nBlockAlign = 0; // bytes of one frame
    WORD wBitsPerSample = 0;
    WORD cbSize = 0; // extra bytes after the record
};
#pragma pack(pop)

static_assert(sizeof(tWAVEFORMATEX) == 18);
