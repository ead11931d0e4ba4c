#pragma once
// The wave output behind CWaveStreamer: two headers cycle through the wave-output device, and a worker
// thread refills each one as soon as the device reports it done. Variants render through the float or
// the raw callback; the base fills silence.

#include <memory>
#include <vector>

#include "devices/audio_streamer.h"
#include "platform/audio/wave_out_device.h"
#include "platform/base/thread.h"

class CWaveOut {
public:
    CWaveOut() = default;
    virtual ~CWaveOut();
    CWaveOut(const CWaveOut&) = delete;
    CWaveOut& operator=(const CWaveOut&) = delete;

    // Opens the device (WAVE_MAPPER or an index), queues two silent blocks of block bytes, then starts
    // the worker. A failure undoes every step.
    bool Open(UINT deviceId, DWORD block, DWORD rate, WORD bits, WORD channels);
    // Ends the worker, then resets and closes the device. False (the device stays open, and a later
    // Close may try again) when the device refuses.
    bool Close();

    bool IsOpen() const { return m_device.IsOpen(); }
    UINT GetDeviceId() const { return m_device.GetDeviceId(); }
    const tWAVEFORMATEX& GetFormat() const { return m_format; }
    const CWaveOutDevice& GetDevice() const { return m_device; }

protected:
    // Runs on the worker: fills one header's data.
    virtual void Fill(BYTE* data, DWORD bytes);

    tWAVEFORMATEX m_format;

private:
    static DWORD WorkerEntry(void* param);
    void Worker();

    CWaveOutDevice m_device;
    CThread m_thread;
    std::unique_ptr<CEvent> m_pQuit;
    std::unique_ptr<CEvent> m_pDeviceEvent;
    WAVEHDR m_headers[2];
    std::vector<BYTE> m_blocks[2];
    DWORD m_dwBlock = 0;
};

class CFloatWaveOut final : public CWaveOut {
public:
    explicit CFloatWaveOut(AUDIOSTREAMER_FLOAT_CALLBACK callback) : m_pCallback(callback) {}
    ~CFloatWaveOut() override;
    // Allocates the float buffers for block bytes, then opens.
    bool OpenFloat(UINT deviceId, DWORD block, DWORD rate, WORD bits, WORD channels);

private:
    void Fill(BYTE* data, DWORD bytes) override;

    AUDIOSTREAMER_FLOAT_CALLBACK m_pCallback = nullptr;
    std::vector<float> m_left;
    std::vector<float> m_right;
    DWORD m_dwFrames = 0;
};

class CRawWaveOut final : public CWaveOut {
public:
    explicit CRawWaveOut(AUDIOSTREAMER_RAW_CALLBACK callback) : m_pCallback(callback) {}
    ~CRawWaveOut() override;

private:
    void Fill(BYTE* data, DWORD bytes) override;

    AUDIOSTREAMER_RAW_CALLBACK m_pCallback = nullptr;
};
