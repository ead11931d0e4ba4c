#pragma once
// The notes played while step recording, waiting for the sequencer page to enter them. Notes from the
// keyboard and from MIDI input are stamped on one clock, the program's milliseconds (timeGetTime), so
// the chord window compares like with like. A fixed ring: pushing never allocates, and when it is full
// the oldest note goes. Not locked itself: the player guards it with its queue lock.

#include "devices/midi_short_message.h"

class CStepNoteQueue {
public:
    static constexpr int kSize = 1024;

    // When the ring is full the oldest entry is dropped; it holds at most kSize - 1 entries.
    void Push(const tagMidiShortMessage& note);
    bool Pop(tagMidiShortMessage& note);
    void Clear();
    int GetCount() const { return m_nCount; }

private:
    tagMidiShortMessage m_Ring[kSize];
    int m_nWrite = 0;
    int m_nRead = 0;
    int m_nCount = 0;
};
