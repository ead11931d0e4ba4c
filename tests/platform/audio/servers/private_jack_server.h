#pragma once
// A jackd2 server of the test's own, on the dummy driver, under a name of its own: the test may change
// its buffer size or kill it without disturbing the server that the rest of the run shares. Our clients
// reach it because it is made this process's default server (JACK_DEFAULT_SERVER). A crashed server
// leaves its entry in jackd2's table of servers, which holds only eight: the end of the test starts it
// once more and stops it properly, which frees the entry.

#include <string>

#include "platform/base/types.h"
#include "tests/platform/audio/servers/child_process.h"

class CPrivateJackServer {
public:
    CPrivateJackServer();
    ~CPrivateJackServer();
    CPrivateJackServer(const CPrivateJackServer&) = delete;
    CPrivateJackServer& operator=(const CPrivateJackServer&) = delete;

    // Starts jackd (dummy driver) and waits until a client gets through, at most ten seconds. False,
    // with the reason in GetProblem(), when jackd is missing or does not come up.
    bool Start(DWORD rate, DWORD periodFrames);
    // Ends the server while it serves: at once, as a crash does, or as a user's stop does (SIGTERM),
    // which tells the clients first.
    void Crash();
    void Stop();
    const std::string& GetName() const { return m_name; }
    const std::string& GetProblem() const { return m_problem; }

private:
    std::string m_name;
    std::string m_previousDefault; // JACK_DEFAULT_SERVER before, given back at the end
    bool m_hadDefault = false;
    std::string m_log;
    std::string m_problem;
    DWORD m_rate = 0;
    DWORD m_periodFrames = 0;
    bool m_bCrashed = false; // and not started again since
    CChildProcess m_jackd;
};
