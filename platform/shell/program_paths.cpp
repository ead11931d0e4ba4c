/*
 * Derives the places of companion programs and data files from the path of the running executable,
 * which is read once and kept for the rest of the run. Names are joined to a folder only after the
 * check that they hold no slash. The installed data folder is fixed at build time and serves as
 * the second place to look.
 */
#include "platform/shell/program_paths.h"

#include "platform/shell/shell_checks.h"

#include <unistd.h>

#include <climits>
#include <cstring>

#ifndef QV7_INSTALLED_DATA_FOLDER
#error "the build passes the installed data folder"
#endif

namespace {

CString ReadExecutablePath() {
    char buffer[PATH_MAX] = {};
    // readlink adds no terminator, so the returned length sets the end of the text.
    const ssize_t nLength = ::readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
    return nLength > 0 ? CString(buffer, static_cast<int>(nLength)) : CString();
}

bool IsFileName(const char* pszName) {
    return pszName != nullptr && *pszName != '\0' && std::strchr(pszName, '/') == nullptr;
}

} // namespace

const CString& GetExecutablePath() {
    static const CString s_strPath = ReadExecutablePath();
    return s_strPath;
}

CString GetExecutableFolder() {
    const CString& strPath = GetExecutablePath();
    const int nSlash = strPath.ReverseFind('/');
    // For "/qv-7" the slash is at 0 and the folder is empty.
    return nSlash < 0 ? CString() : strPath.Left(nSlash);
}

CString GetProgramBesideExecutable(const char* pszName) {
    // The path is tested rather than the folder, because an empty folder also stands for a program
    // in the root.
    if (!IsFileName(pszName) || GetExecutablePath().IsEmpty())
        return CString();
    return GetExecutableFolder() + "/" + pszName;
}

const char* GetInstalledDataFolder() {
    return QV7_INSTALLED_DATA_FOLDER;
}

CString FindProgramDataFile(const char* pszName) {
    if (!IsFileName(pszName))
        return CString();
    const CString strBeside = GetProgramBesideExecutable(pszName);
    if (!strBeside.IsEmpty() && IsRegularFile(strBeside))
        return strBeside;
    const CString strInstalled = CString(GetInstalledDataFolder()) + "/" + pszName;
    // The name has passed its check, so strBeside is empty only when the executable's path is
    // unknown.
    if (IsRegularFile(strInstalled) || strBeside.IsEmpty())
        return strInstalled;
    return strBeside;
}
