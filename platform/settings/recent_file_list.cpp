/*
 * Keeps a bounded list of distinct paths in memory, index 0 the newest, and carries it to and from
 * numbered keys of one profile section. Adding and removing touch memory only, so a change lasts
 * beyond the run only once the list is written. Adding compares cleaned text, while reading takes
 * the stored paths as they stand.
 */
#include "platform/settings/recent_file_list.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

CString CleanAbsolutePath(const char* pszPath) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(pszPath, error);
    if (error)
        return CString(pszPath);
    return CString(absolute.lexically_normal().string());
}

CRecentFileList::CRecentFileList(int nSize, const char* pszSection)
    : m_nSize(std::max(nSize, 1)), m_strSection(pszSection) {}

const CString& CRecentFileList::operator[](int nIndex) const {
    static const CString s_strNone;
    return nIndex >= 0 && nIndex < GetCount() ? m_paths[static_cast<std::size_t>(nIndex)] : s_strNone;
}

void CRecentFileList::Add(const char* pszPath) {
    if (pszPath == nullptr || *pszPath == '\0')
        return;
    // The cleaned copy is made before the list changes, so pszPath may point into an entry of this
    // very list.
    const CString strPath = CleanAbsolutePath(pszPath);
    std::erase(m_paths, strPath);
    m_paths.insert(m_paths.begin(), strPath);
    if (GetCount() > m_nSize)
        m_paths.resize(static_cast<std::size_t>(m_nSize));
}

void CRecentFileList::Remove(int nIndex) {
    if (nIndex >= 0 && nIndex < GetCount())
        m_paths.erase(m_paths.begin() + nIndex);
}

CString CRecentFileList::EntryName(int nIndex) const {
    CString strEntry(kRecentFileEntryPrefix);
    strEntry.AppendFormat("%d", nIndex + 1);
    return strEntry;
}

void CRecentFileList::ReadList(const CProfileStore& profile) {
    m_paths.clear();
    for (int i = 0; i < m_nSize; ++i) {
        const CString strPath = profile.GetProfileString(m_strSection, EntryName(i));
        // The first mention wins: with File1 empty and File2 and File3 equal, the list holds one
        // path, at index 0.
        if (!strPath.IsEmpty() && std::find(m_paths.begin(), m_paths.end(), strPath) == m_paths.end())
            m_paths.push_back(strPath);
    }
}

bool CRecentFileList::WriteList(CProfileStore& profile) const {
    bool bWritten = true;
    for (int i = 0; i < m_nSize; ++i) {
        const char* pszPath = i < GetCount() ? m_paths[static_cast<std::size_t>(i)].GetString() : nullptr;
        // The write stands left of &&, so a failed key does not keep the later ones from being
        // written.
        bWritten = profile.WriteProfileString(m_strSection, EntryName(i), pszPath) && bWritten;
    }
    return bWritten;
}
