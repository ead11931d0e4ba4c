#pragma once
// The test's own JACK client: it records what reaches its two inputs, tells the buffer size of the
// cycles it sees, can change the server's buffer size, and can hold up one cycle to cause an xrun.

#include <jack/jack.h>

#include <atomic>
#include <chrono>
#include <string>

#include "platform/base/types.h"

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
    // The last non-zero sample seen on each input.
    float GetLeft() const { return m_left.load(); }
    float GetRight() const { return m_right.load(); }

private:
    static int OnProcess(jack_nframes_t frames, void* arg);

    jack_client_t* m_pClient = nullptr;
    jack_port_t* m_ports[2] = {};
    std::atomic<DWORD> m_cycleFrames{0};
    std::atomic<float> m_left{0.0f};
    std::atomic<float> m_right{0.0f};
    std::atomic<int> m_holdUpMs{0};
};
