#pragma once
// Programs a real-server test runs beside itself (servers, recorders, settings tools), started with an
// argument vector and always ended and reaped by the test.

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

class CChildProcess {
public:
    CChildProcess() = default;
    // Ends a program still running (see Stop).
    ~CChildProcess();
    CChildProcess(const CChildProcess&) = delete;
    CChildProcess& operator=(const CChildProcess&) = delete;

    // Starts argv[0], looked up on PATH, with the test's environment. Its standard output and error go to
    // outputPath (created or emptied) or, when that is empty, to the test's own. Where util-linux's
    // setpriv is there, the program is also told to end (SIGTERM) should the test die first.
    bool Start(const std::vector<std::string>& argv, const std::string& outputPath = {});
    bool IsRunning();
    // Sends a signal (SIGKILL to play a crash).
    void Signal(int signal);
    // Waits for the end up to timeout; the exit code, or -1 when it did not end, or ended by a signal.
    int Wait(std::chrono::milliseconds timeout);
    // SIGTERM, then SIGKILL when it has not ended within two seconds; reaps it.
    void Stop();
    pid_t GetPid() const { return m_pid; }

private:
    pid_t m_pid = -1;
    int m_status = 0;
};

// Runs a program to its end within timeout; its exit code, or -1 when it did not start or end in time.
int RunProgram(const std::vector<std::string>& argv, std::chrono::milliseconds timeout,
               const std::string& outputPath = {});
// True when name is an executable on PATH.
bool HasProgram(const std::string& name);
// The whole content of a file, empty when it cannot be read.
std::string ReadWholeFile(const std::string& path);
// A new private folder (mode 0700) under the system's temporary folder; empty on failure.
std::string MakePrivateFolder(const std::string& prefix);
// Removes a folder and everything in it.
void RemoveFolder(const std::string& path);
