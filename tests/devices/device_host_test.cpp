/*
 * Checks how a MIDI host turns bit masks into open ports, where bit n stands for port n.
 * Initialize builds the port lists and opens the selected ports, the SetUsed calls change the
 * selection later, and Release empties the lists, after which the host refuses work until it is
 * initialized again. The SetUsed calls take their mask by reference and clear the bits of ports
 * that did not open. Results are compared with what the fixture's fake ports saw.
 */
#include "devices/device_host.h"

#include "midi_fixture.h"

namespace {

class DeviceHostTest : public MidiTest {
protected:
    // The dialog runner is global, so it is removed here even when a test stops early; otherwise
    // FakeDialog would stay installed for later tests.
    ~DeviceHostTest() override { SetMidiConfigDialogRunner(nullptr); }

    // The streamers that are open, by number.
    std::vector<int> OpenStreamers() const {
        // GetStreamer(i) needs no null check, since i stays below the count, which is 0 on a
        // released host.
        std::vector<int> open;
        for (int i = 0; i < m_host.GetStreamerCount(); ++i)
            if (m_host.GetStreamer(i)->IsReady())
                open.push_back(i);
        return open;
    }

    CMidiHost m_host;
};

TEST_F(DeviceHostTest, InitializeOpensThePortsWhoseBitIsSet) {
    EXPECT_FALSE(m_host.IsReady());
    // 0b1011 has bits 0, 1 and 3 set: the virtual output, Synth A and Synth C. 0b100 selects
    // capture 2, Keys B.
    EXPECT_TRUE(m_host.Initialize(0b1011, 0b100));
    EXPECT_TRUE(m_host.IsReady());
    EXPECT_EQ(m_host.GetStreamerCount(), 4);
    EXPECT_EQ(m_host.GetCaptureCount(), 3);
    EXPECT_EQ(OpenStreamers(), (std::vector<int>{0, 1, 3}));
    EXPECT_EQ(m_midi.GetOpenCount(kVirtualMidiOutputName), 1);
    EXPECT_EQ(m_midi.GetOpenCount("Synth A"), 1);
    EXPECT_EQ(m_midi.GetOpenCount("Synth C"), 1);
    EXPECT_TRUE(m_host.GetCapture(2)->IsReady());
    EXPECT_EQ(m_host.GetUsedStreamers(), 0b1011u);
    EXPECT_EQ(m_host.GetUsedCaptures(), 0b100u);

    // Initialising a ready host starts afresh: nothing of the first selection stays open.
    EXPECT_TRUE(m_host.Initialize(0b100, 0));
    EXPECT_EQ(OpenStreamers(), (std::vector<int>{2}));
    EXPECT_EQ(m_midi.GetOpenCount(kVirtualMidiOutputName), 0);
    EXPECT_EQ(m_midi.GetOpenCount("Keys B"), 0);

    EXPECT_TRUE(m_host.Release());
    EXPECT_FALSE(m_host.IsReady());
    EXPECT_EQ(m_host.GetStreamerCount(), 0);
    EXPECT_EQ(m_midi.GetOpenCount("Synth B"), 0);
}

TEST_F(DeviceHostTest, APortThatDoesNotOpenHasItsBitCleared) {
    m_midi.SetRefuseOpen(true);
    // False tells that a port failed, yet the host remains ready: the SetUsedStreamers call below
    // works on it.
    EXPECT_FALSE(m_host.Initialize(0b11, 0b1));
    EXPECT_EQ(m_host.GetUsedStreamers(), 0u);
    EXPECT_EQ(m_host.GetUsedCaptures(), 0u);
    m_midi.SetRefuseOpen(false);

    ULONGLONG mask = (ULONGLONG{1} << 10) | 0b110;
    EXPECT_FALSE(m_host.SetUsedStreamers(mask));
    EXPECT_EQ(mask, 0b110u) << "no port 10 on a host with four streamers";
    EXPECT_EQ(m_host.GetUsedStreamers(), 0b110u);
    EXPECT_EQ(OpenStreamers(), (std::vector<int>{1, 2}));

    ULONGLONG same = 0b110;
    EXPECT_TRUE(m_host.SetUsedStreamers(same));
    ULONGLONG inputs = 0b11;
    EXPECT_TRUE(m_host.SetUsedCaptures(inputs));
    EXPECT_EQ(m_midi.GetOpenCount(kVirtualMidiInputName), 1);
    EXPECT_EQ(m_midi.GetOpenCount("Keys A"), 1);
}

// Bits 24-31 of the message choose the streamer; it sends the low 24 bits.
TEST_F(DeviceHostTest, OutputGoesToTheStreamerNamedByTheTopByte) {
    ASSERT_TRUE(m_host.Initialize(0b0111, 0));
    const struct {
        DWORD message;
        bool sent;
        const char* port;
    } cases[] = {
        {0x00403C90, true, kVirtualMidiOutputName},
        {0x02403C90, true, "Synth B"},
        {0x01403C90, true, "Synth A"},
        {0x03403C90, false, "Synth C"}, // closed
        {0x04403C90, false, nullptr},   // no streamer 4
        {0xFF403C90, false, nullptr},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(m_host.Output(c.message), c.sent) << std::hex << c.message;
        if (c.sent) {
            // 0x02403C90 splits into streamer 2 and the bytes 0x90, 0x3C, 0x40, lowest byte first.
            // Sent also empties the port's record, which is why the sysex checks below find no
            // note in front.
            EXPECT_EQ(Sent(c.port), (MidiBytes{{0x90, 0x3C, 0x40}})) << std::hex << c.message;
        }
    }
    EXPECT_TRUE(Sent("Synth C").empty());

    const BYTE sysex[] = {0xF0, 0x01, 0xF7};
    EXPECT_TRUE(m_host.Output(2, sysex, sizeof sysex));
    EXPECT_FALSE(m_host.Output(3, sysex, sizeof sysex));
    __audio_midistream* stream = m_host.PrepareStream(1, sysex, sizeof sysex);
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(m_host.PrepareStream(-1, sysex, sizeof sysex), nullptr);
    EXPECT_TRUE(m_host.Output(1, stream));
    // A wrong streamer number is refused and leaves the stream prepared, so streamer 1 can still
    // release it after playing it.
    EXPECT_FALSE(m_host.UnprepareStream(4, stream));
    EXPECT_TRUE(m_host.UnprepareStream(1, stream));
    EXPECT_EQ(Sent("Synth B"), (MidiBytes{{0xF0, 0x01, 0xF7}}));
    EXPECT_EQ(Sent("Synth A"), (MidiBytes{{0xF0, 0x01, 0xF7}}));
}

TEST_F(DeviceHostTest, PortsAreHandedOutOnlyInRangeWhileReady) {
    EXPECT_EQ(m_host.GetStreamer(0), nullptr) << "not ready";
    EXPECT_FALSE(m_host.Output(0x00403C90));
    // No port is opened, but closed ones are still handed out; only range and readiness count.
    ASSERT_TRUE(m_host.Initialize(0, 0));
    EXPECT_NE(m_host.GetStreamer(0), nullptr);
    EXPECT_NE(m_host.GetStreamer(3), nullptr);
    EXPECT_EQ(m_host.GetStreamer(4), nullptr);
    EXPECT_EQ(m_host.GetStreamer(-1), nullptr);
    EXPECT_NE(m_host.GetCapture(2), nullptr);
    EXPECT_EQ(m_host.GetCapture(3), nullptr);
    ULONGLONG mask = 1;
    m_host.Release();
    EXPECT_FALSE(m_host.SetUsedStreamers(mask));
}

TEST_F(DeviceHostTest, ReleaseReportsAPortThatRefusedToClose) {
    ASSERT_TRUE(m_host.Initialize(0b1, 0));
    m_midi.SetRefuseClose(true);
    // The failed close is reported, but the host still gives up its ready state.
    EXPECT_FALSE(m_host.Release());
    EXPECT_FALSE(m_host.IsReady());
    m_midi.SetRefuseClose(false);
}

bool g_acceptDialog = false;
ULONGLONG g_dialogInputs = 0;
ULONGLONG g_dialogOutputs = 0;
// Overwrites both masks even when it reports a cancel, so the cancelled case proves that the host
// applies them only on true.
bool FakeDialog(ULONGLONG* inputs, ULONGLONG* outputs) {
    g_dialogInputs = *inputs;
    g_dialogOutputs = *outputs;
    *inputs = 0b10;
    *outputs = 0b1000;
    return g_acceptDialog;
}

TEST_F(DeviceHostTest, ConfigurationAppliesWhatTheDialogChose) {
    ASSERT_TRUE(m_host.Initialize(0b11, 0b1));
    EXPECT_FALSE(m_host.Configuration()) << "no dialog installed";

    SetMidiConfigDialogRunner(&FakeDialog);
    g_acceptDialog = false;
    EXPECT_TRUE(m_host.Configuration());
    EXPECT_EQ(g_dialogInputs, 0b1u);
    EXPECT_EQ(g_dialogOutputs, 0b11u);
    EXPECT_EQ(OpenStreamers(), (std::vector<int>{0, 1})) << "cancelled: every port stays open";

    g_acceptDialog = true;
    // Output mask 0b1000 leaves streamer 3 alone open, and input mask 0b10 moves the capture from
    // port 0 to port 1, Keys A.
    EXPECT_TRUE(m_host.Configuration());
    EXPECT_EQ(OpenStreamers(), (std::vector<int>{3}));
    EXPECT_EQ(m_host.GetUsedCaptures(), 0b10u);
    EXPECT_EQ(m_midi.GetOpenCount("Keys A"), 1);
    EXPECT_EQ(m_midi.GetOpenCount(kVirtualMidiInputName), 0);

    CAudioHost audio;
    // False even though the MIDI dialog runner is still installed.
    EXPECT_FALSE(audio.Configuration());
}

} // namespace
