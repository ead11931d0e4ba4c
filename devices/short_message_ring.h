#pragma once
// The queue between a MIDI input port's driver thread, which pushes, and the one consumer, which pops:
// 1024 slots holding at most 1023 messages, the oldest dropped when it is full. A push may move the
// read position (dropping) and a pop the write position (emptying), so both take the ring's lock for
// their few steps; nothing else runs under it.

#include <memory>

#include "devices/midi_short_message.h"
#include "platform/base/sync.h"

class CShortMessageRing {
public:
    static constexpr int kSlots = 1024;

    CShortMessageRing() = default;
    CShortMessageRing(const CShortMessageRing&) = delete;
    CShortMessageRing& operator=(const CShortMessageRing&) = delete;

    // Allocates the slots; false when the memory cannot be had. Not while another thread pushes.
    bool Create();
    // Dropped when the ring has no slots.
    void Push(const tagMidiShortMessage& message);
    // The oldest message; false when the ring is empty.
    bool Pop(tagMidiShortMessage& message);

private:
    CCriticalSection m_lock;
    std::unique_ptr<tagMidiShortMessage[]> m_pSlots;
    int m_nWrite = 0;
    int m_nRead = 0;
};
