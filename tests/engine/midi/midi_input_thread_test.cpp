#include "midi_ports_fixture.h"

#include <atomic>
#include <thread>

#include "platform/base/clock.h"

namespace {

class MidiInputThreadTest : public MidiPortsTest {};

// Each case arrives on "Keys A", followed by a note-off of key 127 that shows the case is done.
TEST_F(MidiInputThreadTest, ChannelMessagesMoveOntoTheCurrentChannelAndSystemMessagesAreSkipped) {
    CMidiPorts ports(-1, 1, &m_target);
    ASSERT_TRUE(ports.GetInput().IsReady());
    const struct {
        int channel; // the part's or the track's; -1 is a track on "Thru"
        std::vector<BYTE> arrives;
        DWORD dispatched; // 0: skipped
    } cases[] = {
        {2, {0x95, 60, 100}, 0x643C92},
        {-1, {0x95, 60, 100}, 0x643C95},
        {0, {0xBA, 7, 5}, 0x0507B0},
        {15, {0xC3, 17}, 0x11CF},
        {7, {0xE1, 0, 64}, 0x4000E7},
        {9, {0xA0, 60, 30}, 0x1E3CA9},
        {4, {0x80, 60, 0}, 0x3C84},
        {3, {0xF8}, 0},
        {3, {0xFE}, 0},
        {3, {0xF2, 1, 2}, 0},
        {3, {0xF6}, 0},
    };
    size_t expectedCount = 0;
    for (const auto& c : cases) {
        m_target.m_nChannel = c.channel;
        ASSERT_TRUE(m_midi.Deliver("Keys A", c.arrives));
        ASSERT_TRUE(m_midi.Deliver("Keys A", {0x80, 127, 0}));
        const size_t before = expectedCount;
        expectedCount += c.dispatched ? 2 : 1;
        const std::vector<DWORD> dispatched = m_target.WaitForDispatches(expectedCount);
        ASSERT_EQ(dispatched.size(), expectedCount) << "first byte " << int{c.arrives[0]};
        const DWORD marker = 0x7F80 | static_cast<DWORD>(c.channel < 0 ? 0 : c.channel);
        std::vector<DWORD> expected;
        if (c.dispatched)
            expected.push_back(c.dispatched);
        expected.push_back(marker);
        EXPECT_EQ(std::vector<DWORD>(dispatched.begin() + before, dispatched.end()), expected)
            << "first byte " << int{c.arrives[0]};
    }
    EXPECT_TRUE(m_target.GetStepNotes().empty()) << "not step recording";
}

// The synthesizer hears the current channel; the step recorder the message as it came, stamped on the
// program's clock like the notes of the page's keyboard.
TEST_F(MidiInputThreadTest, TheStepRecorderGetsTheMessageAsItArrivedOnTheProgramClock) {
    CManualClock clock(10000);
    ASSERT_TRUE(clock.Install());
    {
        CMidiPorts ports(-1, 0, &m_target);
        m_target.m_nChannel = 3;
        m_target.m_bStepRecording = true;
        clock.Advance(250);
        ASSERT_TRUE(m_midi.Deliver(kVirtualMidiInputName, {0x99, 62, 80}));
        clock.Advance(30);
        ASSERT_TRUE(m_midi.Deliver(kVirtualMidiInputName, {0x89, 62, 0}));
        EXPECT_EQ(m_target.WaitForDispatches(2), (std::vector<DWORD>{0x503E93, 0x3E83}));
        const std::vector<tagMidiShortMessage> notes = m_target.WaitForStepNotes(2);
        ASSERT_EQ(notes.size(), 2u);
        EXPECT_EQ(notes[0].dwMessage, 0x503E99u);
        EXPECT_EQ(notes[0].dwTimestamp, 10250u);
        EXPECT_EQ(notes[1].dwMessage, 0x3E89u);
        EXPECT_EQ(notes[1].dwTimestamp, 10280u);
    }
    clock.Uninstall();
}

TEST_F(MidiInputThreadTest, OpeningInputMinusOneClosesTheInput) {
    CMidiPorts ports(-1, 0, &m_target);
    EXPECT_EQ(m_midi.GetOpenCount(kVirtualMidiInputName), 1);
    EXPECT_TRUE(ports.OpenInput(-1));
    EXPECT_FALSE(ports.GetInput().IsReady());
    EXPECT_EQ(ports.GetInput().GetDeviceNumber(), 0xFFFFFFFFu);
    EXPECT_EQ(m_midi.GetOpenCount(kVirtualMidiInputName), 0);
    EXPECT_FALSE(m_midi.Deliver(kVirtualMidiInputName, {0x90, 60, 100}));
    EXPECT_TRUE(ports.OpenInput(-1)) << "closing what is closed";
    EXPECT_TRUE(ports.CloseInput());
}

// Closing joins the thread before the capture goes, whatever arrives meanwhile; afterwards nothing more
// is handed on.
TEST_F(MidiInputThreadTest, CloseInputJoinsTheThreadWhileMessagesPourIn) {
    CMidiPorts ports(-1, -1, &m_target);
    std::atomic<bool> stop{false};
    std::thread keyboard([&] {
        while (!stop)
            m_midi.Deliver("Keys B", {0x90, 60, 100});
    });
    size_t handed = 0;
    for (int round = 0; round < 20; ++round) {
        ASSERT_TRUE(ports.OpenInput(2));
        m_target.WaitForDispatches(handed + 1);
        ASSERT_TRUE(ports.CloseInput());
        EXPECT_EQ(m_midi.GetOpenCount("Keys B"), 0);
        handed = m_target.GetDispatchCount();
        ASSERT_TRUE(ports.OpenInput(2));
        ASSERT_TRUE(ports.OpenInput(2)) << "reopening restarts the thread";
        handed = m_target.WaitForDispatches(handed + 1).size();
        ASSERT_TRUE(ports.Close());
        handed = m_target.GetDispatchCount();
    }
    stop = true;
    keyboard.join();
    EXPECT_EQ(m_target.GetDispatchCount(), handed);
    EXPECT_GT(handed, 40u);
}

// A wait with neither event to wait on fails at once; the thread must end rather than spin.
TEST_F(MidiInputThreadTest, AThreadWithNothingToWaitOnEnds) {
    CMidiPorts ports(-1, -1, &m_target);
    EXPECT_EQ(CMidiPorts::InputThread(&ports), 1u);
}

} // namespace
