#pragma once
// One of the sixteen lanes of a pattern: its MIDI events, kept sorted by time, and the settings the
// scheduler applies when the song plays (channel, transposition, velocity, quantisation, swing, loop).

#include "framework/base/array_ex.h"
#include "model/midi_event.h"
#include "model/name.h"

#include <cstdint>

class CPattern;

// Flag-word bits of a track.
constexpr DWORD kTrackMute = 0x10000;
constexpr DWORD kTrackSolo = 0x20000;
constexpr DWORD kTrackEditorModeMask = 0xF0000000;
constexpr DWORD kEditorMatrix = 0x00000000;
constexpr DWORD kEditorSliders = 0x10000000;
constexpr DWORD kEditorEventList = 0x20000000;

// Which events CopyEvents and MoveEvents take.
constexpr DWORD kFilterAll = 0x1;
constexpr DWORD kFilterNotes = 0x2;
constexpr DWORD kFilterKeyPressure = 0x4;
constexpr DWORD kFilterControllers = 0x8;
constexpr DWORD kFilterProgramChanges = 0x10;
constexpr DWORD kFilterChannelPressure = 0x20;
constexpr DWORD kFilterPitchBend = 0x40;

// Quantisation 1..10: the note value's denominator (1/96 .. 1/2).
constexpr int kQuantizeCount = 11;
constexpr int kQuantizeNoteValues[kQuantizeCount] = {0, 96, 64, 48, 32, 24, 16, 12, 8, 4, 2};
constexpr int kShuffleNone = 50;

// More events than this in one track make a file damaged rather than large.
constexpr int kMaxTrackEvents = 1 << 24;

// The track's owning, sorted array of events. Deleting inside a loop nulls slots and counts them;
// CompactRemoved then closes the gaps in one pass.
class CEventArray : public CArrayEx<MidiEvent*> {
public:
    static constexpr int kGrowStep = 256;
    CEventArray() : CArrayEx<MidiEvent*>(kGrowStep, true) {}

    // Deletes the event at the index and leaves its slot null until CompactRemoved.
    void DeleteInPlace(int nIndex);
    void CompactRemoved();
    // Stable, so equal events keep their order.
    void Sort();
    // Before the first event that is not less than the new one; -1 when the array cannot grow.
    int InsertSorted(MidiEvent* pEvent);
};

// The stored settings after the event block, in file order (14 bytes).
struct tagTrackSettings {
    std::int8_t m_nChannel = -1; // -1 "Thru": the events keep their own channel
    std::int8_t m_nTranspose = 0;
    std::int8_t m_nVelocity = 0; // offset
    std::uint8_t m_nFixedVelocity = 0;
    std::int16_t m_nDynamic = 100; // percent
    std::uint8_t m_nQuantize = 0;
    std::uint8_t m_nShuffle = kShuffleNone;
    std::int16_t m_nLoopStart = 1; // bars, counted from 1
    std::int16_t m_nLoopEnd = 1;
    std::int16_t m_nLoopCount = 0; // 0 = off
};

// A track as read from a file, checked but not yet applied. The events are made as they are read, so
// applying the record only trades event lists.
struct tagTrackRecord {
    CName m_Name;
    CEventArray m_Events;
    tagTrackSettings m_Settings;
};

class CTrack : public CName {
    DECLARE_DYNCREATE(CTrack)
public:
    CTrack() = default;
    ~CTrack() override = default;
    CTrack(const CTrack&) = delete;
    CTrack& operator=(const CTrack&) = delete;

    void Serialize(CArchive& ar) override;
    // Events of one tick keep their stored order, so a track saves again as it was read; events stored
    // out of time order are put in time order.
    static void LoadRecord(CArchive& ar, tagTrackRecord& record);
    // Takes the record's events; the record is left with this track's old ones.
    void ApplyRecord(tagTrackRecord& record);

    void SetOwner(CPattern* pOwner) { m_pOwner = pOwner; }
    CPattern* GetOwner() const { return m_pOwner; }

    // The track's number counts from 0: the name "Track n+1", the defaults and no events; the flag word
    // (mute, solo, editor mode) stays.
    void Reset(int nTrack);

    // --- Events ---
    int GetEventCount() const { return m_Events.GetCount(); }
    MidiEvent* GetEvent(int nIndex) const { return m_Events[nIndex]; }
    const CEventArray& GetEvents() const { return m_Events; }
    // To the end without sorting (callers sort afterwards); -1 for a status a track cannot hold.
    int AppendEvent(DWORD dwMessage, std::int32_t nTime, std::int32_t nLength);
    // Inserted sorted, first among equal events; a note-on of velocity 0 takes g_nLastVelocity.
    int AddEvent(DWORD dwMessage, std::int32_t nTime, std::int32_t nLength);
    bool DeleteEvent(int nIndex);
    // Every event with nFrom <= time < nTo.
    bool DeleteEventsInRange(std::int32_t nFrom, std::int32_t nTo);
    void ClearEvents();
    void SortEvents() { m_Events.Sort(); }
    // Empties the destination and copies the events with nFrom <= time < nTo (all when nFrom < 0 or
    // nTo <= 0) that pass the filter; true when the destination holds events. Marks nothing modified.
    bool CopyEvents(CTrack& destination, std::int32_t nFrom, std::int32_t nTo, DWORD dwFilter) const;
    // As CopyEvents, but the events leave this track.
    bool MoveEvents(CTrack& destination, std::int32_t nFrom, std::int32_t nTo, DWORD dwFilter);
    // Copies of the source's events, the first placed at the position (where they were when it is < 0).
    bool PasteEvents(const CTrack& source, std::int32_t nPosition);
    // Every time and length v becomes MulDiv(v, new, old); a note keeps at least one tick.
    void RescaleTimes(int nNewResolution, int nOldResolution);

    // --- Settings ---
    bool IsMuted() const { return IsFlagSet(kTrackMute); }
    bool IsSoloed() const { return IsFlagSet(kTrackSolo); }
    DWORD GetEditorMode() const { return m_dwFlags & kTrackEditorModeMask; }
    int GetChannel() const;
    int GetTranspose() const { return m_Settings.m_nTranspose; }
    int GetVelocity() const { return m_Settings.m_nVelocity; }
    int GetFixedVelocity() const { return m_Settings.m_nFixedVelocity; }
    int GetDynamic() const { return m_Settings.m_nDynamic; }
    int GetQuantize() const { return m_Settings.m_nQuantize; }
    int GetShuffle() const { return m_Settings.m_nShuffle; }
    int GetLoopStart() const { return m_Settings.m_nLoopStart; }
    int GetLoopEnd() const { return m_Settings.m_nLoopEnd; }
    int GetLoopCount() const { return m_Settings.m_nLoopCount; }
    tagTrackSettings GetSettings() const;
    // "Thru" for no channel, else the channel counted from 1.
    CString GetChannelText() const;

    bool SetMute(bool bMute);
    bool SetSolo(bool bSolo);
    bool SetEditorMode(DWORD dwMode);
    bool SetChannel(int nChannel);
    bool SetTranspose(int nTranspose);
    bool SetVelocity(int nOffset);
    bool SetFixedVelocity(int nVelocity);
    bool SetDynamic(int nPercent);
    bool SetQuantize(int nQuantize);
    bool SetShuffle(int nPercent);
    // Loop start and end take any bar; each pushes the other along to keep start <= end.
    bool SetLoopStart(int nBar);
    bool SetLoopEnd(int nBar);
    bool SetLoopCount(int nCount);

private:
    template <typename T> bool SetSetting(T& field, int nValue, int nMin, int nMax);
    bool Selected(const MidiEvent& event, std::int32_t nFrom, std::int32_t nTo, DWORD dwFilter) const;

    // The channel lives apart from the other settings: the MIDI input thread reads it, so it moves as
    // one relaxed value; m_Settings.m_nChannel is unused.
    std::int8_t m_nChannel = -1;
    tagTrackSettings m_Settings;
    CEventArray m_Events;
    CPattern* m_pOwner = nullptr;
};

// Raises CArchiveException for settings outside the ranges the setters accept.
void CheckLoadedTrackSettings(const tagTrackSettings& settings);
