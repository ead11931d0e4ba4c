#pragma once
// The lane definitions of the slider editor: each lane shows the events of one kind of MIDI message (a
// note, a controller, pitch bend ...) of the current track as a column of bars. The 128 definitions are
// global to the project; the enabled ones are shown.

#include "model/bank_archive.h"
#include "model/name.h"

#include <cstdint>

// Flag-word bits of a lane.
constexpr DWORD kSliderDisabled = 0x4;
constexpr DWORD kSliderFixedValue = 0x10000;
constexpr DWORD kSliderExclusive = 0x20000;

constexpr int kSliderTrackCount = 128;

// The lane's values after its name record, as kept in memory.
struct tagSliderFields {
    CString m_strShortcut;
    std::int32_t m_nStatus = 0xB0;
    std::int32_t m_nChannel = -1; // -1: any channel
    std::int32_t m_nData1 = 0;
    std::int32_t m_nFixedValue = 0;
    std::int32_t m_nCaptureWindow = 0; // ticks on either side of a position
};

// A lane as read from a file, checked but not yet applied.
struct tagSliderRecord {
    CName m_Name;
    tagSliderFields m_Fields;
};

class CSliderTrack : public CName {
    DECLARE_DYNCREATE(CSliderTrack)
public:
    // A new lane is disabled.
    CSliderTrack();
    ~CSliderTrack() override = default;
    CSliderTrack(const CSliderTrack&) = default;
    CSliderTrack& operator=(const CSliderTrack&) = default;

    // The name record, the shortcut text, status, channel, data 1, fixed value (one byte each), then
    // the capture window.
    void Serialize(CArchive& ar) override;
    static void LoadRecord(CArchive& ar, tagSliderRecord& record);
    void ApplyRecord(const tagSliderRecord& record);

    bool IsEnabled() const { return !IsFlagSet(kSliderDisabled); }
    bool IsFixedValueMode() const { return IsFlagSet(kSliderFixedValue); }
    bool IsExclusiveMode() const { return IsFlagSet(kSliderExclusive); }
    const CString& GetShortcut() const { return m_Fields.m_strShortcut; }
    int GetStatus() const { return m_Fields.m_nStatus; }
    int GetChannel() const { return m_Fields.m_nChannel; }
    int GetData1() const { return m_Fields.m_nData1; }
    int GetFixedValue() const { return m_Fields.m_nFixedValue; }
    int GetCaptureWindow() const { return m_Fields.m_nCaptureWindow; }

    // 0x80 is taken as 0x90; only 0x90, 0xA0, 0xB0, 0xC0, 0xD0 and 0xE0 are accepted.
    bool SetStatus(int nStatus);
    // Clamped to -1..15.
    bool SetChannel(int nChannel);
    // Clamped to 0..127.
    bool SetData1(int nData1);
    bool SetFixedValue(int nValue);
    bool SetCaptureWindow(int nTicks);
    bool SetFixedValueMode(bool bOn);
    bool SetExclusiveMode(bool bOn);
    bool SetShortcut(const CString& shortcut);
    // The configuration dialog switches lanes on and off itself and announces it to the views.
    bool SetEnabled(bool bEnabled);

    // Same status kind and channel (any channel for a lane of channel -1), and for notes, key
    // pressure and controllers the same data 1.
    bool Matches(DWORD dwMessage) const;

    // Disabled, no name, no shortcut, controller on any channel, zeros; the mode bits stay.
    void Reset();
    // The other lane's flags (without its version byte), name, shortcut and values.
    void Assign(const CSliderTrack& other);

private:
    bool Store(std::int32_t& field, std::int32_t nValue);

    tagSliderFields m_Fields;
};

using tagSliderTracksRecord = tagBankRecord<tagSliderRecord>;

class CSliderTracks : public CObjectRecord {
    DECLARE_DYNCREATE(CSliderTracks)
public:
    CSliderTracks();
    CSliderTracks(const CSliderTracks& other);
    CSliderTracks& operator=(const CSliderTracks&) = delete;
    ~CSliderTracks() override = default;

    // The flag word, the current index, then the 128 lanes.
    void Serialize(CArchive& ar) override;
    static void LoadRecord(CArchive& ar, tagSliderTracksRecord& record);
    void ApplyRecord(tagSliderTracksRecord& record);

    // Unchecked; callers pass 0..127.
    CSliderTrack* GetSliderTrack(int nIndex) { return &m_Lanes[nIndex]; }
    const CSliderTrack* GetSliderTrack(int nIndex) const { return &m_Lanes[nIndex]; }
    int GetCurrentIndex() const { return m_Selection.GetIndex(); }
    CSliderTrack* GetCurrentSliderTrack() const { return m_Selection.GetCurrent(); }
    bool SelectSliderTrack(int nIndex);

    // The neighbouring lane when both it and the lane are enabled and exclusive; null otherwise.
    const CSliderTrack* GetPrevExclusive(int nLane) const;
    const CSliderTrack* GetNextExclusive(int nLane) const;

    void Reset(bool bNotify);
    // The configuration dialog edits a copy and assigns it back on OK; marks the document modified.
    void Assign(const CSliderTracks& other);

private:
    bool IsExclusivePair(int a, int b) const;
    void CopyLanes(const CSliderTracks& other);

    CSliderTrack m_Lanes[kSliderTrackCount];
    CBankSelection<CSliderTrack> m_Selection{m_Lanes, kSliderTrackCount};
};
