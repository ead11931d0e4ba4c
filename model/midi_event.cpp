/*
 * Edits single events and defines their order. The public setters work out a new message, time and
 * length and pass them to Store, which writes all three and marks the document modified only if
 * something differs; SetNewVelocity goes around it. Two globals supply the default note length and
 * remember the last velocity. A setter changes only its own event, so keeping a list sorted by
 * CompareEvents is up to the list's holder.
 */
#include "model/midi_event.h"

#include "framework/base/object_ex.h"
#include "model/song.h"

#include <algorithm>

int g_nDefaultNoteLength = kDefaultNoteLengthSelector;
int g_nLastVelocity = kInitialLastVelocity;

int GetDefaultNoteLength(int nResolution) {
    // The selector is a plain global that can be written without SetDefaultNoteLength, so it is
    // clamped again before it serves as a shift count.
    const int nSelector = std::clamp(g_nDefaultNoteLength, 0, kDefaultNoteLengthCount - 1);
    // At 384 ticks per whole note, selector 0 gives 768, 1 gives 384, 4 gives 384 >> 3 = 48 and 7
    // gives 6.
    if (nSelector == 0)
        return nResolution * 2;
    return nResolution >> (nSelector - 1);
}

int GetDefaultNoteLength() {
    const CSong* pSong = GetDocumentSong();
    return GetDefaultNoteLength(pSong != nullptr ? pSong->GetResolution() : kDefaultResolution);
}

bool SetDefaultNoteLength(int nSelector) {
    if (nSelector < 0 || nSelector >= kDefaultNoteLengthCount || nSelector == g_nDefaultNoteLength)
        return false;
    g_nDefaultNoteLength = nSelector;
    return true;
}

MidiEvent::MidiEvent(DWORD dwMessage, std::int32_t nTime, std::int32_t nLength)
    : m_dwMessage(dwMessage), m_nTime(nTime), m_nLength(nLength) {
    if (!IsNoteOn())
        m_nLength = 0;
    else if (m_nLength <= 0)
        m_nLength = GetDefaultNoteLength();
}

bool MidiEvent::Store(DWORD dwMessage, std::int32_t nTime, std::int32_t nLength) {
    if (dwMessage == m_dwMessage && nTime == m_nTime && nLength == m_nLength)
        return false;
    m_dwMessage = dwMessage;
    m_nTime = nTime;
    m_nLength = nLength;
    CObjectNotify::SetDocumentModified();
    return true;
}

bool MidiEvent::SetTime(std::int32_t nTime) {
    // Negative times become 0. The length stays, so the end moves along.
    return Store(m_dwMessage, std::max(nTime, 0), m_nLength);
}

bool MidiEvent::SetStartKeepEnd(std::int32_t nTime) {
    // Only notes have an end; any other event just moves.
    if (!IsNoteOn())
        return SetTime(nTime);
    // The sum is taken in 64 bits so that a late start plus a long length cannot overflow.
    const std::int64_t nEnd = std::int64_t{m_nTime} + m_nLength;
    // For a note at 100 with length 50, a start of 120 gives length 30; 200 lies past the end and
    // gives start 149, length 1; -10 gives start 0, length 150.
    const std::int64_t nLength = std::max<std::int64_t>(nEnd - nTime, 1);
    const std::int64_t nStart = std::max<std::int64_t>(nEnd - nLength, 0);
    if (nStart == m_nTime)
        return false;
    return Store(m_dwMessage, static_cast<std::int32_t>(nStart), static_cast<std::int32_t>(nEnd - nStart));
}

bool MidiEvent::SetLength(std::int32_t nLength) {
    if (!IsNoteOn())
        return false;
    return Store(m_dwMessage, m_nTime, std::max(nLength, 1));
}

bool MidiEvent::SetEnd(std::int32_t nEnd) {
    if (!IsNoteOn())
        return false;
    // An end at or before the start leaves one tick.
    const std::int64_t nLength = std::max<std::int64_t>(std::int64_t{nEnd} - m_nTime, 1);
    return Store(m_dwMessage, m_nTime, static_cast<std::int32_t>(std::min<std::int64_t>(nLength, INT32_MAX)));
}

bool MidiEvent::SetNoteAndTime(int nNote, std::int32_t nTime) {
    // The note is clamped here, while SetData1 refuses a value out of range.
    const DWORD dwMessage =
        (m_dwMessage & ~DWORD{0xFF00}) | (static_cast<DWORD>(std::clamp(nNote, 0, 127)) << 8);
    return Store(dwMessage, std::max(nTime, 0), m_nLength);
}

bool MidiEvent::SetChannel(int nChannel) {
    if (nChannel < 0 || nChannel > 15)
        return false;
    return Store((m_dwMessage & ~DWORD{0x0F}) | static_cast<DWORD>(nChannel), m_nTime, m_nLength);
}

bool MidiEvent::SetData1(int nData1) {
    if (nData1 < 0 || nData1 > 127)
        return false;
    return Store((m_dwMessage & ~DWORD{0xFF00}) | (static_cast<DWORD>(nData1) << 8), m_nTime, m_nLength);
}

bool MidiEvent::SetData2(int nData2) {
    if (nData2 < 0 || nData2 > 127)
        return false;
    // Remembered before Store, so setting the same velocity again also counts although the result
    // is false.
    if (IsNoteOn())
        g_nLastVelocity = nData2;
    return Store((m_dwMessage & ~DWORD{0xFF0000}) | (static_cast<DWORD>(nData2) << 16), m_nTime, m_nLength);
}

void MidiEvent::SetNewVelocity(int nVelocity) {
    m_dwMessage =
        (m_dwMessage & ~DWORD{0xFF0000}) | (static_cast<DWORD>(std::clamp(nVelocity, 0, 127)) << 16);
}

int CompareEvents(const MidiEvent& a, const MidiEvent& b) {
    if (a.m_nTime != b.m_nTime)
        return a.m_nTime < b.m_nTime ? -1 : 1;
    // Status kind, channel, data 1, data 2: the low 24 bits with the status nibbles taken apart.
    const auto key = [](DWORD m) {
        // Status goes to the top byte, then data 1, with data 2 lowest: 0x00403C91 becomes
        // 0x913C0040. Compared raw, data 2 would outweigh the status.
        return ((m & 0xF0) << 24) | ((m & 0x0F) << 24) | ((m & 0xFF00) << 8) | ((m >> 16) & 0xFF);
    };
    const DWORD ka = key(a.m_dwMessage);
    const DWORD kb = key(b.m_dwMessage);
    if (ka != kb)
        return ka < kb ? -1 : 1;
    // Length takes no part, so two notes that differ only in length compare equal.
    return 0;
}
