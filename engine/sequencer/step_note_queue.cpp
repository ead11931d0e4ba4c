/*
 * Passes notes first in, first out through a ring whose equal indices mean empty.
 */
#include "engine/sequencer/step_note_queue.h"

void CStepNoteQueue::Push(const tagMidiShortMessage& note) {
    m_Ring[m_nWrite] = note;
    m_nWrite = (m_nWrite + 1) % kSize;
    // Equality here would read as empty: with read 0 and write 1023, write wraps to 0, read moves
    // to 1 and the count stays 1023.
    if (m_nWrite == m_nRead)
        m_nRead = (m_nRead + 1) % kSize;
    else
        ++m_nCount;
}

bool CStepNoteQueue::Pop(tagMidiShortMessage& note) {
    if (m_nRead == m_nWrite)
        return false;
    note = m_Ring[m_nRead];
    m_nRead = (m_nRead + 1) % kSize;
    --m_nCount;
    if (m_nRead == m_nWrite)
        Clear();
    return true;
}

void CStepNoteQueue::Clear() {
    m_nWrite = 0;
    m_nRead = 0;
    m_nCount = 0;
}
