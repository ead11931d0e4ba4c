#pragma once
// The sound-buffer streamers. The primary streamer writes the device's primary ring one block ahead of
// the play cursor, woken by the sink's pull that brings the cursor into the block written last; the
// secondary streamer plays a looping buffer of two halves and refills the half that has just played.
// Both use the library's one device; device numbers index its table, whose entry 0 is the system's
// default output.

#include <memory>

#include "devices/audio_streamer.h"

class CSecondaryBuffer;

class ORVELKIT_API CDirectSoundStreamer : public CAudioStreamer {
public:
    // The description of the table entry the configuration names (also before Create); null outside it.
    const char* GetName() const override;

    static DWORD GetStreamerCount();
    static const char* GetName(DWORD n);

protected:
    explicit CDirectSoundStreamer(DWORD kind) : CAudioStreamer(kind) {}
    // Reports the rate the device opened with through the streamer and the caller's record.
    void TakeOpenedRate(DWORD rate, tagAudioStreamerConfig* config);

    CWaveFormatObject m_waveObject;
};

class ORVELKIT_API CPrimaryStreamer final : public CDirectSoundStreamer {
public:
    static CPrimaryStreamer* New();
    ~CPrimaryStreamer() override;

    // Closes the device first when it is open (a secondary streamer's buffers with it).
    bool Create(HWND hWnd, tagAudioStreamerConfig* config, AUDIOSTREAMER_RAW_CALLBACK callback) override;
    bool Create(HWND hWnd, tagAudioStreamerConfig* config, AUDIOSTREAMER_FLOAT_CALLBACK callback) override;
    // False (still created) when the device refuses to close.
    bool Destroy() override;
    const CWaveObject* GetWaveObject() const override { return m_bCreated ? &m_waveObject : nullptr; }

private:
    CPrimaryStreamer() : CDirectSoundStreamer(AUDIO_STREAMER_PRIMARY) {}
    template <class Callback> bool CreateWith(tagAudioStreamerConfig* config, Callback callback);

    bool m_bCreated = false;
};

class ORVELKIT_API CSecondaryStreamer final : public CDirectSoundStreamer {
public:
    static CSecondaryStreamer* New();
    ~CSecondaryStreamer() override;

    // Opens the device for mixing when it is not open; uses its format's rate when it is.
    bool Create(HWND hWnd, tagAudioStreamerConfig* config, AUDIOSTREAMER_RAW_CALLBACK callback) override;
    bool Create(HWND hWnd, tagAudioStreamerConfig* config, AUDIOSTREAMER_FLOAT_CALLBACK callback) override;
    // Stops its buffer; the device stays open. Succeeds also after a primary streamer closed the device.
    bool Destroy() override;
    const CWaveObject* GetWaveObject() const override;

private:
    CSecondaryStreamer();
    bool OpenDeviceFor();
    bool Start(CSecondaryBuffer& buffer, tagAudioStreamerConfig* config);

    std::unique_ptr<CSecondaryBuffer> m_pFloatBuffer;
    std::unique_ptr<CSecondaryBuffer> m_pRawBuffer;
};
