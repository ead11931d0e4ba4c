#pragma once
// CRecentFileList: the most recently used project files, newest first, kept in a section of their own
// of the profile ("File1" the newest). Paths are made absolute and clean as they are added, so one file
// is listed once however it was named.

#include "platform/base/cstring.h"
#include "platform/settings/profile_store.h"

#include <vector>

constexpr const char* kRecentFileSection = "Recent File List";
// The keys of the section are this prefix and the place from 1: "File1", "File2", ...
constexpr const char* kRecentFileEntryPrefix = "File";

// The path made absolute (against the current folder) and clean ("a/./b/../c" is "a/c"); as it is when
// that cannot be done.
CString CleanAbsolutePath(const char* pszPath);

class CRecentFileList {
public:
    // Room for nSize paths (at least 1).
    explicit CRecentFileList(int nSize, const char* pszSection = kRecentFileSection);

    int GetSize() const { return m_nSize; }
    int GetCount() const { return static_cast<int>(m_paths.size()); }
    // The path at nIndex (0 the newest); empty past the count.
    const CString& operator[](int nIndex) const;

    // Puts the path first, dropping an older mention of it and, when the list is full, the oldest path.
    void Add(const char* pszPath);
    void Remove(int nIndex);

    // Replaces the list with the section's paths in key order; empty keys are skipped.
    void ReadList(const CProfileStore& profile);
    // Writes every path and removes the keys of the places left empty; false when a write fails.
    bool WriteList(CProfileStore& profile) const;

private:
    CString EntryName(int nIndex) const;

    int m_nSize = 1;
    CString m_strSection;
    std::vector<CString> m_paths;
};
