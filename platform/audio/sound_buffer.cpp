/*
 * Holds a block of PCM and plays it as a loop. Create sets the format and fills the block with
 * silence, a worker writes between Lock and Unlock, and CSoundDevice's mixer takes one frame at a
 * time with NextFrame. That call also moves the shared cursor and sets the events placed at the
 * offset it reaches.
 */
#include "platform/audio/sound_buffer.h"

#include <algorithm>

bool CSoundBuffer::Create(const tWAVEFORMATEX& format, DWORD bytes) {
    if (!IsPlayablePcm(format) || bytes < format.nBlockAlign)
        return false;
    m_format = format;
    // A partial last frame is dropped: 1003 bytes with 4-byte frames give 1000.
    m_data.assign(bytes - bytes % format.nBlockAlign, SilenceByte(format.wBitsPerSample));
    m_cursor = 0;
    m_notifyCount = 0;
    return true;
}

bool CSoundBuffer::SetNotificationPositions(const SoundBufferNotify* positions, size_t count) {
    if (IsPlaying() || count > kMaxNotifications || (count && !positions))
        return false;
    // Every offset is checked before anything is stored, so a refused call keeps the old
    // positions.
    for (size_t i = 0; i < count; ++i) {
        if (positions[i].offset >= m_data.size() || positions[i].offset % m_format.nBlockAlign)
            return false;
    }
    std::copy(positions, positions + count, m_notify);
    m_notifyCount = count;
    return true;
}

bool CSoundBuffer::Lock(DWORD offset, DWORD bytes, BYTE** first, DWORD* firstBytes, BYTE** second,
                        DWORD* secondBytes) {
    const DWORD size = GetBytes();
    if (!first || !firstBytes || offset >= size || bytes > size)
        return false;
    // In a 1000-byte buffer, 300 bytes at offset 900 split into 100 here and 200 from the start.
    const DWORD head = std::min(bytes, size - offset);
    *first = m_data.data() + offset;
    *firstBytes = head;
    if (second)
        *second = bytes > head ? m_data.data() : nullptr;
    if (secondBytes)
        *secondBytes = bytes - head;
    return true;
}

void CSoundBuffer::NextFrame(int& left, int& right) {
    DWORD cursor = m_cursor.load(std::memory_order_relaxed);
    const BYTE* frame = m_data.data() + cursor;
    auto sample = [&](int channel) {
        if (m_format.wBitsPerSample == 8)
            return (static_cast<int>(frame[channel]) - 0x80) << 8;
        return static_cast<int>(
            static_cast<std::int16_t>(frame[2 * channel] | (frame[2 * channel + 1] << 8)));
    };
    left = sample(0);
    right = m_format.nChannels == 2 ? sample(1) : left;
    cursor += m_format.nBlockAlign;
    if (cursor >= m_data.size())
        cursor = 0;
    m_cursor.store(cursor, std::memory_order_release);
    for (size_t i = 0; i < m_notifyCount; ++i) {
        // The match is exact, hence the whole-frame rule for offsets; offset 0 is signalled on the
        // wrap.
        if (m_notify[i].offset == cursor && m_notify[i].event)
            m_notify[i].event->Set();
    }
}
