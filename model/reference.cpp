/*
 * Keeps the row, start, length and pattern index of one placement, plus a pattern pointer looked
 * up from them through the song's bank. Changes of position go through Move, which has the song
 * sort its references again; changes of length alone leave the order as it is. The pattern pointer
 * is looked up again whenever the song, the index or the loaded fields change.
 */
#include "model/reference.h"

#include "model/archive_checks.h"
#include "model/pattern_bank.h"
#include "model/song.h"
#include "platform/base/archive.h"
#include "platform/base/mul_div.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CReference, CName)

CString MakeReferenceName(int nPatternIndex) {
    CString name;
    name.Format("Reference on Pattern %d", nPatternIndex + 1);
    return name;
}

CReference::CReference(CSong* pSong, int nPatternIndex, int nRow, std::int32_t nStart, std::int32_t nLength) {
    const int nResolution = pSong != nullptr ? pSong->GetResolution() : kDefaultResolution;
    // The resolution counts ticks per whole note: at 384, a length below 96 becomes 1536.
    if (nLength < nResolution / 4)
        nLength = 4 * nResolution;
    m_Fields = {nRow, nStart, nLength, nPatternIndex};
    m_strName = MakeReferenceName(nPatternIndex);
    SetSong(pSong);
}

// Calling this with the same song is useful too: it fetches the pattern again after the song's
// bank has changed.
void CReference::SetSong(CSong* pSong) {
    m_pSong = pSong;
    ResolvePattern();
}

void CReference::ResolvePattern() {
    CPatternBank* pBank = m_pSong != nullptr ? m_pSong->GetPatternBank() : nullptr;
    const int nIndex = m_Fields.m_nPatternIndex;
    // An index outside the bank, such as the default -1, gives a null pattern and not a bad
    // access.
    m_pPattern =
        pBank != nullptr && nIndex >= 0 && nIndex < kPatternCount ? pBank->GetPattern(nIndex) : nullptr;
}

std::int32_t CReference::GetBeat() const {
    return m_pSong != nullptr ? m_pSong->GetBeatLength() : kDefaultResolution / kDefaultDenominator;
}

bool CReference::SetLength(std::int32_t nLength) {
    nLength = std::max(nLength, GetBeat());
    if (nLength == m_Fields.m_nLength)
        return false;
    m_Fields.m_nLength = nLength;
    SetDocumentModified();
    return true;
}

bool CReference::SetEnd(std::int32_t nEnd) {
    // The difference of two 32-bit ticks may not fit in 32 bits, so it is taken in 64 and clamped
    // before narrowing. An end before the start gives a negative length, which SetLength lifts to
    // one beat.
    const std::int64_t nLength = std::int64_t{nEnd} - m_Fields.m_nStart;
    return SetLength(static_cast<std::int32_t>(std::clamp<std::int64_t>(nLength, INT32_MIN, INT32_MAX)));
}

bool CReference::SelectPattern(int nPatternIndex) {
    if (nPatternIndex < 0 || nPatternIndex >= kPatternCount || nPatternIndex == m_Fields.m_nPatternIndex)
        return false;
    m_Fields.m_nPatternIndex = nPatternIndex;
    ResolvePattern();
    return true;
}

bool CReference::Move(int nRow, std::int32_t nStart, std::int32_t nLength) {
    if (nRow == m_Fields.m_nRow && nStart == m_Fields.m_nStart && nLength == m_Fields.m_nLength)
        return false;
    m_Fields.m_nRow = nRow;
    m_Fields.m_nStart = nStart;
    m_Fields.m_nLength = nLength;
    // The fields must be written first, because the sort compares them. The reference's index in
    // the song may differ afterwards.
    if (m_pSong != nullptr)
        m_pSong->SortReferences();
    SetDocumentModified();
    return true;
}

bool CReference::SetRow(int nRow) {
    if (nRow < 0 || nRow >= kReferenceRows)
        return false;
    return Move(nRow, m_Fields.m_nStart, m_Fields.m_nLength);
}

bool CReference::SetStart(std::int32_t nStart) {
    return Move(m_Fields.m_nRow, std::max(nStart, 0), m_Fields.m_nLength);
}

bool CReference::SetStartKeepEnd(std::int32_t nStart) {
    const std::int64_t nEnd = std::int64_t{m_Fields.m_nStart} + m_Fields.m_nLength;
    // The end stays fixed while the start moves. With start 100, length 50 and a beat of 24, a new
    // start of 140 leaves only 10 ticks, so the length becomes 24 and the start 126. A new start
    // of -10 stops at 0 with length 150.
    const std::int64_t nLength = std::max<std::int64_t>(nEnd - nStart, GetBeat());
    const std::int64_t nNewStart = std::max<std::int64_t>(nEnd - nLength, 0);
    if (nNewStart == m_Fields.m_nStart)
        return false;
    return Move(m_Fields.m_nRow, static_cast<std::int32_t>(nNewStart),
                static_cast<std::int32_t>(nEnd - nNewStart));
}

bool CReference::SetRowAndStart(int nRow, std::int32_t nStart) {
    return Move(std::clamp(nRow, 0, kReferenceRows - 1), std::max(nStart, 0), m_Fields.m_nLength);
}

void CReference::RescaleTimes(int nNewResolution, int nOldResolution) {
    const int nStart = MulDiv(m_Fields.m_nStart, nNewResolution, nOldResolution);
    const int nLength = MulDiv(m_Fields.m_nLength, nNewResolution, nOldResolution);
    // MulDiv gives -1 on overflow; the old value is kept then. Nothing is sorted here, since the
    // song sorts once after rescaling all its references.
    if (nStart >= 0)
        m_Fields.m_nStart = nStart;
    if (nLength >= 0)
        m_Fields.m_nLength = std::max(nLength, 1);
}

void CReference::CheckLoaded(const tagReferenceFields& f) {
    CheckLoadedRange(f.m_nRow, 0, kReferenceRows - 1);
    CheckLoadedRange(f.m_nStart, 0, INT32_MAX);
    CheckLoadedRange(f.m_nLength, 1, INT32_MAX);
    // Summed in 64 bits so that an end beyond the 32-bit range is caught and not wrapped.
    CheckLoadedRange(std::int64_t{f.m_nStart} + f.m_nLength, 0, INT32_MAX);
    CheckLoadedRange(f.m_nPatternIndex, 0, kPatternCount - 1);
}

void CReference::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        CName::Serialize(ar);
        ar << m_Fields.m_nRow << m_Fields.m_nStart << m_Fields.m_nLength << m_Fields.m_nPatternIndex;
        return;
    }
    // Name and fields are read into temporaries, so a failed read or check leaves this reference
    // unchanged.
    CName name;
    name.Serialize(ar);
    tagReferenceFields fields;
    ar >> fields.m_nRow >> fields.m_nStart >> fields.m_nLength >> fields.m_nPatternIndex;
    CheckLoaded(fields);
    CName::operator=(name);
    m_Fields = fields;
    ResolvePattern();
}
