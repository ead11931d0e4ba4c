/*
 * Sorts the playback list by time, settling ties with small integer ranks for message kind and
 * channel.
 */
#include "engine/sequencer/sequencer_event.h"

#include <algorithm>

namespace {

// At one tick a note-off (0) comes before a program change (1) and a note-on (3).
int StatusRank(DWORD dwMessage) {
    switch (dwMessage & 0xF0) {
    case 0x80:
        return 0;
    case 0xC0:
        return 1;
    case 0x90:
        return 3;
    case 0xA0:
        return 4;
    default: // controllers, channel pressure, pitch bend
        return 2;
    }
}

int ChannelRank(DWORD dwMessage) {
    const int nChannel = static_cast<int>(dwMessage & 0x0F);
    // Rank -1 puts channel 9 ahead of channel 0.
    return nChannel == 9 ? -1 : nChannel;
}

} // namespace

bool SequencerEventLess(const tagSequencerEvent& a, const tagSequencerEvent& b) {
    // Exact comparison works because the ticks are whole numbers.
    if (a.m_dTime != b.m_dTime)
        return a.m_dTime < b.m_dTime;
    const int ra = StatusRank(a.m_dwMessage);
    const int rb = StatusRank(b.m_dwMessage);
    if (ra != rb)
        return ra < rb;
    return ChannelRank(a.m_dwMessage) < ChannelRank(b.m_dwMessage);
}

void SortSequencerEvents(CSequencerEventArray& events) {
    std::stable_sort(events.begin(), events.end(), SequencerEventLess);
}
