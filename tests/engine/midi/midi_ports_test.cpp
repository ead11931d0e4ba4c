/*
 * Opens, reopens and closes a CMidiPorts against the loopback MIDI system and compares what its
 * ports report, which loopback ports are open and which failure texts came up. In the port numbers
 * 0 is the program's own virtual port, the system's ports count from 1, and -1 means no port. The
 * fixture empties the shared failure list before it installs the handler, and takes the handler
 * out again at the end.
 */
#include "midi_ports_fixture.h"

namespace {

// Stands outside the fixture because the failure handler is a plain function without a context
// argument.
std::vector<CString> g_failures;
void RecordFailure(const char* text) {
    g_failures.emplace_back(text);
}

class MidiPortsOpenTest : public MidiPortsTest {
protected:
    MidiPortsOpenTest() {
        g_failures.clear();
        CMidiPorts::SetFailureHandler(&RecordFailure);
    }
    ~MidiPortsOpenTest() override { CMidiPorts::SetFailureHandler(nullptr); }
};

// Without a MIDI system nothing opens; the port objects still exist, closed, and say so when asked.
TEST_F(MidiPortsOpenTest, PortsThatCannotOpenAreClosedObjectsAndTheUserIsTold) {
    m_midi.SetAvailable(false);
    CMidiPorts ports(0, 0, &m_target);
    EXPECT_EQ(g_failures, (std::vector<CString>{"The MIDI output could not be initialized.",
                                                "The MIDI input could not be initialized."}));
    EXPECT_FALSE(ports.GetOutput().IsReady());
    EXPECT_FALSE(ports.GetInput().IsReady());
    EXPECT_FALSE(ports.GetOutput().Output(0x643C90));
    EXPECT_TRUE(ports.Close());

    m_midi.SetAvailable(true);
    g_failures.clear();
    EXPECT_TRUE(ports.Open(0, 0));
    EXPECT_TRUE(ports.GetOutput().IsReady());
    EXPECT_TRUE(ports.GetInput().IsReady());
    EXPECT_TRUE(g_failures.empty());
}

TEST_F(MidiPortsOpenTest, OpenTriesBothPortsAndSucceedsOnlyWhenBothOpen) {
    CMidiPorts ports(-1, -1, &m_target);
    EXPECT_TRUE(g_failures.empty()) << "-1 is no port, not a failure";
    // Only outputs 0 to 2 exist, so 7 fails; input 1, "Keys A", must be opened all the same.
    EXPECT_FALSE(ports.Open(7, 1));
    EXPECT_EQ(g_failures, (std::vector<CString>{"The MIDI output could not be initialized."}));
    EXPECT_FALSE(ports.GetOutput().IsReady());
    EXPECT_TRUE(ports.GetInput().IsReady());
    EXPECT_EQ(ports.GetInput().GetDeviceNumber(), 1u);
}

TEST_F(MidiPortsOpenTest, TheOutputCarriesWhatThePageSends) {
    CMidiPorts ports(0, -1, &m_target);
    ASSERT_TRUE(ports.GetOutput().IsReady());
    EXPECT_STREQ(ports.GetOutput().GetName(), "QV-7 Out");
    EXPECT_TRUE(ports.GetOutput().Output(0x643C90));
    EXPECT_EQ(m_midi.TakeSent(kVirtualMidiOutputName), (std::vector<std::vector<BYTE>>{{0x90, 0x3C, 0x64}}));
    EXPECT_TRUE(ports.OpenOutput(2));
    EXPECT_EQ(m_midi.GetOpenCount(kVirtualMidiOutputName), 0);
    EXPECT_EQ(m_midi.GetOpenCount("Synth B"), 1);
    EXPECT_TRUE(ports.OpenOutput(-1));
    EXPECT_EQ(m_midi.GetOpenCount("Synth B"), 0);
    EXPECT_TRUE(ports.CloseOutput());
}

// The settings keep each port's number and name; a device plugged in since moves the numbers.
TEST_F(MidiPortsOpenTest, StoredNamesFindPortsThatMovedAndRefusePortsThatWent) {
    m_midi.SetPorts({"Synth B", "Synth A"}, {"Keys C", "Keys A", "Keys B"});
    CMidiPorts ports(-1, -1, &m_target);
    // Number 2 is now "Synth A" and "Keys A", so the names must win over the numbers: they lead to
    // output 1 and input 3.
    EXPECT_TRUE(ports.Open(2, 2, "Synth B", "Keys B"));
    EXPECT_EQ(ports.GetOutput().GetDeviceNumber(), 1u);
    EXPECT_EQ(ports.GetInput().GetDeviceNumber(), 3u);
    EXPECT_STREQ(ports.GetInput().GetName(), "Keys B");

    // Number 1 does exist, as "Keys C"; falling back on it would connect the wrong device.
    EXPECT_FALSE(ports.OpenInput(1, "Keys Z"));
    EXPECT_FALSE(ports.GetInput().IsReady()) << "no other port is opened in its place";
    EXPECT_EQ(g_failures, (std::vector<CString>{"The MIDI input could not be initialized."}));
}

TEST_F(MidiPortsOpenTest, APortThatRefusesToCloseIsReported) {
    CMidiPorts ports(1, 1, &m_target);
    m_midi.SetRefuseClose(true);
    // Changing ports has to close output 1 first. That refusal is reported as a failed open, while
    // the plain close below just returns false.
    EXPECT_FALSE(ports.OpenOutput(2));
    EXPECT_FALSE(ports.CloseInput());
    EXPECT_EQ(g_failures, (std::vector<CString>{"The MIDI output could not be initialized."}));
    m_midi.SetStillPlayingOnce();
    m_midi.SetRefuseClose(false);
    EXPECT_TRUE(ports.Close()) << "still playing once: reset and closed again";
}

} // namespace
