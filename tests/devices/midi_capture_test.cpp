/*
 * Drives a MIDI capture through a loopback backend and checks which ports open, what the message
 * ring does when it overflows, how messages are stamped and how closing copes with a busy or
 * refusing device. The fixture opens input 0 before each test and deletes whatever m_pCapture
 * points to afterwards, so a test that replaces the capture must store the new one there. Messages
 * enter through Deliver, the capture signals its event, and GetShortMessage pops them in order.
 * Running numbers packed into the note bytes make a lost or swapped message visible.
 */
#include "devices/midi_capture.h"

#include <atomic>
#include <thread>

#include "midi_fixture.h"
#include "platform/base/clock.h"
#include "platform/base/event.h"

namespace {

// Note-ons that carry a running number 0..16383 in their data bytes.
std::vector<BYTE> NumberedNote(DWORD n) {
    // MIDI data bytes carry seven bits, so n is split in two: 1100 becomes 0x4C and 0x08, since 8
    // * 128 + 76 = 1100.
    return {0x90, static_cast<BYTE>(n & 0x7F), static_cast<BYTE>((n >> 7) & 0x7F)};
}
DWORD NumberOf(const tagMidiShortMessage& message) {
    // Undoes the split of NumberedNote: the status is in bits 0-7, the low half in bits 8-14 and
    // the high half in bits 16-22.
    return ((message.dwMessage >> 8) & 0x7F) | (((message.dwMessage >> 16) & 0x7F) << 7);
}

class MidiCaptureTest : public MidiTest {
protected:
    void SetUp() override {
        m_pCapture = CreateMidiCapture(0);
        ASSERT_NE(m_pCapture, nullptr);
    }
    void TearDown() override {
        if (m_pCapture) {
            EXPECT_TRUE(m_pCapture->Delete());
        }
    }

    CMidiCapture* m_pCapture = nullptr;
};

TEST_F(MidiCaptureTest, NumberZeroIsOurVirtualInputAndNIsSystemPortNMinusOne) {
    EXPECT_EQ(GetMidiCaptureCount(), 3u);
    EXPECT_STREQ(CMidiCapture::GetName(0), "QV-7 In");
    EXPECT_STREQ(CMidiCapture::GetName(2), "Keys B");
    EXPECT_EQ(CMidiCapture::GetName(3), nullptr);
    EXPECT_STREQ(m_pCapture->GetName(), "QV-7 In");
    EXPECT_NE(m_pCapture->GetEvent(), nullptr);

    const struct {
        DWORD number;
        bool opens;
    } cases[] = {{0, true}, {2, true}, {3, false}, {0x80000000, false}, {0xFFFFFFFF, false}};
    for (const auto& c : cases) {
        // 0xFFFFFFFF yields an object without an open device, so Create alone decides the outcome;
        // Delete must succeed whether or not the port opened.
        CMidiCapture* capture = CreateMidiCapture(0xFFFFFFFF);
        EXPECT_EQ(capture->GetEvent(), nullptr);
        EXPECT_EQ(capture->Create(c.number), c.opens) << c.number;
        EXPECT_TRUE(capture->Delete());
    }
}

// The ring holds 1023 messages; pushed on without a pop, the oldest go first.
TEST_F(MidiCaptureTest, ElevenHundredMessagesWithoutAPopLeaveTheLast1023) {
    for (DWORD n = 1; n <= 1100; ++n)
        ASSERT_TRUE(m_midi.Deliver(kVirtualMidiInputName, NumberedNote(n)));
    EXPECT_EQ(m_pCapture->GetEvent()->Wait(0), WAIT_OBJECT_0);
    EXPECT_EQ(m_pCapture->GetEvent()->Wait(0), WAIT_TIMEOUT) << "one wake-up for them all";
    std::vector<DWORD> numbers;
    tagMidiShortMessage message;
    while (m_pCapture->GetShortMessage(message))
        numbers.push_back(NumberOf(message));
    ASSERT_EQ(numbers.size(), 1023u);
    // Of 1100 messages the first 77 are pushed out, so the oldest left is 1100 - 1023 + 1 = 78.
    EXPECT_EQ(numbers.front(), 78u);
    EXPECT_EQ(numbers.back(), 1100u);
    for (size_t i = 1; i < numbers.size(); ++i)
        ASSERT_EQ(numbers[i], numbers[i - 1] + 1);

    // Emptied, the ring starts over and keeps working.
    m_midi.Deliver(kVirtualMidiInputName, NumberedNote(5));
    ASSERT_TRUE(m_pCapture->GetShortMessage(message));
    EXPECT_EQ(NumberOf(message), 5u);
    EXPECT_FALSE(m_pCapture->GetShortMessage(message));
}

TEST_F(MidiCaptureTest, TimeStampsCountFromTheStartOnTheProgramClock) {
    ASSERT_TRUE(m_pCapture->Delete());
    CManualClock clock(70000);
    ASSERT_TRUE(clock.Install());
    m_pCapture = CreateMidiCapture(2);
    ASSERT_NE(m_pCapture, nullptr);
    EXPECT_EQ(m_pCapture->GetStartTime(), 70000u);
    clock.Advance(25);
    m_midi.Deliver("Keys B", {0x91, 64, 90});
    tagMidiShortMessage message;
    ASSERT_TRUE(m_pCapture->GetShortMessage(message));
    // The status 0x91 is the lowest byte, with 64 (0x40) and 90 (0x5A) above it.
    EXPECT_EQ(message.dwMessage, 0x5A4091u);
    EXPECT_EQ(message.dwTimestamp, 25u);
    EXPECT_EQ(m_pCapture->GetStartTime() + message.dwTimestamp, timeGetTime());
    clock.Uninstall();
}

TEST_F(MidiCaptureTest, AnInputStillBusyIsResetAndClosedOnceMoreAndARefusalKeepsItOpen) {
    m_midi.SetStillPlayingOnce();
    EXPECT_TRUE(m_pCapture->Destroy());
    EXPECT_EQ(m_pCapture->GetEvent(), nullptr);
    EXPECT_EQ(m_midi.GetOpenCount(kVirtualMidiInputName), 0);

    ASSERT_TRUE(m_pCapture->Create(1));
    m_midi.SetRefuseClose(true);
    EXPECT_FALSE(m_pCapture->Destroy());
    EXPECT_TRUE(m_pCapture->IsReady());
    EXPECT_NE(m_pCapture->GetEvent(), nullptr) << "the device may still signal it";
    // TearDown expects Delete to succeed, so the backend has to accept a close again by then.
    m_midi.SetRefuseClose(false);
}

// The driver's thread pushes while the consumer pops, through the event, as the program's input thread
// does. The producer keeps within the ring's room, so nothing may be lost and the order must hold.
TEST_F(MidiCaptureTest, AProducerAndAConsumerPass200000MessagesInOrder) {
    constexpr DWORD kMessages = 200000;
    // Must stay below the ring's 1023 messages; otherwise the oldest would be dropped and the
    // order check would fail.
    constexpr DWORD kInFlight = 1000;
    std::atomic<DWORD> consumed{0};
    bool inOrder = true;
    std::thread consumer([&] {
        DWORD expected = 0;
        while (consumed.load() < kMessages) {
            if (m_pCapture->GetEvent()->Wait(10000) != WAIT_OBJECT_0)
                break;
            tagMidiShortMessage message;
            // One wake-up may stand for several messages, so the ring is drained before the next
            // wait.
            while (m_pCapture->GetShortMessage(message)) {
                inOrder = inOrder && NumberOf(message) == (expected & 0x3FFF);
                ++expected;
                consumed.fetch_add(1);
            }
        }
    });
    for (DWORD n = 0; n < kMessages; ++n) {
        // The consumer counts only delivered messages, so consumed cannot pass n and the unsigned
        // difference does not wrap.
        while (n - consumed.load() >= kInFlight)
            std::this_thread::yield();
        m_midi.Deliver(kVirtualMidiInputName, NumberedNote(n & 0x3FFF));
    }
    consumer.join();
    EXPECT_EQ(consumed.load(), kMessages);
    // The plain bool is written by the consumer alone and read here after the join, so it needs no
    // atomic.
    EXPECT_TRUE(inOrder);
}

} // namespace
