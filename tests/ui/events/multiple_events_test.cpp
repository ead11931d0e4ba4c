/*
 * Checks the generator that turns one settings record into a timed series of MIDI messages, and
 * the insertion of such a series into a track. The tests change a few fields of a default record
 * and compare times, data bytes and lengths with expected numbers. Two rules run through them: the
 * start belongs to the stretch and the end does not, and raster steps count from the start. The
 * insertion tests put a recording document behind the track, and the last test works on the shared
 * settings, so it has to leave them at their defaults.
 */
#include "ui/events/multiple_events.h"

#include "framework/base/document_link.h"
#include "model/track.h"
#include "model/update_hints.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int kResolution = 768; // ticks per whole note
constexpr std::int32_t kSixteenth = 48;

// A fade of controller 7 on channel 1 from 0 to 127 over four whole notes, with linear values: the
// settings a program run starts with.
tagMultipleEventsSettings FirstUse() {
    // Only the end is set here, because a fresh record has an end of 0 and a stretch from 0 to 0
    // yields no events.
    tagMultipleEventsSettings settings;
    settings.nEnd = 4 * kResolution;
    return settings;
}

tagMultipleEventsSettings Note(int nMode, int nVariable) {
    tagMultipleEventsSettings settings = FirstUse();
    settings.nStatus = kEventStatusNote;
    settings.nMode = nMode;
    settings.nVariable = nVariable;
    settings.nData1 = 60;
    return settings;
}

std::vector<int> Data2Of(const std::vector<tagGeneratedEvent>& events) {
    std::vector<int> values;
    // The second data byte is bits 16 to 22 of the message: 0x7F0090 gives 127.
    for (const tagGeneratedEvent& event : events)
        values.push_back(static_cast<int>((event.dwMessage >> 16) & 0x7F));
    return values;
}

std::vector<std::int32_t> TimesOf(const std::vector<tagGeneratedEvent>& events) {
    std::vector<std::int32_t> times;
    for (const tagGeneratedEvent& event : events)
        times.push_back(event.nTime);
    return times;
}

TEST(MultipleEvents, TheFirstUseFadesControllerSevenOverFourWholeNotesOneEventPerValue) {
    const std::vector<tagGeneratedEvent> events = GenerateMultipleEvents(FirstUse(), kResolution);
    ASSERT_EQ(events.size(), 128u);
    for (std::size_t k = 0; k < events.size(); ++k) {
        EXPECT_EQ(events[k].dwMessage, MakeMultipleEventMessage(0xB0, 1, 7, static_cast<int>(k))) << k;
        EXPECT_EQ(events[k].nTime, static_cast<std::int32_t>(24 * k)) << k; // 3072 ticks / 128 values
        EXPECT_EQ(events[k].nLength, 0) << k;
    }
}

TEST(MultipleEvents, GeneratorsOverTheirEdgeCases) {
    const std::int32_t kBar = kResolution; // 4/4
    struct tagCase {
        const char* pszName;
        tagMultipleEventsSettings settings;
        std::vector<std::int32_t> times;
        std::vector<int> data2;
    };
    // Takes the settings by value and returns the changed copy, so a shared base such as
    // quantizedFade stays as it was for the next row.
    auto with = [](tagMultipleEventsSettings s, auto change) {
        change(s);
        return s;
    };
    const tagMultipleEventsSettings quantizedFade =
        with(FirstUse(), [](auto& s) { s.nPlacement = kPlaceQuantizedPositions; });
    // Empty lists mean that no event may come. Notes have their velocity raised from 0 to 1, so a
    // fade from 0 to 3 has the three values 1, 2 and 3, which lie 3072 / 3 = 1024 ticks apart.
    const tagCase cases[] = {
        {"quantized fade over one raster step inserts nothing",
         with(quantizedFade, [](auto& s) { s.nEnd = kSixteenth; }),
         {},
         {}},
        {"quantized fade over two steps has the start and the end value",
         with(quantizedFade, [](auto& s) { s.nEnd = 2 * kSixteenth; }),
         {0, kSixteenth},
         {0, 127}},
        {"quantized fade over five steps rounds to the nearest value",
         with(quantizedFade,
              [](auto& s) {
                  // Five positions leave four intervals for a distance of 10, or 2.5 a step. The
                  // distance covered is rounded, halves upwards: 2.5 becomes 3 and gives 10 - 3 =
                  // 7, and 7.5 becomes 8 and gives 2.
                  s.nEnd = 5 * kSixteenth;
                  s.nData2 = 10;
                  s.nTargetData2 = 0;
              }),
         {0, 48, 96, 144, 192},
         {10, 7, 5, 2, 0}},
        {"fixed values over one and a half rasters make two events",
         with(FirstUse(),
              [](auto& s) {
                  // The stretch is 48 + 24 = 72 ticks. Position 48 still lies inside it and 96
                  // does not, so a begun raster step counts for fixed values.
                  s.nMode = kEventsFixedValues;
                  s.nData2 = 64;
                  s.nEnd = kSixteenth + kSixteenth / 2;
              }),
         {0, kSixteenth},
         {64, 64}},
        {"fixed values ignore a fade's linear placement",
         with(FirstUse(),
              [](auto& s) {
                  s.nMode = kEventsFixedValues;
                  // Steps count from the start, not from multiples of the raster: 100, 148, 196.
                  // The next, 244, is the end and is left out.
                  s.nStart = 100;
                  s.nEnd = 100 + 3 * kSixteenth;
              }),
         {100, 148, 196},
         {0, 0, 0}},
        {"a note's velocity fade from 0 starts at 1",
         with(Note(kEventsFade, kVaryData2), [](auto& s) { s.nTargetData2 = 3; }),
         {0, 1024, 2048},
         {1, 2, 3}},
        {"fixed notes of velocity 0 are played at velocity 1",
         with(Note(kEventsFixedValues, kVaryData2), [](auto& s) { s.nEnd = 2 * kSixteenth; }),
         {0, kSixteenth},
         {1, 1}},
        {"a linear fade from bar 5 to bar 6 stays inside bar 5",
         with(FirstUse(),
              [&](auto& s) {
                  // Four values share 768 ticks, 192 each. The last begins at 3072 + 576 = 3648,
                  // so the end value comes before bar 6 starts at 3840.
                  s.nStart = 4 * kBar;
                  s.nEnd = 5 * kBar;
                  s.nTargetData2 = 3;
              }),
         {4 * kBar, 4 * kBar + 192, 4 * kBar + 384, 4 * kBar + 576},
         {0, 1, 2, 3}},
        {"nothing between a start and an end that agree",
         with(FirstUse(), [](auto& s) { s.nEnd = 0; }),
         {},
         {}},
        {"random values over one raster step insert nothing",
         with(FirstUse(),
              [](auto& s) {
                  s.nMode = kEventsRandom;
                  s.nEnd = kSixteenth;
              }),
         {},
         {}},
    };
    for (const tagCase& c : cases) {
        const std::vector<tagGeneratedEvent> events = GenerateMultipleEvents(c.settings, kResolution);
        EXPECT_EQ(TimesOf(events), c.times) << c.pszName;
        EXPECT_EQ(Data2Of(events), c.data2) << c.pszName;
    }
}

TEST(MultipleEvents, OneDataByteKindsVaryTheirOnlyByteAndSendNoSecond) {
    for (int nStatus : {kEventStatusProgram, kEventStatusChannelAftertouch}) {
        tagMultipleEventsSettings settings = FirstUse();
        settings.nStatus = nStatus;
        settings.nVariable = kVaryData2; // what the list remembers does not matter for these kinds
        settings.nData1 = 5;
        settings.nTargetData1 = 7;
        // A second data byte that must not reach the message: the expected ones carry 0 there.
        settings.nData2 = 99;
        settings.nChannel = 3;
        const std::vector<tagGeneratedEvent> events = GenerateMultipleEvents(settings, kResolution);
        const DWORD dwStatus = kMultipleEventStatuses[nStatus];
        ASSERT_EQ(events.size(), 3u) << nStatus;
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(events[k].dwMessage, MakeMultipleEventMessage(dwStatus, 3, 5 + k, 0)) << nStatus;
    }
}

TEST(MultipleEvents, RandomValuesComeFromTheSourceWithinTheRangeEitherWayRound) {
    // The range from 100 down to 90 holds 11 values, and a draw modulo 11 is the distance from
    // 100: 5 gives 95, 130 leaves 9 and gives 91, 10 gives 90.
    const int draws[] = {0, 5, 130, 10};
    int nextDraw = 0;
    const EventRandomSource scripted = [&] { return draws[nextDraw++ % 4]; };
    tagMultipleEventsSettings settings = FirstUse();
    settings.nMode = kEventsRandom;
    settings.nEnd = 4 * kSixteenth; // three steps after the first event: four events
    settings.nData2 = 100;
    settings.nTargetData2 = 90; // eleven values downwards
    const std::vector<tagGeneratedEvent> events = GenerateMultipleEvents(settings, kResolution, scripted);
    EXPECT_EQ(TimesOf(events), (std::vector<std::int32_t>{0, 48, 96, 144}));
    EXPECT_EQ(Data2Of(events), (std::vector<int>{100, 95, 100 - 130 % 11, 90}));

    // With the program's generator at a fixed seed, every value lies in the range and the values vary.
    std::minstd_rand engine(7);
    const EventRandomSource seeded = [&] { return static_cast<int>(engine() & 0x7FFFFFFF); };
    settings.nEnd = 4 * kResolution;
    settings.nData2 = 20;
    settings.nTargetData2 = 40;
    const std::vector<int> values = Data2Of(GenerateMultipleEvents(settings, kResolution, seeded));
    ASSERT_EQ(values.size(), 64u);
    for (int value : values)
        EXPECT_TRUE(value >= 20 && value <= 40) << value;
    EXPECT_GT(std::set<int>(values.begin(), values.end()).size(), 10u);
}

TEST(MultipleEvents, NoteLengthsFollowTheirStep) {
    // Fractions of a step are cut to whole ticks, and a note lasts at least 1 tick: an eighth of 7
    // is 0 and becomes 1, as do the steps 0 and -5. The two kinds here that are not notes have
    // length 0.
    const struct {
        int nStatus;
        int nNoteLength;
        std::int64_t nStep;
        std::int32_t nLength;
    } cases[] = {
        {kEventStatusNote, kNoteLengthLegato, 48, 48},        {kEventStatusNote, kNoteLengthLegato, 0, 1},
        {kEventStatusNote, kNoteLengthHalf, 48, 24},          {kEventStatusNote, kNoteLengthQuarter, 48, 12},
        {kEventStatusNote, kNoteLengthEighth, 48, 6},         {kEventStatusNote, kNoteLengthEighth, 7, 1},
        {kEventStatusNote, kNoteLengthStaccato, 48, 1},       {kEventStatusControl, kNoteLengthLegato, 48, 0},
        {kEventStatusPolyAftertouch, kNoteLengthHalf, 48, 0}, {kEventStatusNote, kNoteLengthLegato, -5, 1},
    };
    for (const auto& c : cases) {
        tagMultipleEventsSettings settings;
        settings.nStatus = c.nStatus;
        settings.nNoteLength = c.nNoteLength;
        EXPECT_EQ(GetGeneratedNoteLength(settings, c.nStep), c.nLength)
            << c.nStatus << " " << c.nNoteLength << " " << c.nStep;
    }
    // A linear fade of notes gives each note the distance to the next one.
    tagMultipleEventsSettings fade = Note(kEventsFade, kVaryData1);
    fade.nData1 = 60;
    fade.nTargetData1 = 62;
    // Three values over 100 ticks start at (100 x k + 1) / 3, which is 0, 33 and 67.
    fade.nEnd = 100;
    const std::vector<tagGeneratedEvent> events = GenerateMultipleEvents(fade, kResolution);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(TimesOf(events), (std::vector<std::int32_t>{0, 33, 67}));
    EXPECT_EQ(events[0].nLength, 33);
    EXPECT_EQ(events[1].nLength, 34);
    // The last note has no successor, so its length runs to the end of the stretch: 100 - 67 = 33.
    EXPECT_EQ(events[2].nLength, 33);
    EXPECT_EQ(events[2].dwMessage, MakeMultipleEventMessage(0x90, 1, 62, 1));
}

TEST(MultipleEvents, RastersMessagesAndMinimums) {
    EXPECT_EQ(GetQuantizeRaster(768, 5), 48);   // 1 / 16
    EXPECT_EQ(GetQuantizeRaster(96, 1), 1);     // 1 / 64 of 96 ticks is still one tick
    EXPECT_EQ(GetQuantizeRaster(1536, 9), 768); // 1 / 2
    // Values out of range are clamped: channel 0 to 1, -4 to 0 and 200 to 127. In the next check
    // channel 17 becomes 16, whose low nibble is F.
    EXPECT_EQ(MakeMultipleEventMessage(0x90, 0, -4, 200), 0x7F0090u);
    EXPECT_EQ(MakeMultipleEventMessage(0xE0, 17, 1, 2), 0x0201EFu);

    tagMultipleEventsSettings settings = Note(kEventsRandom, kVaryData1);
    settings.nData2 = 0;
    settings.nTargetData2 = 0;
    settings.nPlacement = kPlaceLinearValues;
    // The result tells whether something had to change, so a second call on the settled record
    // returns false. Random values also lose the linear placement here and go to quantized
    // positions.
    EXPECT_TRUE(NormalizeMultipleEvents(settings));
    EXPECT_EQ(settings.nData2, 1);
    EXPECT_EQ(settings.nTargetData2, 1);
    EXPECT_EQ(settings.nPlacement, kPlaceQuantizedPositions);
    EXPECT_FALSE(NormalizeMultipleEvents(settings));
    settings.nStatus = kEventStatusControl;
    settings.nData2 = 0;
    EXPECT_FALSE(NormalizeMultipleEvents(settings)); // controllers may be 0
}

TEST(MultipleEvents, LongStretchesKeepSixtyFourBitPositions) {
    // A linear fade over the largest stretch: 32-bit products of stretch and index would wrap.
    tagMultipleEventsSettings fade = FirstUse();
    fade.nEnd = INT32_MAX;
    const std::vector<tagGeneratedEvent> events = GenerateMultipleEvents(fade, kResolution);
    ASSERT_EQ(events.size(), 128u);
    EXPECT_EQ(events[1].nTime, 16777216);     // (2147483647 + 64) / 128
    EXPECT_EQ(events[127].nTime, 2130706431); // (2147483647 x 127 + 64) / 128
    for (std::size_t k = 1; k < events.size(); ++k)
        EXPECT_GT(events[k].nTime, events[k - 1].nTime) << k;

    // Rasters that reach the end of the tick range stop before it rather than wrapping round.
    tagMultipleEventsSettings fixed = FirstUse();
    fixed.nMode = kEventsFixedValues;
    // Only 100 ticks remain: steps of 48 reach INT32_MAX - 4, and one more would overflow a 32-bit
    // time.
    fixed.nStart = INT32_MAX - 100;
    fixed.nEnd = INT32_MAX;
    EXPECT_EQ(TimesOf(GenerateMultipleEvents(fixed, kResolution)),
              (std::vector<std::int32_t>{INT32_MAX - 100, INT32_MAX - 52, INT32_MAX - 4}));
    // Random values count whole steps only: 100 / 48 gives 2 events, where fixed values made 3
    // from the same stretch.
    fixed.nMode = kEventsRandom;
    EXPECT_EQ(GenerateMultipleEvents(fixed, kResolution).size(), 2u);

    // A quantized fade over many steps still ends on its end value.
    tagMultipleEventsSettings quantized = FirstUse();
    quantized.nPlacement = kPlaceQuantizedPositions;
    quantized.nQuantize = 0; // 1 / 96 of 768: 8 ticks
    // 100001 positions make 100000 intervals, so the last position takes the end value exactly.
    quantized.nEnd = 8 * 100001;
    const std::vector<tagGeneratedEvent> steps = GenerateMultipleEvents(quantized, kResolution);
    ASSERT_EQ(steps.size(), 100001u);
    EXPECT_EQ(Data2Of(steps).front(), 0);
    EXPECT_EQ(Data2Of(steps)[50000], 64); // (127 x 50000 + 50000) / 100000 = 63.5, rounded up
    EXPECT_EQ(Data2Of(steps).back(), 127);
}

TEST(MultipleEvents, TheLimitCapsTheSeries) {
    tagMultipleEventsSettings fixed = FirstUse();
    fixed.nMode = kEventsFixedValues;
    fixed.nQuantize = 0;
    // A raster of 96 / 96 = 1 tick over 1048576 ticks would make that many events; the last
    // argument stops the series at 10. The random source is passed only to reach that argument.
    fixed.nEnd = 1 << 20;
    EXPECT_EQ(GenerateMultipleEvents(fixed, 96, LibraryRandom, 10).size(), 10u);
}

// Records what the data objects tell the document.
class CRecordingDocument : public IDocumentLink {
public:
    // Once set, the flag stays set, so a later false can't hide a change.
    void SetModifiedFlag(bool bModified) override { m_bModified = m_bModified || bModified; }
    void UpdateAllViews(LPARAM lHint, CObject* pHint) override { m_hints.push_back({lHint, pHint}); }
    bool m_bModified = false;
    std::vector<std::pair<LPARAM, CObject*>> m_hints;
};

class MultipleEventsInsertTest : public ::testing::Test {
protected:
    // The link is global state. TearDown drops it before m_document is destroyed, so no pointer to
    // the recorder is left for later tests.
    void SetUp() override { SetDocumentLink(&m_document); }
    void TearDown() override { SetDocumentLink(nullptr); }
    CRecordingDocument m_document;
    CTrack m_track;
};

TEST_F(MultipleEventsInsertTest, ReplaceDeletesTheStretchEvenWhenNothingIsInserted) {
    // The times sit on both sides of each edge: 95 and 192 stay, 96 and 191 go, since the stretch
    // takes in its start but not its end.
    for (std::int32_t t : {0, 95, 96, 150, 191, 192})
        m_track.AppendEvent(0xB0 | (10 << 8), t, 0);
    tagMultipleEventsSettings settings = FirstUse();
    settings.nPlacement = kPlaceQuantizedPositions;
    settings.nQuantize = 9; // half notes: a raster longer than the stretch, so nothing is inserted
    settings.nStart = 96;
    settings.nEnd = 192;
    settings.bReplace = true;
    // Assigned in place, so the registered address stays valid while whatever the appends above
    // recorded is gone.
    m_document = CRecordingDocument();
    EXPECT_EQ(InsertMultipleEvents(m_track, settings, kResolution), 0);
    ASSERT_EQ(m_track.GetEventCount(), 3);
    EXPECT_EQ(m_track.GetEvent(0)->GetTime(), 0);
    EXPECT_EQ(m_track.GetEvent(1)->GetTime(), 95);
    EXPECT_EQ(m_track.GetEvent(2)->GetTime(), 192);
    EXPECT_EQ(m_document.m_hints.size(), 1u); // the deletion's
}

TEST_F(MultipleEventsInsertTest, InsertedEventsAreSortedInAndTold) {
    m_track.AppendEvent(0x90 | (60 << 8) | (100 << 16), 50, 10);
    tagMultipleEventsSettings settings = FirstUse();
    settings.nMode = kEventsFixedValues;
    settings.nEnd = 2 * kSixteenth;
    settings.nData2 = 42;
    EXPECT_EQ(InsertMultipleEvents(m_track, settings, kResolution), 2);
    ASSERT_EQ(m_track.GetEventCount(), 3);
    EXPECT_EQ(m_track.GetEvent(0)->GetTime(), 0);
    EXPECT_EQ(m_track.GetEvent(1)->GetTime(), kSixteenth);
    EXPECT_EQ(m_track.GetEvent(2)->GetTime(), 50);
    EXPECT_TRUE(m_document.m_bModified);
    // One hint stands for the whole insertion, not one per event.
    ASSERT_EQ(m_document.m_hints.size(), 1u);
    EXPECT_EQ(m_document.m_hints[0].first, kHintTrackEventsChanged);
    EXPECT_EQ(m_document.m_hints[0].second, &m_track);
}

TEST(MultipleEventsSettings, TheEndBecomesFourWholeNotesOnlyTheFirstTime) {
    // Holds only while no earlier test in this process has changed the shared settings.
    EXPECT_EQ(g_MultipleEvents.nEnd, 0);
    // An end of 0 counts as not yet set and becomes 4 x 384 = 1536. The later call finds 100 and
    // keeps it, although the resolution differs.
    EXPECT_TRUE(InitMultipleEventsEnd(384));
    EXPECT_EQ(g_MultipleEvents.nEnd, 4 * 384);
    g_MultipleEvents.nEnd = 100;
    EXPECT_FALSE(InitMultipleEventsEnd(768));
    EXPECT_EQ(g_MultipleEvents.nEnd, 100);
    g_MultipleEvents = tagMultipleEventsSettings();
}

} // namespace
