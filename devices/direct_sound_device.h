#pragma once
// The library's one sound-buffer device and its primary buffer. With a callback the primary ring is
// written one block ahead of the play cursor from a periodic multimedia timer (a quarter block, 1 to
// 10 ms); without one the device only mixes the secondary buffers that play on it.

#include <vector>

#include "devices/audio_streamer.h"
#include "platform/audio/sound_device.h"
#include "platform/base/mm_timer.h"

class CSecondaryBuffer;

// The period of the primary ring's cursor poll for blocks of blockFrames at rate.
UINT PrimaryTickPeriodMs(DWORD blockFrames, DWORD rate);

class CDirectSoundDevice {
public:
    // The library's device, made on first use.
    static CDirectSoundDevice& Get();

    CDirectSoundDevice() = default;
    ~CDirectSoundDevice();
    CDirectSoundDevice(const CDirectSoundDevice&) = delete;
    CDirectSoundDevice& operator=(const CDirectSoundDevice&) = delete;

    // entry indexes GetSoundDevices(). With a callback, buffer is the block the callback renders
    // (whole frames); the primary ring is written from the timer. Without one, secondaries are mixed.
    bool Open(size_t entry, DWORD rate, WORD bits, WORD channels, DWORD buffer,
              AUDIOSTREAMER_FLOAT_CALLBACK callback);
    bool Open(size_t entry, DWORD rate, WORD bits, WORD channels, DWORD buffer,
              AUDIOSTREAMER_RAW_CALLBACK callback);
    bool Open(size_t entry, DWORD rate, WORD bits, WORD channels);
    // Stops the timer, closes every live secondary buffer and the primary; false (still open) when any
    // of them refuses.
    bool Close();
    bool IsOpen() const { return m_device.IsOpen(); }

    const tWAVEFORMATEX& GetFormat() const { return m_device.GetFormat(); }
    CSoundDevice& GetSoundDevice() { return m_device; }
    DWORD GetBlockBytes() const { return m_dwBlock; }
    DWORD GetFramesPerCallback() const { return m_dwFrames; }
    UINT GetTimerId() const { return m_timerId; }

    // Secondary buffers that hold a buffer on this device; the device closes them when it closes.
    void AddLiveBuffer(CSecondaryBuffer* buffer);
    void RemoveLiveBuffer(CSecondaryBuffer* buffer);

private:
    enum class Tick { None, Float, Raw };

    bool OpenDevice(size_t entry, DWORD rate, WORD bits, WORD channels, DWORD buffer, Tick tick);
    void StopPrimary();
    static void OnTimer(UINT timerId, DWORD_PTR user);
    void OnTick();

    CSoundDevice m_device;
    std::vector<CSecondaryBuffer*> m_liveBuffers;
    Tick m_tick = Tick::None;
    UINT m_timerId = 0;
    UINT m_tickMs = 0;
    bool m_bPeriodBegun = false;
    DWORD m_dwBufferBytes = 0;
    DWORD m_dwBlock = 0;
    DWORD m_dwPrevious = 0;
    DWORD m_dwNext = 0;
    DWORD m_dwFrames = 0;
    std::vector<float> m_left;
    std::vector<float> m_right;
    AUDIOSTREAMER_FLOAT_CALLBACK m_pFloatCallback = nullptr;
    AUDIOSTREAMER_RAW_CALLBACK m_pRawCallback = nullptr;
};
