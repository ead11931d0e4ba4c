#pragma once
// A headless PipeWire of the test's own: a private runtime folder and session bus, PipeWire with one
// null sink ("qv7-null", shown as "Null Output") on its dummy driver, WirePlumber to link streams, and
// pipewire-pulse for PulseAudio clients. This process's environment is pointed at it, so our sinks and
// the programs the test runs reach it; the rest of the machine never sees it.

#include <memory>
#include <string>

#include "platform/base/types.h"
#include "tests/platform/audio/servers/child_process.h"

class CPrivatePipeWire {
public:
    static constexpr const char* kSinkName = "qv7-null";
    static constexpr const char* kSinkDescription = "Null Output";

    CPrivatePipeWire() = default;
    // Stops everything it started and removes its folders.
    ~CPrivatePipeWire();
    CPrivatePipeWire(const CPrivatePipeWire&) = delete;
    CPrivatePipeWire& operator=(const CPrivatePipeWire&) = delete;

    // Starts it all and waits, at most fifteen seconds, until the null sink is the default output.
    // False, with the reason in GetProblem(), when a program is missing or does not come up.
    bool Start();
    void Stop();
    const std::string& GetProblem() const { return m_problem; }
    // The pipewire daemon's process id, for a test that plays its end.
    pid_t GetPipeWirePid() const { return m_pipewire.GetPid(); }

private:
    bool StartProgram(CChildProcess& program, const std::vector<std::string>& argv);
    bool WaitForSocket(const std::string& path, const char* program);
    bool WaitUntilReady();

    std::string m_folder; // holds the runtime and configuration folders and the logs
    std::string m_problem;
    CChildProcess m_bus;
    CChildProcess m_pipewire;
    CChildProcess m_wireplumber;
    CChildProcess m_pulse;
};

// Forces the graph's quantum (buffer size) of the PipeWire this process uses; 0 lifts the force.
bool ForcePipeWireQuantum(DWORD frames);

// Records the null sink's monitor through parec for about the given time; the largest magnitude of
// the 16-bit samples heard (0 for silence), or -1 when parec did not run.
int RecordNullSinkPeak(std::chrono::milliseconds time);
