/*
 * Tests each candidate path with stat and accepts only a regular file, so a folder of the same
 * name does not count. Nothing is opened here.
 */
#include "framework/base/data_files.h"

#include <sys/stat.h>

const char* const g_pszDataFolder = "share/qv-7";

namespace {

bool IsFile(const CString& path) {
    struct stat info {};
    return ::stat(path, &info) == 0 && S_ISREG(info.st_mode);
}

CString Join(const CString& folder, const char* pszName) {
    CString path = folder;
    if (path.IsEmpty() || path.Right(1) != "/")
        path += '/';
    path += pszName;
    return path;
}

} // namespace

CString FindDataFile(const CString& programDirectory, const char* pszName) {
    const CString beside = Join(programDirectory, pszName);
    if (IsFile(beside))
        return beside;
    // For a program in /opt/bin this gives /opt/bin/../share/qv-7/ plus the name; the ".." stays
    // in the path.
    const CString installed = Join(Join(Join(programDirectory, ".."), g_pszDataFolder), pszName);
    if (IsFile(installed))
        return installed;
    return beside;
}
