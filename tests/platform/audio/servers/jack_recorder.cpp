/*
 * Joins a JACK server as a client with two inputs and checks how fast a sink feeds it. JACK calls
 * OnProcess on its own thread, which hands its findings to the test's thread through atomics; the
 * Wait methods poll those. MeasureJackPace compares the recorder's frame counter with that of the
 * sink's callback over one window, and ExpectServerPace judges the result. Open must have
 * succeeded before ports are connected or the buffer size is changed, as those calls use the
 * client unchecked.
 */
#include "tests/platform/audio/servers/jack_recorder.h"

#include <thread>

namespace {

// Waits until ready() holds, at most timeout; whether it did.
template <class Ready> bool WaitUntil(Ready ready, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!ready()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

} // namespace

CJackRecorder::~CJackRecorder() {
    Close();
}

bool CJackRecorder::Open() {
    jack_status_t status{};
    // JackNoStartServer keeps the library from launching a server itself, so the open fails when
    // none is running.
    m_pClient = jack_client_open("qv7-recorder", JackNoStartServer, &status);
    if (!m_pClient)
        return false;
    m_ports[0] = jack_port_register(m_pClient, "in_left", JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
    m_ports[1] = jack_port_register(m_pClient, "in_right", JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
    // Activation comes last: from then on OnProcess may run, and it reads both ports.
    if (!m_ports[0] || !m_ports[1] ||
        jack_set_process_callback(m_pClient, &CJackRecorder::OnProcess, this) != 0 ||
        jack_activate(m_pClient) != 0) {
        Close();
        return false;
    }
    return true;
}

void CJackRecorder::Close() {
    if (!m_pClient)
        return;
    // Ends the callbacks, which use this object, before the client goes. The null pointer
    // afterwards makes a second Close, such as the destructor's, do nothing.
    jack_deactivate(m_pClient);
    jack_client_close(m_pClient);
    m_pClient = nullptr;
}

bool CJackRecorder::ConnectFrom(const std::string& client, const char* leftPort, const char* rightPort) {
    // JACK wants full "client:port" names, the source first. A connection that already exists
    // counts as a failure, and the right side is not tried when the left fails.
    return jack_connect(m_pClient, (client + ":" + leftPort).c_str(), jack_port_name(m_ports[0])) == 0 &&
           jack_connect(m_pClient, (client + ":" + rightPort).c_str(), jack_port_name(m_ports[1])) == 0;
}

bool CJackRecorder::AreConnected(const std::string& from, const std::string& to) const {
    const jack_port_t* port = jack_port_by_name(m_pClient, from.c_str());
    return port && jack_port_connected_to(port, to.c_str());
}

bool CJackRecorder::SetBufferSize(DWORD frames) {
    return jack_set_buffer_size(m_pClient, frames) == 0;
}

void CJackRecorder::HoldUpNextCycle(std::chrono::milliseconds time) {
    // A new request replaces one not yet served; the times do not add up.
    m_holdUpMs.store(static_cast<int>(time.count()));
}

bool CJackRecorder::WaitForCycleFrames(DWORD frames, std::chrono::milliseconds timeout) const {
    return WaitUntil([&] { return m_cycleFrames.load() == frames; }, timeout);
}

bool CJackRecorder::WaitForSound(std::chrono::milliseconds timeout) const {
    return WaitUntil([&] { return m_left.load() != 0.0f && m_right.load() != 0.0f; }, timeout);
}

int CJackRecorder::OnProcess(jack_nframes_t frames, void* arg) {
    auto* self = static_cast<CJackRecorder*>(arg);
    self->m_cycleFrames.store(frames);
    self->m_servedFrames.fetch_add(frames);
    std::atomic<float>* recorded[2] = {&self->m_left, &self->m_right};
    for (int c = 0; c < 2; ++c) {
        const auto* samples = static_cast<const float*>(jack_port_get_buffer(self->m_ports[c], frames));
        for (jack_nframes_t i = 0; i < frames; ++i) {
            // Zeros are skipped, so silence does not wipe out a level already heard: 0, 0.25, 0
            // leaves 0.25.
            if (samples[i] != 0.0f)
                recorded[c]->store(samples[i]);
        }
    }
    // The exchange reads and clears the request in one step, so each request delays a single
    // cycle. The samples are stored before the sleep.
    if (const int ms = self->m_holdUpMs.exchange(0))
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    return 0;
}

JackPace MeasureJackPace(const CPaceCallback& callback, const AudioSink& sink, const CJackRecorder& recorder,
                         std::chrono::milliseconds window) {
    JackPace pace;
    for (int attempt = 0; attempt < 3; ++attempt) {
        const auto start = std::chrono::steady_clock::now();
        const std::uint64_t pulled = callback.GetFrames();
        const std::uint64_t served = recorder.GetServedFrames();
        const DWORD xruns = sink.GetUnderrunCount();
        std::this_thread::sleep_for(window);
        // The sleep may last longer than asked, so the rates use the time really passed. Both are
        // divided by the same figure, which leaves their ratio untouched.
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        pace = {static_cast<double>(callback.GetFrames() - pulled) / seconds,
                static_cast<double>(recorder.GetServedFrames() - served) / seconds,
                sink.GetUnderrunCount() - xruns};
        // After a third window with xruns the loop ends anyway, and the count in the result tells
        // the caller which limit applies.
        if (pace.xruns == 0)
            break;
    }
    return pace;
}

void ExpectServerPace(const JackPace& pace, DWORD rate) {
    // With 48000 frames served a second, a clean window allows 2400 either way, 45600 to 50400.
    // With xruns anything above 24000 passes.
    if (pace.xruns == 0)
        EXPECT_NEAR(pace.pulled, pace.served, kPaceTolerance * pace.served) << "frames a second";
    else
        EXPECT_GT(pace.pulled, 0.5 * pace.served) << "frames a second, with " << pace.xruns << " xruns";
    // The limits above are relative to what was served, so a server that stood still would pass
    // the first with 0 against 0. This one catches that.
    EXPECT_GT(pace.served, 0.5 * rate) << "the server hardly ran";
}
