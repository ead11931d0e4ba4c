/*
 * Keeps a device's primary ring filled ahead of its play cursor. Open stores the callback,
 * OpenDevice sizes the block and starts the writer thread, and WriterLoop then alternates between
 * writing due blocks and sleeping. The block size, positions, callbacks and float scratch are set
 * before that thread starts and cleared only after it has been joined; in between the positions
 * belong to the writer, so no lock guards them. Close therefore stops the writer first, then
 * closes the secondary buffers and last the device.
 */
#include "devices/direct_sound_device.h"

#include <algorithm>

#include "devices/pcm_convert.h"
#include "devices/secondary_buffer.h"
#include "platform/base/thread.h"

CDirectSoundDevice& CDirectSoundDevice::Get() {
    static CDirectSoundDevice device;
    return device;
}

CDirectSoundDevice::~CDirectSoundDevice() {
    Close();
}

bool CDirectSoundDevice::Open(size_t entry, DWORD rate, WORD bits, WORD channels, DWORD buffer,
                              AUDIOSTREAMER_FLOAT_CALLBACK callback) {
    if (IsOpen() || !callback)
        return false;
    // Stored before OpenDevice, since the writer may call it before Open returns. If opening
    // fails, Close clears it again through StopPrimary.
    m_pFloatCallback = callback;
    return OpenDevice(entry, rate, bits, channels, buffer, Tick::Float);
}

bool CDirectSoundDevice::Open(size_t entry, DWORD rate, WORD bits, WORD channels, DWORD buffer,
                              AUDIOSTREAMER_RAW_CALLBACK callback) {
    if (IsOpen() || !callback)
        return false;
    m_pRawCallback = callback;
    return OpenDevice(entry, rate, bits, channels, buffer, Tick::Raw);
}

bool CDirectSoundDevice::Open(size_t entry, DWORD rate, WORD bits, WORD channels) {
    if (IsOpen())
        return false;
    return OpenDevice(entry, rate, bits, channels, 0, Tick::None);
}

bool CDirectSoundDevice::OpenDevice(size_t entry, DWORD rate, WORD bits, WORD channels, DWORD buffer,
                                    Tick tick) {
    const std::vector<SoundDeviceEntry>& devices = GetSoundDevices();
    if (entry >= devices.size() || !m_device.Open(devices[entry].guid)) {
        Close();
        return false;
    }
    tWAVEFORMATEX format = MakePcmFormat(rate, bits, channels);
    const bool writePrimary = tick != Tick::None;
    if (!m_device.CreatePrimary(format, writePrimary, buffer)) {
        Close();
        return false;
    }
    m_tick = tick;
    if (!writePrimary)
        return true;
    m_dwBufferBytes = m_device.GetPrimaryBytes();
    // The block is whole frames between one frame and half the ring, and the callback is asked for
    // exactly the frames of that block, so nothing it renders is thrown away.
    m_dwBlock = std::clamp<DWORD>(buffer, format.nBlockAlign, m_dwBufferBytes / 2);
    // With 4-byte frames and a 2500-byte ring, a request of 1001 becomes 1000 bytes or 250 frames;
    // a request of 5000 is clamped to 1250 and becomes 1248.
    m_dwBlock -= m_dwBlock % format.nBlockAlign;
    m_dwFrames = m_dwBlock / format.nBlockAlign;
    if (tick == Tick::Float) {
        m_left.assign(m_dwFrames, 0.0f);
        if (channels == 2)
            m_right.assign(m_dwFrames, 0.0f);
    }
    m_dwPrevious = 0;
    m_dwNext = m_dwBlock;
    // A stop signal still set from the last run would end the new writer at its first wait.
    m_stopWriter.Reset();
    m_cursorEntered.Reset();
    m_blocksWritten.store(0, std::memory_order_relaxed);
    if (!m_writer.Create(&CDirectSoundDevice::WriterEntry, this, false, CThread::Priority::TimeCritical)) {
        Close();
        return false;
    }
    return true;
}

// Must not be called from a render callback, because Join waits for the very block being rendered.
// The watch is removed after the join, as WriteDueBlock sets it on each pass.
void CDirectSoundDevice::StopPrimary() {
    if (m_writer.IsCreated()) {
        m_stopWriter.Set();
        m_writer.Join(); // waits for a block in progress
    }
    m_device.WatchPlayCursor(0, 0, nullptr);
    m_tick = Tick::None;
    m_dwBufferBytes = m_dwBlock = m_dwPrevious = m_dwNext = m_dwFrames = 0;
    m_left.clear();
    m_right.clear();
    m_pFloatCallback = nullptr;
    m_pRawCallback = nullptr;
}

bool CDirectSoundDevice::Close() {
    StopPrimary();
    // Each buffer's close removes it from the list.
    while (!m_liveBuffers.empty()) {
        if (!m_liveBuffers.back()->Close())
            return false;
    }
    return m_device.Close();
}

void CDirectSoundDevice::AddLiveBuffer(CSecondaryBuffer* buffer) {
    if (std::find(m_liveBuffers.begin(), m_liveBuffers.end(), buffer) == m_liveBuffers.end())
        m_liveBuffers.push_back(buffer);
}

void CDirectSoundDevice::RemoveLiveBuffer(CSecondaryBuffer* buffer) {
    m_liveBuffers.erase(std::remove(m_liveBuffers.begin(), m_liveBuffers.end(), buffer), m_liveBuffers.end());
}

DWORD CDirectSoundDevice::WriterEntry(void* param) {
    EnableFlushToZero();
    static_cast<CDirectSoundDevice*>(param)->WriterLoop();
    return 0;
}

// The cursor moves only when the sink pulls, so the writer sleeps until the pull that brings it into
// the block written last; a sink that went away leaves it asleep until the device stops.
void CDirectSoundDevice::WriterLoop() {
    CEvent* const events[] = {&m_stopWriter, &m_cursorEntered};
    for (;;) {
        while (WriteDueBlock()) {
        }
        if (WaitForMultipleEvents(events, 2, INFINITE) != WAIT_OBJECT_0 + 1)
            return;
    }
}

// Renders the block at next once the play cursor has entered the block written last.
bool CDirectSoundDevice::WriteDueBlock() {
    // Watched before the cursor is read: a move between the two then still raises the event,
    // instead of leaving the writer asleep on a missed one.
    m_device.WatchPlayCursor(m_dwPrevious, m_dwNext, &m_cursorEntered);
    if (!IsInRingWindow(m_device.GetPlayCursor(), m_dwPrevious, m_dwNext))
        return false;
    BYTE* first = nullptr;
    BYTE* second = nullptr;
    DWORD firstBytes = 0;
    DWORD secondBytes = 0;
    // A block that crosses the end of the ring comes in two parts. With a 2500-byte ring, a
    // 1000-byte block at 2000 gives 500 and 500; the float callback still runs once and its 250
    // frames are split 125 and 125, while the raw callback runs once per part.
    if (m_device.LockPrimary(m_dwNext, m_dwBlock, &first, &firstBytes, &second, &secondBytes)) {
        const tWAVEFORMATEX& format = m_device.GetFormat();
        if (m_tick == Tick::Float) {
            float* channels[2] = {m_left.data(), m_right.empty() ? nullptr : m_right.data()};
            m_pFloatCallback(channels, m_dwFrames);
            const DWORD firstFrames = firstBytes / format.nBlockAlign;
            ConvertFloatFrames(channels, firstFrames, format.wBitsPerSample, format.nChannels, first);
            if (secondBytes) {
                const float* rest[2] = {channels[0] + firstFrames,
                                        channels[1] ? channels[1] + firstFrames : nullptr};
                ConvertFloatFrames(rest, m_dwFrames - firstFrames, format.wBitsPerSample, format.nChannels,
                                   second);
            }
        } else if (m_tick == Tick::Raw) {
            m_pRawCallback(first, firstBytes);
            if (secondBytes)
                m_pRawCallback(second, secondBytes);
        }
        m_device.UnlockPrimary();
    }
    m_dwPrevious = m_dwNext;
    m_dwNext += m_dwBlock;
    // One subtraction is enough, as the block is at most half the ring: 2000 + 1000 wraps to 500.
    if (m_dwNext >= m_dwBufferBytes)
        m_dwNext -= m_dwBufferBytes;
    // Pairs with the acquire in GetBlocksWritten, so a reader that sees the new count also sees
    // the writes made before it.
    m_blocksWritten.fetch_add(1, std::memory_order_release);
    return true;
}
