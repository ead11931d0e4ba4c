#pragma once
// Where the program finds its data files (default.qv7, drumkit.vwa): beside the program file, as in a
// build tree, or in share/qv-7 of the installation prefix, which is the folder above a program
// installed as <prefix>/bin/qv-7.

#include "platform/base/cstring.h"

// The folder under the prefix that holds the data files.
extern const char* const g_pszDataFolder; // "share/qv-7"

// The path of the data file: the first place that holds it, else the place beside the program (so a
// missing file is reported, or created, there).
CString FindDataFile(const CString& programDirectory, const char* pszName);
