/*
 * Exercises CMidiOutDevice on top of a loopback backend, so what a call sent can be read back by
 * port name with TakeSent and failures can be switched on. The fixture registers its backend
 * globally before each test and unregisters it afterwards. Inside a test, messages go from
 * ShortMsg or LongMsg through the opened port into the backend's record. The last two tests use a
 * backend of their own, one calling it directly and the other registering it by hand.
 */
#include "platform/midi/midi_out_device.h"

#include <gtest/gtest.h>

#include "platform/midi/loopback_midi.h"

namespace {

class MidiOutDeviceTest : public ::testing::Test {
protected:
    // Constructor bodies run after the members are built and destructor bodies before they are
    // destroyed, so the registered pointer refers to a live backend throughout.
    MidiOutDeviceTest() { SetMidiBackend(&m_backend); }
    ~MidiOutDeviceTest() override { SetMidiBackend(nullptr); }

    // Output ports come first, then inputs. The device ids in these tests are positions in the
    // first list: 0 is Synth A, 1 is Synth B.
    CLoopbackMidiBackend m_backend{{"Synth A", "Synth B"}, {"Keys"}};
};

// What each status sends: 3, 2 or 1 bytes, and nothing (refused) where no short message may go.
TEST_F(MidiOutDeviceTest, ShortMessagesSendTheBytesTheirStatusAsksFor) {
    CMidiOutDevice device;
    ASSERT_EQ(device.Open(MIDI_MAPPER), MidiResult::Ok);
    struct Case {
        DWORD message;
        std::vector<BYTE> sent; // empty: refused
    };
    // The status is the low byte, so 0x7F3C90 goes out as 90 3C 7F, while 0x1234FE sends FE alone
    // because that status takes no data bytes.
    const Case cases[] = {
        {0x7F3C90, {0x90, 0x3C, 0x7F}},
        {0x004080, {0x80, 0x40, 0x00}},
        {0x2001A5, {0xA5, 0x01, 0x20}},
        {0x7F07BF, {0xBF, 0x07, 0x7F}},
        {0x4000E3, {0xE3, 0x00, 0x40}},
        {0x0201F2, {0xF2, 0x01, 0x02}},
        {0x0011C4, {0xC4, 0x11}},
        {0x0040DF, {0xDF, 0x40}},
        {0x0023F1, {0xF1, 0x23}},
        {0x0005F3, {0xF3, 0x05}},
        {0x0000F6, {0xF6}},
        {0x0000F8, {0xF8}},
        {0x1234FE, {0xFE}},
        {0x0000FF, {0xFF}},
        {0x0000F0, {}},
        {0x0000F7, {}},
        {0x0000F4, {}},
        {0x0000F5, {}},
        {0x00403C, {}},           // a data byte where the status should be: no running status
        {0x00BC90, {}},           // a data byte with its top bit set would read as a status
        {0x8011C4, {0xC4, 0x11}}, // bytes a status does not send are not looked at
    };
    for (const Case& c : cases) {
        const MidiResult result = device.ShortMsg(c.message);
        // Each row expects just its own message, which relies on TakeSent emptying the record as
        // it reads.
        const std::vector<std::vector<BYTE>> sent = m_backend.TakeSent(kVirtualMidiOutputName);
        if (c.sent.empty()) {
            EXPECT_EQ(result, MidiResult::InvalidParam) << std::hex << c.message;
            EXPECT_TRUE(sent.empty()) << std::hex << c.message;
            continue;
        }
        EXPECT_EQ(result, MidiResult::Ok) << std::hex << c.message;
        EXPECT_EQ(sent, std::vector<std::vector<BYTE>>{c.sent}) << std::hex << c.message;
    }
}

TEST_F(MidiOutDeviceTest, TheMapperIsOurVirtualPortAndIdsCountTheSystemPorts) {
    // The mapper has an id of its own and is not counted, so with two system ports the valid ids
    // are 0 and 1, and 2 is the first bad one.
    EXPECT_EQ(CMidiOutDevice::GetDeviceCount(), 2u);
    CString name;
    ASSERT_TRUE(CMidiOutDevice::GetDeviceName(MIDI_MAPPER, name));
    EXPECT_STREQ(name, "QV-7 Out");
    ASSERT_TRUE(CMidiOutDevice::GetDeviceName(1, name));
    EXPECT_STREQ(name, "Synth B");
    EXPECT_FALSE(CMidiOutDevice::GetDeviceName(2, name));

    CMidiOutDevice device;
    EXPECT_EQ(device.Open(2), MidiResult::BadDeviceId);
    ASSERT_EQ(device.Open(1), MidiResult::Ok);
    // An open device refuses a second Open, even for another id, and keeps the port it has: the
    // next message still reaches Synth B.
    EXPECT_EQ(device.Open(0), MidiResult::Allocated);
    EXPECT_EQ(device.ShortMsg(0x643C90), MidiResult::Ok);
    EXPECT_EQ(m_backend.TakeSent("Synth B").size(), 1u);
    EXPECT_TRUE(m_backend.TakeSent("Synth A").empty());
    EXPECT_EQ(device.Close(), MidiResult::Ok);
    EXPECT_EQ(m_backend.GetOpenCount("Synth B"), 0);
    EXPECT_EQ(device.ShortMsg(0x643C90), MidiResult::InvalidHandle);
}

TEST_F(MidiOutDeviceTest, LongMessagesGoOutWholeOnceTheirHeaderIsPrepared) {
    CMidiOutDevice device;
    ASSERT_EQ(device.Open(MIDI_MAPPER), MidiResult::Ok);
    const BYTE sysex[] = {0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7};
    MIDIHDR header;
    header.lpData = sysex;
    header.dwBufferLength = sizeof sysex;
    // The refused attempt must send nothing, since the last check finds these bytes exactly once.
    EXPECT_EQ(device.LongMsg(&header), MidiResult::Unprepared);
    ASSERT_EQ(device.PrepareHeader(&header), MidiResult::Ok);
    EXPECT_EQ(device.LongMsg(&header), MidiResult::Ok);
    // With this backend the header is already done when LongMsg returns, so it can be unprepared
    // without waiting.
    EXPECT_TRUE(header.dwFlags.load() & MHDR_DONE);
    EXPECT_EQ(device.UnprepareHeader(&header), MidiResult::Ok);
    EXPECT_EQ(m_backend.TakeSent(kVirtualMidiOutputName),
              (std::vector<std::vector<BYTE>>{{0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7}}));
}

TEST_F(MidiOutDeviceTest, ACloseThatFindsThePortStillSendingLeavesItOpen) {
    CMidiOutDevice device;
    ASSERT_EQ(device.Open(0), MidiResult::Ok);
    // This affects one Close only. The device stays open after it, and once Reset has been called
    // the next Close succeeds.
    m_backend.SetStillPlayingOnce();
    EXPECT_EQ(device.Close(), MidiResult::StillPlaying);
    EXPECT_TRUE(device.IsOpen());
    EXPECT_EQ(device.Reset(), MidiResult::Ok);
    EXPECT_EQ(device.Close(), MidiResult::Ok);

    ASSERT_EQ(device.Open(0), MidiResult::Ok);
    // Unlike the one-time state above, this refusal lasts until it is switched off, and the same
    // device can then retry its Close.
    m_backend.SetRefuseClose(true);
    EXPECT_EQ(device.Close(), MidiResult::Error);
    EXPECT_TRUE(device.IsOpen());
    m_backend.SetRefuseClose(false);
    EXPECT_EQ(device.Close(), MidiResult::Ok);
}

TEST_F(MidiOutDeviceTest, OpenFailsWhenThePortRefusesOrItsNameCannotBeRead) {
    CMidiOutDevice device;
    m_backend.SetRefuseOpen(true);
    EXPECT_EQ(device.Open(0), MidiResult::NoDriver);
    m_backend.SetRefuseOpen(false);
    m_backend.SetFailNames(true);
    // Id 0 is in range, so a name that cannot be read counts as NoDriver and not as BadDeviceId.
    EXPECT_EQ(device.Open(0), MidiResult::NoDriver);
    m_backend.SetFailNames(false);
    EXPECT_FALSE(device.IsOpen());
    EXPECT_EQ(device.Open(0), MidiResult::Ok);
}

// A port moved in the system's list between listing and opening: it is opened by the name it was
// listed with, not whatever now sits at that place.
TEST(MidiBackendOpen, APortIsFoundByTheNameItWasListedWith) {
    CLoopbackMidiBackend backend({"Synth A", "Synth B"}, {});
    MidiPortRequest request;
    request.index = 1;
    request.name = "Synth B";
    // Index 1 is now Synth C and Synth B has moved to 0, so opening by index alone would raise the
    // wrong port's count.
    backend.SetPorts({"Synth B", "Synth C", "Synth A"}, {});
    std::unique_ptr<MidiOutputConnection> connection = backend.OpenOutput(request);
    ASSERT_NE(connection, nullptr);
    EXPECT_EQ(backend.GetOpenCount("Synth B"), 1);
    EXPECT_EQ(backend.GetOpenCount("Synth C"), 0);
    // Index 1 still exists, but a port of another name must not stand in for the missing one.
    request.name = "Gone";
    EXPECT_EQ(backend.OpenOutput(request), nullptr);
}

TEST(MidiWithoutSystem, ListsAreEmptyAndNothingOpens) {
    CLoopbackMidiBackend backend({"Synth A"}, {"Keys"});
    backend.SetAvailable(false);
    SetMidiBackend(&backend);
    EXPECT_EQ(CMidiOutDevice::GetDeviceCount(), 0u);
    EXPECT_FALSE(CMidiOutDevice::HasMapper());
    CString name;
    EXPECT_FALSE(CMidiOutDevice::GetDeviceName(MIDI_MAPPER, name));
    CMidiOutDevice device;
    // The mapper is a known id with nothing behind it, hence NoDriver, while 0 lies outside an
    // empty list, hence BadDeviceId.
    EXPECT_EQ(device.Open(MIDI_MAPPER), MidiResult::NoDriver);
    EXPECT_EQ(device.Open(0), MidiResult::BadDeviceId);
    // The backend is a local of this test, so the global pointer has to be cleared before it goes
    // out of scope.
    SetMidiBackend(nullptr);
}

} // namespace
