#pragma once
// A secondary sound buffer: a looping block of PCM that the device mixes into its output while it
// plays. Notification positions signal an event when the play cursor reaches their offset, so a worker
// can refill the part that has just been played.

#include <atomic>
#include <vector>

#include "platform/base/wave_format.h"
#include "platform/base/event.h"

struct SoundBufferNotify {
    DWORD offset = 0;
    CEvent* event = nullptr;
};

class CSoundBuffer {
public:
    static constexpr size_t kMaxNotifications = 8;

    CSoundBuffer() = default;
    CSoundBuffer(const CSoundBuffer&) = delete;
    CSoundBuffer& operator=(const CSoundBuffer&) = delete;

    // Allocates bytes (whole frames, at least one) of silence. False for an unplayable format.
    bool Create(const tWAVEFORMATEX& format, DWORD bytes);
    // Offsets must be whole frames inside the buffer; only while the buffer does not play.
    bool SetNotificationPositions(const SoundBufferNotify* positions, size_t count);

    // Gives pointers to bytes at offset, wrapping round the end (second region empty otherwise).
    bool Lock(DWORD offset, DWORD bytes, BYTE** first, DWORD* firstBytes, BYTE** second, DWORD* secondBytes);
    // Publishes what was written under the lock to the device's thread.
    void Unlock() { m_published.fetch_add(1, std::memory_order_release); }

    bool IsPlaying() const { return m_playing.load(std::memory_order_acquire); }
    DWORD GetPlayCursor() const { return m_cursor.load(std::memory_order_acquire); }
    DWORD GetBytes() const { return static_cast<DWORD>(m_data.size()); }
    const tWAVEFORMATEX& GetFormat() const { return m_format; }

    // The device's thread: the next frame's samples on the 16-bit scale (channels 1 or 2), advancing
    // the cursor and signalling a notification it reaches.
    void NextFrame(int& left, int& right);

private:
    friend class CSoundDevice;
    void SetPlaying(bool playing) { m_playing.store(playing, std::memory_order_release); }
    void SetCursor(DWORD cursor) { m_cursor.store(cursor, std::memory_order_release); }
    // Called by the device's thread at the start of each pull.
    void Acquire() const { (void)m_published.load(std::memory_order_acquire); }

    tWAVEFORMATEX m_format;
    std::vector<BYTE> m_data;
    SoundBufferNotify m_notify[kMaxNotifications];
    size_t m_notifyCount = 0;
    std::atomic<DWORD> m_cursor{0};
    std::atomic<bool> m_playing{false};
    std::atomic<unsigned> m_published{0};
};
