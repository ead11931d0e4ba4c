#pragma once
// The desktop's knowledge of the project files: a shared-mime-info type for *.qv7 and a desktop entry
// that opens such files with the workstation. The install step puts both under <prefix>/share; a
// program that finds them nowhere registers them for the user under the XDG data home at start.

#include "platform/base/cstring.h"

#include <vector>

constexpr const char* kProjectMimeType = "application/x-qv7-project";
constexpr const char* kProjectFileGlob = "*.qv7";
// File names under applications/ and mime/packages/ of a data folder.
constexpr const char* kDesktopEntryFileName = "veltrani-qv7.desktop";
constexpr const char* kMimePackageFileName = "veltrani-qv7.xml";
// The installed program's name, looked up on $PATH by the installed desktop entry.
constexpr const char* kInstalledProgramName = "qv-7";

// The desktop entry for a program: an absolute path, or a bare name that the desktop finds on $PATH.
// Empty for a program text with control characters, which no Exec line can carry safely.
CString MakeDesktopEntry(const char* pszProgram);
// The shared-mime-info package that defines the project files' type.
CString MakeMimePackage();
// One argument of a desktop entry's Exec line: quoted, with the characters the quoting reserves
// escaped, "%" doubled, and then escaped as every string value of the file is.
CString QuoteExecArgument(const char* pszArgument);

// The data folders that the desktop searches: the user's own first, then the system's.
struct tagDataFolders {
    CString strUserFolder;              // $XDG_DATA_HOME
    std::vector<CString> systemFolders; // $XDG_DATA_DIRS
};
tagDataFolders GetDesktopDataFolders();

// Registers for the user what the desktop does not know yet: the MIME package unless some data folder
// has it (a user copy that differs from ours is renewed), and the desktop entry for pszProgram unless a
// system folder has one or the user's entry still names an executable program (its TryExec). After a
// change the desktop's caches are refreshed (update-mime-database, update-desktop-database) without
// waiting for them. False when a file could not be written; nothing is half-written.
bool RegisterProjectFileType(const tagDataFolders& folders, const char* pszProgram);
// The same for the real data folders and the running program; the start-up calls it.
bool RegisterProjectFileType();
