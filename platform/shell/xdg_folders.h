#pragma once
// The user's and the system's folders of the XDG base-directory rules: where settings, the desktop entry
// and the MIME type of the project files go. Relative values in the environment are ignored, as the
// rules ask, so a stray relative path never makes the program write into its working folder.

#include "platform/base/cstring.h"

#include <vector>

// $XDG_CONFIG_HOME, else $HOME/.config; empty when neither is known.
CString GetXdgConfigHome();
// $XDG_DATA_HOME, else $HOME/.local/share; empty when neither is known.
CString GetXdgDataHome();
// The folders of $XDG_DATA_DIRS in their order, else /usr/local/share and /usr/share.
std::vector<CString> GetXdgDataDirs();

// The absolute entries of a colon-separated folder list such as $PATH, in their order; empty and
// relative entries, which would mean the working folder, are left out.
std::vector<CString> SplitAbsoluteFolders(const char* pszList);
