/*
 * Tests CMidiInDevice on a loopback backend and a manual clock, which puts both the bytes and the
 * time under the test's control. A short message handed to the backend passes through the open,
 * started device and reaches the callback as one packed DWORD with the time since Start. Nothing
 * is passed on before Start, after Stop or after Close. The last test sets Close against a thread
 * that is still delivering.
 */
#include "platform/midi/midi_in_device.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/base/clock.h"
#include "platform/midi/loopback_midi.h"

namespace {

// Deliveries may come from another thread while the test looks on, so the list is guarded by a
// lock.
class CRecordingCallback : public MidiInCallback {
public:
    void OnMidiData(DWORD message, DWORD timestamp) override {
        std::lock_guard<std::mutex> lock(m_lock);
        m_received.push_back({message, timestamp});
        // A separate atomic count can be read during deliveries without emptying the list.
        m_count.fetch_add(1);
    }
    std::vector<std::pair<DWORD, DWORD>> Take() {
        std::lock_guard<std::mutex> lock(m_lock);
        // Leaves the list empty, so a later Take returns only what has arrived since.
        return std::exchange(m_received, {});
    }
    std::atomic<int> m_count{0};

private:
    std::mutex m_lock;
    std::vector<std::pair<DWORD, DWORD>> m_received;
};

class MidiInDeviceTest : public ::testing::Test {
protected:
    MidiInDeviceTest() {
        SetMidiBackend(&m_backend);
        m_clock.Install();
    }
    ~MidiInDeviceTest() override {
        // Backend and clock are members, so they must be taken out of use here, before they are
        // destroyed.
        m_clock.Uninstall();
        SetMidiBackend(nullptr);
    }

    // The second list holds the inputs. With the virtual input in front of them the ids run from 0
    // to 2.
    CLoopbackMidiBackend m_backend{{"Synth"}, {"Keys A", "Keys B"}};
    // A start other than zero tells times counted from Start apart from plain clock readings.
    CManualClock m_clock{5000};
    CRecordingCallback m_callback;
};

TEST_F(MidiInDeviceTest, OurVirtualInputComesFirstThenTheSystemPorts) {
    EXPECT_EQ(CMidiInDevice::GetDeviceCount(), 3u);
    CString name;
    ASSERT_TRUE(CMidiInDevice::GetDeviceName(0, name));
    EXPECT_STREQ(name, "QV-7 In");
    ASSERT_TRUE(CMidiInDevice::GetDeviceName(2, name));
    EXPECT_STREQ(name, "Keys B");
    EXPECT_FALSE(CMidiInDevice::GetDeviceName(3, name));

    CMidiInDevice device;
    EXPECT_EQ(device.Open(3, &m_callback), MidiResult::BadDeviceId);
    ASSERT_EQ(device.Open(2, &m_callback), MidiResult::Ok);
    ASSERT_EQ(device.Start(), MidiResult::Ok);
    EXPECT_TRUE(m_backend.Deliver("Keys B", {0x90, 60, 100}));
    EXPECT_FALSE(m_backend.Deliver("Keys A", {0x90, 61, 100})) << "nothing is open there";
    // The status is in the lowest byte and the data follow: 0x90, then 60 as 0x3C, then 100 as
    // 0x64.
    EXPECT_EQ(m_callback.Take(), (std::vector<std::pair<DWORD, DWORD>>{{0x643C90, 0}}));
    EXPECT_EQ(device.Close(), MidiResult::Ok);

    // Without an available backend even the virtual input disappears from the count.
    m_backend.SetAvailable(false);
    EXPECT_EQ(CMidiInDevice::GetDeviceCount(), 0u);
    EXPECT_FALSE(CMidiInDevice::GetDeviceName(0, name));
}

TEST_F(MidiInDeviceTest, MessagesArriveBetweenStartAndStopStampedSinceStart) {
    CMidiInDevice device;
    ASSERT_EQ(device.Open(0, &m_callback), MidiResult::Ok);
    m_backend.Deliver(kVirtualMidiInputName, {0x90, 1, 1}); // not started yet
    m_clock.Advance(100);
    ASSERT_EQ(device.Start(), MidiResult::Ok);
    EXPECT_EQ(device.GetStartTime(), 5100u);
    m_clock.Advance(40);
    m_backend.Deliver(kVirtualMidiInputName, {0x90, 60, 100});
    m_backend.Deliver(kVirtualMidiInputName, {0xF0, 0x7E, 0xF7}); // system exclusive is dropped
    m_backend.Deliver(kVirtualMidiInputName, {0x40, 0x10});       // so is a message without status
    m_clock.Advance(2);
    m_backend.Deliver(kVirtualMidiInputName, {0xFE});
    ASSERT_EQ(device.Stop(), MidiResult::Ok);
    m_backend.Deliver(kVirtualMidiInputName, {0x80, 60, 0});
    // Start was at 5100 and the messages came at 5140 and 5142. The single byte 0xFE leaves the
    // data bytes zero.
    EXPECT_EQ(m_callback.Take(), (std::vector<std::pair<DWORD, DWORD>>{{0x643C90, 40}, {0xFE, 42}}));
    EXPECT_EQ(device.Close(), MidiResult::Ok);
}

// The backend delivers on a thread of its own; once Close has returned no callback may come.
TEST_F(MidiInDeviceTest, NoCallbackFollowsClose) {
    CMidiInDevice device;
    ASSERT_EQ(device.Open(0, &m_callback), MidiResult::Ok);
    ASSERT_EQ(device.Start(), MidiResult::Ok);
    std::atomic<bool> started{false};
    std::thread keyboard([&] {
        // Deliver returns false once nothing is open under that name, so Close also ends this
        // loop.
        while (m_backend.Deliver(kVirtualMidiInputName, {0x90, 60, 100}))
            started = true;
    });
    // Waits for a first successful delivery, so that Close meets a thread already at work.
    while (!started)
        std::this_thread::yield();
    EXPECT_EQ(device.Close(), MidiResult::Ok);
    // Read as soon as Close returns. A callback still running or starting later would raise the
    // count before the thread is joined.
    const int seen = m_callback.m_count.load();
    keyboard.join();
    EXPECT_EQ(m_callback.m_count.load(), seen);
    EXPECT_GT(seen, 0);
}

} // namespace
