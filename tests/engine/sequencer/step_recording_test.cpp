/*
 * Exercises step recording, where stamped notes are queued, given a tick position one step at a
 * time and written into a pending track. Starting picks that track and puts the position at 0, the
 * stamps then decide whether a note joins the current chord or moves on, and Play brings the
 * finished track into the playback list. The queue is also tested alone and between two threads.
 */
#include "engine/sequencer/sequencer_player.h"

#include "tests/engine/sequencer/sequencer_test_support.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

class StepRecordingTest : public SequencerTest {
protected:
    // What the sequencer page does with each queued note: step, then enter it at the position.
    void EnterQueuedNotes() {
        tagMidiShortMessage note;
        // The step comes first because the note is entered at the position it leaves; the other
        // way round, a new note would land on the previous step's chord.
        while (m_pPlayer->GetStepNote(note)) {
            m_pPlayer->AdvanceStep(note.dwTimestamp);
            m_pPlayer->GetPendingTrack()->AddEvent(note.dwMessage,
                                                   static_cast<std::int32_t>(m_pPlayer->GetTickPosition()),
                                                   m_pPlayer->GetStepNoteLength());
        }
    }
    std::vector<std::pair<int, int>> NotesAt(const CTrack& track) const { // (time, note)
        std::vector<std::pair<int, int>> out;
        for (const MidiEvent* e : track.GetEvents())
            out.emplace_back(e->GetTime(), e->GetData1());
        return out;
    }
};

} // namespace

TEST_F(StepRecordingTest, NotesWithinTheWindowOfTheStepFormAChord) {
    struct Case {
        std::vector<DWORD> stamps;
        std::vector<bool> advanced;
        double tick;
    };
    const Case cases[] = {
        {{1000, 1050, 1300}, {false, false, true}, 96},
        // Measured from the note that opened the step, not from the one before.
        {{1000, 1080, 1160}, {false, false, true}, 96},
        {{1000, 1100, 1201, 1302}, {false, false, true, true}, 192},
        // A first note within the window of the clock's start still opens the step.
        {{50, 2000}, {false, true}, 96},
    };
    for (const Case& c : cases) {
        // Starting again returns the position to 0 and forgets the last stamp, so the cases do not
        // affect each other.
        m_pPlayer->StartStepRecording();
        // A gap of 100 still joins the chord and 101 does not: 1100 stays with 1000, 1201 opens a
        // step, and 1302 is 101 past that one.
        for (std::size_t i = 0; i < c.stamps.size(); ++i)
            EXPECT_EQ(m_pPlayer->AdvanceStep(c.stamps[i]), c.advanced[i]) << i;
        EXPECT_EQ(m_pPlayer->GetTickPosition(), c.tick);
    }
}

TEST_F(StepRecordingTest, StepsRestsAndUndoMoveThePosition) {
    // The selected track of the current pattern becomes the pending one.
    m_pBank->GetCurrentPattern()->SelectTrack(2);
    EXPECT_TRUE(m_pPlayer->StartStepRecording());
    EXPECT_EQ(m_pPlayer->GetFlags() & kSeqTransportBits, kSeqStepRecording);
    EXPECT_EQ(m_pPlayer->GetPendingTrack(), &Track(0, 2));

    m_pPlayer->QueueStepNote({NoteOn(60), 5000});
    m_pPlayer->QueueStepNote({NoteOn(64), 5030}); // chord
    EnterQueuedNotes();
    // The rest moves to 96 without entering a note, so the next note steps on to 192.
    EXPECT_TRUE(m_pPlayer->InsertRest());
    m_pPlayer->QueueStepNote({NoteOn(67), 6000});
    EnterQueuedNotes();
    EXPECT_EQ(m_pPlayer->GetTickPosition(), 192.0);
    m_pPlayer->QueueStepNote({NoteOn(72), 7000});
    EnterQueuedNotes();
    EXPECT_EQ(NotesAt(Track(0, 2)),
              (std::vector<std::pair<int, int>>{{0, 60}, {0, 64}, {192, 67}, {288, 72}}));

    // Undo walks back one step at a time; below the start it restarts the recording.
    EXPECT_TRUE(m_pPlayer->UndoStep());
    EXPECT_EQ(m_pPlayer->GetTickPosition(), 192.0);
    EXPECT_TRUE(m_pPlayer->UndoStep());
    EXPECT_TRUE(m_pPlayer->UndoStep());
    EXPECT_EQ(m_pPlayer->GetTickPosition(), 0.0);
    // This note is left waiting so that the restart can be seen to empty the queue.
    m_pPlayer->QueueStepNote({NoteOn(50), 9000});
    EXPECT_FALSE(m_pPlayer->UndoStep());
    EXPECT_EQ(m_pPlayer->GetTickPosition(), 0.0);
    tagMidiShortMessage note;
    EXPECT_FALSE(m_pPlayer->GetStepNote(note)); // the queue was emptied
    // The first note after the restart stays where it is.
    EXPECT_FALSE(m_pPlayer->AdvanceStep(9500));
    EXPECT_TRUE(m_pPlayer->AdvanceStep(9700));
    EXPECT_EQ(m_pPlayer->GetTickPosition(), 96.0);
}

TEST_F(StepRecordingTest, TheStepIsTheDefaultNoteLength) {
    g_nDefaultNoteLength = 2;
    m_pPlayer->StartStepRecording();
    m_pPlayer->InsertRest();
    // Selector 2 is half a bar: 384 ticks at 768, and 48 once the resolution is 96.
    EXPECT_EQ(m_pPlayer->GetTickPosition(), 384.0);
    m_pSong->SetResolution(96);
    EXPECT_EQ(m_pPlayer->GetStepNoteLength(), 48);
}

TEST_F(StepRecordingTest, TheRecordedTrackPlaysOnceTheTransportChanges) {
    m_pSong->AddReference(0, 0, 0, 768);
    m_pPlayer->StartStepRecording();
    m_pPlayer->QueueStepNote({NoteOn(60), 100});
    EnterQueuedNotes();
    // Entering notes leaves the playback list alone; Play schedules the pending track, here as one
    // on and one off.
    EXPECT_EQ(m_pPlayer->GetPlaybackList().GetCount(), 0);
    m_pPlayer->Play();
    EXPECT_EQ(m_pPlayer->GetPendingTrack(), nullptr);
    ASSERT_EQ(m_pPlayer->GetPlaybackList().GetCount(), 2);
    Drive(10);
    EXPECT_EQ(Messages(), (std::vector<DWORD>{NoteOn(60)}));
}

TEST_F(StepRecordingTest, TheQueueTakesOnlyNoteOnsAndKeepsTheNewest) {
    m_pPlayer->StartStepRecording();
    // A note-on with velocity 0 means note-off in MIDI, so it is refused too.
    m_pPlayer->QueueStepNote({NoteOn(60, 0), 1});
    m_pPlayer->QueueStepNote({NoteOff(60), 2});
    m_pPlayer->QueueStepNote({MakeShortMessage(0xB0, 7, 100), 3});
    tagMidiShortMessage note;
    EXPECT_FALSE(m_pPlayer->GetStepNote(note));

    for (DWORD i = 0; i < 1100; ++i)
        m_pPlayer->QueueStepNote({NoteOn(60), i});
    std::vector<DWORD> stamps;
    while (m_pPlayer->GetStepNote(note))
        stamps.push_back(note.dwTimestamp);
    // The queue holds 1023 notes and a push into a full one drops the oldest, so stamps 77 to 1099
    // remain.
    ASSERT_EQ(stamps.size(), 1023u);
    EXPECT_EQ(stamps.front(), 1100u - 1023u);
    EXPECT_EQ(stamps.back(), 1099u);

    CStepNoteQueue queue;
    queue.Push({NoteOn(1), 1});
    EXPECT_TRUE(queue.Pop(note));
    EXPECT_EQ(queue.GetCount(), 0);
    EXPECT_FALSE(queue.Pop(note));
}

TEST_F(StepRecordingTest, TheMidiThreadQueuesWhileThePageDrains) {
    m_pPlayer->StartStepRecording();
    constexpr DWORD kNotes = 20000;
    std::thread midi([&] {
        for (DWORD i = 1; i <= kNotes; ++i)
            m_pPlayer->QueueStepNote({NoteOn(60), i});
    });
    DWORD last = 0;
    bool ordered = true;
    tagMidiShortMessage note;
    // 20000 notes can overrun the queue, so the stamps may have gaps but must keep rising. The
    // newest note is kept, so the last stamp does arrive and ends the loop.
    while (last < kNotes) {
        if (!m_pPlayer->GetStepNote(note))
            continue;
        ordered = ordered && note.dwTimestamp > last;
        last = note.dwTimestamp;
    }
    midi.join();
    EXPECT_TRUE(ordered);
}
