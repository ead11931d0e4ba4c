/*
 * Finds programs on $PATH and starts them detached from the caller, through a launcher that can be
 * exchanged at run time. A start builds the argument array, prepares the child's descriptors and
 * signals, spawns, and leaves the wait for the child's end to a background thread. Callers reach
 * all this through one global pointer, which is never null. The start itself does no lookup, so a
 * bare name has to be resolved to an absolute path first.
 */
#include "platform/shell/process_launcher.h"

#include "platform/shell/shell_checks.h"
#include "platform/shell/xdg_folders.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <thread>

extern char** environ;

namespace {

// The child starts in a session of its own with default signal handling and an empty signal mask (the
// parent may ignore SIGPIPE or block signals for its threads), reads nothing from our standard input and
// inherits no descriptor beyond the standard three.
class CSpawnSetup {
public:
    // Each step runs only if the ones before it succeeded, and the outcome is gathered in
    // m_bReady. An object that is not ready must not be used for a spawn.
    CSpawnSetup() {
        m_bReady = ::posix_spawn_file_actions_init(&m_actions) == 0;
        if (!m_bReady)
            return;
        m_bAttributes = ::posix_spawnattr_init(&m_attributes) == 0;
        m_bReady = m_bAttributes && ::posix_spawn_file_actions_addopen(&m_actions, STDIN_FILENO, "/dev/null",
                                                                       O_RDONLY, 0) == 0;
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
        // Closing begins at descriptor 3, so the child still shares standard output and standard
        // error with this program.
        m_bReady = m_bReady && ::posix_spawn_file_actions_addclosefrom_np(&m_actions, STDERR_FILENO + 1) == 0;
#endif
        if (!m_bReady)
            return;
        sigset_t noSignals;
        sigset_t allSignals;
        sigemptyset(&noSignals);
        sigfillset(&allSignals);
        // The mask and the default set stored below take effect only when their flags are set as
        // well.
        short nFlags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
#ifdef POSIX_SPAWN_SETSID
        nFlags |= POSIX_SPAWN_SETSID;
#endif
        m_bReady = ::posix_spawnattr_setsigmask(&m_attributes, &noSignals) == 0 &&
                   ::posix_spawnattr_setsigdefault(&m_attributes, &allSignals) == 0 &&
                   ::posix_spawnattr_setflags(&m_attributes, nFlags) == 0;
    }
    ~CSpawnSetup() {
        // Only attributes that were initialised may be destroyed, and m_bReady cannot tell this,
        // since a later step may have failed.
        if (m_bAttributes)
            ::posix_spawnattr_destroy(&m_attributes);
        ::posix_spawn_file_actions_destroy(&m_actions);
    }
    CSpawnSetup(const CSpawnSetup&) = delete;
    CSpawnSetup& operator=(const CSpawnSetup&) = delete;

    bool IsReady() const {
        return m_bReady;
    }
    const posix_spawn_file_actions_t* Actions() const {
        return &m_actions;
    }
    const posix_spawnattr_t* Attributes() const {
        return &m_attributes;
    }

private:
    posix_spawn_file_actions_t m_actions{};
    posix_spawnattr_t m_attributes{};
    bool m_bAttributes = false;
    bool m_bReady = false;
};

class CPosixLauncher : public CProcessLauncher {
public:
    CString FindProgram(const char* pszName) const override { return FindProgramOnPath(pszName); }

    bool Start(const CString& strProgram, const std::vector<CString>& arguments) override {
        // The emptiness test guards the look at the first character. An empty vector is refused
        // because the child expects its own name as argv[0].
        if (strProgram.IsEmpty() || strProgram[0] != '/' || arguments.empty())
            return false;
        std::vector<char*> argv;
        argv.reserve(arguments.size() + 1);
        // The array borrows the text of the arguments, which must stay unchanged until posix_spawn
        // returns. The cast only meets its char* signature.
        for (const CString& strArgument : arguments)
            argv.push_back(const_cast<char*>(strArgument.GetString()));
        argv.push_back(nullptr);

        CSpawnSetup setup;
        if (!setup.IsReady())
            return false;
        pid_t pid = 0;
        // posix_spawn returns the error number itself, so zero is success and errno is not
        // consulted.
        if (::posix_spawn(&pid, strProgram, setup.Actions(), setup.Attributes(), argv.data(), environ) != 0)
            return false;
        // The child outlives the call; a small thread collects it so it never lingers as a zombie.
        std::thread([pid] {
            int nStatus = 0;
            // An interrupted wait is taken up again; any other result ends the thread. The pid is
            // captured by value because Start may have returned long before.
            while (::waitpid(pid, &nStatus, 0) < 0 && errno == EINTR) {
            }
        }).detach();
        return true;
    }
};

CPosixLauncher g_PosixLauncher;
CProcessLauncher* g_pLauncher = &g_PosixLauncher;

} // namespace

CProcessLauncher& GetProcessLauncher() {
    return *g_pLauncher;
}

// The pointer is borrowed: an installed launcher has to outlive its use, and handing the returned
// pointer back restores the earlier one.
CProcessLauncher* SetProcessLauncher(CProcessLauncher* pLauncher) {
    CProcessLauncher* pPrevious = g_pLauncher;
    g_pLauncher = pLauncher != nullptr ? pLauncher : &g_PosixLauncher;
    return pPrevious;
}

CString FindProgramOnPath(const char* pszName) {
    if (pszName == nullptr || *pszName == '\0' || std::strchr(pszName, '/') != nullptr)
        return CString();
    const char* pszPath = std::getenv("PATH");
    // The fallback list serves only when PATH is not set at all; a PATH that is set but empty is
    // taken as it is.
    for (const CString& strFolder :
         SplitAbsoluteFolders(pszPath != nullptr ? pszPath : "/usr/local/bin:/usr/bin:/bin")) {
        const CString strCandidate = strFolder + "/" + pszName;
        if (IsExecutableFile(strCandidate))
            return strCandidate;
    }
    return CString();
}
