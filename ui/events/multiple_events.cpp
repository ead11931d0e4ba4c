/*
 * Turns the dialog's settings into timed MIDI messages and puts them into a track. Insertion first
 * makes room if asked, then has the events generated from a normalized copy of the settings; the
 * mode picks the generator, and each generator adds value, time and step to a shared series that
 * builds the message and note length and stops at the limit. Sorting and the view update come
 * once, after the last event is appended.
 */
#include "ui/events/multiple_events.h"

#include "model/track.h"
#include "model/update_hints.h"

#include <algorithm>
#include <cstdlib>

tagMultipleEventsSettings g_MultipleEvents;

namespace {

// Set by the first InitMultipleEventsEnd, so an end the user has edited since is not overwritten
// when the call is repeated.
bool g_bEndInitialised = false;

// The two bounds of the varying byte: its start value and its target.
struct tagValueRange {
    int nFrom = 0;
    int nTo = 0;
    // The distance between the bounds; the range holds one value more, as both bounds belong to
    // it. From 10 to 4 the span is 6 and there are 7 values, and Sign() makes them run downwards.
    std::uint64_t Span() const { return static_cast<std::uint64_t>(std::abs(nTo - nFrom)); }
    int Sign() const { return nTo >= nFrom ? 1 : -1; }
};

tagValueRange VaryingRange(const tagMultipleEventsSettings& settings) {
    if (VariesData1(settings))
        return {settings.nData1, settings.nTargetData1};
    return {settings.nData2, settings.nTargetData2};
}

// The message of one event whose varying byte has the value.
DWORD MessageWith(const tagMultipleEventsSettings& settings, int nValue) {
    int nData1 = settings.nData1;
    // Kinds with a single data byte get 0 here, whatever the settings still hold for the second
    // one.
    int nData2 = HasSecondDataByte(settings) ? settings.nData2 : 0;
    if (VariesData1(settings))
        nData1 = nValue;
    else
        nData2 = nValue;
    return MakeMultipleEventMessage(GetMultipleEventStatus(settings), settings.nChannel, nData1, nData2);
}

// Builds the events of one generator, never more than the limit.
class CEventSeries {
public:
    CEventSeries(const tagMultipleEventsSettings& settings, std::size_t nLimit)
        : m_Settings(settings), m_nLimit(nLimit) {}

    bool IsFull() const { return m_Events.size() >= m_nLimit; }
    void Reserve(std::uint64_t nCount) {
        // The count can be far larger than what will be kept, so the reservation is capped at the
        // limit.
        m_Events.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(nCount, m_nLimit)));
    }
    void Add(int nValue, std::int64_t nTime, std::int64_t nStep) {
        if (IsFull())
            return;
        // Narrowing the time loses nothing: the generators go no further than nEnd, which is
        // itself 32-bit.
        m_Events.push_back({MessageWith(m_Settings, nValue), static_cast<std::int32_t>(nTime),
                            GetGeneratedNoteLength(m_Settings, nStep)});
    }
    std::vector<tagGeneratedEvent> Take() { return std::move(m_Events); }

private:
    // Held by reference: the settings must outlive the series and stay unchanged while events are
    // added.
    const tagMultipleEventsSettings& m_Settings;
    std::size_t m_nLimit;
    std::vector<tagGeneratedEvent> m_Events;
};

void GenerateFixedValues(const tagMultipleEventsSettings& s, std::int64_t nRaster, CEventSeries& series) {
    const std::int64_t nStretch = std::int64_t{s.nEnd} - s.nStart;
    // Rounded up, because a last partial step still gets an event: a stretch of 100 at raster 24
    // has five, at offsets 0, 24, 48, 72 and 96.
    series.Reserve(static_cast<std::uint64_t>((nStretch + nRaster - 1) / nRaster));
    const int nValue = VariesData1(s) ? s.nData1 : s.nData2;
    for (std::int64_t t = s.nStart; t < s.nEnd && !series.IsFull(); t += nRaster)
        series.Add(nValue, t, nRaster);
}

// The number of raster steps after the first event: the stretch less one step, in whole steps.
std::int64_t QuantizedSteps(const tagMultipleEventsSettings& s, std::int64_t nRaster) {
    // Taking one step off first leaves the last event a whole raster before the end. A stretch of
    // 100 at raster 24 gives 76 / 24 = 3 steps, so events at offsets 0, 24, 48 and 72.
    return (std::int64_t{s.nEnd} - s.nStart - nRaster) / nRaster;
}

void GenerateQuantizedFade(const tagMultipleEventsSettings& s, std::int64_t nRaster, CEventSeries& series) {
    const std::int64_t nSteps = QuantizedSteps(s, nRaster);
    // With a stretch shorter than two rasters nothing is generated; the check also keeps the
    // division by n below from dividing by zero.
    if (nSteps <= 0)
        return;
    const tagValueRange range = VaryingRange(s);
    const std::uint64_t n = static_cast<std::uint64_t>(nSteps);
    series.Reserve(n + 1);
    // Rounded to the nearest value, so the first event has the start value and the last the end value.
    for (std::uint64_t i = 0; i <= n && !series.IsFull(); ++i) {
        // Adding n / 2 before dividing rounds to nearest. From 0 to 127 in 4 steps the values are
        // 0, 32, 64, 95 and 127.
        const auto nOffset = static_cast<int>((range.Span() * i + n / 2) / n);
        series.Add(range.nFrom + range.Sign() * nOffset, s.nStart + static_cast<std::int64_t>(i) * nRaster,
                   nRaster);
    }
}

void GenerateLinearFade(const tagMultipleEventsSettings& s, CEventSeries& series) {
    const tagValueRange range = VaryingRange(s);
    const std::uint64_t nCount = range.Span() + 1;
    const std::uint64_t nStretch = static_cast<std::uint64_t>(std::int64_t{s.nEnd} - s.nStart);
    // Splits the stretch into nCount parts with boundaries rounded to the tick, so rounding errors
    // do not add up. A stretch of 10 with 4 values has its boundaries at 0, 3, 5, 8 and 10.
    auto position = [&](std::uint64_t k) {
        return static_cast<std::int64_t>((nStretch * k + nCount / 2) / nCount);
    };
    series.Reserve(nCount);
    for (std::uint64_t k = 0; k < nCount && !series.IsFull(); ++k) {
        const std::int64_t nAt = position(k);
        // The step is the distance to the next boundary, so it varies by a tick (3, 2, 3, 2 in
        // that example) and legato notes meet without gaps. With more values than ticks some steps
        // are 0 and several events share a tick.
        series.Add(range.nFrom + range.Sign() * static_cast<int>(k), s.nStart + nAt, position(k + 1) - nAt);
    }
}

void GenerateRandom(const tagMultipleEventsSettings& s, std::int64_t nRaster, const EventRandomSource& random,
                    CEventSeries& series) {
    const std::int64_t nSteps = QuantizedSteps(s, nRaster);
    if (nSteps <= 0)
        return;
    const tagValueRange range = VaryingRange(s);
    const std::uint64_t nValues = range.Span() + 1;
    series.Reserve(static_cast<std::uint64_t>(nSteps) + 1);
    for (std::int64_t i = 0; i <= nSteps && !series.IsFull(); ++i) {
        // Going through unsigned keeps the draw from being negative, so the remainder stays within
        // 0..Span() even if a source returns a negative number.
        const auto nDraw = static_cast<std::uint64_t>(static_cast<unsigned>(random()));
        series.Add(range.nFrom + range.Sign() * static_cast<int>(nDraw % nValues), s.nStart + i * nRaster,
                   nRaster);
    }
}

} // namespace

bool InitMultipleEventsEnd(int nResolution) {
    if (g_bEndInitialised)
        return false;
    g_bEndInitialised = true;
    g_MultipleEvents.nEnd = 4 * nResolution;
    return true;
}

int GetEventStatusIndex(int nStatus) {
    // Note-off is looked up as note-on, since the table has no entry of its own for it.
    const DWORD dwKind = nStatus == 0x80 ? 0x90 : static_cast<DWORD>(nStatus);
    for (int i = 0; i < kMultipleEventStatusCount; ++i) {
        if (kMultipleEventStatuses[i] == dwKind)
            return i;
    }
    return -1;
}

DWORD GetMultipleEventStatus(const tagMultipleEventsSettings& settings) {
    // The index is clamped, so a setting out of range selects the first or last kind instead of
    // reading past the table.
    return kMultipleEventStatuses[std::clamp(settings.nStatus, 0, kMultipleEventStatusCount - 1)];
}

bool HasSecondDataByte(const tagMultipleEventsSettings& settings) {
    const DWORD dwStatus = GetMultipleEventStatus(settings);
    return dwStatus != 0xC0 && dwStatus != 0xD0;
}

bool VariesData1(const tagMultipleEventsSettings& settings) {
    // With one data byte the nVariable setting is ignored.
    return !HasSecondDataByte(settings) || settings.nVariable == kVaryData1;
}

bool UsesQuantizedPositions(const tagMultipleEventsSettings& settings) {
    return settings.nMode != kEventsFade || settings.nPlacement == kPlaceQuantizedPositions;
}

int GetMinimumData2(const tagMultipleEventsSettings& settings) {
    return GetMultipleEventStatus(settings) == 0x90 ? 1 : 0;
}

bool NormalizeMultipleEvents(tagMultipleEventsSettings& settings) {
    const tagMultipleEventsSettings before = settings;
    const int nMinimum = GetMinimumData2(settings);
    settings.nData2 = std::max(settings.nData2, nMinimum);
    settings.nTargetData2 = std::max(settings.nTargetData2, nMinimum);
    if (settings.nMode != kEventsFade)
        settings.nPlacement = kPlaceQuantizedPositions;
    return !(settings == before);
}

std::int32_t GetQuantizeRaster(int nResolution, int nQuantize) {
    const int nNoteValue = kEventQuantizeNoteValues[std::clamp(nQuantize, 0, kEventQuantizeCount - 1)];
    // For example, 384 ticks per whole note at index 5 (a sixteenth) give 24 ticks. The lower
    // bound of 1 matters because the generators divide by the raster and advance by it.
    return std::max(nResolution / nNoteValue, 1);
}

std::int32_t GetGeneratedNoteLength(const tagMultipleEventsSettings& settings, std::int64_t nStep) {
    if (GetMultipleEventStatus(settings) != 0x90)
        return 0;
    // Clamping first makes the narrowing casts below lossless. Every note then gets at least one
    // tick, even for a step of 0.
    const std::int64_t x = std::clamp<std::int64_t>(nStep, 0, INT32_MAX);
    switch (settings.nNoteLength) {
    case kNoteLengthHalf:
        return static_cast<std::int32_t>(std::max<std::int64_t>(x / 2, 1));
    case kNoteLengthQuarter:
        return static_cast<std::int32_t>(std::max<std::int64_t>(x / 4, 1));
    case kNoteLengthEighth:
        return static_cast<std::int32_t>(std::max<std::int64_t>(x / 8, 1));
    case kNoteLengthStaccato:
        return 1;
    default:
        return static_cast<std::int32_t>(x > 0 ? x : 1);
    }
}

DWORD MakeMultipleEventMessage(DWORD dwStatus, int nChannel, int nData1, int nData2) {
    // Status and channel go in the low byte, the data bytes in the two above it: status 0xB0,
    // channel 1, data 7 and 100 give 0x006407B0.
    return (dwStatus & 0xF0) | static_cast<DWORD>(std::clamp(nChannel - 1, 0, 15)) |
           (static_cast<DWORD>(std::clamp(nData1, 0, 127)) << 8) |
           (static_cast<DWORD>(std::clamp(nData2, 0, 127)) << 16);
}

int LibraryRandom() {
    return std::rand();
}

std::vector<tagGeneratedEvent> GenerateMultipleEvents(const tagMultipleEventsSettings& settings,
                                                      int nResolution, const EventRandomSource& random,
                                                      std::size_t nLimit) {
    tagMultipleEventsSettings s = settings;
    // Works on a copy, so the caller's settings stay as they were. It comes before the series is
    // made, which reads the velocities from this copy.
    NormalizeMultipleEvents(s);
    CEventSeries series(s, nLimit);
    // An empty or reversed stretch, or one starting before tick 0, gives no events; the generators
    // rely on a positive stretch.
    if (s.nEnd <= s.nStart || s.nStart < 0)
        return series.Take();
    const std::int64_t nRaster = GetQuantizeRaster(nResolution, s.nQuantize);
    switch (s.nMode) {
    case kEventsFixedValues:
        GenerateFixedValues(s, nRaster, series);
        break;
    case kEventsFade:
        if (UsesQuantizedPositions(s))
            GenerateQuantizedFade(s, nRaster, series);
        else
            GenerateLinearFade(s, series);
        break;
    case kEventsRandom:
        GenerateRandom(s, nRaster, random, series);
        break;
    default:
        break;
    }
    return series.Take();
}

int InsertMultipleEvents(CTrack& track, const tagMultipleEventsSettings& settings, int nResolution,
                         const EventRandomSource& random) {
    if (settings.bReplace)
        track.DeleteEventsInRange(settings.nStart, settings.nEnd);
    // Counted after the deletion, so the places freed by replacing are available again. A track
    // that is already full leaves a room of 0, not a negative number turned into a huge size.
    const std::size_t nRoom =
        static_cast<std::size_t>(std::max(kMaxGeneratedTrackEvents - track.GetEventCount(), 0));
    int nInserted = 0;
    for (const tagGeneratedEvent& event : GenerateMultipleEvents(settings, nResolution, random, nRoom)) {
        // A negative result means the track refused the event; those appended before it stay and
        // are counted.
        if (track.AppendEvent(event.dwMessage, event.nTime, event.nLength) < 0)
            break;
        ++nInserted;
    }
    if (nInserted == 0)
        return 0;
    track.SortEvents();
    track.UpdateAllViews(kHintTrackEventsChanged);
    return nInserted;
}
