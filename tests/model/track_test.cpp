/*
 * Checks a track: how events are added, ordered, deleted, copied and pasted, which settings it
 * accepts, and how its record is stored and loaded. Events and Times flatten the track into plain
 * values, so a test can compare the whole sequence at once. Two globals, the default note length
 * and the last velocity, affect what AddEvent stores, so the fixture sets them before each test.
 * Counters and hints collected by the fixture's document show what the track reported.
 */
#include "model/track.h"

#include "model/update_hints.h"
#include "tests/model/model_test_support.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace {

class TrackTest : public ModelTest {
protected:
    // The base class is set up first and the globals come next, so the track is reset with known
    // values in place.
    void SetUp() override {
        ModelTest::SetUp();
        g_nDefaultNoteLength = kDefaultNoteLengthSelector;
        g_nLastVelocity = kInitialLastVelocity;
        m_Track.Reset(0);
    }
    void TearDown() override {
        // Tests change the last velocity, for example through SetData2, so it is put back here and
        // does not carry over into tests of other classes.
        g_nLastVelocity = kInitialLastVelocity;
        ModelTest::TearDown();
    }

    CTrack m_Track;
};

// Packs the status into the low byte, then the two data bytes above it: a note-on for note 60 with
// velocity 64 is 0x00403C90.
DWORD Msg(DWORD status, int data1, int data2 = 0) {
    return MakeShortMessage(status, data1, data2);
}

using EventTuple = std::tuple<DWORD, std::int32_t, std::int32_t>;

std::vector<EventTuple> Events(const CTrack& track) {
    std::vector<EventTuple> out;
    // The events are read in the order the track holds them, without sorting, so the result also
    // shows the order.
    for (const MidiEvent* e : track.GetEvents())
        out.emplace_back(e->GetMessage(), e->GetTime(), e->GetLength());
    return out;
}

std::vector<std::int32_t> Times(const CTrack& track) {
    std::vector<std::int32_t> out;
    for (const MidiEvent* e : track.GetEvents())
        out.push_back(e->GetTime());
    return out;
}

} // namespace

TEST_F(TrackTest, AddEventStoresWhatATrackCanHold) {
    struct Case {
        DWORD message;
        std::int32_t length;
        int index;
        DWORD stored;
        std::int32_t storedLength;
    };
    // A note needs a length, so 0 is replaced by the default of 96 ticks, while the 40 given for
    // the program change is dropped. Velocity 64 of the first row does not become the last
    // velocity, as the second row still gets 80. Status 0x70 lacks the top bit of a status byte
    // and is refused.
    const Case cases[] = {
        {Msg(0x83, 60, 64), 0, 0, Msg(0x93, 60, 64), 96}, // a note-off becomes a note-on
        {Msg(0x90, 62, 0), 0, 1, Msg(0x90, 62, 80), 96},  // velocity 0 takes the last velocity
        {Msg(0xC0, 5), 40, 2, Msg(0xC0, 5), 0},           // a program change has no length
        {0xF0, 0, -1, 0, 0},                              // nothing of the system kind
        {Msg(0x70, 1), 0, -1, 0, 0},
    };
    std::int32_t time = 0;
    for (const Case& c : cases) {
        // The time rises by 10 on each row, also on refused ones, so an accepted event lands at
        // the end and its index is the count so far.
        const int index = m_Track.AddEvent(c.message, time += 10, c.length);
        ASSERT_EQ(index, c.index) << std::hex << c.message;
        if (index < 0)
            continue;
        EXPECT_EQ(m_Track.GetEvent(index)->GetMessage(), c.stored);
        EXPECT_EQ(m_Track.GetEvent(index)->GetLength(), c.storedLength);
    }
    EXPECT_EQ(m_Track.GetEventCount(), 3);
    // Only the three accepted events count as changes of the document.
    EXPECT_EQ(m_document.m_nModified, 3);
}

TEST_F(TrackTest, AddedNoteOnsTakeTheVelocityLastSet) {
    m_Track.AddEvent(Msg(0x90, 60, 90), 0, 10);
    // Changing the velocity of a stored note sets the last velocity to 100. The next note is added
    // with velocity 0 and must take that value, not the 90 given to AddEvent.
    EXPECT_TRUE(m_Track.GetEvent(0)->SetData2(100));
    m_Track.AddEvent(Msg(0x90, 61, 0), 5, 10);
    EXPECT_EQ(m_Track.GetEvent(1)->GetData2(), 100);
}

TEST_F(TrackTest, AddEventInsertsSortedAndFirstAmongEqualEvents) {
    m_Track.AddEvent(Msg(0x90, 60, 1), 100, 10);
    m_Track.AddEvent(Msg(0x90, 60, 1), 50, 10);
    // On the same tick the note stays ahead of the controller, although its packed value 0x013C90
    // is greater than 0x0107B0. The order is therefore not that of the packed numbers.
    m_Track.AddEvent(Msg(0xB0, 7, 1), 50, 0);
    // Equal to the first one (time and message) but longer: it goes before it.
    EXPECT_EQ(m_Track.AddEvent(Msg(0x90, 60, 1), 100, 77), 2);
    EXPECT_EQ(Events(m_Track), (std::vector<EventTuple>{{Msg(0x90, 60, 1), 50, 10},
                                                        {Msg(0xB0, 7, 1), 50, 0},
                                                        {Msg(0x90, 60, 1), 100, 77},
                                                        {Msg(0x90, 60, 1), 100, 10}}));
    // AppendEvent leaves the order to the caller.
    EXPECT_EQ(m_Track.AppendEvent(Msg(0x90, 1, 1), 0, 5), 4);
    // The event at time 0 sits last until the sort below, so code that appends has to sort before
    // it relies on time order.
    EXPECT_EQ(Times(m_Track), (std::vector<std::int32_t>{50, 50, 100, 100, 0}));
    m_Track.SortEvents();
    EXPECT_EQ(Times(m_Track), (std::vector<std::int32_t>{0, 50, 50, 100, 100}));
}

TEST_F(TrackTest, DeletingEventsRemovesExactlyTheRangeAndTellsTheViews) {
    for (std::int32_t t : {0, 95, 96, 100, 191, 192, 300})
        m_Track.AddEvent(Msg(0x90, 60, 64), t, 1);
    // The start belongs to the range and the end does not: 96, 100 and 191 go, while 95 and 192
    // stay.
    EXPECT_TRUE(m_Track.DeleteEventsInRange(96, 192));
    EXPECT_EQ(Times(m_Track), (std::vector<std::int32_t>{0, 95, 192, 300}));
    // The three deleted events cause one hint, and adding the seven events caused none.
    EXPECT_EQ(m_document.m_hints, (std::vector<LPARAM>{kHintTrackEventsChanged}));
    EXPECT_FALSE(m_Track.DeleteEventsInRange(96, 192));
    // A range without events returns false and must not send the views another hint.
    EXPECT_EQ(m_document.m_hints.size(), 1u);

    EXPECT_TRUE(m_Track.DeleteEvent(1));
    // Three events are left after the deletion above, so index 3 is one past the end.
    EXPECT_FALSE(m_Track.DeleteEvent(3));
    EXPECT_FALSE(m_Track.DeleteEvent(-1));
    EXPECT_EQ(Times(m_Track), (std::vector<std::int32_t>{0, 192, 300}));
    EXPECT_EQ(m_document.m_hints.size(), 2u);
}

TEST_F(TrackTest, DeletingInPlaceCompactsTheBlockByWholeSteps) {
    for (int i = 0; i < 600; ++i)
        m_Track.AppendEvent(Msg(0xB0, 1, 1), i, 0);
    // The block grows in steps of 256 events. Six hundred events need three steps, which is 768,
    // and the 300 left after the deletion need two, which is 512.
    EXPECT_EQ(m_Track.GetEvents().GetCapacity(), 768);
    EXPECT_TRUE(m_Track.DeleteEventsInRange(0, 300));
    EXPECT_EQ(m_Track.GetEventCount(), 300);
    EXPECT_EQ(m_Track.GetEvents().GetCapacity(), 512);
    // No removed entries may remain in the block, so index 0 is already the event that was at 300.
    EXPECT_EQ(m_Track.GetEvents().GetRemovedCount(), 0);
    EXPECT_EQ(m_Track.GetEvent(0)->GetTime(), 300);
    EXPECT_TRUE(m_Track.DeleteEventsInRange(0, 1000));
    // An empty track keeps no block at all.
    EXPECT_EQ(m_Track.GetEvents().GetCapacity(), 0);
}

TEST_F(TrackTest, CopyMoveAndPasteSelectByTimeAndFilter) {
    // One event of each kind at its own time.
    const DWORD kinds[] = {Msg(0x90, 60, 64), Msg(0xA0, 60, 10), Msg(0xB0, 7, 100),
                           Msg(0xC0, 3),      Msg(0xD0, 40),     Msg(0xE0, 0, 64)};
    std::int32_t t = 0;
    for (DWORD m : kinds)
        m_Track.AddEvent(m, t += 100, 20);

    struct Case {
        std::int32_t from, to;
        DWORD filter;
        std::vector<std::int32_t> times;
    };
    // An end of 0 means no upper limit, so both -1 to 0 and 0 to 0 cover the whole track.
    // Otherwise the end is excluded: 200 to 500 yields 200, 300 and 400. The filter bits can be
    // combined, and an event must pass both the time range and the filter.
    const Case cases[] = {
        {-1, 0, kFilterAll, {100, 200, 300, 400, 500, 600}},
        {200, 500, kFilterAll, {200, 300, 400}},
        {0, 0, kFilterNotes | kFilterPitchBend, {100, 600}},
        {0, 1000, kFilterControllers | kFilterProgramChanges, {300, 400}},
        {0, 1000, kFilterKeyPressure | kFilterChannelPressure, {200, 500}},
        {700, 900, kFilterAll, {}},
    };
    // The same clip serves all rows, so each copy must replace what the one before left in it. The
    // last row selects nothing and has to leave it empty.
    CTrack clip;
    for (const Case& c : cases) {
        EXPECT_EQ(m_Track.CopyEvents(clip, c.from, c.to, c.filter), !c.times.empty()) << c.filter;
        EXPECT_EQ(Times(clip), c.times) << c.from << ".." << c.to << " filter " << c.filter;
    }
    EXPECT_EQ(m_Track.GetEventCount(), 6);

    const int modified = m_document.m_nModified;
    // A move that finds nothing returns false and does not count as a change of the document.
    EXPECT_FALSE(m_Track.MoveEvents(clip, 700, 900, kFilterAll));
    EXPECT_EQ(m_document.m_nModified, modified);
    // Cut the controllers and program changes, paste them at 1000.
    EXPECT_TRUE(m_Track.MoveEvents(clip, 0, 1000, kFilterControllers | kFilterProgramChanges));
    EXPECT_EQ(Times(m_Track), (std::vector<std::int32_t>{100, 200, 500, 600}));
    EXPECT_EQ(Times(clip), (std::vector<std::int32_t>{300, 400}));
    // The first event of the clip moves from 300 to 1000, and the second keeps its distance of
    // 100. The clip keeps its own times, which the paste at -1 below depends on.
    EXPECT_TRUE(m_Track.PasteEvents(clip, 1000));
    EXPECT_EQ(Times(m_Track), (std::vector<std::int32_t>{100, 200, 500, 600, 1000, 1100}));
    EXPECT_EQ(m_Track.GetEvent(4)->GetMessage(), Msg(0xB0, 7, 100));
    // A negative position pastes them where they were.
    EXPECT_TRUE(m_Track.PasteEvents(clip, -1));
    EXPECT_EQ(Times(m_Track), (std::vector<std::int32_t>{100, 200, 300, 400, 500, 600, 1000, 1100}));
    EXPECT_GT(m_document.m_nModified, modified);

    CTrack empty;
    EXPECT_FALSE(m_Track.PasteEvents(empty, 0));
}

TEST_F(TrackTest, PastingShiftsTheBlockSoItsFirstEventLandsOnThePosition) {
    CTrack clip;
    for (std::int32_t t : {100, 150, 400})
        clip.AppendEvent(Msg(0x90, 60, 64), t, 10);
    // The shift is 384 - 100 = 284, so 150 becomes 434 and 400 becomes 684. The gaps between the
    // events stay as they were.
    EXPECT_TRUE(m_Track.PasteEvents(clip, 384));
    EXPECT_EQ(Times(m_Track), (std::vector<std::int32_t>{384, 434, 684}));
}

TEST_F(TrackTest, SettersCheckTheirRanges) {
    using Setter = bool (CTrack::*)(int);
    using Getter = int (CTrack::*)() const;
    struct Case {
        Setter set;
        Getter get;
        int below, low, high, above;
    };
    // Below and above must be refused without touching the current value, while low and high must
    // be accepted. Channel -1 is a valid setting, so its range begins one lower than the channel
    // numbers.
    const Case cases[] = {
        {&CTrack::SetChannel, &CTrack::GetChannel, -2, -1, 15, 16},
        {&CTrack::SetTranspose, &CTrack::GetTranspose, -128, -127, 127, 128},
        {&CTrack::SetVelocity, &CTrack::GetVelocity, -128, -127, 127, 128},
        {&CTrack::SetFixedVelocity, &CTrack::GetFixedVelocity, -1, 0, 127, 128},
        {&CTrack::SetDynamic, &CTrack::GetDynamic, -1, 0, 400, 401},
        {&CTrack::SetQuantize, &CTrack::GetQuantize, -1, 0, 10, 11},
        {&CTrack::SetShuffle, &CTrack::GetShuffle, -1, 0, 100, 101},
        {&CTrack::SetLoopCount, &CTrack::GetLoopCount, -1, 0, 31, 32768},
    };
    for (const Case& c : cases) {
        const int before = (m_Track.*c.get)();
        EXPECT_FALSE((m_Track.*c.set)(c.below));
        EXPECT_FALSE((m_Track.*c.set)(c.above));
        EXPECT_EQ((m_Track.*c.get)(), before);
        for (int v : {c.low, c.high}) {
            EXPECT_EQ((m_Track.*c.set)(v), v != (m_Track.*c.get)());
            EXPECT_EQ((m_Track.*c.get)(), v);
            // Setting the same value again is no change and returns false.
            EXPECT_FALSE((m_Track.*c.set)(v));
        }
    }
    EXPECT_TRUE(m_Track.SetChannel(-1));
    // Channel -1 has a name of its own, while the others are counted from 0 and shown from 1, so 9
    // reads as 10.
    EXPECT_EQ(m_Track.GetChannelText(), "Thru");
    EXPECT_TRUE(m_Track.SetChannel(9));
    EXPECT_EQ(m_Track.GetChannelText(), "10");
}

TEST_F(TrackTest, LoopStartAndEndPushEachOther) {
    EXPECT_TRUE(m_Track.SetLoopEnd(5));
    EXPECT_TRUE(m_Track.SetLoopStart(3));
    EXPECT_EQ(m_Track.GetLoopEnd(), 5);
    // The start may not lie after the end. Moving it to 8 takes the end along from 5 to 8, and
    // moving the end to 2 below takes the start back to 2.
    EXPECT_TRUE(m_Track.SetLoopStart(8));
    EXPECT_EQ(m_Track.GetLoopEnd(), 8);
    EXPECT_TRUE(m_Track.SetLoopEnd(2));
    EXPECT_EQ(m_Track.GetLoopStart(), 2);
}

TEST_F(TrackTest, FlagsHoldMuteSoloAndEditorMode) {
    EXPECT_TRUE(m_Track.SetMute(true));
    EXPECT_FALSE(m_Track.SetMute(true));
    EXPECT_TRUE(m_Track.SetSolo(true));
    EXPECT_TRUE(m_Track.SetEditorMode(kEditorEventList));
    // This value has both editor mode bits set, which is no single mode, so it is refused and the
    // mode stays.
    EXPECT_FALSE(m_Track.SetEditorMode(0x30000000));
    // Mute is 0x10000 and solo 0x20000, the event list mode is 0x20000000, and 0x0130 is the part
    // below them. Choosing the slider mode later replaces the mode bits and leaves mute and solo
    // on.
    EXPECT_EQ(m_Track.GetFlagWord(), 0x20030130u);
    EXPECT_TRUE(m_Track.SetEditorMode(kEditorSliders));
    EXPECT_EQ(m_Track.GetFlagWord(), 0x10030130u);
    // A reset keeps the flag word.
    m_Track.Reset(4);
    EXPECT_EQ(m_Track.GetFlagWord(), 0x10030130u);
    // The index passed to Reset counts from 0 and the name from 1.
    EXPECT_EQ(m_Track.GetName(), "Track 5");
}

TEST_F(TrackTest, RescalingKeepsNotesAtLeastOneTickLong) {
    m_Track.AddEvent(Msg(0x90, 60, 64), 100, 5);
    m_Track.AddEvent(Msg(0x90, 61, 64), 200, 1);
    m_Track.AddEvent(Msg(0xB0, 7, 64), 300, 0);
    // The new resolution comes first and the old one second, so times shrink to an eighth. Time
    // 100 gives 12.5 and is rounded to 13, and 300 gives 37.5 and becomes 38. The length 1 would
    // round to 0 and is raised to 1, while the controller keeps length 0.
    m_Track.RescaleTimes(96, 768);
    EXPECT_EQ(Events(m_Track),
              (std::vector<EventTuple>{
                  {Msg(0x90, 60, 64), 13, 1}, {Msg(0x90, 61, 64), 25, 1}, {Msg(0xB0, 7, 64), 38, 0}}));
}

namespace {

// A track record by hand: name record, events, then the 14 setting bytes.
CBytes TrackRecord(const std::vector<EventTuple>& events, std::initializer_list<BYTE> settings) {
    CBytes b;
    // The flag word has the mute bit 0x10000 set, so a loaded track must come up muted. The event
    // count follows the name, and each event takes 12 bytes.
    b.U32(0x10130).Name("Bass").I32(static_cast<std::int32_t>(events.size()));
    for (const auto& [m, t, l] : events)
        b.U32(m).I32(t).I32(l);
    // In order: channel, transpose, velocity and fixed velocity with one byte each, dynamic with
    // two, quantize and shuffle with one, then loop start, loop end and loop count with two each.
    // Two-byte values are low byte first, so 0x96 0x00 is 150, and 0xF4 as a signed byte is -12.
    b.Raw(settings);
    return b;
}

// channel 2, transpose -12, velocity +5, fixed 0, dynamic 150, quantize 6, shuffle 60, loop 1..3 x2
const std::initializer_list<BYTE> kSettings = {0x02, 0xF4, 0x05, 0x00, 0x96, 0x00, 0x06,
                                               0x3C, 0x01, 0x00, 0x03, 0x00, 0x02, 0x00};

} // namespace

TEST_F(TrackTest, StoresAndLoadsTheTrackRecord) {
    const Bytes bytes = TrackRecord({{Msg(0x90, 60, 64), 0, 96}, {Msg(0xB1, 7, 100), 48, 0}}, kSettings);
    CTrack track;
    Load(track, bytes);
    EXPECT_EQ(track.GetName(), "Bass");
    EXPECT_TRUE(track.IsMuted());
    EXPECT_EQ(track.GetEventCount(), 2);
    EXPECT_EQ(track.GetChannel(), 2);
    EXPECT_EQ(track.GetTranspose(), -12);
    EXPECT_EQ(track.GetVelocity(), 5);
    EXPECT_EQ(track.GetDynamic(), 150);
    EXPECT_EQ(track.GetQuantize(), 6);
    EXPECT_EQ(track.GetShuffle(), 60);
    EXPECT_EQ(track.GetLoopEnd(), 3);
    EXPECT_EQ(track.GetLoopCount(), 2);
    // Storing must give back the same bytes, which also covers the settings not read one by one
    // above.
    EXPECT_EQ(Store(track), bytes);
}

TEST_F(TrackTest, LoadRefusesADamagedRecordAndKeepsTheTrack) {
    const EventTuple note = {Msg(0x90, 60, 64), 0, 96};
    struct Case {
        const char* what;
        Bytes bytes;
    };
    // Each row breaks one rule in an otherwise valid record. The count of 1000000 is followed by
    // only 24 bytes, room for two events. In the settings, 0x80 is a transpose of -128, 0x91 0x01
    // is a dynamic of 401, and 0xFF 0xFF is a loop count of -1.
    const Case cases[] = {
        {"negative count", CBytes().U32(0x130).Name("x").I32(-1)},
        {"count past the data", CBytes().U32(0x130).Name("x").I32(1000000).Zeros(24)},
        {"system status", TrackRecord({{0xF0, 0, 0}}, kSettings)},
        {"high byte set", TrackRecord({{0x01000090 | (60 << 8), 0, 5}}, kSettings)},
        {"note number 128", TrackRecord({{0x00408090, 0, 5}}, kSettings)},
        {"velocity 128", TrackRecord({{0x00803C90, 0, 5}}, kSettings)},
        {"controller value 255", TrackRecord({{0x00FF07B0, 0, 0}}, kSettings)},
        {"negative time", TrackRecord({{Msg(0x90, 60, 64), -1, 5}}, kSettings)},
        {"note without length", TrackRecord({{Msg(0x90, 60, 64), 0, 0}}, kSettings)},
        {"controller with length", TrackRecord({{Msg(0xB0, 7, 64), 0, 3}}, kSettings)},
        {"channel 16", TrackRecord({note}, {16, 0, 0, 0, 100, 0, 0, 50, 1, 0, 1, 0, 0, 0})},
        {"transpose -128", TrackRecord({note}, {0, 0x80, 0, 0, 100, 0, 0, 50, 1, 0, 1, 0, 0, 0})},
        {"fixed velocity 128", TrackRecord({note}, {0, 0, 0, 128, 100, 0, 0, 50, 1, 0, 1, 0, 0, 0})},
        {"dynamic 401", TrackRecord({note}, {0, 0, 0, 0, 0x91, 0x01, 0, 50, 1, 0, 1, 0, 0, 0})},
        {"quantize 11", TrackRecord({note}, {0, 0, 0, 0, 100, 0, 11, 50, 1, 0, 1, 0, 0, 0})},
        {"shuffle 101", TrackRecord({note}, {0, 0, 0, 0, 100, 0, 0, 101, 1, 0, 1, 0, 0, 0})},
        {"negative loop count", TrackRecord({note}, {0, 0, 0, 0, 100, 0, 0, 50, 1, 0, 1, 0, 0xFF, 0xFF})},
        {"truncated settings", TrackRecord({note}, {0, 0, 0, 0, 100})},
    };
    // The track holds an event and a transpose that do not occur in the damaged records, so a
    // partly applied load would change its stored bytes.
    m_Track.AddEvent(Msg(0x90, 70, 70), 5, 5);
    m_Track.SetTranspose(3);
    const Bytes before = Store(m_Track);
    for (const Case& c : cases) {
        // The same track goes through all rows, since each failed load must leave it as it was for
        // the next one.
        EXPECT_THROW(Load(m_Track, c.bytes), CArchiveException) << c.what;
        EXPECT_EQ(Store(m_Track), before) << c.what;
    }
}

TEST_F(TrackTest, LoadPutsEventsStoredOutOfTimeOrderInTimeOrder) {
    CTrack track;
    // The record lists time 50 before time 10, which is accepted and put in order, not treated as
    // damage.
    Load(track, TrackRecord({{Msg(0x90, 60, 64), 50, 1}, {Msg(0x90, 60, 64), 10, 1}}, kSettings));
    EXPECT_EQ(Times(track), (std::vector<std::int32_t>{10, 50}));
}

TEST_F(TrackTest, LoadKeepsTheStoredOrderOfEventsOnOneTick) {
    // A controller stored before a note on the same tick sorts after it; the load must not swap them.
    const Bytes stored = TrackRecord(
        {{Msg(0xB0, 7, 100), 96, 0}, {Msg(0x90, 60, 64), 96, 48}, {Msg(0xC0, 5, 0), 96, 0}}, kSettings);
    CTrack track;
    Load(track, stored);
    // Only the time decides the order on loading, unlike in AddEvent, so three events on tick 96
    // come back byte for byte.
    EXPECT_EQ(Store(track), stored);
}
