#pragma once
// The test's own JACK client: it records what reaches its two inputs, tells the buffer size of the
// cycles it sees, can change the server's buffer size, and can hold up one cycle to cause an xrun.

#include <jack/jack.h>

#include <atomic>
#include <chrono>
#include <string>

#include "platform/base/types.h"
#include "tests/platform/audio/servers/real_server.h"

class CJackRecorder;

// Frames per second over the same stretch of real time: those a sink pulled and those the server ran
// (the frames of the cycles the recorder saw; the server's frame clock is an estimate from the wall
// clock, which a loaded dummy driver falls behind), and the xruns the server reported meanwhile.
struct JackPace {
    double pulled = 0;
    double served = 0;
    DWORD xruns = 0;
};
// A loaded machine makes xruns, in which the server drops cycles of its clients: this measures windows
// until one passes without (at most three) and gives the last.
JackPace MeasureJackPace(const CPaceCallback& callback, const AudioSink& sink, const CJackRecorder& recorder,
                         std::chrono::milliseconds window);

// A sink keeps the server's pace when, in a window without xruns, it pulls what the server ran (within
// kPaceTolerance). Where every window had xruns, it must still have pulled at least half of it. And the
// server must have run at all: at least half its rate (a loaded machine slows a dummy driver down).
void ExpectServerPace(const JackPace& pace, DWORD rate);

class CJackRecorder {
public:
    CJackRecorder() = default;
    ~CJackRecorder();
    CJackRecorder(const CJackRecorder&) = delete;
    CJackRecorder& operator=(const CJackRecorder&) = delete;

    // Joins the default server as "qv7-recorder" and activates; false when no server answers.
    bool Open();
    void Close();
    // Connects client:out_left and client:out_right to our inputs.
    bool ConnectFrom(const std::string& client, const char* leftPort, const char* rightPort);
    // Whether the server has the port named first connected to the one named second.
    bool AreConnected(const std::string& from, const std::string& to) const;
    bool SetBufferSize(DWORD frames);
    // The next cycle sleeps this long before it returns.
    void HoldUpNextCycle(std::chrono::milliseconds time);
    // Waits until a cycle of this many frames has run, at most timeout.
    bool WaitForCycleFrames(DWORD frames, std::chrono::milliseconds timeout) const;
    // Waits until both inputs carried sound that was not silence, at most timeout.
    bool WaitForSound(std::chrono::milliseconds timeout) const;

    DWORD GetCycleFrames() const { return m_cycleFrames.load(); }
    // Every frame of the cycles run since Open: what the server served.
    std::uint64_t GetServedFrames() const { return m_servedFrames.load(); }
    // The last non-zero sample seen on each input.
    float GetLeft() const { return m_left.load(); }
    float GetRight() const { return m_right.load(); }

private:
    static int OnProcess(jack_nframes_t frames, void* arg);

    jack_client_t* m_pClient = nullptr;
    jack_port_t* m_ports[2] = {};
    std::atomic<DWORD> m_cycleFrames{0};
    std::atomic<std::uint64_t> m_servedFrames{0};
    std::atomic<float> m_left{0.0f};
    std::atomic<float> m_right{0.0f};
    std::atomic<int> m_holdUpMs{0};
};
