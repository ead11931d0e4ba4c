/*
 * Holds one track's MIDI events as heap objects in an owning pointer array, with the playback
 * settings beside them, and moves both to and from an archive. Events enter through AppendEvent,
 * AddEvent, PasteEvents or a load; single adds insert in order, while bulk work appends and sorts
 * once at the end. Bulk removal nulls slots first and closes the gaps in one pass, so no code that
 * follows event pointers may run between the two. The channel is kept apart as a relaxed value for
 * the MIDI input thread. Loading fills a separate record, which is applied once it has been read
 * and checked in full.
 */
#include "model/track.h"

#include "framework/base/archive_count.h"
#include "model/archive_checks.h"
#include "model/relaxed.h"
#include "model/update_hints.h"
#include "platform/base/archive.h"
#include "platform/base/mul_div.h"

#include <algorithm>
#include <new>

IMPLEMENT_DYNCREATE(CTrack, CName)

namespace {

// Stored size of one event: message, time and length at 4 bytes each. It must follow the fields
// that LoadRecord reads and Serialize writes.
constexpr ULONGLONG kEventBytes = 12;

// A status without a filter bit yields 0, so such an event passes only under kFilterAll.
DWORD FilterBitOf(DWORD dwStatus) {
    switch (dwStatus) {
    case kStatusNoteOff:
    case kStatusNoteOn:
        return kFilterNotes;
    case kStatusKeyPressure:
        return kFilterKeyPressure;
    case kStatusController:
        return kFilterControllers;
    case kStatusProgramChange:
        return kFilterProgramChanges;
    case kStatusChannelPressure:
        return kFilterChannelPressure;
    case kStatusPitchBend:
        return kFilterPitchBend;
    default:
        return 0;
    }
}

// A note-off given to a track is kept as a note-on: a note is one note-on with a length.
DWORD AsTrackMessage(DWORD dwMessage) {
    // Only the status nibble changes; channel, note and velocity stay. 0x00403C83, a note-off on
    // the fourth channel, becomes 0x00403C93.
    if (GetStatusKind(dwMessage) == kStatusNoteOff)
        dwMessage = (dwMessage & ~DWORD{0xF0}) | kStatusNoteOn;
    // The top byte must be clear, because CheckLoadedEvent refuses a stored message that uses it.
    return dwMessage & 0x00FFFFFF;
}

// Data bytes above 127 would leave through the MIDI output as status bytes.
constexpr DWORD kDataHighBits = 0x00808000;

// Runs before the event enters the record. A note must last at least one tick, and the length of
// any other event must be exactly 0.
void CheckLoadedEvent(const MidiEvent& event) {
    if (!IsTrackStatus(event.m_dwMessage) || (event.m_dwMessage & (0xFF000000 | kDataHighBits)) != 0)
        throw CArchiveException(CArchiveException::badSchema);
    CheckLoadedRange(event.m_nTime, 0, INT32_MAX);
    if (event.IsNoteOn())
        CheckLoadedRange(event.m_nLength, 1, INT32_MAX);
    else
        CheckLoadedRange(event.m_nLength, 0, 0);
}

// MulDiv reports overflow or a zero divisor as -1, and the old value is then kept. From resolution
// 96 to 480, time 100 becomes 100 x 480 / 96 = 500.
std::int32_t Rescale(std::int32_t nValue, int nNew, int nOld) {
    const int nScaled = MulDiv(nValue, nNew, nOld);
    return nScaled < 0 ? nValue : nScaled;
}

} // namespace

// --- CEventArray ---

void CEventArray::DeleteInPlace(int nIndex) {
    MidiEvent*& pSlot = (*this)[nIndex];
    // A slot that is already null is not counted again, so the removed count matches the number of
    // null slots.
    if (pSlot == nullptr)
        return;
    delete pSlot;
    pSlot = nullptr;
    SetRemovedCount(GetRemovedCount() + 1);
}

// Moves the surviving events forward in their old order: [A, null, B, null, C] becomes [A, B, C,
// null, null], and the two tail slots are then dropped. Each slot is nulled before its event is
// written to the kept position, so no event ends up in two slots.
void CEventArray::CompactRemoved() {
    int nKept = 0;
    const int nCount = GetCount();
    for (int i = 0; i < nCount; ++i) {
        MidiEvent* pEvent = (*this)[i];
        (*this)[i] = nullptr;
        if (pEvent != nullptr)
            (*this)[nKept++] = pEvent;
    }
    // The emptied tail goes from the end, so nothing moves again and the block shrinks step by step.
    while (GetCount() > nKept)
        RemoveAt(GetCount() - 1);
    SetRemovedCount(0);
}

// The comparison follows the pointers, as it does in InsertSorted, so CompactRemoved must have
// closed any null slots first.
void CEventArray::Sort() {
    std::stable_sort(begin(), end(),
                     [](const MidiEvent* a, const MidiEvent* b) { return EventLess(*a, *b); });
}

// On -1 the event has not been taken and still belongs to the caller: AddEvent deletes it,
// MoveEvents leaves it in its old track.
int CEventArray::InsertSorted(MidiEvent* pEvent) {
    MidiEvent** pAt = std::lower_bound(
        begin(), end(), pEvent, [](const MidiEvent* a, const MidiEvent* b) { return EventLess(*a, *b); });
    return InsertAt(static_cast<int>(pAt - begin()), pEvent);
}

// --- CTrack: events ---

void CTrack::Reset(int nTrack) {
    m_strName.Format("Track %d", nTrack + 1);
    m_Settings = tagTrackSettings{};
    // Resetting m_Settings alone would leave the old channel in force, since GetChannel reads only
    // m_nChannel.
    StoreRelaxed(m_nChannel, m_Settings.m_nChannel);
    // Resets run without notification (the document's own reset among them): nothing is marked.
    m_Events.RemoveAll();
}

int CTrack::AppendEvent(DWORD dwMessage, std::int32_t nTime, std::int32_t nLength) {
    if (!IsTrackStatus(dwMessage))
        return -1;
    // A negative time becomes 0. A note-on of velocity 0 is stored as given, unlike in AddEvent.
    MidiEvent* pEvent = new MidiEvent(AsTrackMessage(dwMessage), std::max(nTime, 0), nLength);
    const int nIndex = m_Events.Add(pEvent);
    if (nIndex < 0) {
        delete pEvent;
        return -1;
    }
    SetDocumentModified();
    return nIndex;
}

int CTrack::AddEvent(DWORD dwMessage, std::int32_t nTime, std::int32_t nLength) {
    if (!IsTrackStatus(dwMessage))
        return -1;
    MidiEvent* pEvent = new MidiEvent(AsTrackMessage(dwMessage), std::max(nTime, 0), nLength);
    // Tested after the conversion, so a note-off with velocity 0 also takes the last velocity. It
    // is set before the insertion, so the event is placed by its final contents.
    if (pEvent->IsNoteOn() && pEvent->GetData2() == 0)
        pEvent->SetNewVelocity(g_nLastVelocity);
    const int nIndex = m_Events.InsertSorted(pEvent);
    if (nIndex < 0) {
        delete pEvent;
        return -1;
    }
    SetDocumentModified();
    return nIndex;
}

bool CTrack::DeleteEvent(int nIndex) {
    if (nIndex < 0 || nIndex >= m_Events.GetCount())
        return false;
    MidiEvent* pEvent = m_Events[nIndex];
    // The slot goes before the event is freed, so the array holds no dangling pointer, and the
    // views are told last.
    m_Events.RemoveAt(nIndex);
    delete pEvent;
    UpdateAllViews(kHintTrackEventsChanged);
    return true;
}

bool CTrack::DeleteEventsInRange(std::int32_t nFrom, std::int32_t nTo) {
    bool bDeleted = false;
    for (int i = 0; i < m_Events.GetCount(); ++i) {
        const std::int32_t nTime = m_Events[i]->GetTime();
        if (nTime >= nFrom && nTime < nTo) {
            // Slots are only nulled here, so the index stays valid through the loop. With the
            // range 480..960, events at 480 and 959 go and one at 960 stays.
            m_Events.DeleteInPlace(i);
            bDeleted = true;
        }
    }
    // Must come before the views are notified, or a view reading the events could meet a null
    // slot.
    m_Events.CompactRemoved();
    if (bDeleted)
        UpdateAllViews(kHintTrackEventsChanged);
    return bDeleted;
}

void CTrack::ClearEvents() {
    m_Events.RemoveAll();
    SetDocumentModified();
}

// The time window and the filter must both accept the event. kFilterAll lifts only the type test:
// with the window 480..960 an event at 960 is still left out. A filter of 0 selects nothing.
bool CTrack::Selected(const MidiEvent& event, std::int32_t nFrom, std::int32_t nTo, DWORD dwFilter) const {
    const bool bAllTimes = nFrom < 0 || nTo <= 0;
    if (!bAllTimes && (event.GetTime() < nFrom || event.GetTime() >= nTo))
        return false;
    return (dwFilter & kFilterAll) != 0 || (dwFilter & FilterBitOf(event.GetStatus())) != 0;
}

bool CTrack::CopyEvents(CTrack& destination, std::int32_t nFrom, std::int32_t nTo, DWORD dwFilter) const {
    destination.m_Events.RemoveAll();
    for (const MidiEvent* pEvent : m_Events) {
        if (!Selected(*pEvent, nFrom, nTo, dwFilter))
            continue;
        MidiEvent* pCopy = new MidiEvent(*pEvent);
        // A copy the destination cannot take is dropped and the loop goes on, so the result may
        // hold fewer events than were selected.
        if (destination.m_Events.Add(pCopy) < 0)
            delete pCopy;
    }
    // A loaded track is ordered by time alone, so the copies are sorted again by the full event
    // order.
    destination.m_Events.Sort();
    return !destination.m_Events.IsEmpty();
}

bool CTrack::MoveEvents(CTrack& destination, std::int32_t nFrom, std::int32_t nTo, DWORD dwFilter) {
    destination.m_Events.RemoveAll();
    bool bMoved = false;
    for (int i = 0; i < m_Events.GetCount(); ++i) {
        MidiEvent* pEvent = m_Events[i];
        if (!Selected(*pEvent, nFrom, nTo, dwFilter))
            continue;
        // The event itself changes hands; a destination that cannot grow leaves it here.
        if (destination.m_Events.InsertSorted(pEvent) < 0)
            continue;
        // The slot is nulled without a delete, because the destination now owns the event. The
        // count is raised by hand, as DeleteInPlace would do.
        m_Events[i] = nullptr;
        m_Events.SetRemovedCount(m_Events.GetRemovedCount() + 1);
        bMoved = true;
    }
    // Nothing was moved, so there are no null slots to close and nothing to mark.
    if (!bMoved)
        return false;
    m_Events.CompactRemoved();
    SetDocumentModified();
    return true;
}

bool CTrack::PasteEvents(const CTrack& source, std::int32_t nPosition) {
    // The shift below reads the source's first event, so an empty source has to leave here.
    if (source.m_Events.IsEmpty())
        return false;
    // The first event is the earliest, so it sets the shift for all. Pasting events at 480 and 600
    // to position 960 gives a shift of 480 and times 960 and 1080. The sum is made in 64 bits, so
    // it cannot overflow before it is clamped.
    const std::int64_t nShift = nPosition < 0 ? 0 : std::int64_t{nPosition} - source.m_Events[0]->GetTime();
    for (const MidiEvent* pSource : source.m_Events) {
        MidiEvent* pCopy = new MidiEvent(*pSource);
        pCopy->m_nTime =
            static_cast<std::int32_t>(std::clamp<std::int64_t>(pCopy->m_nTime + nShift, 0, INT32_MAX));
        if (m_Events.Add(pCopy) < 0)
            delete pCopy;
    }
    m_Events.Sort();
    SetDocumentModified();
    return true;
}

void CTrack::RescaleTimes(int nNewResolution, int nOldResolution) {
    for (MidiEvent* pEvent : m_Events) {
        pEvent->m_nTime = Rescale(pEvent->m_nTime, nNewResolution, nOldResolution);
        // A short note can round down to nothing: 1 tick from resolution 480 to 96 is 0.2, which
        // gives 0 and is raised to 1. Other events keep their length.
        if (pEvent->IsNoteOn())
            pEvent->m_nLength = std::max(Rescale(pEvent->m_nLength, nNewResolution, nOldResolution), 1);
    }
}

// --- CTrack: settings ---

int CTrack::GetChannel() const {
    return LoadRelaxed(m_nChannel);
}

tagTrackSettings CTrack::GetSettings() const {
    tagTrackSettings settings = m_Settings;
    // The channel in m_Settings is not kept up to date by SetChannel, so the live one is put into
    // the copy.
    settings.m_nChannel = static_cast<std::int8_t>(GetChannel());
    return settings;
}

CString CTrack::GetChannelText() const {
    const int nChannel = GetChannel();
    if (nChannel < 0)
        return CString("Thru");
    CString text;
    text.Format("%d", nChannel + 1);
    return text;
}

template <typename T> bool CTrack::SetSetting(T& field, int nValue, int nMin, int nMax) {
    // The range is tested on the int, before narrowing; otherwise 300 would wrap to 44 in an 8-bit
    // field. The limits a caller passes must therefore fit T. An unchanged value marks nothing.
    if (nValue < nMin || nValue > nMax || nValue == field)
        return false;
    field = static_cast<T>(nValue);
    SetDocumentModified();
    return true;
}

bool CTrack::SetMute(bool bMute) {
    if (!SetFlagBits(m_dwFlags, kTrackMute, bMute))
        return false;
    SetDocumentModified();
    return true;
}

bool CTrack::SetSolo(bool bSolo) {
    if (!SetFlagBits(m_dwFlags, kTrackSolo, bSolo))
        return false;
    SetDocumentModified();
    return true;
}

bool CTrack::SetEditorMode(DWORD dwMode) {
    if (dwMode != kEditorMatrix && dwMode != kEditorSliders && dwMode != kEditorEventList)
        return false;
    if (GetEditorMode() == dwMode)
        return false;
    // Only the top four bits are replaced, so mute and solo survive: 0x10010000, sliders and
    // muted, becomes 0x20010000 for the event list.
    m_dwFlags = (m_dwFlags & ~kTrackEditorModeMask) | dwMode;
    SetDocumentModified();
    return true;
}

// Does not go through SetSetting, because the value must be written with one relaxed store that
// the MIDI input thread can read at any time.
bool CTrack::SetChannel(int nChannel) {
    if (nChannel < -1 || nChannel > 15 || nChannel == GetChannel())
        return false;
    StoreRelaxed(m_nChannel, static_cast<std::int8_t>(nChannel));
    SetDocumentModified();
    return true;
}

bool CTrack::SetTranspose(int n) {
    return SetSetting(m_Settings.m_nTranspose, n, -127, 127);
}
bool CTrack::SetVelocity(int n) {
    return SetSetting(m_Settings.m_nVelocity, n, -127, 127);
}
bool CTrack::SetFixedVelocity(int n) {
    return SetSetting(m_Settings.m_nFixedVelocity, n, 0, 127);
}
bool CTrack::SetDynamic(int n) {
    return SetSetting(m_Settings.m_nDynamic, n, 0, 400);
}
bool CTrack::SetQuantize(int n) {
    // The value is an index into kQuantizeNoteValues, so the upper limit is 10.
    return SetSetting(m_Settings.m_nQuantize, n, 0, kQuantizeCount - 1);
}
bool CTrack::SetShuffle(int n) {
    return SetSetting(m_Settings.m_nShuffle, n, 0, 100);
}
bool CTrack::SetLoopCount(int n) {
    return SetSetting(m_Settings.m_nLoopCount, n, 0, INT16_MAX);
}

bool CTrack::SetLoopStart(int nBar) {
    if (!SetSetting(m_Settings.m_nLoopStart, nBar, INT16_MIN, INT16_MAX))
        return false;
    // With a loop of bars 1 to 4, a start of 6 moves the end to 6 as well. SetSetting has already
    // marked the document.
    if (m_Settings.m_nLoopEnd < m_Settings.m_nLoopStart)
        m_Settings.m_nLoopEnd = m_Settings.m_nLoopStart;
    return true;
}

bool CTrack::SetLoopEnd(int nBar) {
    if (!SetSetting(m_Settings.m_nLoopEnd, nBar, INT16_MIN, INT16_MAX))
        return false;
    if (m_Settings.m_nLoopStart > m_Settings.m_nLoopEnd)
        m_Settings.m_nLoopStart = m_Settings.m_nLoopEnd;
    return true;
}

// --- CTrack: files ---

void CheckLoadedTrackSettings(const tagTrackSettings& s) {
    // The limits repeat those of the setters and must change with them. Loop start and end have no
    // check, since the setters accept any 16-bit value for them.
    CheckLoadedRange(s.m_nChannel, -1, 15);
    CheckLoadedRange(s.m_nTranspose, -127, 127);
    CheckLoadedRange(s.m_nVelocity, -127, 127);
    CheckLoadedRange(s.m_nFixedVelocity, 0, 127);
    CheckLoadedRange(s.m_nDynamic, 0, 400);
    CheckLoadedRange(s.m_nQuantize, 0, kQuantizeCount - 1);
    CheckLoadedRange(s.m_nShuffle, 0, 100);
    CheckLoadedRange(s.m_nLoopCount, 0, INT16_MAX);
}

// Touches only the record, so an exception on damaged data leaves existing tracks as they were.
void CTrack::LoadRecord(CArchive& ar, tagTrackRecord& record) {
    record.m_Name.Serialize(ar);
    const int nCount = ReadElementCount(ar, kMaxTrackEvents, kEventBytes);
    record.m_Events.RemoveAll();
    // Room for all events is taken up front, so the Add calls in the loop need not grow the array.
    if (!record.m_Events.Reserve(nCount))
        throw std::bad_alloc();
    for (int i = 0; i < nCount; ++i) {
        MidiEvent event;
        ar >> event.m_dwMessage >> event.m_nTime >> event.m_nLength;
        // The event is checked as a local value before it is allocated, so a refused one leaves
        // nothing to free.
        CheckLoadedEvent(event);
        record.m_Events.Add(new MidiEvent(event));
    }
    // A file that is not in time order would play its events out of order; events of one tick keep the
    // order they were stored in, so a track saves again exactly as it was read.
    std::stable_sort(record.m_Events.begin(), record.m_Events.end(),
                     [](const MidiEvent* a, const MidiEvent* b) { return a->GetTime() < b->GetTime(); });
    tagTrackSettings& s = record.m_Settings;
    ar >> s.m_nChannel >> s.m_nTranspose >> s.m_nVelocity >> s.m_nFixedVelocity >> s.m_nDynamic >>
        s.m_nQuantize >> s.m_nShuffle >> s.m_nLoopStart >> s.m_nLoopEnd >> s.m_nLoopCount;
    CheckLoadedTrackSettings(s);
}

void CTrack::ApplyRecord(tagTrackRecord& record) {
    CName::operator=(record.m_Name);
    m_Settings = record.m_Settings;
    // The channel is stored a second time because m_nChannel is the copy that counts.
    StoreRelaxed(m_nChannel, record.m_Settings.m_nChannel);
    m_Events.Swap(record.m_Events);
}

void CTrack::Serialize(CArchive& ar) {
    if (!ar.IsStoring()) {
        // Loading through a record means the track changes only after the whole of it has been
        // read and accepted.
        tagTrackRecord record;
        LoadRecord(ar, record);
        ApplyRecord(record);
        return;
    }
    CName::Serialize(ar);
    ar << static_cast<std::int32_t>(m_Events.GetCount());
    for (const MidiEvent* pEvent : m_Events)
        ar << pEvent->m_dwMessage << pEvent->m_nTime << pEvent->m_nLength;
    const tagTrackSettings& s = m_Settings;
    // The channel comes from GetChannel, not from m_Settings. The order of the fields must match
    // the reads in LoadRecord.
    ar << static_cast<std::int8_t>(GetChannel()) << s.m_nTranspose << s.m_nVelocity << s.m_nFixedVelocity
       << s.m_nDynamic << s.m_nQuantize << s.m_nShuffle << s.m_nLoopStart << s.m_nLoopEnd << s.m_nLoopCount;
}
