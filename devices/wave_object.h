#pragma once
// The PCM format record that the library hands to its callers, with the queries they need.

#include "devices/export.h"
#include "platform/base/wave_format.h"

class ORVELKIT_API CWaveObject {
public:
    const tWAVEFORMATEX* GetWaveFormat() const { return &m_format; }
    DWORD GetSampleRate() const { return m_format.nSamplesPerSec; }
    WORD GetBitsPerSample() const { return m_format.wBitsPerSample; }
    WORD GetBytesPerSample() const { return static_cast<WORD>(m_format.wBitsPerSample / 8); }
    WORD GetChannels() const { return m_format.nChannels; }
    bool IsMono() const { return m_format.nChannels == 1; }
    bool IsStereo() const { return m_format.nChannels == 2; }

    CWaveObject& operator=(const CWaveObject& other) = default;

protected:
    CWaveObject() = default;
    CWaveObject(const CWaveObject& other) = default;
    explicit CWaveObject(const tWAVEFORMATEX* format);

    tWAVEFORMATEX m_format;
};

// A format object the library fills in itself, for the streamers' GetWaveObject.
class CWaveFormatObject : public CWaveObject {
public:
    CWaveFormatObject() = default;
    void SetFormat(const tWAVEFORMATEX& format) { m_format = format; }
    void Clear() { m_format = tWAVEFORMATEX(); }
};
