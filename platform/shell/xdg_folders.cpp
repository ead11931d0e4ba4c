/*
 * Turns environment variables into absolute folder names, read anew at each call and not checked
 * for existence; both home lookups share one fallback helper, the system list goes through the
 * colon splitter.
 */
#include "platform/shell/xdg_folders.h"

#include <cstdlib>

namespace {

bool IsAbsolute(const char* pszPath) {
    return pszPath != nullptr && pszPath[0] == '/';
}

// The variable when it holds an absolute path, else $HOME followed by the fallback below it.
CString FolderFromEnvironment(const char* pszVariable, const char* pszBelowHome) {
    const char* pszValue = std::getenv(pszVariable);
    if (IsAbsolute(pszValue))
        return CString(pszValue);
    const char* pszHome = std::getenv("HOME");
    if (!IsAbsolute(pszHome))
        return CString();
    CString strFolder(pszHome);
    // "/home/u/" gives "/home/u/.config"; a HOME of "/" trims to nothing and gives "/.config".
    strFolder.TrimRight('/');
    return strFolder + "/" + pszBelowHome;
}

} // namespace

CString GetXdgConfigHome() {
    return FolderFromEnvironment("XDG_CONFIG_HOME", ".config");
}

CString GetXdgDataHome() {
    return FolderFromEnvironment("XDG_DATA_HOME", ".local/share");
}

std::vector<CString> GetXdgDataDirs() {
    std::vector<CString> folders = SplitAbsoluteFolders(std::getenv("XDG_DATA_DIRS"));
    // A list with only relative entries also ends up here.
    if (folders.empty())
        folders = {CString("/usr/local/share"), CString("/usr/share")};
    return folders;
}

std::vector<CString> SplitAbsoluteFolders(const char* pszList) {
    std::vector<CString> folders;
    const CString strList(pszList);
    int nStart = 0;
    // "/a::b:/c" (length 8) yields "/a" and "/c"; the last piece sets nStart to 9, which ends the
    // loop.
    while (nStart <= strList.GetLength()) {
        int nEnd = strList.Find(':', nStart);
        if (nEnd < 0)
            nEnd = strList.GetLength();
        const CString strFolder = strList.Mid(nStart, nEnd - nStart);
        if (IsAbsolute(strFolder))
            folders.push_back(strFolder);
        nStart = nEnd + 1;
    }
    return folders;
}
