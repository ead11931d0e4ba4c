/*
 * Yes-or-no tests on a text's bytes or a path's file status, read afresh at each call.
 */
#include "platform/shell/shell_checks.h"

#include <sys/stat.h>
#include <unistd.h>

bool HasControlCharacters(const char* pszText) {
    for (const char* p = pszText; *p != '\0'; ++p) {
        // As a signed char, a UTF-8 byte would be negative and count as below 0x20.
        const auto ch = static_cast<unsigned char>(*p);
        if (ch < 0x20 || ch == 0x7F)
            return true;
    }
    return false;
}

bool IsRegularFile(const char* pszPath) {
    struct stat info {};
    return pszPath != nullptr && ::stat(pszPath, &info) == 0 && S_ISREG(info.st_mode);
}

bool IsExecutableFile(const char* pszPath) {
    return IsRegularFile(pszPath) && ::access(pszPath, X_OK) == 0;
}
