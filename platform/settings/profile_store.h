#pragma once
// CProfileStore: the program's settings as sections of keys in one INI file, with the profile functions
// the program reads and writes them by. The file is "<folder>/<organisation>/<application>.ini", the
// folder being the user's XDG config folder unless the caller (a test) names another. Every write is
// flushed at once into a temporary file that replaces the old one, so a crash never leaves the file
// half-written; a write that cannot be stored answers FALSE and leaves the value as it was.
//
// Values: integers are signed 32-bit (-1 reads back as -1; a stored 4294967295 reads as -1 too, as an
// unsigned word would); strings are UTF-8; binary values keep their exact length and are stored as
// lowercase hex. Reads of a missing key, or of text that is no such value, give the default.
//
// One store belongs to one thread at a time; the program uses its profile on the user-interface thread.

#include "platform/base/cstring.h"
#include "platform/base/types.h"

#include <memory>
#include <vector>

class CProfileStore {
public:
    CProfileStore(const char* pszOrganisation, const char* pszApplication, const char* pszFolder = nullptr);
    ~CProfileStore();
    CProfileStore(const CProfileStore&) = delete;
    CProfileStore& operator=(const CProfileStore&) = delete;

    // The INI file; empty when no folder is known (no $HOME), and then every write fails.
    const CString& GetFilePath() const { return m_strFilePath; }

    int GetProfileInt(const char* pszSection, const char* pszEntry, int nDefault) const;
    BOOL WriteProfileInt(const char* pszSection, const char* pszEntry, int nValue);

    // The default (empty for null) when the key is missing.
    CString GetProfileString(const char* pszSection, const char* pszEntry,
                             const char* pszDefault = nullptr) const;
    // A null value removes the key, a null entry the whole section.
    BOOL WriteProfileString(const char* pszSection, const char* pszEntry, const char* pszValue);

    // FALSE (data emptied) when the key is missing or holds no hex bytes.
    BOOL GetProfileBinary(const char* pszSection, const char* pszEntry, std::vector<BYTE>& data) const;
    // The class library's form: *ppData gets a new[] array of *pBytes bytes that the caller deletes[];
    // null and 0 when the value cannot be read.
    BOOL GetProfileBinary(const char* pszSection, const char* pszEntry, BYTE** ppData, UINT* pBytes) const;
    BOOL WriteProfileBinary(const char* pszSection, const char* pszEntry, const BYTE* pData, UINT nBytes);

private:
    struct tagImpl;

    CString m_strFilePath;
    std::unique_ptr<tagImpl> m_pImpl;
};
