/*
 * Holds a song's tempo, length, metre, grid and resolution with its list of references, and keeps
 * a registered player in step. Setters refuse bad or unchanged values; those that affect playback
 * tell the player before the views are updated. The references stay sorted by start, then row,
 * which inserting relies on. Loading fills and checks a record first, and ApplyRecord then swaps
 * it in without telling the player, so its caller has to do that.
 */
#include "model/song.h"

#include "framework/base/archive_count.h"
#include "model/archive_checks.h"
#include "model/pattern_bank.h"
#include "model/update_hints.h"
#include "platform/base/archive.h"
#include "platform/base/mul_div.h"

#include <algorithm>
#include <memory>
#include <new>

IMPLEMENT_DYNCREATE(CSong, CObjectRecord)

namespace {

// Not owned here, and null until a player registers, so each use tests it first.
ISongPlayer* s_pSongPlayer = nullptr;
CSong* s_pDocumentSong = nullptr;

// The smallest reference record: flag word, empty name, four words.
constexpr ULONGLONG kMinReferenceBytes = 4 + 1 + 16;

// Two references with equal start and row count as equal in both directions, as the standard sort
// and search functions require.
bool ReferenceLess(const CReference* a, const CReference* b) {
    if (a->GetStart() != b->GetStart())
        return a->GetStart() < b->GetStart();
    return a->GetRow() < b->GetRow();
}

bool IsValidResolution(int nResolution) {
    return std::find(std::begin(kResolutions), std::end(kResolutions), nResolution) != std::end(kResolutions);
}

} // namespace

ISongPlayer* GetSongPlayer() {
    return s_pSongPlayer;
}
void SetSongPlayer(ISongPlayer* pPlayer) {
    s_pSongPlayer = pPlayer;
}
CSong* GetDocumentSong() {
    return s_pDocumentSong;
}
void SetDocumentSong(CSong* pSong) {
    s_pDocumentSong = pSong;
}

// Returns -1 for a value not in the table, which is what IsValidGrid tests.
int GridToIndex(int nGrid) {
    for (int i = 0; i < kGridCount; ++i)
        if (kGridValues[i] == nGrid)
            return i;
    return -1;
}

int IndexToGrid(int nIndex) {
    return nIndex >= 0 && nIndex < kGridCount ? kGridValues[nIndex] : 0;
}

bool IsValidGrid(int nGrid) {
    return GridToIndex(nGrid) >= 0;
}

CSong::CSong(CPatternBank* pPatternBank) : m_pPatternBank(pPatternBank) {}

void CSong::SetPatternBank(CPatternBank* pBank) {
    m_pPatternBank = pBank;
    // Setting the same song again makes each reference fetch its pattern from the new bank;
    // without this they would keep pointers into the old one.
    for (CReference* pReference : m_References)
        pReference->SetSong(this);
}

int CSong::GetResolutionIndex() const {
    for (int i = 0; i < kResolutionCount; ++i)
        if (kResolutions[i] == m_nResolution)
            return i;
    return -1;
}

void CSong::GetTimeSignature(int& nNumerator, int& nDenominator, int& nGrid, int& nResolution) const {
    nNumerator = m_nNumerator;
    nDenominator = m_nDenominator;
    nGrid = m_nGrid;
    nResolution = m_nResolution;
}

std::int32_t CSong::GetBarLength() const {
    // The resolution is ticks per whole note: 384 ticks in 3/4 give a bar of 288.
    return MulDiv(m_nResolution, m_nNumerator, m_nDenominator);
}

bool CSong::SetTempo(int nTempo) {
    if (nTempo < kMinTempo || nTempo > kMaxTempo || nTempo == m_nTempo)
        return false;
    m_nTempo = nTempo;
    if (s_pSongPlayer != nullptr)
        s_pSongPlayer->UpdateTiming(*this);
    UpdateAllViews(kHintTempoChanged);
    return true;
}

bool CSong::SetLength(std::int32_t nLength) {
    if (nLength < 0 || nLength == m_nLength)
        return false;
    m_nLength = nLength;
    if (s_pSongPlayer != nullptr)
        s_pSongPlayer->UpdateEndPosition(*this);
    UpdateAllViews(kHintSongLengthChanged);
    return true;
}

bool CSong::SetNumerator(int nNumerator) {
    if (nNumerator < 1 || nNumerator > kMaxNumerator || nNumerator == m_nNumerator)
        return false;
    m_nNumerator = nNumerator;
    UpdateAllViews(kHintMetreChanged);
    return true;
}

bool CSong::SetDenominator(int nDenominator) {
    if (!IsValidGrid(nDenominator) || nDenominator == m_nDenominator)
        return false;
    m_nDenominator = nDenominator;
    // The grid is never left coarser than the denominator, a rule LoadRecord also enforces. With
    // grid 8, choosing denominator 16 raises the grid to 16.
    m_nGrid = std::max(m_nGrid, nDenominator);
    UpdateAllViews(kHintMetreChanged);
    return true;
}

bool CSong::SetGrid(int nGrid) {
    if (!IsValidGrid(nGrid) || nGrid == m_nGrid)
        return false;
    m_nGrid = nGrid;
    // The same rule from the other side: in 6/8, choosing grid 4 lowers the denominator to 4. The
    // numerator stays, so the metre becomes 6/4.
    m_nDenominator = std::min(m_nDenominator, nGrid);
    UpdateAllViews(kHintMetreChanged);
    return true;
}

bool CSong::SetResolution(int nResolution) {
    if (!IsValidResolution(nResolution) || nResolution == m_nResolution)
        return false;
    // Kept because RescaleTimes needs both resolutions and takes the new one from the member. The
    // player is told only after every tick value is converted, or it would schedule old ticks at
    // the new rate.
    const int nOld = m_nResolution;
    m_nResolution = nResolution;
    RescaleTimes(nOld);
    if (s_pSongPlayer != nullptr) {
        s_pSongPlayer->UpdateTiming(*this);
        s_pSongPlayer->UpdateEndPosition(*this);
        s_pSongPlayer->ScheduleSong(*this);
    }
    UpdateAllViews(kHintResolutionChanged);
    return true;
}

bool CSong::SetResolutionIndex(int nIndex) {
    if (nIndex < 0 || nIndex >= kResolutionCount)
        return false;
    return SetResolution(kResolutions[nIndex]);
}

// Converts the song length, the tracks of every pattern and the references, so that music keeps
// its place in bars. A length of 1000 going from 96 to 192 becomes 2000. MulDiv reports overflow
// as -1, and the old length is kept then.
void CSong::RescaleTimes(int nOldResolution) {
    const int nScaled = MulDiv(m_nLength, m_nResolution, nOldResolution);
    if (nScaled >= 0)
        m_nLength = nScaled;
    if (m_pPatternBank != nullptr)
        for (int p = 0; p < kPatternCount; ++p)
            for (int t = 0; t < kTrackCount; ++t)
                m_pPatternBank->GetPattern(p)->GetTrack(t)->RescaleTimes(m_nResolution, nOldResolution);
    for (CReference* pReference : m_References)
        pReference->RescaleTimes(m_nResolution, nOldResolution);
    // Rounding can make different starts equal, after which the row decides. Going from 480 to 96,
    // starts 10 and 11 both become 2; if the first was in row 1 and the second in row 0, they must
    // change places.
    SortReferences();
}

int CSong::IndexOfReference(const CReference* pReference) const {
    for (int i = 0; i < m_References.GetCount(); ++i)
        if (m_References[i] == pReference)
            return i;
    return -1;
}

int CSong::AddReference(int nPatternIndex, int nRow, std::int32_t nStart, std::int32_t nLength) {
    auto* pReference = new CReference(this, nPatternIndex, nRow, nStart, nLength);
    // The binary search needs the list already sorted. The new reference goes in front of any with
    // the same start and row.
    CReference** pAt = std::lower_bound(m_References.begin(), m_References.end(), pReference, ReferenceLess);
    const int nIndex = m_References.InsertAt(static_cast<int>(pAt - m_References.begin()), pReference);
    // A negative index means the list did not take the pointer, so it is still ours to delete.
    if (nIndex < 0) {
        delete pReference;
        return -1;
    }
    SetDocumentModified();
    return nIndex;
}

bool CSong::RemoveReference(CReference* pReference) {
    // The search comes first so that only a reference of this song is deleted. The caller's
    // pointer is dead once this returns true.
    const int nIndex = IndexOfReference(pReference);
    if (nIndex < 0)
        return false;
    m_References.RemoveAt(nIndex);
    delete pReference;
    SetDocumentModified();
    return true;
}

void CSong::SortReferences() {
    // Stable, so references with equal start and row keep their order from one sort to the next.
    std::stable_sort(m_References.begin(), m_References.end(), ReferenceLess);
}

void CSong::Reset(bool bNotify) {
    m_nTempo = kDefaultTempo;
    m_nLength = kDefaultSongLength;
    m_nNumerator = kDefaultNumerator;
    m_nDenominator = kDefaultDenominator;
    m_nGrid = kDefaultGrid;
    m_nResolution = kDefaultResolution;
    m_References.RemoveAll();
    // Like a load, a reset replaces tempo, resolution and length wholesale: the player's rates and end
    // must follow even without notification, or a new project would play at the old tempo.
    if (s_pSongPlayer != nullptr) {
        s_pSongPlayer->UpdateTiming(*this);
        s_pSongPlayer->UpdateEndPosition(*this);
    }
    if (bNotify)
        SetDocumentModified();
}

void CSong::New() {
    // Reset covers the song alone; a new song empties its patterns as well.
    Reset(true);
    if (m_pPatternBank != nullptr)
        m_pPatternBank->Reset(true);
    SetDocumentModified();
}

void CSong::LoadRecord(CArchive& ar, tagSongRecord& record) {
    // Nothing read here is ever divided by before it has passed its check.
    CObjectRecord header;
    header.Serialize(ar);
    // The count is read against two bounds: the most references a song may have, and 21 bytes (4 +
    // 1 + 16) as the least that one takes in the file.
    const int nCount = ReadElementCount(ar, kMaxReferences, kMinReferenceBytes);
    record.m_References.RemoveAll();
    // Room for the whole count is made before the loop, so that adding a released pointer below
    // need not allocate.
    if (!record.m_References.Reserve(nCount))
        throw std::bad_alloc();
    for (int i = 0; i < nCount; ++i) {
        auto pReference = std::make_unique<CReference>();
        // The reference has no song yet, so its pattern stays null until ApplyRecord sets one.
        pReference->Serialize(ar);
        record.m_References.Add(pReference.release());
    }
    tagSongFields& f = record.m_Fields;
    ar >> f.m_nTempo >> f.m_nLength >> f.m_nNumerator >> f.m_nDenominator >> f.m_nGrid >> f.m_nResolution;
    CheckLoadedRange(f.m_nTempo, kMinTempo, kMaxTempo);
    CheckLoadedRange(f.m_nLength, 0, INT32_MAX);
    CheckLoadedRange(f.m_nNumerator, 1, kMaxNumerator);
    // Besides being known values, the two must agree: a grid of 4 under a denominator of 8 is
    // refused, as the setters could never produce it.
    if (!IsValidGrid(f.m_nDenominator) || !IsValidGrid(f.m_nGrid) || f.m_nGrid < f.m_nDenominator ||
        !IsValidResolution(f.m_nResolution))
        throw CArchiveException(CArchiveException::badIndex);
    // The order in the file is not relied on. Sorting here keeps ApplyRecord down to a swap and
    // plain assignments.
    std::stable_sort(record.m_References.begin(), record.m_References.end(), ReferenceLess);
    record.m_dwFlags = header.GetFlagWord();
}

void CSong::ApplyRecord(tagSongRecord& record) {
    m_dwFlags = record.m_dwFlags;
    // The old references move into the record and are its concern from here on. The new ones must
    // then be tied to this song, which also finds their patterns.
    m_References.Swap(record.m_References);
    for (CReference* pReference : m_References)
        pReference->SetSong(this);
    const tagSongFields& f = record.m_Fields;
    m_nTempo = f.m_nTempo;
    m_nLength = f.m_nLength;
    m_nNumerator = f.m_nNumerator;
    m_nDenominator = f.m_nDenominator;
    m_nGrid = f.m_nGrid;
    m_nResolution = f.m_nResolution;
}

// Brings the player fully up to date after the song was replaced without telling it. Does nothing
// when no player is registered.
void CSong::Reschedule() const {
    if (s_pSongPlayer == nullptr)
        return;
    s_pSongPlayer->UpdateTiming(*this);
    s_pSongPlayer->ScheduleSong(*this);
    s_pSongPlayer->UpdateEndPosition(*this);
}

void CSong::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        CObjectRecord::Serialize(ar);
        // The casts fix the stored width at 32 bits. The order of flag word, count, references and
        // fields must match LoadRecord.
        ar << static_cast<std::int32_t>(m_References.GetCount());
        for (CReference* pReference : m_References)
            pReference->Serialize(ar);
        ar << static_cast<std::int32_t>(m_nTempo) << m_nLength << static_cast<std::int32_t>(m_nNumerator)
           << static_cast<std::int32_t>(m_nDenominator) << static_cast<std::int32_t>(m_nGrid)
           << static_cast<std::int32_t>(m_nResolution);
        return;
    }
    // Everything is read and checked before the live song changes.
    tagSongRecord record;
    LoadRecord(ar, record);
    ApplyRecord(record);
    // Passes on rates and end only; the schedule is not rebuilt here, which is the work of
    // Reschedule.
    if (s_pSongPlayer != nullptr) {
        s_pSongPlayer->UpdateTiming(*this);
        s_pSongPlayer->UpdateEndPosition(*this);
    }
}
