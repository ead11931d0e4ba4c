// MIDI through a real JACK server: a JACK client of the test plays a keyboard into "QV-7 In" and the
// engine sounds it, and listens on what "QV-7 Out" sends. Skips when no server answers.

#include <jack/jack.h>
#include <jack/midiport.h>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "engine/midi/midi_input_target.h"
#include "platform/midi/rtmidi_backend.h"
#include "tests/engine/midi/midi_ports_fixture.h"
#include "tests/engine/synth/engine_fixture.h"

namespace {

constexpr const char* kNoServer = "No JACK server is reachable (scripts/lib/jack.sh's qv7_start_jack starts "
                                  "one); the real-server MIDI test did not run.";
constexpr const char* kTestClient = "qv7-midi-test";

// The test's JACK client: "keys" plays what Play queued at the start of the next cycle, "monitor"
// keeps every message that arrives.
class CJackMidiClient {
public:
    ~CJackMidiClient() {
        if (m_pClient)
            jack_client_close(m_pClient);
    }

    bool Open() {
        m_pClient = jack_client_open(kTestClient, JackNoStartServer, nullptr);
        if (!m_pClient)
            return false;
        m_pKeys = jack_port_register(m_pClient, "keys", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
        m_pMonitor = jack_port_register(m_pClient, "monitor", JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
        return m_pKeys && m_pMonitor && jack_set_process_callback(m_pClient, &Process, this) == 0 &&
               jack_activate(m_pClient) == 0;
    }

    std::string Name(const char* port) const {
        return std::string(jack_get_client_name(m_pClient)) + ":" + port;
    }

    // The full name of the one port whose name matches the pattern, or empty.
    std::string FindPort(const char* pattern, unsigned long flags) const {
        const char** ports = jack_get_ports(m_pClient, pattern, JACK_DEFAULT_MIDI_TYPE, flags);
        std::string found = ports && ports[0] && !ports[1] ? ports[0] : "";
        jack_free(ports);
        return found;
    }

    // The server switches its graph between cycles: what is sent in the cycle under way when a
    // connection is made may still go nowhere. Waits (at most ten seconds) for two more cycles.
    bool WaitForNewGraph() {
        std::unique_lock<std::mutex> lock(m_lock);
        const unsigned long until = m_nCycles + 2;
        return m_cycled.wait_for(lock, std::chrono::seconds(10), [&] { return m_nCycles >= until; });
    }

    bool Connect(const std::string& from, const std::string& to) {
        return jack_connect(m_pClient, from.c_str(), to.c_str()) == 0 && WaitForNewGraph();
    }

    void Play(std::vector<BYTE> bytes) {
        std::lock_guard<std::mutex> lock(m_lock);
        m_pending.push_back(std::move(bytes));
    }

    // Waits (at most ten seconds) for count messages on "monitor".
    std::vector<std::vector<BYTE>> WaitForReceived(size_t count) {
        std::unique_lock<std::mutex> lock(m_lock);
        m_arrived.wait_for(lock, std::chrono::seconds(10), [&] { return m_received.size() >= count; });
        return m_received;
    }

private:
    static int Process(jack_nframes_t frames, void* arg) {
        static_cast<CJackMidiClient*>(arg)->Cycle(frames);
        return 0;
    }

    void Cycle(jack_nframes_t frames) {
        void* keys = jack_port_get_buffer(m_pKeys, frames);
        void* monitor = jack_port_get_buffer(m_pMonitor, frames);
        jack_midi_clear_buffer(keys);
        std::lock_guard<std::mutex> lock(m_lock);
        for (const std::vector<BYTE>& message : m_pending)
            jack_midi_event_write(keys, 0, message.data(), message.size());
        m_pending.clear();
        const jack_nframes_t count = jack_midi_get_event_count(monitor);
        for (jack_nframes_t i = 0; i < count; ++i) {
            jack_midi_event_t event;
            if (jack_midi_event_get(&event, monitor, i) == 0)
                m_received.emplace_back(event.buffer, event.buffer + event.size);
        }
        if (count > 0)
            m_arrived.notify_all();
        ++m_nCycles;
        m_cycled.notify_all();
    }

    jack_client_t* m_pClient = nullptr;
    jack_port_t* m_pKeys = nullptr;
    jack_port_t* m_pMonitor = nullptr;
    std::mutex m_lock;
    std::condition_variable m_arrived;
    std::condition_variable m_cycled;
    unsigned long m_nCycles = 0;
    std::vector<std::vector<BYTE>> m_pending;
    std::vector<std::vector<BYTE>> m_received;
};

class JackMidiTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        if (!m_backend.IsAvailable() || !m_client.Open())
            GTEST_SKIP() << kNoServer;
        SetMidiBackend(&m_backend);
        m_Engine.Attach(m_pEngine.get(), nullptr);
        MakePlainTimbre(Timbre(Part(0).GetTimbreIndex()));
        Part(0).SetChannel(0);
    }
    void TearDown() override {
        m_pPorts.reset();
        m_Engine.Detach();
        SetMidiBackend(nullptr);
        EngineTest::TearDown();
    }

    CRtMidiBackend m_backend{CRtMidiBackend::Api::Jack};
    CJackMidiClient m_client;
    CEngineMidiTarget m_Engine;
    CRecordingMidiTarget m_Target{&m_Engine};
    std::unique_ptr<CMidiPorts> m_pPorts;
};

TEST_F(JackMidiTest, AKeyboardPlayingIntoQv7InSoundsInTheEngine) {
    m_pPorts = std::make_unique<CMidiPorts>(-1, 0, &m_Target);
    ASSERT_TRUE(m_pPorts->GetInput().IsReady());
    const std::string ours = m_client.FindPort(":QV-7 In$", JackPortIsInput);
    ASSERT_FALSE(ours.empty());
    EXPECT_EQ(ours.rfind("qv-7", 0), 0u) << "patchbays show the program under its own name: " << ours;
    ASSERT_TRUE(m_client.Connect(m_client.Name("keys"), ours));

    m_client.Play({0x90, 60, 100});
    ASSERT_EQ(m_Target.WaitForDispatches(1), (std::vector<DWORD>{0x643C90}));
    EXPECT_NE(Engine().GetActiveVoices(), 0u);
    EXPECT_GT(Rms(Render(4096).left, 0, 4096), 0.01);
}

TEST_F(JackMidiTest, WhatTheProgramSendsReachesAClientOnQv7Out) {
    m_pPorts = std::make_unique<CMidiPorts>(0, -1, &m_Target);
    ASSERT_TRUE(m_pPorts->GetOutput().IsReady());
    const std::string ours = m_client.FindPort(":QV-7 Out$", JackPortIsOutput);
    ASSERT_FALSE(ours.empty());
    ASSERT_TRUE(m_client.Connect(ours, m_client.Name("monitor")));
    EXPECT_TRUE(m_pPorts->GetOutput().Output(0x643C90));
    EXPECT_TRUE(m_pPorts->GetOutput().Output(0x0003C2));
    EXPECT_EQ(m_client.WaitForReceived(2),
              (std::vector<std::vector<BYTE>>{{0x90, 0x3C, 0x64}, {0xC2, 0x03}}));
}

// The test's client is a system port like a keyboard's: listed (our own ports are not), and opened by
// the name the settings keep, wherever its number went.
TEST_F(JackMidiTest, SystemPortsAreListedWithoutOursAndOpenedByTheirName) {
    const std::string keys = m_client.Name("keys");
    const std::string monitor = m_client.Name("monitor");
    m_pPorts = std::make_unique<CMidiPorts>(0, 0, &m_Target);
    bool keysListed = false;
    for (DWORD n = 1; n < CMidiCapture::GetCaptureCount(); ++n) {
        const std::string name = CMidiCapture::GetName(n);
        EXPECT_EQ(name.find("QV-7"), std::string::npos) << name;
        keysListed = keysListed || name == keys;
    }
    bool monitorListed = false;
    for (DWORD n = 1; n < CMidiStreamer::GetStreamerCount(); ++n) {
        const std::string name = CMidiStreamer::GetName(n);
        EXPECT_EQ(name.find("QV-7"), std::string::npos) << name;
        monitorListed = monitorListed || name == monitor;
    }
    EXPECT_TRUE(keysListed);
    EXPECT_TRUE(monitorListed);

    ASSERT_TRUE(m_pPorts->Open(99, 99, monitor.c_str(), keys.c_str()));
    ASSERT_TRUE(m_client.WaitForNewGraph());
    EXPECT_EQ(m_pPorts->GetOutput().GetName(), monitor);
    EXPECT_EQ(m_pPorts->GetInput().GetName(), keys);
    EXPECT_TRUE(m_pPorts->GetOutput().Output(0x7F3C90));
    EXPECT_EQ(m_client.WaitForReceived(1), (std::vector<std::vector<BYTE>>{{0x90, 0x3C, 0x7F}}));
    m_client.Play({0x91, 62, 90});
    EXPECT_EQ(m_Target.WaitForDispatches(1), (std::vector<DWORD>{0x5A3E90})) << "on part 0's channel";
}

} // namespace
