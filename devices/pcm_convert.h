#pragma once
// Float samples (full scale -1..+1) to the PCM the devices and files take. Values are clamped in the
// float domain before the conversion, and NaN becomes silence, so no conversion is ever undefined.

#include "devices/export.h"
#include "platform/base/types.h"

// truncate(x x 32767), clamped to -32768..32767.
ORVELKIT_API std::int16_t FloatToPcm16(float x);
// truncate((x + 1) x 127), clamped to 0..255: 0.0 gives 127, -1.0 gives 0, +1.0 gives 254.
ORVELKIT_API BYTE FloatToPcm8(float x);

// Converts frames frames of one or two float channels into interleaved PCM of bits (8 or 16) and
// channels (1 or 2). Mono output takes channels[0] only; stereo takes channels[1] (left when it is null).
void ConvertFloatFrames(const float* const* channels, DWORD frames, WORD bits, WORD outChannels, BYTE* pcm);

// As above for a mono destination fed by both channels: each sample is the mean of the two converted
// values (their sum halved, truncated toward zero), as recordings are written.
void ConvertFloatFramesToMonoMean(const float* left, const float* right, DWORD frames, WORD bits, BYTE* pcm);

// Fills bytes with the silence of the bit depth: 0x80 for 8 bits, 0 for 16.
void FillPcmSilence(BYTE* pcm, DWORD bytes, WORD bits);
