#pragma once
// Starts other programs. A program is always named by an absolute path and gets its arguments as a
// vector, never through a shell, so no text from a file name, a link or a setting can change what runs.
// The real launcher uses posix_spawn; tests put a recorder in its place.

#include "platform/base/cstring.h"

#include <vector>

class CProcessLauncher {
public:
    virtual ~CProcessLauncher() = default;

    // The absolute path of the executable `name` on $PATH, empty when there is none.
    virtual CString FindProgram(const char* pszName) const = 0;
    // Starts pszProgram (an absolute path) with `arguments` as its argument vector, the program itself
    // first; true when it runs. The caller does not wait: the launcher collects the ended child.
    virtual bool Start(const CString& strProgram, const std::vector<CString>& arguments) = 0;
};

// The launcher in use: the real one unless a test installed its own.
CProcessLauncher& GetProcessLauncher();
// Installs pLauncher (null: the real one again) and returns the one it replaces.
CProcessLauncher* SetProcessLauncher(CProcessLauncher* pLauncher);

// Looks `name` up on $PATH: the first folder whose entry is an executable regular file. A name with a
// slash is no program name and finds nothing.
CString FindProgramOnPath(const char* pszName);
