#pragma once
// The playback list: the song expanded into one array of MIDI short messages at absolute song ticks,
// sorted so the render callback only walks it forward.

#include "framework/base/array_ex.h"
#include "platform/base/types.h"

#include <cstdint>

class CReference;
struct MidiEvent;

// Pattern and track index of a record whose track lies outside the pattern bank.
constexpr std::uint8_t kNoIndex = 0xFF;

struct tagSequencerEvent {
    // Where the record comes from: kept to find the records of a reference or track again, never read
    // through (the objects may be gone by the time the list is rebuilt).
    const CReference* m_pReference = nullptr;
    const MidiEvent* m_pEvent = nullptr;
    double m_dTime = 0.0;  // absolute song ticks, always a whole number
    DWORD m_dwMessage = 0; // with the track's channel, transposition and velocity applied
    std::uint8_t m_nPattern = kNoIndex;
    std::uint8_t m_nTrack = kNoIndex;
    std::uint8_t m_bEnabled = 1; // 0: muted, the message is skipped
    std::uint8_t m_nReserved = 0;
};

// Records held by value, grown by 16384 at a time.
class CSequencerEventArray : public CArrayEx<tagSequencerEvent> {
public:
    static constexpr int kGrowStep = 16384;
    CSequencerEventArray() : CArrayEx<tagSequencerEvent>(kGrowStep) {}
};

// Tick, then note-offs, program changes, controllers (and the other channel messages), note-ons and
// key pressure, then channel with the drum channel (9) first. A program change or controller at a
// note's tick therefore applies to that note, and a note ending where the same note starts again
// ends first.
bool SequencerEventLess(const tagSequencerEvent& a, const tagSequencerEvent& b);
// Stable, so records equal in all keys keep the order they were expanded in.
void SortSequencerEvents(CSequencerEventArray& events);
