/*
 * Checks how tracks placed in a song by references become the player's time-ordered list of
 * playback records. The list tests write events into tracks, add references, schedule, and compare
 * the records; after an edit they pass it on with a Schedule call or UpdateMuteMap before reading
 * the list again. The rules for quantise, swing, velocity and messages are also tested as plain
 * functions, without a song.
 */
#include "engine/sequencer/song_scheduler.h"

#include "tests/engine/sequencer/sequencer_test_support.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

using Record = std::tuple<double, DWORD, int>; // tick, message, enabled

class SchedulerTest : public SequencerTest {
protected:
    // Keeps the list's own order, so a comparison checks the sorting as well as the contents.
    std::vector<Record> List() const {
        std::vector<Record> out;
        for (const tagSequencerEvent& e : m_pPlayer->GetPlaybackList())
            out.emplace_back(e.m_dTime, e.m_dwMessage, e.m_bEnabled);
        return out;
    }
    std::vector<double> Ticks(DWORD status) const {
        std::vector<double> out;
        for (const tagSequencerEvent& e : m_pPlayer->GetPlaybackList())
            if ((e.m_dwMessage & 0xF0) == status)
                out.push_back(e.m_dTime);
        return out;
    }
};

} // namespace

TEST_F(SchedulerTest, NotesGetTheirOffsAndStopAtTheReferenceEnd) {
    CTrack& track = Track(0, 0);
    track.AddEvent(NoteOn(60), 0, 100);
    // 700 + 200 would end at 900, so the off is pulled back to 768 and lands at 1768.
    track.AddEvent(NoteOn(62), 700, 200); // reaches past the end
    // The reference end is exclusive: this note gives neither an on nor an off.
    track.AddEvent(NoteOn(64), 768, 10);  // exactly at the reference length
    m_pSong->AddReference(0, 0, 1000, 768);
    m_pPlayer->ScheduleSong();
    EXPECT_EQ(
        List(),
        (std::vector<Record>{
            {1000, NoteOn(60), 1}, {1100, NoteOff(60), 1}, {1700, NoteOn(62), 1}, {1768, NoteOff(62), 1}}));
}

TEST_F(SchedulerTest, QuantizeAndSwingMoveTimesOnTheGrid) {
    // Half a step rounds up: with step 48, 23 goes to 0 but 24 to 48.
    struct Quantize {
        double t;
        double expected;
    };
    // 1/16 at 768: step 48.
    for (const Quantize& c : std::vector<Quantize>{{23, 0}, {24, 48}, {71, 48}, {72, 96}, {96, 96}})
        EXPECT_EQ(QuantizeTime(c.t, 6, 768), c.expected) << c.t;
    EXPECT_EQ(QuantizeTime(23, 0, 768), 23);
    EXPECT_EQ(QuantizeTime(5, 1, 96), 5); // 1/96 at 96: step 1, nothing to move
    // 1/96 at 768 is 8 ticks; 1/2 is 384.
    EXPECT_EQ(QuantizeTime(13, 1, 768), 16);
    EXPECT_EQ(QuantizeTime(191, 10, 768), 0);

    struct Swing {
        double t;
        int shuffle;
        double expected;
    };
    // In a beat of 192 ticks, shuffle is the percentage at which the middle lands: 96 goes to 144
    // at 75 and stays at 50. Times within 48 ticks of the middle move with it, at 75 with their
    // distance halved: 48 gives 144 - 24 = 120, and 144 gives 144 + 24 = 168. Times further out,
    // such as 40 and 150, stay put.
    const Swing swings[] = {
        {96, 75, 144},  {192 + 96, 75, 192 + 144},
        {40, 75, 40},   {48, 75, 120},
        {144, 75, 168}, {150, 75, 150},
        {96, 25, 48},   {96, 50, 96},
        {96, 100, 192}, {96, 0, 0},
    };
    for (const Swing& c : swings)
        EXPECT_EQ(SwingTime(c.t, c.shuffle, 768, 4), c.expected) << c.t << " at " << c.shuffle;
}

TEST_F(SchedulerTest, VelocityTranspositionAndChannelFollowTheTrack) {
    CTrack track;
    struct Case {
        int offset, fixed, dynamic, velocity, expected;
    };
    // The distance from 64 is scaled by dynamic percent, then the offset is added and the result
    // kept in 1 to 127: 32 at 50 gives 64 - 16 = 48, and 100 at 200 gives 136, cut to 127. The
    // last row fixes that order, since an offset added before a dynamic of 0 would leave 64.
    const Case cases[] = {
        {0, 0, 100, 90, 90},   {0, 0, 0, 90, 64},      {0, 0, 0, 10, 64},
        {-100, 0, 100, 50, 1}, {20, 0, 100, 120, 127}, {0, 30, 100, 90, 30},
        {0, 0, 200, 100, 127}, {0, 0, 50, 32, 48},     {-127, 0, 0, 64, 1},
    };
    for (const Case& c : cases) {
        track.SetVelocity(c.offset);
        track.SetFixedVelocity(c.fixed);
        track.SetDynamic(c.dynamic);
        EXPECT_EQ(ScheduledVelocity(c.velocity, track), c.expected)
            << c.offset << " " << c.fixed << " " << c.dynamic << " " << c.velocity;
    }
    CTrack plain;
    plain.SetTranspose(12);
    // Transposition stops at the ends of the note range: 120 + 12 gives 127. Key pressure (0xA0)
    // moves with its note, while a controller number is not a note and stays.
    EXPECT_EQ(ScheduledMessage(NoteOn(120, 90, 3), plain), NoteOn(127, 90, 3));
    EXPECT_EQ(ScheduledMessage(MakeShortMessage(0xA3, 120, 7), plain), MakeShortMessage(0xA3, 127, 7));
    EXPECT_EQ(ScheduledMessage(MakeShortMessage(0xB3, 120, 7), plain), MakeShortMessage(0xB3, 120, 7));
    plain.SetTranspose(-48);
    plain.SetChannel(9);
    EXPECT_EQ(ScheduledMessage(NoteOn(20, 90, 3), plain), NoteOn(0, 90, 9));
    EXPECT_EQ(ScheduledMessage(MakeShortMessage(0xE3, 0, 64), plain), MakeShortMessage(0xE9, 0, 64));
}

TEST_F(SchedulerTest, TheNoteOffCarriesTheScheduledNoteAndVelocity) {
    CTrack& track = Track(0, 0);
    track.SetTranspose(2);
    track.SetDynamic(0);
    track.SetChannel(4);
    track.AddEvent(NoteOn(60, 100, 0), 0, 50);
    m_pSong->AddReference(0, 0, 0, 768);
    m_pPlayer->ScheduleSong();
    // The off must name the transposed note and the track's channel, or it would not end the note
    // that sounded. Dynamic 0 turns velocity 100 into 64.
    EXPECT_EQ(List(), (std::vector<Record>{{0, NoteOn(62, 64, 4), 1}, {50, NoteOff(62, 64, 4), 1}}));
}

TEST_F(SchedulerTest, LoopSectionsRepeatInsideTheReference) {
    // One note at the start of each of six bars; loop bars 1 and 2 twice.
    CTrack& track = Track(0, 0);
    for (int bar = 0; bar < 6; ++bar)
        track.AddEvent(NoteOn(60 + bar), bar * 768, 10);
    // The loop end is exclusive and the count adds passes after the first: bars 1 and 2 sound
    // again from 1536 and from 3072, on top of the track's own later notes. In four bars the
    // second repeat would start at the end, 3072, and drops out.
    track.SetLoopEnd(3);
    track.SetLoopCount(2);
    struct Case {
        std::int32_t length;
        std::vector<double> ons;
    };
    const Case cases[] = {
        {6 * 768, {0, 768, 1536, 1536, 2304, 2304, 3072, 3072, 3840, 3840}},
        {4 * 768, {0, 768, 1536, 1536, 2304, 2304}},
    };
    for (const Case& c : cases) {
        while (m_pSong->GetReferenceCount() > 0)
            m_pSong->RemoveReference(m_pSong->GetReference(0));
        m_pSong->AddReference(0, 0, 0, c.length);
        m_pPlayer->ScheduleSong();
        EXPECT_EQ(Ticks(0x90), c.ons) << c.length;
    }
    // Bar 3 holds the repeat of bar 1 and its own note.
    std::vector<int> notesAtBar3;
    for (const tagSequencerEvent& e : m_pPlayer->GetPlaybackList())
        if ((e.m_dwMessage & 0xF0) == 0x90 && e.m_dTime == 1536)
            notesAtBar3.push_back(GetData1(e.m_dwMessage));
    EXPECT_EQ(notesAtBar3, (std::vector<int>{60, 62}));

    track.SetLoopEnd(1); // start equal to end: no repeats whatever the count
    m_pPlayer->ScheduleTrack(&track);
    EXPECT_EQ(Ticks(0x90), (std::vector<double>{0, 768, 1536, 2304}));
}

TEST_F(SchedulerTest, QuantizeOrSwingNeverLeaveANoteOnAtOrAfterItsOff) {
    CTrack& track = Track(0, 0);
    track.AddEvent(NoteOn(60), 700, 100); // quantised by half notes to 768: the reference end
    track.AddEvent(NoteOn(61), 100, 1);   // one tick long, quantised to 0
    track.AddEvent(NoteOn(62), 500, 300); // to 384
    // The note-on moves to a multiple of 384 and the off follows at the old length: 500 goes to
    // 384, its off to 684. An off left at its own time could come before a note quantised forward.
    track.SetQuantize(10);
    m_pSong->AddReference(0, 0, 0, 768);
    m_pPlayer->ScheduleSong();
    EXPECT_EQ(List(),
              (std::vector<Record>{
                  {0, NoteOn(61), 1}, {1, NoteOff(61), 1}, {384, NoteOn(62), 1}, {684, NoteOff(62), 1}}));

    // Full swing pushes a note from the middle of the last beat onto the end of the reference.
    track.ClearEvents();
    track.SetQuantize(0);
    track.SetShuffle(100);
    // 672 is the middle of its beat, so a shuffle of 100 sends it to 768, where the exclusive end
    // drops it.
    track.AddEvent(NoteOn(63), 768 - 96, 50);
    m_pPlayer->ScheduleTrack(&track);
    EXPECT_TRUE(List().empty());
    for (const tagSequencerEvent& e : m_pPlayer->GetPlaybackList())
        EXPECT_LT(e.m_dTime, 768);
}

TEST_F(SchedulerTest, MuteAndSoloEnableTracks) {
    Track(0, 0).AddEvent(NoteOn(60), 0, 10);
    Track(0, 1).AddEvent(NoteOn(61), 0, 10);
    Track(1, 0).AddEvent(NoteOn(62), 0, 10);
    m_pSong->AddReference(0, 0, 0, 768);
    m_pSong->AddReference(1, 1, 0, 768);
    const auto enabled = [&] {
        std::vector<int> out; // the note-ons' enabled bytes, by note
        for (int note = 60; note <= 62; ++note)
            for (const tagSequencerEvent& e : m_pPlayer->GetPlaybackList())
                if (e.m_dwMessage == NoteOn(note))
                    out.push_back(e.m_bEnabled);
        return out;
    };
    struct Case {
        const char* what;
        bool mute00, solo01, solo10, rebuild;
        std::vector<int> expected;
    };
    // A solo silences the tracks without one, in other patterns too; several solos sound together.
    const Case cases[] = {
        {"none", false, false, false, true, {1, 1, 1}},
        {"muted", true, false, false, false, {0, 1, 1}},
        {"solo", false, true, false, false, {0, 1, 0}},
        {"two solos", false, true, true, true, {0, 1, 1}},
        {"muted and soloed elsewhere", true, false, true, false, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        Track(0, 0).SetMute(c.mute00);
        Track(0, 1).SetSolo(c.solo01);
        Track(1, 0).SetSolo(c.solo10);
        // UpdateMuteMap has to change records already in the list, by the same rules a full
        // rebuild follows.
        if (c.rebuild)
            m_pPlayer->ScheduleSong();
        else
            m_pPlayer->UpdateMuteMap();
        EXPECT_EQ(enabled(), c.expected) << c.what;
    }
    // A muted track's events are not played.
    m_Sink.m_Dispatched.clear();
    m_pPlayer->Play();
    Drive(12000);
    // The last case still holds, so only note 62 sounds. A bar of 768 ticks takes 88200 frames, so
    // 10 ticks take 1148.4 and the off goes out on the next whole frame.
    EXPECT_EQ(m_Sink.m_Dispatched, (std::vector<tagDispatch>{{0, NoteOn(62)}, {1149, NoteOff(62)}}));
}

TEST_F(SchedulerTest, PartialReschedulesReplaceOnlyTheirOwnRecords) {
    Track(0, 0).AddEvent(NoteOn(60), 0, 10);
    Track(0, 1).AddEvent(NoteOn(61), 0, 10);
    Track(1, 0).AddEvent(NoteOn(62), 96, 10);
    m_pSong->AddReference(0, 0, 0, 768);
    m_pSong->AddReference(1, 1, 0, 768);
    m_pSong->AddReference(0, 2, 768, 768);
    m_pPlayer->ScheduleSong();
    EXPECT_EQ(Ticks(0x90), (std::vector<double>{0, 0, 96, 768, 768}));

    // A track edit reaches every reference of its pattern.
    Track(0, 1).AddEvent(NoteOn(65), 50, 10);
    // Pattern 0 is placed at 0 and at 768, so the new note appears at 50 and 818.
    m_pPlayer->ScheduleTrack(&Track(0, 1));
    EXPECT_EQ(Ticks(0x90), (std::vector<double>{0, 0, 50, 96, 768, 768, 818}));

    // A moved reference takes its records along.
    CReference* moved = m_pSong->GetReference(1); // pattern 1 on row 1
    ASSERT_EQ(moved->GetPatternIndex(), 1);
    moved->SetStart(2000);
    m_pPlayer->ScheduleReference(moved);
    EXPECT_EQ(Ticks(0x90), (std::vector<double>{0, 0, 50, 768, 768, 818, 2096}));

    // The page removes the records before it deletes the reference.
    m_pPlayer->RemoveReference(moved);
    m_pSong->RemoveReference(moved);
    EXPECT_EQ(Ticks(0x90), (std::vector<double>{0, 0, 50, 768, 768, 818}));
    // The list is what a full rebuild gives.
    const std::vector<Record> partial = List();
    m_pPlayer->ScheduleSong();
    EXPECT_EQ(List(), partial);
}

TEST_F(SchedulerTest, FindTrackNamesPatternAndTrack) {
    std::uint8_t p = 0, t = 0;
    FindTrack(*m_pBank, Track(77, 12), p, t);
    EXPECT_EQ(p, 77);
    EXPECT_EQ(t, 12);
    CPattern stray;
    // Both outputs still hold 77 and 12 here, so a failed lookup has to overwrite them.
    FindTrack(*m_pBank, *stray.GetTrack(3), p, t);
    EXPECT_EQ(p, kNoIndex);
    EXPECT_EQ(t, kNoIndex);
}
