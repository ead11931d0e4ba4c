/*
 * Checks the MIDI output streamer against the loopback backend: numbering and names of ports,
 * short and long messages, closing, and finding a stored port again. A streamer is made by
 * CreateMidiStreamer, either open on a port or closed when given 0xFFFFFFFF, and a closed one can
 * be opened later with Create. What it sends is collected per port by the backend and compared
 * byte for byte through Sent. The tests delete the streamers they open, and a port that refuses to
 * close must be allowed to close again before Delete can succeed.
 */
#include "devices/midi_streamer.h"

#include "midi_fixture.h"

namespace {

class MidiStreamerTest : public MidiTest {};

TEST_F(MidiStreamerTest, NumberZeroIsOurVirtualOutputAndNIsSystemPortNMinusOne) {
    // 0xFFFFFFFF means no device: the object exists, but it has no name and refuses output until
    // Create opens a port.
    CMidiStreamer* closed = CreateMidiStreamer(0xFFFFFFFF);
    ASSERT_NE(closed, nullptr);
    EXPECT_FALSE(closed->IsReady());
    EXPECT_EQ(closed->GetDeviceNumber(), 0xFFFFFFFFu);
    EXPECT_EQ(closed->GetName(), nullptr);
    EXPECT_FALSE(closed->Output(0x7F3C90));
    EXPECT_TRUE(closed->Delete());

    // Three system ports plus the virtual output make four, so 3 is the last valid number and
    // names Synth C.
    EXPECT_EQ(GetMidiStreamerCount(), 4u);
    EXPECT_STREQ(CMidiStreamer::GetName(0), "QV-7 Out");
    EXPECT_STREQ(CMidiStreamer::GetName(3), "Synth C");
    EXPECT_EQ(CMidiStreamer::GetName(4), nullptr);

    CMidiStreamer* mapper = CreateMidiStreamer(0);
    ASSERT_NE(mapper, nullptr);
    EXPECT_STREQ(mapper->GetName(), "QV-7 Out");
    EXPECT_EQ(m_midi.GetOpenCount(kVirtualMidiOutputName), 1);
    CMidiStreamer* second = CreateMidiStreamer(2);
    ASSERT_NE(second, nullptr);
    EXPECT_STREQ(second->GetName(), "Synth B");
    EXPECT_EQ(second->GetDeviceNumber(), 2u);
    // An open streamer is not moved to another port; it must be destroyed before Create can
    // succeed again.
    EXPECT_FALSE(second->Create(1)) << "open already";
    EXPECT_TRUE(mapper->Delete());
    EXPECT_TRUE(second->Delete());
    EXPECT_EQ(m_midi.GetOpenCount(kVirtualMidiOutputName), 0);
    EXPECT_EQ(m_midi.GetOpenCount("Synth B"), 0);
}

// Numbers run from 0 (the mapper) to the device count; above it, and numbers that are negative as
// signed values, do not open.
TEST_F(MidiStreamerTest, CreateAcceptsOnlyNumbersOfExistingPorts) {
    const struct {
        DWORD number;
        bool opens;
    } cases[] = {{0, true},  {1, true},           {3, true},          {4, false},
                 {5, false}, {0x7FFFFFFF, false}, {0xFFFFFFFE, false}};
    for (const auto& c : cases) {
        // A fresh closed streamer for each number keeps an earlier open port from deciding the
        // result.
        CMidiStreamer* streamer = CreateMidiStreamer(0xFFFFFFFF);
        EXPECT_EQ(streamer->Create(c.number), c.opens) << c.number;
        EXPECT_EQ(streamer->IsReady(), c.opens) << c.number;
        EXPECT_TRUE(streamer->Delete());
    }
    // The factory returns null for a number that does not open, whereas 0xFFFFFFFF gives a closed
    // object.
    EXPECT_EQ(CreateMidiStreamer(4), nullptr);
}

TEST_F(MidiStreamerTest, OutputSendsTheLow24BitsAsAShortMessage) {
    CMidiStreamer* streamer = CreateMidiStreamer(1);
    ASSERT_NE(streamer, nullptr);
    EXPECT_TRUE(streamer->Output(0x7F3C90));
    // The status is the lowest byte, so 0x7F3C90 goes out as 90 3C 7F, and the extra 0x12 on top
    // changes nothing.
    EXPECT_TRUE(streamer->Output(0x127F3C90)) << "bits 24-31 are ignored";
    // Status 0xC3 takes a single data byte, so two bytes are sent instead of three.
    EXPECT_TRUE(streamer->Output(0x05C3));
    EXPECT_FALSE(streamer->Output(0xF0)) << "system exclusive is no short message";
    EXPECT_EQ(Sent("Synth A"), (MidiBytes{{0x90, 0x3C, 0x7F}, {0x90, 0x3C, 0x7F}, {0xC3, 0x05}}));
    EXPECT_TRUE(streamer->Delete());
}

TEST_F(MidiStreamerTest, LongMessagesGoOutDirectlyOrPrepared) {
    CMidiStreamer* streamer = CreateMidiStreamer(0);
    ASSERT_NE(streamer, nullptr);
    const BYTE identity[] = {0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7};
    EXPECT_TRUE(streamer->Output(identity, sizeof identity));
    EXPECT_FALSE(streamer->Output(identity, 0));
    EXPECT_FALSE(streamer->Output(static_cast<const BYTE*>(nullptr), 6));
    EXPECT_EQ(streamer->Prepare(identity, 0), nullptr);

    // Prepares just the first four bytes, which sets the prepared sends apart from the direct
    // six-byte one in the list below.
    __audio_midistream* stream = streamer->Prepare(identity, 4);
    ASSERT_NE(stream, nullptr);
    EXPECT_TRUE(streamer->Output(stream));
    // A prepared stream can be sent repeatedly until it is unprepared.
    EXPECT_TRUE(streamer->Output(stream));
    EXPECT_TRUE(streamer->Unprepare(stream));
    EXPECT_FALSE(streamer->Unprepare(nullptr));
    EXPECT_FALSE(streamer->Output(static_cast<__audio_midistream*>(nullptr)));
    // Three messages are expected: one direct and two prepared. The refused calls with zero length
    // or a null pointer leave no trace.
    EXPECT_EQ(Sent(kVirtualMidiOutputName),
              (MidiBytes{
                  {0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7}, {0xF0, 0x7E, 0x7F, 0x06}, {0xF0, 0x7E, 0x7F, 0x06}}));
    EXPECT_TRUE(streamer->Delete());
}

TEST_F(MidiStreamerTest, APortStillSendingIsResetAndClosedOnceMore) {
    CMidiStreamer* streamer = CreateMidiStreamer(1);
    ASSERT_NE(streamer, nullptr);
    m_midi.SetStillPlayingOnce();
    EXPECT_TRUE(streamer->Destroy());
    EXPECT_FALSE(streamer->IsReady());
    EXPECT_EQ(m_midi.GetOpenCount("Synth A"), 0);

    ASSERT_TRUE(streamer->Create(1));
    m_midi.SetRefuseClose(true);
    EXPECT_FALSE(streamer->Destroy());
    EXPECT_TRUE(streamer->IsReady()) << "a port that refuses to close is kept";
    // A failed Delete leaves the object alive, so the pointer stays usable for the second attempt.
    EXPECT_FALSE(streamer->Delete());
    m_midi.SetRefuseClose(false);
    EXPECT_TRUE(streamer->Delete());
}

TEST_F(MidiStreamerTest, NamesThatCannotBeReadAreNull) {
    m_midi.SetFailNames(true);
    // The virtual output's name does not come from the system, so it survives when port names
    // cannot be read.
    EXPECT_STREQ(CMidiStreamer::GetName(0), "QV-7 Out");
    EXPECT_EQ(CMidiStreamer::GetName(1), nullptr);
    EXPECT_EQ(CreateMidiStreamer(1), nullptr) << "a port is opened by its name";
}

TEST_F(MidiStreamerTest, WithoutAMidiSystemThereIsNoStreamer) {
    m_midi.SetAvailable(false);
    EXPECT_EQ(GetMidiStreamerCount(), 0u);
    EXPECT_EQ(CMidiStreamer::GetName(0), nullptr);
    EXPECT_EQ(CreateMidiStreamer(0), nullptr);
}

// The settings keep a number and the port's name; devices plugged in or out move the numbers.
TEST_F(MidiStreamerTest, AStoredNumberIsCheckedAgainstItsPortName) {
    // Synth C is now number 1 and the two ports called Synth A are 2 and 3.
    m_midi.SetPorts({"Synth C", "Synth A", "Synth A"}, {});
    const struct {
        DWORD number;
        const char* name;
        DWORD expected;
    } cases[] = {
        {2, "Synth A", 2},          // still there
        {3, "Synth A", 3},          // the second of two ports of one name stays the second
        {1, "Synth A", 2},          // moved: found by its name
        {3, "Synth C", 1},          //
        {0, "QV-7 Out", 0},         // the mapper
        {2, "Synth B", 0xFFFFFFFF}, // gone
        {2, nullptr, 2},            // no name kept: the number alone
        {2, "", 2},                 //
        {0xFFFFFFFF, "Synth A", 0xFFFFFFFF},
    };
    // The stored number wins while its port still has the stored name, so 3 stays 3; otherwise the
    // first port of that name is taken, so 1 becomes 2. A stored 0xFFFFFFFF stays closed even
    // though the name exists.
    for (const auto& c : cases)
        EXPECT_EQ(CMidiStreamer::FindDeviceNumber(c.number, c.name), c.expected)
            << c.number << " " << (c.name ? c.name : "(none)");
}

} // namespace
