/*
 * Builds PCM format records with their derived sizes filled in, and tests whether a record can be
 * played.
 */
#include "platform/base/wave_format.h"

tWAVEFORMATEX MakePcmFormat(DWORD rate, WORD bits, WORD channels) {
    tWAVEFORMATEX format;
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = channels;
    format.nSamplesPerSec = rate;
    // Stereo at 16 bits gives 2 * 16 / 8 = 4 bytes a frame; at 44100 Hz that makes 176400 bytes a
    // second.
    format.nBlockAlign = static_cast<WORD>(channels * bits / 8);
    format.nAvgBytesPerSec = rate * format.nBlockAlign;
    format.wBitsPerSample = bits;
    format.cbSize = 0;
    return format;
}

bool IsPlayablePcm(const tWAVEFORMATEX& format) {
    if (format.wFormatTag != WAVE_FORMAT_PCM || format.nSamplesPerSec == 0)
        return false;
    if (format.wBitsPerSample != 8 && format.wBitsPerSample != 16)
        return false;
    return format.nChannels == 1 || format.nChannels == 2;
}
