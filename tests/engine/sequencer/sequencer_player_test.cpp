/*
 * Plays songs through a CSequencerPlayer without audio: a test fills tracks of pattern 0, places
 * the pattern by a reference, schedules, starts the transport and lets Drive render a number of
 * frames, then compares the messages the sink noted with their frames. Edits of events and
 * references are followed by a Schedule call, while changes of the song's tempo and length reach
 * the player without one. Two positions are kept apart throughout: the sample clock, which
 * rendering moves, and the shown tick, which the display timer moves. At the default tempo a bar
 * of 768 ticks is 88200 frames.
 */
#include "engine/sequencer/sequencer_player.h"

#include "platform/base/clock.h"
#include "platform/base/manual_timer_service.h"
#include "tests/engine/sequencer/sequencer_test_support.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

namespace {

class PlayerTest : public SequencerTest {
protected:
    // One note on pattern 0, track 0, placed by one reference at tick 0 that spans the song.
    void OneNoteSong(std::int32_t tick, std::int32_t length = 96) {
        Track(0, 0).AddEvent(NoteOn(60), tick, length);
        // The reference takes the song's length as it is now, so a test that wants another length
        // sets it before it calls this.
        m_pSong->AddReference(0, 0, 0, m_pSong->GetLength());
        m_pPlayer->ScheduleSong();
    }
};

} // namespace

TEST_F(PlayerTest, TimingAtTheDefaultTempo) {
    // One second at 120 bpm is 384 ticks, and 44100 / 384 is 114.84375. That is 7350 / 64, which a
    // double holds exactly, so positions can be compared without a tolerance.
    EXPECT_EQ(m_pPlayer->GetSamplesPerTick(), 114.84375);
    EXPECT_DOUBLE_EQ(m_pPlayer->GetTicksPerSample() * 114.84375, 1.0);
    EXPECT_EQ(m_pPlayer->GetEndPosition(), 114.84375 * kDefaultSongLength);
}

TEST_F(PlayerTest, EveryEventStartsInFrameCeilOfItsSamplePosition) {
    struct Case {
        std::int32_t tick;
        long long frame;
    };
    // An event never plays early: tick 767 lies at sample 88085.16 and plays in frame 88086, while
    // tick 768 falls exactly on 88200 and is not pushed to the next frame.
    const Case cases[] = {{0, 0}, {1, 115}, {767, 88086}, {768, 88200}, {769, 88315}};
    for (const Case& c : cases) {
        // Each case needs a song that holds its note alone; the note at tick 0 would otherwise
        // remain the first dispatch in the cases after it.
        TearDown();
        SetUp();
        m_Sink.m_Dispatched.clear();
        m_Sink.m_nFrame = 0;
        OneNoteSong(c.tick);
        m_pPlayer->Play();
        Drive(c.frame + 200);
        ASSERT_FALSE(m_Sink.m_Dispatched.empty()) << c.tick;
        EXPECT_EQ(m_Sink.m_Dispatched[0], (tagDispatch{c.frame, NoteOn(60)})) << c.tick;
        EXPECT_EQ(c.frame, static_cast<long long>(std::ceil(c.tick * 114.84375)));
    }
}

TEST_F(PlayerTest, TheTimelineIsTheSameAtEveryBlockSize) {
    // Notes on every sixteenth and some triplets, a controller and a program change.
    for (int i = 0; i < 64; ++i)
        Track(0, 0).AddEvent(NoteOn(40 + i % 30), i * 48, 30);
    for (int i = 0; i < 40; ++i)
        Track(0, 1).AddEvent(NoteOn(70, 90, 1), i * 64 + 5, 200);
    Track(0, 2).AddEvent(MakeShortMessage(0xB2, 7, 99), 700, 0);
    Track(0, 2).AddEvent(MakeShortMessage(0xC2, 3), 1200, 0);
    // 2304 ticks are 264600 samples, so the 300000 frames driven below run past the song end at
    // every block size.
    m_pSong->SetLength(3 * 768);
    m_pSong->AddReference(0, 0, 0, 3 * 768);
    m_pPlayer->ScheduleSong();

    std::vector<tagDispatch> reference;
    // Blocks of one frame come first and give the reference, as no event can then share a block
    // with a later frame.
    for (long long block : {1, 7, 64, 2205, 16384}) {
        m_Sink.m_Dispatched.clear();
        m_Sink.m_nFrame = 0;
        m_pPlayer->Stop(true);
        m_pPlayer->Play();
        Drive(300000, block);
        EXPECT_FALSE(m_pPlayer->IsFlagSet(kSeqClockRunning)) << block;
        if (reference.empty())
            reference = m_Sink.m_Dispatched;
        else
            EXPECT_EQ(m_Sink.m_Dispatched, reference) << "block " << block;
    }
    // 48 and 36 notes start inside the reference; the last three long ones end on the song end, which
    // stops the song instead of playing them.
    EXPECT_EQ(reference.size(), 2u * 48 + 2u * 36 + 2u - 3u);
}

TEST_F(PlayerTest, TheSongStopsAtTheFrameItsEndPositionIsReached) {
    // Has to come before OneNoteSong, whose reference then ends at tick 1536 and cuts the
    // 4000-tick note off there.
    m_pSong->SetLength(1536);
    OneNoteSong(0, 4000);
    m_pPlayer->Play();
    // 1536 ticks are 176400 samples: the step before frame 176400 finds the end.
    Drive(176400, 4096);
    EXPECT_TRUE(m_pPlayer->IsFlagSet(kSeqClockRunning));
    EXPECT_EQ(m_pPlayer->GetPosition(), 176400.0);
    Drive(1);
    EXPECT_FALSE(m_pPlayer->IsFlagSet(kSeqClockRunning));
    EXPECT_FALSE(m_pPlayer->IsFlagSet(kSeqActive));
    EXPECT_EQ(m_pPlayer->GetTickPosition(), 1536.0);
    // The note-off at the song end is not played: the stop silences everything anyway.
    EXPECT_EQ(Messages(), (std::vector<DWORD>{NoteOn(60)}));
    // Standing at the end, the next stop rewinds.
    m_pPlayer->Stop();
    EXPECT_EQ(m_pPlayer->GetTickPosition(), 0.0);
}

TEST_F(PlayerTest, ASongWithoutReferencesRunsToItsEnd) {
    m_pSong->SetLength(96);
    m_pPlayer->Play();
    // 96 ticks are 11025 samples exactly; the end is found in the step after that, so the run goes
    // slightly beyond it.
    Drive(96 * 114.84375 + 2);
    EXPECT_FALSE(m_pPlayer->IsFlagSet(kSeqClockRunning));
    EXPECT_TRUE(m_Sink.m_Dispatched.empty());
}

TEST_F(PlayerTest, EventsAtOneTickPlayOffsThenProgramsAndControllersThenNotes) {
    // This note ends on the tick where the same key starts again. If the note-on went out first,
    // the note-off behind it would silence the new note.
    Track(0, 0).AddEvent(NoteOn(60), 0, 192);
    Track(0, 0).AddEvent(NoteOn(60), 192, 96);
    Track(0, 1).AddEvent(MakeShortMessage(0xB0, 7, 50), 192, 0);
    // The program change is on a later track than the controller and still has to come first: the
    // kind of message decides, not the track.
    Track(0, 2).AddEvent(MakeShortMessage(0xC0, 9), 192, 0);
    Track(0, 3).AddEvent(NoteOn(36, 100, 9), 192, 10);
    m_pSong->AddReference(0, 0, 0, 3072);
    m_pPlayer->ScheduleSong();
    m_pPlayer->Play();
    Drive(192 * 114.84375 + 10);
    const long long frame = static_cast<long long>(std::ceil(192 * 114.84375));
    EXPECT_EQ(m_Sink.m_Dispatched,
              (std::vector<tagDispatch>{{0, NoteOn(60)},
                                        {frame, NoteOff(60)},
                                        {frame, MakeShortMessage(0xC0, 9)},
                                        {frame, MakeShortMessage(0xB0, 7, 50)},
                                        {frame, NoteOn(36, 100, 9)}, // the drum channel first among notes
                                        {frame, NoteOn(60)}}));
}

TEST_F(PlayerTest, TransportMovesThroughItsStates) {
    OneNoteSong(768);
    struct Step {
        const char* what;
        bool (*op)(CSequencerPlayer&);
        long long driveAfter;
        DWORD flags;
        double tick;
    };
    // The steps form one sequence, each starting from the state the one before it left, so they
    // cannot be reordered. Record is expected at tick 0 although the stop before it kept 800, and
    // a pause drops the recording flag, so the next Pause resumes as plain playback.
    const Step steps[] = {
        {"play", [](CSequencerPlayer& p) { return p.Play(); }, 1000, kSeqClockRunning | kSeqActive, 0},
        {"stop keeps", [](CSequencerPlayer& p) { return p.Stop(); }, 0, 0, -1},
        {"stop rewinds", [](CSequencerPlayer& p) { return p.Stop(); }, 0, 0, 0},
        {"locate", [](CSequencerPlayer& p) { return p.Locate(800, true); }, 0, 0, 800},
        {"pause from standstill", [](CSequencerPlayer& p) { return p.Pause(); }, 0, kSeqActive | kSeqPaused,
         800},
        {"resume", [](CSequencerPlayer& p) { return p.Pause(); }, 500, kSeqClockRunning | kSeqActive, 800},
        {"pause again", [](CSequencerPlayer& p) { return p.Pause(); }, 0, kSeqActive | kSeqPaused, 800},
        {"stop while paused keeps", [](CSequencerPlayer& p) { return p.Stop(); }, 0, 0, 800},
        {"record", [](CSequencerPlayer& p) { return p.Record(); }, 0,
         kSeqClockRunning | kSeqActive | kSeqRecording, 0},
        {"pause recording", [](CSequencerPlayer& p) { return p.Pause(); }, 0, kSeqActive | kSeqPaused, 0},
        {"resume as playback", [](CSequencerPlayer& p) { return p.Pause(); }, 0,
         kSeqClockRunning | kSeqActive, 0},
        {"offline play", [](CSequencerPlayer& p) { return p.Play(true); }, 0,
         kSeqClockRunning | kSeqActive | kSeqOffline, 0},
        {"step record", [](CSequencerPlayer& p) { return p.StartStepRecording(); }, 0, kSeqStepRecording, 0},
        {"stop", [](CSequencerPlayer& p) { return p.Stop(); }, 0, 0, 0},
    };
    for (const Step& s : steps) {
        EXPECT_TRUE(s.op(*m_pPlayer)) << s.what;
        Drive(s.driveAfter);
        EXPECT_EQ(m_pPlayer->GetFlags() & kSeqTransportBits, s.flags) << s.what;
        // A negative tick leaves the position unchecked. Rendering alone does not move the shown
        // tick: the 1000 frames after "play" are about 8.7 ticks, yet 0 is expected.
        if (s.tick >= 0) {
            EXPECT_EQ(m_pPlayer->GetTickPosition(), s.tick) << s.what;
        }
        // The low 16 bits are no transport state, and no transport operation may disturb them.
        EXPECT_EQ(m_pPlayer->GetFlags() & 0xFFFF, kSeqInitialFlags) << s.what;
    }
}

TEST_F(PlayerTest, ResumingAPauseGoesOnFromTheSampleClock) {
    OneNoteSong(768);
    m_pPlayer->Play();
    Drive(50000);
    m_pPlayer->Pause();
    Drive(100000); // paused: the clock stands
    EXPECT_EQ(m_pPlayer->GetPosition(), 50000.0);
    m_pPlayer->Pause();
    Drive(88200 - 50000 + 10);
    ASSERT_EQ(m_Sink.m_Dispatched.size(), 1u);
    // The sink counts frames through the pause and the player does not: 50000 played, 100000
    // paused, then the 38200 still missing to tick 768 at sample 88200.
    EXPECT_EQ(m_Sink.m_Dispatched[0].frame, 150000 + 88200 - 50000);
}

TEST_F(PlayerTest, LocateAndBarSteps) {
    EXPECT_FALSE(m_pPlayer->Locate(0, true)); // where it stands
    EXPECT_FALSE(m_pPlayer->Locate(-1, true));
    struct Case {
        const char* what;
        double from;
        bool running;
        bool forward;
        double to;
    };
    // At a standstill, back goes to the start of the current bar, or to the bar before from a bar
    // line. While playing it depends on how far into the bar the song is: 1000 is 232 ticks in and
    // goes to the bar before, 1200 is 432 ticks in and goes to its own bar's start. The cases do
    // not pin the limit between the two.
    const Case cases[] = {
        {"forward from 0", 0, false, true, 768},        {"forward from a bar", 768, false, true, 1536},
        {"forward inside", 800, false, true, 1536},     {"back inside", 800, false, false, 768},
        {"back from a bar", 768, false, false, 0},      {"back while playing", 1000, true, false, 0},
        {"back early playing", 1200, true, false, 768},
    };
    for (const Case& c : cases) {
        m_pPlayer->Stop(true);
        if (c.running)
            m_pPlayer->Play();
        // The rewind above already stands at 0, and locating where the player stands is refused.
        if (c.from != 0)
            m_pPlayer->Locate(c.from, true);
        EXPECT_TRUE(c.forward ? m_pPlayer->Forward() : m_pPlayer->Backward()) << c.what;
        EXPECT_EQ(m_pPlayer->GetTickPosition(), c.to) << c.what;
        EXPECT_EQ(m_pPlayer->GetPosition(), c.to * 114.84375) << c.what;
    }
    m_pPlayer->Stop(true);
    EXPECT_FALSE(m_pPlayer->Backward()); // there is no bar before the first
}

TEST_F(PlayerTest, LocatingPlaysFromTheLocatedTick) {
    for (int i = 0; i < 8; ++i)
        Track(0, 0).AddEvent(NoteOn(60 + i), i * 192, 10);
    m_pSong->AddReference(0, 0, 0, 3072);
    m_pPlayer->ScheduleSong();
    m_pPlayer->Play();
    // 576 is 3 * 192, the start of note 63. If only the shown position moved, the ten frames below
    // would play note 60 instead.
    m_pPlayer->Locate(576, true);
    Drive(10);
    // The note at the located tick plays at once; the ones before it never.
    EXPECT_EQ(Messages(), (std::vector<DWORD>{NoteOn(63)}));
}

TEST_F(PlayerTest, ATempoChangeWhilePlayingKeepsTheSongPosition) {
    OneNoteSong(768);
    m_pPlayer->Play();
    Drive(44100); // 384 ticks
    m_pSong->SetTempo(60000);
    EXPECT_DOUBLE_EQ(m_pPlayer->GetTickPosition(), 384.0);
    // The position counts samples from the song start at the current tempo, so it is rescaled from
    // 44100 to 384 * 229.6875 = 88200 while the tick stays.
    EXPECT_DOUBLE_EQ(m_pPlayer->GetPosition(), 88200.0);
    EXPECT_EQ(m_pPlayer->GetSamplesPerTick(), 229.6875);
    Drive(88200 + 10);
    ASSERT_EQ(m_Sink.m_Dispatched.size(), 1u);
    // The sink's frames are not rescaled: 44100 are already rendered, and the 384 ticks left
    // before the note take 88200 more at 60 bpm.
    EXPECT_EQ(m_Sink.m_Dispatched[0].frame, 44100 + 88200);
}

TEST_F(PlayerTest, ATempoChangeMovesTheSongEndWithTheTicks) {
    m_pSong->SetLength(768);
    OneNoteSong(0, 10);
    m_pPlayer->Play();
    Drive(44100); // 384 ticks at 120 bpm
    m_pSong->SetTempo(60000);
    // 768 ticks at 60 bpm are 176400 samples; the remaining 384 ticks take another 88200 frames.
    EXPECT_EQ(m_pPlayer->GetEndPosition(), 176400.0);
    // Brings the position from 88200 to exactly the end at 176400; the stop comes with the next
    // step, as it does without a tempo change.
    Drive(88200);
    EXPECT_TRUE(m_pPlayer->IsFlagSet(kSeqClockRunning));
    Drive(1);
    EXPECT_FALSE(m_pPlayer->IsFlagSet(kSeqClockRunning));
    EXPECT_EQ(m_pPlayer->GetTickPosition(), 768.0);
}

TEST_F(PlayerTest, ANewSongPlaysAtTheDefaultTempoToTheDefaultEnd) {
    m_pSong->SetTempo(60000);
    m_pSong->SetLength(768);
    // Nothing is scheduled afterwards, so the player has to pick up the new tempo and length from
    // the song itself.
    m_pSong->New();
    EXPECT_EQ(m_pPlayer->GetSamplesPerTick(), 114.84375);
    EXPECT_EQ(m_pPlayer->GetEndPosition(), 114.84375 * kDefaultSongLength);
}

TEST_F(PlayerTest, ReschedulingMidSongKeepsTheSampleClock) {
    for (int i = 0; i < 16; ++i)
        Track(0, 0).AddEvent(NoteOn(60), i * 48 + 7, 20);
    m_pSong->AddReference(0, 0, 0, 3072);
    m_pPlayer->ScheduleSong();
    m_pPlayer->Play();
    Drive(200000);
    const std::vector<tagDispatch> straight = m_Sink.m_Dispatched;

    m_Sink.m_Dispatched.clear();
    m_Sink.m_nFrame = 0;
    m_pPlayer->Stop(true);
    m_pPlayer->Play();
    // Edits land between blocks, right before due events and while the display clock stands still.
    for (long long upTo : {5000, 5513, 40000, 40001, 88200}) {
        Drive(upTo - m_Sink.m_nFrame, 333);
        // Each kind of rescheduling must find its place from the sample clock. Frame 40000 is
        // about tick 348, but the shown tick does not follow the rendering, and resuming from
        // there would send notes a second time.
        m_pPlayer->ScheduleSong();
        m_pPlayer->ScheduleTrack(&Track(0, 0));
        m_pPlayer->ScheduleReference(m_pSong->GetReference(0));
    }
    Drive(200000 - m_Sink.m_nFrame);
    EXPECT_EQ(m_Sink.m_Dispatched, straight);
}

TEST_F(PlayerTest, TheDisplayTimerMovesTheShownPositionOnly) {
    CManualClock clock(1000);
    ASSERT_TRUE(clock.Install());
    CManualTimerService timers;
    timers.Install();
    ASSERT_TRUE(m_pPlayer->StartTimer());
    m_pPlayer->Play();
    clock.Advance(500);
    timers.FireAll();
    // The 500 ms are one beat at 120 bpm, which makes the 192 ticks below.
    EXPECT_EQ(m_pPlayer->GetElapsed(), 500.0);
    EXPECT_DOUBLE_EQ(m_pPlayer->GetTickPosition(), 192.0);
    EXPECT_EQ(m_pPlayer->GetPosition(), 0.0); // only rendering moves the sample clock

    // Offline the shown tick stays; a stopped clock changes nothing.
    m_pPlayer->Play(true);
    clock.Advance(250);
    timers.FireAll();
    // Starting again restarts the elapsed time, hence 250 and not 750.
    EXPECT_EQ(m_pPlayer->GetElapsed(), 250.0);
    EXPECT_EQ(m_pPlayer->GetTickPosition(), 0.0);
    m_pPlayer->Stop(true);
    clock.Advance(250);
    timers.FireAll();
    EXPECT_EQ(m_pPlayer->GetElapsed(), 0.0);

    // The clock is wrap-safe: 49.7 days of uptime do not turn it back.
    clock.Set(0xFFFFFF00u);
    m_pPlayer->Play();
    // The clock wraps from 0xFFFFFF00 to 0x100; the unsigned difference is still 0x200, or 512 ms.
    clock.Advance(0x200);
    timers.FireAll();
    EXPECT_EQ(m_pPlayer->GetElapsed(), 512.0);
    m_pPlayer->StopTimer();
    timers.Uninstall();
    clock.Uninstall();
}

TEST_F(PlayerTest, ChangesOfAnotherSongDoNotReachThePlayer) {
    // Shares the pattern bank with the player's song, so the player has to tell the songs
    // themselves apart when a tempo changes.
    CSong other(m_pBank.get());
    m_pPlayer->Locate(100, false);
    other.SetTempo(60000);
    EXPECT_EQ(m_pPlayer->GetSamplesPerTick(), 114.84375);
}

TEST_F(PlayerTest, ARewindIsNeverUndoneByTheDisplayTimerThread) {
    // The real timer thread writes the shown position while the transport rewinds it; once the timer
    // is stopped (which waits for a callback in progress) the rewind must still stand.
    for (int i = 0; i < 50; ++i) {
        ASSERT_TRUE(m_pPlayer->StartTimer());
        m_pPlayer->Play();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // Waits until a callback has moved the time, so that the rewind really meets a running
        // timer thread; the deadline keeps a dead timer from hanging the test.
        while (m_pPlayer->GetElapsed() == 0.0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        EXPECT_GT(m_pPlayer->GetElapsed(), 0.0);
        m_pPlayer->Stop(true);
        m_pPlayer->StopTimer();
        EXPECT_EQ(m_pPlayer->GetElapsed(), 0.0);
        EXPECT_EQ(m_pPlayer->GetTickPosition(), 0.0);
    }
}

TEST_F(PlayerTest, EditsAndTransportRunBesideARenderingThread) {
    for (int i = 0; i < 200; ++i)
        Track(0, i % 16).AddEvent(NoteOn(40 + i % 40), i * 24, 30);
    m_pSong->AddReference(0, 0, 0, 3072);
    m_pSong->SetLength(3072);
    m_pPlayer->ScheduleSong();
    m_pPlayer->Play();
    std::atomic<bool> stop{false};
    // Renders without a break until told to stop, so the edits and transport calls below can fall
    // at any point of a block.
    std::thread audio([&] {
        while (!stop.load())
            Drive(2205);
    });
    for (int i = 0; i < 100; ++i) {
        Track(0, i % 16).AddEvent(NoteOn(90), (i * 37) % 3072, 10);
        // Follows each added note while the other thread may be playing this same track.
        m_pPlayer->ScheduleTrack(&Track(0, i % 16));
        Track(0, 3).SetMute(i % 2 == 0);
        m_pPlayer->UpdateMuteMap();
        // The result lies between 1 and 3000, inside the 3072-tick song and never at 0.
        m_pPlayer->Locate((i * 101) % 3000 + 1, true);
        // Also gets the transport running again in case the rendering has reached the song end,
        // since Locate does not start it.
        if (i % 10 == 0) {
            m_pPlayer->Stop();
            m_pPlayer->Play();
        }
        (void)m_pPlayer->GetTickPosition();
        (void)m_pPlayer->GetFlags();
    }
    stop = true;
    // The thread must be gone before the final rewind is checked. The messages sent are not
    // compared, as they depend on how the two threads interleave.
    audio.join();
    m_pPlayer->Stop(true);
    EXPECT_EQ(m_pPlayer->GetTickPosition(), 0.0);
}
