/*
 * Builds, resets, loads and stores a pattern and keeps track of which of its tracks is current.
 * Loading has two steps: LoadRecord fills a separate record from the archive, then ApplyRecord
 * moves it into the pattern, so a read that throws leaves the pattern as it was. Storing writes
 * the fields in the order LoadRecord reads them.
 */
#include "model/pattern.h"

#include "model/archive_checks.h"
#include "platform/base/archive.h"

IMPLEMENT_DYNCREATE(CPattern, CName)

namespace {
constexpr const char* kNewPatternName = "Empty";
} // namespace

// The name is set only here; Reset leaves it alone, so a renamed pattern keeps its name when it is
// reset.
CPattern::CPattern() : CName(CString(kNewPatternName)) {
    for (CTrack& track : m_Tracks)
        track.SetOwner(this);
    Reset();
}

// Compares addresses, not contents, so a null pointer or another pattern's track gives -1.
int CPattern::IndexOfTrack(const CTrack* pTrack) const {
    for (int i = 0; i < kTrackCount; ++i)
        if (&m_Tracks[i] == pTrack)
            return i;
    return -1;
}

// A refused selection returns before the document is marked modified.
bool CPattern::SelectTrack(int nIndex) {
    if (!m_CurrentTrack.Select(nIndex))
        return false;
    SetDocumentModified();
    return true;
}

bool CPattern::StepTrack(int nDelta) {
    if (!m_CurrentTrack.Step(nDelta))
        return false;
    SetDocumentModified();
    return true;
}

void CPattern::Reset() {
    m_nReserved = 0;
    m_CurrentTrack.Reset();
    for (int i = 0; i < kTrackCount; ++i)
        m_Tracks[i].Reset(i);
}

void CPattern::LoadRecord(CArchive& ar, tagPatternRecord& record) {
    record.m_Name.Serialize(ar);
    ar >> record.m_nReserved >> record.m_nCurrentTrack;
    CheckLoadedRange(record.m_nCurrentTrack, 0, kTrackCount - 1);
    for (tagTrackRecord& track : record.m_Tracks)
        CTrack::LoadRecord(ar, track);
}

void CPattern::ApplyRecord(tagPatternRecord& record) {
    // CPattern's own operator= hides the base one, so the base operator is named in full.
    CName::operator=(record.m_Name);
    m_nReserved = record.m_nReserved;
    m_CurrentTrack.SetLoadedIndex(record.m_nCurrentTrack);
    for (int i = 0; i < kTrackCount; ++i)
        m_Tracks[i].ApplyRecord(record.m_Tracks[i]);
}

void CPattern::Serialize(CArchive& ar) {
    if (!ar.IsStoring()) {
        tagPatternRecord record;
        LoadRecord(ar, record);
        ApplyRecord(record);
        return;
    }
    CName::Serialize(ar);
    ar << m_nReserved << static_cast<std::int32_t>(m_CurrentTrack.GetIndex());
    for (CTrack& track : m_Tracks)
        track.Serialize(ar);
}
