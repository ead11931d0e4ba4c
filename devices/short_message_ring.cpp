/*
 * Equal positions mean an empty ring, so one slot stays unused to tell a full ring from an empty
 * one.
 */
#include "devices/short_message_ring.h"

#include <new>

bool CShortMessageRing::Create() {
    if (m_pSlots)
        return true;
    m_pSlots.reset(new (std::nothrow) tagMidiShortMessage[kSlots]);
    m_nWrite = 0;
    m_nRead = 0;
    return m_pSlots != nullptr;
}

void CShortMessageRing::Push(const tagMidiShortMessage& message) {
    CSingleLock lock(m_lock);
    if (!m_pSlots)
        return;
    m_pSlots[m_nWrite] = message;
    m_nWrite = (m_nWrite + 1) % kSlots;
    // With the read position at 0, the 1024th push wraps the write position to 0 and moves the
    // read position to 1.
    if (m_nWrite == m_nRead)
        m_nRead = (m_nRead + 1) % kSlots;
}

bool CShortMessageRing::Pop(tagMidiShortMessage& message) {
    CSingleLock lock(m_lock);
    if (!m_pSlots || m_nRead == m_nWrite)
        return false;
    message = m_pSlots[m_nRead];
    m_nRead = (m_nRead + 1) % kSlots;
    if (m_nRead == m_nWrite) {
        m_nRead = 0;
        m_nWrite = 0;
    }
    return true;
}
