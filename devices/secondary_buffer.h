#pragma once
// The buffer behind CSecondaryStreamer: a looping sound buffer of two halves on the library's device.
// When the play cursor reaches the start of one half, a time-critical worker refills the other one.
// Variants render through the float or the raw callback; the base fills silence.

#include <memory>
#include <vector>

#include "devices/audio_streamer.h"
#include "platform/audio/sound_buffer.h"
#include "platform/base/thread.h"

class CSecondaryBuffer {
public:
    CSecondaryBuffer() = default;
    virtual ~CSecondaryBuffer();
    CSecondaryBuffer(const CSecondaryBuffer&) = delete;
    CSecondaryBuffer& operator=(const CSecondaryBuffer&) = delete;

    // Two halves of block bytes in the device's format (rate, bits, channels); starts the worker and
    // the playback. A failure undoes every step. False when the device does not mix secondaries.
    bool Create(DWORD block, WORD bits, WORD channels);
    // Stops the playback and the worker and leaves the device. Closing a buffer that the device closed
    // already (a new primary streamer closes it) succeeds.
    virtual bool Close();

    bool IsCreated() const { return m_pQuit != nullptr; }
    const tWAVEFORMATEX& GetFormat() const { return m_buffer.GetFormat(); }
    const CSoundBuffer& GetBuffer() const { return m_buffer; }

protected:
    // Runs on the worker: fills one half.
    virtual void Fill(BYTE* data, DWORD bytes);
    // Float variant: called before Create's worker starts, with the frames of one half.
    virtual void PrepareFrames(DWORD) {}

    tWAVEFORMATEX m_format;

private:
    static DWORD WorkerEntry(void* param);
    void Worker();

    CSoundBuffer m_buffer;
    CThread m_thread;
    std::unique_ptr<CEvent> m_pQuit;
    std::unique_ptr<CEvent> m_pFirst;
    std::unique_ptr<CEvent> m_pSecond;
    DWORD m_dwHalf = 0;
    bool m_bLive = false;
};

class CFloatSecondaryBuffer final : public CSecondaryBuffer {
public:
    explicit CFloatSecondaryBuffer(AUDIOSTREAMER_FLOAT_CALLBACK callback) : m_pCallback(callback) {}
    ~CFloatSecondaryBuffer() override;

private:
    void Fill(BYTE* data, DWORD bytes) override;
    void PrepareFrames(DWORD frames) override;

    AUDIOSTREAMER_FLOAT_CALLBACK m_pCallback = nullptr;
    std::vector<float> m_left;
    std::vector<float> m_right;
    DWORD m_dwFrames = 0;
};

class CRawSecondaryBuffer final : public CSecondaryBuffer {
public:
    explicit CRawSecondaryBuffer(AUDIOSTREAMER_RAW_CALLBACK callback) : m_pCallback(callback) {}
    ~CRawSecondaryBuffer() override;

private:
    void Fill(BYTE* data, DWORD bytes) override;

    AUDIOSTREAMER_RAW_CALLBACK m_pCallback = nullptr;
};
