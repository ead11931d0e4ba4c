#pragma once
// A named block of sixteen tracks; the song places patterns on its rows by reference. The sequencer
// page edits the current track, and the MIDI input takes its channel from it on that page.

#include "model/bank_selection.h"
#include "model/track.h"

constexpr int kTrackCount = 16;

// A pattern as read from a file, checked but not yet applied.
struct tagPatternRecord {
    CName m_Name;
    std::int32_t m_nReserved = 0;
    std::int32_t m_nCurrentTrack = 0;
    tagTrackRecord m_Tracks[kTrackCount];
};

class CPattern : public CName {
    DECLARE_DYNCREATE(CPattern)
public:
    CPattern();
    ~CPattern() override = default;
    CPattern(const CPattern&) = delete;
    CPattern& operator=(const CPattern&) = delete;

    // The name record, the reserved word, the current track, then the 16 tracks.
    void Serialize(CArchive& ar) override;
    static void LoadRecord(CArchive& ar, tagPatternRecord& record);
    // Takes the record's event lists (see CTrack::ApplyRecord).
    void ApplyRecord(tagPatternRecord& record);

    // Unchecked; callers pass 0..15.
    CTrack* GetTrack(int nIndex) { return &m_Tracks[nIndex]; }
    const CTrack* GetTrack(int nIndex) const { return &m_Tracks[nIndex]; }
    // The track's place in this pattern, -1 when it is not one of its tracks.
    int IndexOfTrack(const CTrack* pTrack) const;
    int GetCurrentTrackIndex() const { return m_CurrentTrack.GetIndex(); }
    CTrack* GetCurrentTrack() const { return m_CurrentTrack.GetCurrent(); }
    bool SelectTrack(int nIndex);
    bool StepTrack(int nDelta);

    // Kept as read from a file and written back unchanged.
    std::int32_t GetReserved() const { return m_nReserved; }

    // Reserved 0, current track 0 and every track reset (names "Track n", defaults, no events); the
    // pattern's name and the tracks' flag words stay.
    void Reset();

private:
    std::int32_t m_nReserved = 0;
    CTrack m_Tracks[kTrackCount];
    CBankSelection<CTrack> m_CurrentTrack{m_Tracks, kTrackCount};
};
