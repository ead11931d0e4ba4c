#pragma once
// The wave output streamer: plays through the wave-output device with two queued blocks that a
// time-critical worker refills as the device finishes them. Device 0 is the mapper (the system's
// default output), device n is output n - 1.

#include <memory>

#include "devices/audio_streamer.h"

class CWaveOut;

class ORVELKIT_API CWaveStreamer final : public CAudioStreamer {
public:
    static CWaveStreamer* New();
    ~CWaveStreamer() override;

    bool Create(HWND hWnd, tagAudioStreamerConfig* config, AUDIOSTREAMER_RAW_CALLBACK callback) override;
    bool Create(HWND hWnd, tagAudioStreamerConfig* config, AUDIOSTREAMER_FLOAT_CALLBACK callback) override;
    // False (the output stays) when the device refuses to close.
    bool Destroy() override;
    const char* GetName() const override;
    const CWaveObject* GetWaveObject() const override;

    // Output devices + 1 for the mapper, or 0 when there is none.
    static DWORD GetStreamerCount();
    // The mapper's name for 0, output n - 1's for n; null past the last. Returned in a buffer of the
    // calling thread that the next name call overwrites.
    static const char* GetName(DWORD n);

    // The output while created (tests look at its device).
    const CWaveOut* GetWaveOut() const;

private:
    CWaveStreamer();
    static bool GetDeviceID(DWORD n, UINT& id);
    void AfterOpen(tagAudioStreamerConfig* config);

    std::unique_ptr<CWaveOut> m_pFloatOut;
    std::unique_ptr<CWaveOut> m_pRawOut;
    CWaveFormatObject m_waveObject;
};
