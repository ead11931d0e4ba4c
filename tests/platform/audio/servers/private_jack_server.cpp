#include "tests/platform/audio/servers/private_jack_server.h"

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/audio/jack_backend.h"

CPrivateJackServer::CPrivateJackServer() : m_name("qv7-test-" + std::to_string(getpid())) {
    m_log = "/tmp/" + m_name + "-jackd.log";
    if (const char* previous = std::getenv("JACK_DEFAULT_SERVER")) {
        m_previousDefault = previous;
        m_hadDefault = true;
    }
    setenv("JACK_DEFAULT_SERVER", m_name.c_str(), 1);
    // No device reservation over D-Bus: there is no session bus as root or in CI.
    setenv("JACK_NO_AUDIO_RESERVATION", "1", 1);
}

CPrivateJackServer::~CPrivateJackServer() {
    m_jackd.Stop();
    unlink(m_log.c_str());
    if (m_hadDefault)
        setenv("JACK_DEFAULT_SERVER", m_previousDefault.c_str(), 1);
    else
        unsetenv("JACK_DEFAULT_SERVER");
}

bool CPrivateJackServer::Start(DWORD rate, DWORD periodFrames) {
    if (!HasProgram("jackd")) {
        m_problem = "jackd is not installed (Debian's jackd2); the real JACK server test did not run.";
        return false;
    }
    if (!m_jackd.Start({"jackd", "--name", m_name, "-d", "dummy", "-r", std::to_string(rate),
                        "-p", std::to_string(periodFrames)},
                       m_log)) {
        m_problem = "jackd could not be started.";
        return false;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        if (JackServerAnswers())
            return true;
        if (!m_jackd.IsRunning())
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    m_jackd.Stop();
    m_problem = "jackd did not come up on the dummy driver; it said:\n" + ReadWholeFile(m_log);
    return false;
}

void CPrivateJackServer::Kill() {
    m_jackd.Signal(SIGKILL);
    m_jackd.Wait(std::chrono::seconds(5));
}
