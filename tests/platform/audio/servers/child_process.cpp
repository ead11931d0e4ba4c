/*
 * Starts programs with posix_spawnp and follows each through one process id until it is reaped.
 * IsRunning is the only place that reaps: Wait polls it, and Stop and the destructor build on
 * both. Once the child is reaped the id is -1 and the kept status supplies the exit code.
 * RunProgram puts a child in a local object, so one that overruns its time is ended on return.
 */
#include "tests/platform/audio/servers/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

CChildProcess::~CChildProcess() {
    Stop();
}

bool CChildProcess::Start(const std::vector<std::string>& argv, const std::string& outputPath) {
    // One object holds one child: a second Start is refused until IsRunning, Wait or Stop has
    // reaped the first, even if that one has already exited.
    if (m_pid > 0 || argv.empty())
        return false;
    std::vector<std::string> command;
    if (HasProgram("setpriv"))
        command = {"setpriv", "--pdeathsig", "TERM"}; // it execs the program: the process id stays
    command.insert(command.end(), argv.begin(), argv.end());
    // These pointers borrow the strings in command, which must stay unchanged until the spawn. The
    // closing null marks the end of the list.
    std::vector<char*> args;
    for (const std::string& arg : command)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!outputPath.empty()) {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputPath.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // Comes after the open, so that standard error copies the file just opened. Both then
        // share one file position and do not overwrite each other.
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    }
    // Its own process group, so that a program it starts ends with it.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    pid_t pid = -1;
    const int error = posix_spawnp(&pid, args[0], &actions, &attributes, args.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
        return false;
    m_pid = pid;
    return true;
}

bool CChildProcess::IsRunning() {
    if (m_pid <= 0)
        return false;
    // With WNOHANG a result of 0 means still running. A child that ended is reaped here, and its
    // id is dropped because the system may reuse the number, which Signal must not hit.
    if (waitpid(m_pid, &m_status, WNOHANG) == 0)
        return true;
    m_pid = -1;
    return false;
}

void CChildProcess::Signal(int signal) {
    if (m_pid > 0)
        kill(m_pid, signal);
}

int CChildProcess::Wait(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (IsRunning()) {
        // Checked after IsRunning, so even a zero timeout notices a child that has already ended.
        if (std::chrono::steady_clock::now() >= deadline)
            return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return WIFEXITED(m_status) ? WEXITSTATUS(m_status) : -1;
}

void CChildProcess::Stop() {
    if (!IsRunning())
        return;
    Signal(SIGTERM);
    // Wait gives -1 both for a timeout and for a death by SIGTERM. IsRunning tells them apart, so
    // SIGKILL goes only to a program that is still there.
    if (Wait(std::chrono::seconds(2)) == -1 && IsRunning()) {
        Signal(SIGKILL);
        Wait(std::chrono::seconds(5));
    }
}

int RunProgram(const std::vector<std::string>& argv, std::chrono::milliseconds timeout,
               const std::string& outputPath) {
    CChildProcess program;
    if (!program.Start(argv, outputPath))
        return -1;
    return program.Wait(timeout);
}

bool HasProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        const std::string candidate = folder + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0)
            return true;
    }
    return false;
}

std::string ReadWholeFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream content;
    content << file.rdbuf();
    return content.str();
}

std::string MakePrivateFolder(const std::string& prefix) {
    // mkdtemp replaces the six X's inside this string, so the same variable then holds the real
    // folder name.
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + ".XXXXXX")).string();
    return mkdtemp(pattern.data()) ? pattern : std::string();
}

void RemoveFolder(const std::string& path) {
    // Takes the errors, so that cleaning up does not throw. An empty path, as a failed
    // MakePrivateFolder returns, is skipped.
    std::error_code ignored;
    if (!path.empty())
        std::filesystem::remove_all(path, ignored);
}
