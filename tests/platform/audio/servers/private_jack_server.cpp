/*
 * Runs jackd as a child process under a name made from this process's id, and points the process's
 * JACK clients at it through the environment for the object's lifetime. Start polls until a client
 * gets an answer and remembers its settings, so that the destructor can repeat it after Crash. The
 * object must exist before the clients meant for it are opened.
 */
#include "tests/platform/audio/servers/private_jack_server.h"

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "platform/audio/jack_backend.h"

CPrivateJackServer::CPrivateJackServer() : m_name("qv7-test-" + std::to_string(getpid())) {
    m_log = "/tmp/" + m_name + "-jackd.log";
    // Copied before setenv below, which may invalidate the pointer. The flag tells a variable that
    // was set but empty from one that was not set.
    if (const char* previous = std::getenv("JACK_DEFAULT_SERVER")) {
        m_previousDefault = previous;
        m_hadDefault = true;
    }
    setenv("JACK_DEFAULT_SERVER", m_name.c_str(), 1);
    // No device reservation over D-Bus: there is no session bus as root or in CI.
    setenv("JACK_NO_AUDIO_RESERVATION", "1", 1);
}

CPrivateJackServer::~CPrivateJackServer() {
    // Done while the environment still names this server, since JackServerAnswers is given no
    // name.
    if (m_bCrashed)
        Start(m_rate, m_periodFrames);
    m_jackd.Stop();
    // The semaphores of the clients a crash left behind; the name is this process's alone.
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/shm", ignored)) {
        const std::string file = entry.path().filename().string();
        // The underscores on both sides keep qv7-test-12 from matching the files of qv7-test-123.
        if (file.rfind("jack_sem.", 0) == 0 && file.find("_" + m_name + "_") != std::string::npos)
            std::filesystem::remove(entry.path(), ignored);
    }
    unlink(m_log.c_str());
    if (m_hadDefault)
        setenv("JACK_DEFAULT_SERVER", m_previousDefault.c_str(), 1);
    else
        unsetenv("JACK_DEFAULT_SERVER");
}

bool CPrivateJackServer::Start(DWORD rate, DWORD periodFrames) {
    m_rate = rate;
    m_periodFrames = periodFrames;
    if (!HasProgram("jackd")) {
        m_problem = "jackd is not installed (Debian's jackd2); the real JACK server test did not run.";
        return false;
    }
    // What follows "-d dummy" belongs to the driver, so the server's name has to come before it.
    if (!m_jackd.Start({"jackd", "--name", m_name, "-d", "dummy", "-r", std::to_string(rate), "-p",
                        std::to_string(periodFrames)},
                       m_log)) {
        m_problem = "jackd could not be started.";
        return false;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        if (JackServerAnswers()) {
            m_bCrashed = false;
            return true;
        }
        // A jackd that has already exited ends the wait early instead of using up the ten seconds.
        if (!m_jackd.IsRunning())
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    m_jackd.Stop();
    m_problem = "jackd did not come up on the dummy driver; it said:\n" + ReadWholeFile(m_log);
    return false;
}

void CPrivateJackServer::Crash() {
    m_jackd.Signal(SIGKILL);
    // Reaps the killed process, which clears its id; without that a later Start would be refused.
    m_jackd.Wait(std::chrono::seconds(5));
    m_bCrashed = true;
}

void CPrivateJackServer::Stop() {
    m_jackd.Stop();
}
