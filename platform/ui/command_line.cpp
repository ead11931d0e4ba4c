/*
 * Takes the first non-empty argument that is not an option as the file to open and ignores the
 * rest.
 */
#include "platform/ui/command_line.h"

void CCommandLineInfo::ParseParam(const char* pszParam, bool bFlag, bool) {
    // FileOpen doubles as the "name already taken" mark, so for "a.txt b.txt" the second call
    // returns here and a.txt stays.
    if (bFlag || !pszParam || !*pszParam || m_nShellCommand == FileOpen)
        return;
    m_strFileName = pszParam;
    m_nShellCommand = FileOpen;
}
