#pragma once
// The notes played while step recording, with their time stamps, waiting for the sequencer page to
// enter them. A fixed ring: pushing never allocates, and when it is full the oldest note goes.
// Not locked itself: the player guards it with its queue lock.

#include "platform/base/types.h"

// A captured note-on and its time stamp in milliseconds, as the MIDI input delivers it.
struct tagStepNote {
    DWORD m_dwMessage = 0;
    DWORD m_dwTime = 0;
};

class CStepNoteQueue {
public:
    static constexpr int kSize = 1024;

    // When the ring is full the oldest entry is dropped; it holds at most kSize - 1 entries.
    void Push(const tagStepNote& note);
    bool Pop(tagStepNote& note);
    void Clear();
    int GetCount() const { return m_nCount; }

private:
    tagStepNote m_Ring[kSize];
    int m_nWrite = 0;
    int m_nRead = 0;
    int m_nCount = 0;
};
