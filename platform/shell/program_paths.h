#pragma once
// Where the running program and its files are: the one place that asks the system for the program's
// path. The program's own folder holds the programs that ship with it (the download manager) and, in a
// build folder, its data files; an installed program finds its data under <prefix>/share/qv-7.

#include "platform/base/cstring.h"

// The full path of the running program file, resolved once from /proc/self/exe; empty when unknown.
const CString& GetExecutablePath();
// The folder of the program file, without a trailing separator: empty for a program in the root folder
// (so that folder + "/" + name is always right) or when the path is unknown.
CString GetExecutableFolder();
// The path of a program that sits beside the running one; empty for a name that is empty or holds a
// slash, so no name can reach outside that folder.
CString GetProgramBesideExecutable(const char* pszName);
// The installed data folder, <prefix>/share/qv-7 of the build's install prefix.
const char* GetInstalledDataFolder();
// A data file (default.qv7, drumkit.vwa): the one beside the program when it exists, else the one in
// the installed data folder when that exists, else the path beside the program (the installed one when
// the program's path is unknown), so a message about a missing file names a place a user would look.
// Empty for a name that is empty or holds a slash.
CString FindProgramDataFile(const char* pszName);
