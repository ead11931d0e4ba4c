/*
 * Defines which MIDI messages each slider lane shows and keeps the table of lanes with its current
 * one. A lane's value setters bring input into range or refuse it and mark the document modified
 * only on a real change. Loading has two steps at both levels: LoadRecord reads and checks into a
 * record, then ApplyRecord copies that into the live object, so a damaged file changes nothing.
 */
#include "model/slider_track.h"

#include "model/archive_checks.h"
#include "model/midi_event.h"
#include "platform/base/archive.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CSliderTrack, CName)
IMPLEMENT_DYNCREATE(CSliderTracks, CObjectRecord)

namespace {

// 0x80 is left out on purpose: note lanes are kept as 0x90. SetStatus converts 0x80 before asking,
// while a file holding 0x80 is refused.
bool IsLaneStatus(int nStatus) {
    return nStatus == 0x90 || nStatus == 0xA0 || nStatus == 0xB0 || nStatus == 0xC0 || nStatus == 0xD0 ||
           nStatus == 0xE0;
}

// Lanes of these kinds follow one note or controller number.
bool UsesData1(int nStatus) {
    return nStatus == 0x80 || nStatus == 0x90 || nStatus == 0xA0 || nStatus == 0xB0;
}

} // namespace

void CSliderTrack::LoadRecord(CArchive& ar, tagSliderRecord& record) {
    record.m_Name.Serialize(ar);
    ar >> record.m_Fields.m_strShortcut;
    std::uint8_t nStatus = 0;
    // Signed, so that the stored byte 0xFF reads as -1, any channel. Read unsigned it would be 255
    // and fail the range check.
    std::int8_t nChannel = 0;
    std::uint8_t nData1 = 0;
    std::uint8_t nFixed = 0;
    std::int32_t nWindow = 0;
    ar >> nStatus >> nChannel >> nData1 >> nFixed >> nWindow;
    if (!IsLaneStatus(nStatus))
        throw CArchiveException(CArchiveException::badIndex);
    CheckLoadedRange(nChannel, -1, 15);
    CheckLoadedRange(nData1, 0, 127);
    CheckLoadedRange(nFixed, 0, 127);
    record.m_Fields.m_nStatus = nStatus;
    record.m_Fields.m_nChannel = nChannel;
    record.m_Fields.m_nData1 = nData1;
    record.m_Fields.m_nFixedValue = nFixed;
    record.m_Fields.m_nCaptureWindow = nWindow;
}

void CSliderTrack::ApplyRecord(const tagSliderRecord& record) {
    CName::operator=(record.m_Name);
    m_Fields = record.m_Fields;
}

// --- CSliderTrack ---

CSliderTrack::CSliderTrack() {
    // Sets only this bit and keeps what the base class put in the flag word.
    m_dwFlags |= kSliderDisabled;
}

// The shared end of the numeric setters. It checks no range, so callers pass a value already
// clamped or accepted. Because the comparison sees the clamped value, SetData1(200) on a lane
// already at 127 returns false and marks nothing.
bool CSliderTrack::Store(std::int32_t& field, std::int32_t nValue) {
    if (field == nValue)
        return false;
    field = nValue;
    SetDocumentModified();
    return true;
}

bool CSliderTrack::SetStatus(int nStatus) {
    // Converted before the check, since note-off is not a lane status of its own.
    if (nStatus == 0x80)
        nStatus = 0x90;
    if (!IsLaneStatus(nStatus))
        return false;
    return Store(m_Fields.m_nStatus, nStatus);
}

bool CSliderTrack::SetChannel(int nChannel) {
    return Store(m_Fields.m_nChannel, std::clamp(nChannel, -1, 15));
}
bool CSliderTrack::SetData1(int nData1) {
    return Store(m_Fields.m_nData1, std::clamp(nData1, 0, 127));
}
bool CSliderTrack::SetFixedValue(int nValue) {
    return Store(m_Fields.m_nFixedValue, std::clamp(nValue, 0, 127));
}
bool CSliderTrack::SetCaptureWindow(int nTicks) {
    return Store(m_Fields.m_nCaptureWindow, nTicks);
}

bool CSliderTrack::SetFixedValueMode(bool bOn) {
    if (!SetFlagBits(m_dwFlags, kSliderFixedValue, bOn))
        return false;
    SetDocumentModified();
    return true;
}

bool CSliderTrack::SetExclusiveMode(bool bOn) {
    if (!SetFlagBits(m_dwFlags, kSliderExclusive, bOn))
        return false;
    SetDocumentModified();
    return true;
}

bool CSliderTrack::SetEnabled(bool bEnabled) {
    // The flag has the opposite sense, hence the negation. Unlike the other setters this one does
    // not mark the document modified; that is left to the caller.
    return SetFlagBits(m_dwFlags, kSliderDisabled, !bEnabled);
}

bool CSliderTrack::SetShortcut(const CString& shortcut) {
    if (shortcut == m_Fields.m_strShortcut)
        return false;
    m_Fields.m_strShortcut = shortcut;
    SetDocumentModified();
    return true;
}

bool CSliderTrack::Matches(DWORD dwMessage) const {
    // A lane with status 0xB0, channel -1 and data 1 of 7 takes controller 7 on any channel; with
    // channel 0 it takes it on that channel only. A pitch bend lane (0xE0) ignores data 1, which
    // there is part of the bend value and not a number to follow.
    if (static_cast<int>(GetStatusKind(dwMessage)) != m_Fields.m_nStatus)
        return false;
    if (m_Fields.m_nChannel >= 0 && GetMessageChannel(dwMessage) != m_Fields.m_nChannel)
        return false;
    return !UsesData1(m_Fields.m_nStatus) || ::GetData1(dwMessage) == m_Fields.m_nData1;
}

// Marks nothing modified, so that the table can reset all its lanes and notify once.
void CSliderTrack::Reset() {
    m_dwFlags |= kSliderDisabled;
    m_strName = CString();
    m_Fields = tagSliderFields{};
}

void CSliderTrack::Assign(const CSliderTrack& other) {
    CopyFlagsKeepingVersion(other);
    m_strName = other.m_strName;
    m_Fields = other.m_Fields;
}

void CSliderTrack::Serialize(CArchive& ar) {
    if (!ar.IsStoring()) {
        // The lane changes only after the whole record has read and passed its checks.
        tagSliderRecord record;
        LoadRecord(ar, record);
        ApplyRecord(record);
        return;
    }
    CName::Serialize(ar);
    ar << m_Fields.m_strShortcut;
    // The widths and signs must match the locals in LoadRecord. Channel -1 is written as 0xFF.
    ar << static_cast<std::uint8_t>(m_Fields.m_nStatus) << static_cast<std::int8_t>(m_Fields.m_nChannel)
       << static_cast<std::uint8_t>(m_Fields.m_nData1) << static_cast<std::uint8_t>(m_Fields.m_nFixedValue)
       << m_Fields.m_nCaptureWindow;
}

// --- CSliderTracks ---

CSliderTracks::CSliderTracks() = default;

// The selection is built over this table's own lanes by its member initializer, and only the index
// is carried over. A selection taken from the other table would refer to the other table's lanes.
CSliderTracks::CSliderTracks(const CSliderTracks& other) : CObjectRecord(other) {
    CopyLanes(other);
}

void CSliderTracks::CopyLanes(const CSliderTracks& other) {
    for (int i = 0; i < kSliderTrackCount; ++i)
        m_Lanes[i].Assign(other.m_Lanes[i]);
    m_Selection.SetLoadedIndex(other.GetCurrentIndex());
}

void CSliderTracks::Assign(const CSliderTracks& other) {
    CopyLanes(other);
    SetDocumentModified();
}

bool CSliderTracks::SelectSliderTrack(int nIndex) {
    if (!m_Selection.Select(nIndex))
        return false;
    SetDocumentModified();
    return true;
}

bool CSliderTracks::IsExclusivePair(int a, int b) const {
    // The bounds are tested before any lane is touched, because the neighbour lookups pass -1 for
    // the lane before 0 and 128 for the one after 127.
    if (a < 0 || b < 0 || a >= kSliderTrackCount || b >= kSliderTrackCount)
        return false;
    const CSliderTrack& la = m_Lanes[a];
    const CSliderTrack& lb = m_Lanes[b];
    return la.IsEnabled() && lb.IsEnabled() && la.IsExclusiveMode() && lb.IsExclusiveMode();
}

const CSliderTrack* CSliderTracks::GetPrevExclusive(int nLane) const {
    return IsExclusivePair(nLane - 1, nLane) ? &m_Lanes[nLane - 1] : nullptr;
}

const CSliderTrack* CSliderTracks::GetNextExclusive(int nLane) const {
    return IsExclusivePair(nLane, nLane + 1) ? &m_Lanes[nLane + 1] : nullptr;
}

void CSliderTracks::Reset(bool bNotify) {
    m_Selection.Reset();
    for (CSliderTrack& lane : m_Lanes)
        lane.Reset();
    // One notification stands for all lanes.
    if (bNotify)
        SetDocumentModified();
}

void CSliderTracks::LoadRecord(CArchive& ar, tagSliderTracksRecord& record) {
    ReadBankRecord(ar, kSliderTrackCount, CSliderTrack::LoadRecord, record);
}

void CSliderTracks::ApplyRecord(tagSliderTracksRecord& record) {
    // The flag word comes back from the shared bank code, which hands each lane's record to the
    // lambda.
    m_dwFlags = ApplyBankRecord(record, m_Selection,
                                [this](int i, const tagSliderRecord& lane) { m_Lanes[i].ApplyRecord(lane); });
}

void CSliderTracks::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        StoreBank(ar, *this, m_Selection);
        return;
    }
    tagSliderTracksRecord record;
    LoadRecord(ar, record);
    ApplyRecord(record);
}
