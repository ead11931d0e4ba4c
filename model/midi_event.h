#pragma once
// One MIDI event of a track: a short message, its start in ticks from the start of the pattern and,
// for a note-on, its length. A note is one note-on with a length; tracks hold no note-offs.

#include "platform/base/types.h"

#include <cstdint>

// Status kinds (the high nibble of the status byte) that a track can hold.
constexpr DWORD kStatusNoteOff = 0x80;
constexpr DWORD kStatusNoteOn = 0x90;
constexpr DWORD kStatusKeyPressure = 0xA0;
constexpr DWORD kStatusController = 0xB0;
constexpr DWORD kStatusProgramChange = 0xC0;
constexpr DWORD kStatusChannelPressure = 0xD0;
constexpr DWORD kStatusPitchBend = 0xE0;

// The parts of a short message.
constexpr DWORD GetStatusKind(DWORD dwMessage) {
    return dwMessage & 0xF0;
}
constexpr int GetMessageChannel(DWORD dwMessage) {
    return static_cast<int>(dwMessage & 0x0F);
}
constexpr int GetData1(DWORD dwMessage) {
    return static_cast<int>((dwMessage >> 8) & 0xFF);
}
constexpr int GetData2(DWORD dwMessage) {
    return static_cast<int>((dwMessage >> 16) & 0xFF);
}
constexpr DWORD MakeShortMessage(DWORD dwStatus, int nData1, int nData2 = 0) {
    return (dwStatus & 0xFF) | (static_cast<DWORD>(nData1 & 0xFF) << 8) |
           (static_cast<DWORD>(nData2 & 0xFF) << 16);
}
// The status kinds a track stores: note, key pressure, controller, program, channel pressure, bend.
constexpr bool IsTrackStatus(DWORD dwMessage) {
    return GetStatusKind(dwMessage) >= kStatusNoteOff && GetStatusKind(dwMessage) <= kStatusPitchBend;
}

// Selector of the default note length, 0..7: two whole notes down to a 1/64 note.
extern int g_nDefaultNoteLength;
constexpr int kDefaultNoteLengthSelector = 4;
constexpr int kDefaultNoteLengthCount = 8;
// Velocity of the last note-on whose velocity was set; replaces velocity 0 in added note-ons.
extern int g_nLastVelocity;
constexpr int kInitialLastVelocity = 80;

// The default note length in ticks at the given ticks per whole note.
int GetDefaultNoteLength(int nResolution);
// The same at the document song's resolution.
int GetDefaultNoteLength();
// False when out of range or unchanged; nothing is marked modified.
bool SetDefaultNoteLength(int nSelector);

// 12 bytes in files: message, time, length, each a little-endian 32-bit word.
struct MidiEvent {
    // A note-on with a length of 0 or less takes the default note length; other statuses length 0.
    MidiEvent(DWORD dwMessage = kStatusNoteOn, std::int32_t nTime = 0, std::int32_t nLength = 0);

    DWORD GetMessage() const { return m_dwMessage; }
    DWORD GetStatus() const { return GetStatusKind(m_dwMessage); }
    bool IsNoteOn() const { return GetStatus() == kStatusNoteOn; }
    int GetChannel() const { return GetMessageChannel(m_dwMessage); }
    int GetData1() const { return ::GetData1(m_dwMessage); }
    int GetData2() const { return ::GetData2(m_dwMessage); }
    std::int32_t GetTime() const { return m_nTime; }
    std::int32_t GetLength() const { return m_nLength; }
    std::int32_t GetEnd() const { return m_nTime + m_nLength; }

    // The setters mark the document modified and return false when nothing changed. Only note-ons
    // have a length: the length setters refuse other events, and SetStartKeepEnd just moves them.
    bool SetTime(std::int32_t nTime);
    // Moves the start and keeps the end, leaving at least one tick.
    bool SetStartKeepEnd(std::int32_t nTime);
    bool SetLength(std::int32_t nLength);
    bool SetEnd(std::int32_t nEnd);
    bool SetNoteAndTime(int nNote, std::int32_t nTime);
    bool SetChannel(int nChannel);
    bool SetData1(int nData1);
    // For a note-on this is the velocity and becomes g_nLastVelocity.
    bool SetData2(int nData2);
    // The velocity of a note-on being made: clamped, nothing marked.
    void SetNewVelocity(int nVelocity);

    DWORD m_dwMessage = kStatusNoteOn;
    std::int32_t m_nTime = 0;
    std::int32_t m_nLength = 0;

private:
    bool Store(DWORD dwMessage, std::int32_t nTime, std::int32_t nLength);
};
static_assert(sizeof(MidiEvent) == 12);

// Time, then status kind, channel, data 1 and data 2; negative when a comes first.
int CompareEvents(const MidiEvent& a, const MidiEvent& b);
inline bool EventLess(const MidiEvent& a, const MidiEvent& b) {
    return CompareEvents(a, b) < 0;
}
