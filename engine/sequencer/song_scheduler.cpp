/*
 * Expands references to patterns into flat playback records at absolute song ticks.
 * ExpandReference walks the pattern's tracks, ExpandTrack places each event and its loop copies,
 * and tagExpansion moves the time, rewrites the message and pairs each note-on with a note-off.
 * Records are appended unsorted, so the caller has to sort the list before it is played.
 */
#include "engine/sequencer/song_scheduler.h"

#include "model/pattern_bank.h"
#include "model/song.h"
#include "platform/base/mul_div.h"

#include <algorithm>
#include <cmath>

namespace {

// Keeps the status byte and replaces both data bytes. The values are not masked, so a negative or
// large one would spill into other bits; callers clamp what they compute.
DWORD WithData(DWORD dwMessage, int nData1, int nData2) {
    return (dwMessage & 0xFF) | (static_cast<DWORD>(nData1) << 8) | (static_cast<DWORD>(nData2) << 16);
}

// ExpandTrack fills the four references by position, so their order matters, and sets the
// remaining fields before the first Add.
struct tagExpansion {
    CSequencerEventArray& out;
    const CReference& reference;
    const CTrack& track;
    const tagScheduleContext& context;
    double dEnd = 0.0;
    std::uint8_t nPattern = kNoIndex;
    std::uint8_t nTrack = kNoIndex;
    std::uint8_t bEnabled = 1;
    int nQuantize = 0;
    int nShuffle = kShuffleNone;

    void Append(const MidiEvent& event, double dTime, DWORD dwMessage) {
        tagSequencerEvent record;
        record.m_pReference = &reference;
        record.m_pEvent = &event;
        record.m_dTime = dTime;
        record.m_dwMessage = dwMessage;
        record.m_nPattern = nPattern;
        record.m_nTrack = nTrack;
        record.m_bEnabled = bEnabled;
        out.Add(record);
    }

    // One occurrence of the event at tick t0 (the event's own place or a loop copy).
    void Add(const MidiEvent& event, double t0) {
        // Quantizing comes before the swing; rounding to the grid afterwards could undo it.
        double t = QuantizeTime(t0, nQuantize, context.m_nResolution);
        t = SwingTime(t, nShuffle, context.m_nResolution, context.m_nDenominator);
        const DWORD dwMessage = ScheduledMessage(event.GetMessage(), track);
        // Only a note-on needs the end check and a note-off; other events go out once.
        if (!event.IsNoteOn()) {
            Append(event, t, dwMessage);
            return;
        }
        // A note pushed to or past the end of its reference would end before it starts: it is dropped.
        // Otherwise its note-off stays at least one tick after it, because t and the end are whole ticks.
        if (t >= dEnd)
            return;
        Append(event, t, dwMessage);
        // A note reaching beyond the reference is cut at its end: at tick 700 with length 200 and
        // an end of 768, the note-off lands on 768.
        const double dOff = std::min(t + event.GetLength(), dEnd);
        // Only the status kind changes, 0x93 to 0x83 for example, so the note-off has the same
        // channel and transposed key as its note-on.
        Append(event, dOff, (dwMessage & ~DWORD{0xF0}) | 0x80);
    }
};

} // namespace

tagScheduleContext MakeScheduleContext(const CSong& song, const CPatternBank& bank) {
    tagScheduleContext context;
    context.m_nResolution = song.GetResolution();
    context.m_nNumerator = song.GetNumerator();
    context.m_nDenominator = song.GetDenominator();
    context.m_bAnySolo = AnyTrackSoloed(bank);
    return context;
}

// Covers the whole bank, so a solo in a pattern that no reference plays still disables the
// unsoloed tracks.
bool AnyTrackSoloed(const CPatternBank& bank) {
    for (int p = 0; p < kPatternCount; ++p)
        for (int t = 0; t < kTrackCount; ++t)
            if (bank.GetPattern(p)->GetTrack(t)->IsSoloed())
                return true;
    return false;
}

// Mute wins over solo: a track with both set stays off.
std::uint8_t IsTrackEnabled(const CTrack& track, bool bAnySolo) {
    if (track.IsMuted())
        return 0;
    if (track.IsSoloed())
        return 1;
    return bAnySolo ? 0 : 1;
}

// Sets both indexes or leaves both at kNoIndex, which UpdateMuteMap skips.
void FindTrack(const CPatternBank& bank, const CTrack& track, std::uint8_t& nPattern, std::uint8_t& nTrack) {
    nPattern = kNoIndex;
    nTrack = kNoIndex;
    const CPattern* pPattern = track.GetOwner();
    const int nPatternIndex = bank.IndexOfPattern(pPattern);
    if (nPatternIndex < 0)
        return;
    const int nTrackIndex = pPattern->IndexOfTrack(&track);
    if (nTrackIndex < 0)
        return;
    nPattern = static_cast<std::uint8_t>(nPatternIndex);
    nTrack = static_cast<std::uint8_t>(nTrackIndex);
}

// Rounds to the nearest multiple of the step, halves upward: with a step of 48, tick 100 goes to
// 96 and tick 120 to 144. A setting outside the table's range leaves the time alone.
double QuantizeTime(double dTime, int nQuantize, int nResolution) {
    if (nQuantize < 1 || nQuantize >= kQuantizeCount)
        return dTime;
    const std::int64_t nStep = nResolution / kQuantizeNoteValues[nQuantize];
    if (nStep < 1)
        return dTime;
    const auto nTime = static_cast<std::int64_t>(dTime);
    const std::int64_t nRest = nTime % nStep;
    // Needed for a step of 1 as well: half of it is 0 in integers, so without this return every
    // time would move one tick later.
    if (nRest == 0)
        return dTime;
    return static_cast<double>(nTime - nRest + (nRest >= nStep / 2 ? nStep : 0));
}

// With a resolution of 768 and a denominator of 4 a beat is 192 ticks, and offsets 48 to 144 into
// it, both included, are moved.
double SwingTime(double dTime, int nShuffle, int nResolution, int nDenominator) {
    if (nShuffle == kShuffleNone || nDenominator <= 0)
        return dTime;
    const std::int64_t nBeat = nResolution / nDenominator;
    if (nBeat < 1)
        return dTime;
    const auto nTime = static_cast<std::int64_t>(dTime);
    const std::int64_t b0 = nTime - nTime % nBeat;
    const std::int64_t b1 = b0 + nBeat;
    // Only the middle half of a beat moves.
    if (nTime < b0 + nBeat / 4 || nTime > b1 - nBeat / 4)
        return dTime;
    // Scales the distance from the beat's start: at shuffle 25, an offset of 96 becomes 48, so the
    // event comes earlier.
    if (nShuffle < kShuffleNone)
        return static_cast<double>(b0 + MulDiv(static_cast<int>(nTime - b0), nShuffle, 50));
    // Scales the distance to the next beat instead: at shuffle 75, 96 ticks before it become 48,
    // so the event comes later.
    return static_cast<double>(b1 - MulDiv(static_cast<int>(b1 - nTime), 100 - nShuffle, 50));
}

// Dynamic scales the distance from 64 in percent, then the track velocity is added: velocity 100
// at dynamic 50 and track velocity 0 gives 64 + 18 = 82. The lower limit is 1 because MIDI treats
// a note-on with velocity 0 as a note-off.
int ScheduledVelocity(int nVelocity, const CTrack& track) {
    const int v = track.GetFixedVelocity() > 0 ? track.GetFixedVelocity() : std::min(nVelocity, 127);
    const int nScaled = track.GetVelocity() + 64 - MulDiv(64 - v, track.GetDynamic(), 100);
    return std::clamp(nScaled, 1, 127);
}

DWORD ScheduledMessage(DWORD dwMessage, const CTrack& track) {
    const int nChannel = track.GetChannel();
    // A negative track channel keeps the event's own.
    if (nChannel >= 0)
        dwMessage = (dwMessage & ~DWORD{0x0F}) | static_cast<DWORD>(nChannel);
    const int nData1 = GetData1(dwMessage);
    const int nData2 = GetData2(dwMessage);
    switch (GetStatusKind(dwMessage)) {
    case kStatusNoteOn:
        return WithData(dwMessage, std::clamp(nData1 + track.GetTranspose(), 0, 127),
                        ScheduledVelocity(nData2, track));
    case kStatusKeyPressure:
        // Key pressure is transposed like the notes, so that it reaches the key that is sounding.
        return WithData(dwMessage, std::clamp(nData1 + track.GetTranspose(), 0, 127), nData2);
    default:
        return dwMessage;
    }
}

void ExpandTrack(CSequencerEventArray& out, const CReference& reference, const CTrack& track,
                 const tagScheduleContext& context, const CPatternBank& bank) {
    if (track.GetEventCount() == 0)
        return;
    tagExpansion expansion{out, reference, track, context};
    const double dStart = reference.GetStart();
    expansion.dEnd = dStart + reference.GetLength();
    // A muted track is expanded all the same, with its records disabled, so UpdateMuteMap can
    // switch it on later.
    expansion.bEnabled = IsTrackEnabled(track, context.m_bAnySolo);
    expansion.nQuantize = track.GetQuantize();
    expansion.nShuffle = track.GetShuffle();
    FindTrack(bank, track, expansion.nPattern, expansion.nTrack);

    const int nLoopCount = track.GetLoopCount();
    double dLoopFrom = 0.0;
    double dLoopTo = 0.0;
    if (nLoopCount >= 1) {
        // Loop bars count from 1 and the end bar is exclusive: at resolution 768 in 3/4 a bar is
        // 576 ticks, and a loop from 2 to 4 covers offsets 576 up to 1728.
        const double dBar = MulDiv(context.m_nResolution, context.m_nNumerator, context.m_nDenominator);
        dLoopFrom = dStart + dBar * (track.GetLoopStart() - 1);
        dLoopTo = dStart + dBar * (track.GetLoopEnd() - 1);
    }
    const double dLoopLength = dLoopTo - dLoopFrom;

    for (const MidiEvent* pEvent : track.GetEvents()) {
        const double t0 = dStart + pEvent->GetTime();
        // Leaving the loop here relies on the track's events being in time order.
        if (t0 >= expansion.dEnd)
            break;
        expansion.Add(*pEvent, t0);
        // Without a loop both bounds are 0, so the range is empty and no copies are made.
        if (!(dLoopFrom <= t0 && t0 < dLoopTo))
            continue;
        // Copies come on top of the original, so a count of 2 plays the range three times. Each
        // starts from the unquantized time and is quantized and swung at its own place.
        for (int k = 1; k <= nLoopCount; ++k) {
            const double tk = t0 + k * dLoopLength;
            if (tk >= expansion.dEnd)
                break;
            expansion.Add(*pEvent, tk);
        }
    }
}

void ExpandReference(CSequencerEventArray& out, const CReference& reference,
                     const tagScheduleContext& context, const CPatternBank& bank) {
    const CPattern* pPattern = reference.GetPattern();
    if (pPattern == nullptr)
        return;
    for (int t = 0; t < kTrackCount; ++t)
        ExpandTrack(out, reference, *pPattern->GetTrack(t), context, bank);
}
