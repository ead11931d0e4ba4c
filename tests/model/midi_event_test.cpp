/*
 * Checks the values a MIDI event takes when it is built, edited and compared. A message packs the
 * status into its low byte, data 1 into the next and data 2 into the third. Notes always keep a
 * length of at least one tick, while other events have none. The default note length and the last
 * velocity are globals that the events read or write, so the fixture sets both before and after
 * each test.
 */
#include "model/midi_event.h"

#include "model/song.h"
#include "tests/model/model_test_support.h"

#include <gtest/gtest.h>

namespace {

class MidiEventTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        g_nDefaultNoteLength = kDefaultNoteLengthSelector;
        g_nLastVelocity = kInitialLastVelocity;
    }
    void TearDown() override {
        // A test may have handed over a song of its own, which no longer exists once the test body
        // has ended.
        SetDocumentSong(nullptr);
        g_nDefaultNoteLength = kDefaultNoteLengthSelector;
        g_nLastVelocity = kInitialLastVelocity;
        ModelTest::TearDown();
    }
};

// A note 60 on channel 0 with velocity 100.
MidiEvent Note(std::int32_t time, std::int32_t length) {
    return MidiEvent(0x90 | (60 << 8) | (100 << 16), time, length);
}

} // namespace

TEST_F(MidiEventTest, DefaultNoteLengthFollowsTheSelectorAndTheSongResolution) {
    // Each selector halves the length before it. These are the ticks without a document song, the
    // same as at resolution 768.
    const int at768[kDefaultNoteLengthCount] = {1536, 768, 384, 192, 96, 48, 24, 12};
    for (int selector = 0; selector < kDefaultNoteLengthCount; ++selector) {
        g_nDefaultNoteLength = selector;
        EXPECT_EQ(GetDefaultNoteLength(), at768[selector]) << selector;
    }
    CSong song;
    song.SetResolution(96);
    SetDocumentSong(&song);
    g_nDefaultNoteLength = 7;
    // The lengths scale with the resolution: 12 * 96 / 768 is 1.5, cut to 1, and selector 4 gives
    // 96 * 96 / 768 = 12.
    EXPECT_EQ(GetDefaultNoteLength(), 1);
    g_nDefaultNoteLength = 4;
    EXPECT_EQ(GetDefaultNoteLength(), 12);
}

TEST_F(MidiEventTest, SetDefaultNoteLengthRefusesUnchangedAndOutOfRange) {
    EXPECT_FALSE(SetDefaultNoteLength(4));
    EXPECT_FALSE(SetDefaultNoteLength(8));
    EXPECT_FALSE(SetDefaultNoteLength(-1));
    EXPECT_TRUE(SetDefaultNoteLength(2));
    EXPECT_EQ(g_nDefaultNoteLength, 2);
    // The selector is a setting and no part of the document, so a change marks nothing.
    EXPECT_EQ(m_document.m_nModified, 0);
}

TEST_F(MidiEventTest, ConstructionGivesNotesALengthAndEverythingElseNone) {
    // A note given no positive length takes the default, 96 ticks at selector 4; the program
    // change further down loses the 50 it was given.
    EXPECT_EQ(Note(0, 0).GetLength(), 96);
    EXPECT_EQ(Note(0, -5).GetLength(), 96);
    EXPECT_EQ(Note(0, 7).GetLength(), 7);
    EXPECT_EQ(MidiEvent(0xC3 | (5 << 8), 10, 50).GetLength(), 0);
    EXPECT_EQ(MidiEvent(0xB0 | (7 << 8), 10, 0).GetLength(), 0);
}

TEST_F(MidiEventTest, StartKeepEndAndLengthSettersKeepAtLeastOneTick) {
    struct Case {
        std::int32_t time, length, newStart;
        bool changed;
        std::int32_t time2, length2;
    };
    // The end is time plus length, here 150, and it stays put. A new start is therefore held
    // between 0 and 149, and the length becomes 150 minus the start.
    const Case cases[] = {
        {100, 50, 120, true, 120, 30},  // shortened from the front
        {100, 50, 60, true, 60, 90},    // lengthened to the front
        {100, 50, 400, true, 149, 1},   // beyond the end: one tick ending where it ended
        {100, 50, -20, true, 0, 150},   // never before tick 0
        {100, 50, 100, false, 100, 50}, // no move
    };
    for (const Case& c : cases) {
        MidiEvent e = Note(c.time, c.length);
        EXPECT_EQ(e.SetStartKeepEnd(c.newStart), c.changed) << c.newStart;
        EXPECT_EQ(e.GetTime(), c.time2) << c.newStart;
        EXPECT_EQ(e.GetLength(), c.length2) << c.newStart;
    }
    MidiEvent e = Note(100, 50);
    EXPECT_TRUE(e.SetLength(0));
    EXPECT_EQ(e.GetLength(), 1);
    EXPECT_FALSE(e.SetLength(-3));
    EXPECT_FALSE(e.SetEnd(90)); // still one tick
    EXPECT_EQ(e.GetLength(), 1);
    // The length is counted from the unchanged start: 300 - 100 = 200.
    EXPECT_TRUE(e.SetEnd(300));
    EXPECT_EQ(e.GetLength(), 200);
    // Only notes have a length.
    MidiEvent controller(0xB0 | (7 << 8), 10, 0);
    EXPECT_FALSE(controller.SetLength(20));
    EXPECT_EQ(controller.GetLength(), 0);
    EXPECT_TRUE(controller.SetStartKeepEnd(30));
    EXPECT_EQ(controller.GetTime(), 30);
    EXPECT_EQ(controller.GetLength(), 0);
}

TEST_F(MidiEventTest, DataSettersCheckRangesMarkModifiedAndTrackTheLastVelocity) {
    MidiEvent e = Note(0, 10);
    EXPECT_FALSE(e.SetData2(100)); // unchanged
    EXPECT_FALSE(e.SetData2(128));
    EXPECT_EQ(m_document.m_nModified, 0);
    EXPECT_TRUE(e.SetData2(33));
    EXPECT_EQ(g_nLastVelocity, 33);
    EXPECT_EQ(m_document.m_nModified, 1);
    EXPECT_FALSE(e.SetChannel(16));
    EXPECT_TRUE(e.SetChannel(9));
    // The channel fills the low four bits of the status, so 0x90 becomes 0x99 while both data
    // bytes stay.
    EXPECT_EQ(e.GetMessage(), 0x99u | (60u << 8) | (33u << 16));
    // Unlike the data setter, which refuses 128, this one clamps: 200 becomes 127 and -4 becomes
    // 0. It returns true because the note changed, though the time did not.
    EXPECT_TRUE(e.SetNoteAndTime(200, -4));
    EXPECT_EQ(e.GetData1(), 127);
    EXPECT_EQ(e.GetTime(), 0);
    EXPECT_TRUE(e.SetTime(-1) == false); // clamped to 0, which it is already

    // A controller's data 2 is no velocity.
    MidiEvent controller(0xB0 | (7 << 8) | (1 << 16), 0, 0);
    EXPECT_TRUE(controller.SetData2(99));
    EXPECT_EQ(g_nLastVelocity, 33);

    // The velocity of a note being made marks nothing and is clamped.
    const int before = m_document.m_nModified;
    MidiEvent fresh = Note(0, 10);
    fresh.SetNewVelocity(300);
    EXPECT_EQ(fresh.GetData2(), 127);
    EXPECT_EQ(m_document.m_nModified, before);
}

TEST_F(MidiEventTest, CompareEventsOrdersByTimeStatusChannelAndData) {
    struct Case {
        MidiEvent a, b;
        int expected;
    };
    // In the second row the first event has the higher channel but still comes first, as the
    // status without its channel is compared before the channel.
    const Case cases[] = {
        {MidiEvent(0xB0, 5), MidiEvent(0x90, 6, 1), -1},                                       // time first
        {MidiEvent(0x91, 5, 1), MidiEvent(0xB0, 5), -1},                                       // then status
        {MidiEvent(0x90 | (90 << 8), 5, 1), MidiEvent(0x91 | (10 << 8), 5, 1), -1},            // then channel
        {MidiEvent(0x90 | (61 << 8), 5, 1), MidiEvent(0x90 | (60 << 8) | (9 << 16), 5, 1), 1}, // then data 1
        {MidiEvent(0x90 | (60 << 8) | (1 << 16), 5, 1), MidiEvent(0x90 | (60 << 8) | (2 << 16), 5, 1), -1},
        {MidiEvent(0x90 | (60 << 8), 5, 1), MidiEvent(0x90 | (60 << 8), 5, 300), 0}, // lengths do not count
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CompareEvents(c.a, c.b), c.expected)
            << std::hex << c.a.GetMessage() << " " << c.b.GetMessage();
        // Swapping the events must turn the sign round, or a sort could not rely on the order.
        EXPECT_EQ(CompareEvents(c.b, c.a), -c.expected);
    }
}
