// Rebuilding the playback list: built and sorted outside the state lock, swapped in under it.

#include "engine/sequencer/sequencer_player.h"

#include "engine/sequencer/song_scheduler.h"
#include "model/pattern_bank.h"

// Reads m_pList without the lock, which holds because only the UI thread replaces it. Kept records
// stay in their sorted order.
template <typename Drop>
std::unique_ptr<CSequencerEventArray> CSequencerPlayer::CopyListWithout(Drop drop) const {
    auto pList = std::make_unique<CSequencerEventArray>();
    for (const tagSequencerEvent& record : *m_pList)
        if (!drop(record))
            pList->Add(record);
    return pList;
}

void CSequencerPlayer::ScheduleSong() {
    auto pList = std::make_unique<CSequencerEventArray>();
    const tagScheduleContext context = MakeScheduleContext(m_Song, m_Bank);
    for (const CReference* pReference : m_Song.GetReferences())
        ExpandReference(*pList, *pReference, context, m_Bank);
    // Expansion emits track by track, each note-off right after its note-on, so the list is out of
    // time order until here. The binary search in SeekLocked and the loop in DispatchDueEvents
    // need it sorted.
    SortSequencerEvents(*pList);
    InstallList(std::move(pList));
}

void CSequencerPlayer::ScheduleReference(const CReference* pReference) {
    auto pList = CopyListWithout([&](const tagSequencerEvent& e) { return e.m_pReference == pReference; });
    // A reference that is no longer in the song is not expanded again, so the call then only drops
    // its records.
    if (pReference != nullptr && m_Song.IndexOfReference(pReference) >= 0)
        ExpandReference(*pList, *pReference, MakeScheduleContext(m_Song, m_Bank), m_Bank);
    SortSequencerEvents(*pList);
    InstallList(std::move(pList));
}

void CSequencerPlayer::ScheduleTrack(const CTrack* pTrack) {
    if (pTrack == nullptr)
        return;
    std::uint8_t nPattern = kNoIndex;
    std::uint8_t nTrack = kNoIndex;
    // Records carry pattern and track indexes, not a track pointer, so the indexes are needed to
    // find the ones to drop.
    FindTrack(m_Bank, *pTrack, nPattern, nTrack);
    auto pList = CopyListWithout(
        [&](const tagSequencerEvent& e) { return e.m_nPattern == nPattern && e.m_nTrack == nTrack; });
    const tagScheduleContext context = MakeScheduleContext(m_Song, m_Bank);
    // Several references can play the same pattern; the track is expanded once for each of them.
    for (const CReference* pReference : m_Song.GetReferences())
        if (pReference->GetPattern() != nullptr && pReference->GetPattern() == pTrack->GetOwner())
            ExpandTrack(*pList, *pReference, *pTrack, context, m_Bank);
    SortSequencerEvents(*pList);
    InstallList(std::move(pList));
}

void CSequencerPlayer::RemoveReference(const CReference* pReference) {
    // Dropping records keeps the order: no sort.
    InstallList(CopyListWithout([&](const tagSequencerEvent& e) { return e.m_pReference == pReference; }));
}

void CSequencerPlayer::UpdateMuteMap() {
    if (m_Song.GetReferenceCount() == 0)
        return;
    const bool bAnySolo = AnyTrackSoloed(m_Bank);
    // The render callback may be reading the live list, so the flags are changed in a copy. A
    // disabled record holds back note-offs too; the silencing in InstallList ends notes already
    // sounding on a newly muted track.
    auto pList = CopyListWithout([](const tagSequencerEvent&) { return false; });
    for (tagSequencerEvent& record : *pList) {
        if (record.m_nPattern == kNoIndex || record.m_nTrack == kNoIndex)
            continue;
        record.m_bEnabled =
            IsTrackEnabled(*m_Bank.GetPattern(record.m_nPattern)->GetTrack(record.m_nTrack), bAnySolo);
    }
    InstallList(std::move(pList));
}

// Must be called without the state lock held, as Play, Stop and Pause do, so that the list is
// built outside it.
void CSequencerPlayer::RescheduleAndDropPending() {
    CTrack* pTrack = m_pPendingTrack;
    m_pPendingTrack = nullptr;
    m_dwLastStepTime = 0;
    if (pTrack != nullptr)
        ScheduleTrack(pTrack);
}
