#pragma once
// The library's one sound-buffer device and its primary buffer. With a callback the primary ring is
// written one block ahead of the play cursor by a writer thread that sleeps until the sink's pull moves
// the cursor into the block written last; without one the device only mixes the secondary buffers that
// play on it.

#include <atomic>
#include <vector>

#include "devices/audio_streamer.h"
#include "platform/audio/sound_device.h"
#include "platform/base/event.h"
#include "platform/base/thread.h"

class CSecondaryBuffer;

class CDirectSoundDevice {
public:
    // The library's device, made on first use.
    static CDirectSoundDevice& Get();

    CDirectSoundDevice() = default;
    ~CDirectSoundDevice();
    CDirectSoundDevice(const CDirectSoundDevice&) = delete;
    CDirectSoundDevice& operator=(const CDirectSoundDevice&) = delete;

    // entry indexes GetSoundDevices(). With a callback, buffer is the block the callback renders
    // (whole frames); the primary ring is written from the writer thread. Without one, secondaries are mixed.
    bool Open(size_t entry, DWORD rate, WORD bits, WORD channels, DWORD buffer,
              AUDIOSTREAMER_FLOAT_CALLBACK callback);
    bool Open(size_t entry, DWORD rate, WORD bits, WORD channels, DWORD buffer,
              AUDIOSTREAMER_RAW_CALLBACK callback);
    bool Open(size_t entry, DWORD rate, WORD bits, WORD channels);
    // Stops the writer, closes every live secondary buffer and the primary; false (still open) when any
    // of them refuses.
    bool Close();
    bool IsOpen() const { return m_device.IsOpen(); }

    const tWAVEFORMATEX& GetFormat() const { return m_device.GetFormat(); }
    CSoundDevice& GetSoundDevice() { return m_device; }
    DWORD GetBlockBytes() const { return m_dwBlock; }
    DWORD GetFramesPerCallback() const { return m_dwFrames; }
    // Whether the writer thread runs.
    bool IsWriting() const { return m_writer.IsCreated(); }
    // The blocks the writer has put into the primary ring since the device opened.
    size_t GetBlocksWritten() const { return m_blocksWritten.load(std::memory_order_acquire); }

    // Secondary buffers that hold a buffer on this device; the device closes them when it closes.
    void AddLiveBuffer(CSecondaryBuffer* buffer);
    void RemoveLiveBuffer(CSecondaryBuffer* buffer);

private:
    enum class Tick { None, Float, Raw };

    bool OpenDevice(size_t entry, DWORD rate, WORD bits, WORD channels, DWORD buffer, Tick tick);
    void StopPrimary();
    static DWORD WriterEntry(void* param);
    void WriterLoop();
    // Renders the next block when the play cursor is in the block written last; false when none is due.
    bool WriteDueBlock();

    CSoundDevice m_device;
    std::vector<CSecondaryBuffer*> m_liveBuffers;
    Tick m_tick = Tick::None;
    CThread m_writer;
    CEvent m_cursorEntered{false};
    CEvent m_stopWriter{true};
    std::atomic<size_t> m_blocksWritten{0};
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
