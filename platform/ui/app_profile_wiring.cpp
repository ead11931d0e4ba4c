// The application's profile functions: all of them act on the one settings store of the program.

#include "platform/settings/app_profile.h"
#include "platform/settings/recent_file_list.h"
#include "platform/ui/app.h"
#include "platform/ui/standard_ids.h"

#include <algorithm>

// A null key goes on as an empty string. The application name is read at this moment, so
// m_strAppName must be set before the call.
void CWinApp::SetRegistryKey(const char* lpszRegistryKey) {
    OpenAppProfile(lpszRegistryKey ? lpszRegistryKey : "", m_strAppName);
}

int CWinApp::GetProfileInt(const char* lpszSection, const char* lpszEntry, int nDefault) {
    const CProfileStore* profile = GetAppProfile();
    // Without a store the caller's default comes back, so a read gives a usable value either way.
    return profile ? profile->GetProfileInt(lpszSection, lpszEntry, nDefault) : nDefault;
}

BOOL CWinApp::WriteProfileInt(const char* lpszSection, const char* lpszEntry, int nValue) {
    CProfileStore* profile = GetAppProfile();
    // Without a store the value is dropped and FALSE tells the caller; nothing is kept for a later
    // write.
    return profile ? profile->WriteProfileInt(lpszSection, lpszEntry, nValue) : FALSE;
}

CString CWinApp::GetProfileString(const char* lpszSection, const char* lpszEntry, const char* lpszDefault) {
    const CProfileStore* profile = GetAppProfile();
    // The fallback must build a string itself, so a null default becomes an empty string here.
    if (!profile)
        return CString(lpszDefault ? lpszDefault : "");
    return profile->GetProfileString(lpszSection, lpszEntry, lpszDefault);
}

BOOL CWinApp::WriteProfileString(const char* lpszSection, const char* lpszEntry, const char* lpszValue) {
    CProfileStore* profile = GetAppProfile();
    return profile ? profile->WriteProfileString(lpszSection, lpszEntry, lpszValue) : FALSE;
}

BOOL CWinApp::GetProfileBinary(const char* lpszSection, const char* lpszEntry, BYTE** ppData, UINT* pBytes) {
    if (const CProfileStore* profile = GetAppProfile())
        return profile->GetProfileBinary(lpszSection, lpszEntry, ppData, pBytes);
    // Both outputs are cleared when there is no store, so a caller that ignores the result still
    // finds a null pointer and a zero length. Either pointer may be null.
    if (ppData)
        *ppData = nullptr;
    if (pBytes)
        *pBytes = 0;
    return FALSE;
}

BOOL CWinApp::WriteProfileBinary(const char* lpszSection, const char* lpszEntry, const BYTE* pData,
                                 UINT nBytes) {
    CProfileStore* profile = GetAppProfile();
    return profile ? profile->WriteProfileBinary(lpszSection, lpszEntry, pData, nBytes) : FALSE;
}

void CWinApp::LoadStdProfileSettings(UINT nMaxMRU) {
    // The old list goes first, so a maximum of 0 leaves no list at all and SaveStdProfileSettings
    // then writes nothing.
    m_pRecentFileList.reset();
    if (nMaxMRU == 0)
        return;
    // One command per place: no more places than the recent-file commands.
    const UINT nPlaces = std::min(nMaxMRU, ID_FILE_MRU_LAST - ID_FILE_MRU_FILE1 + 1);
    m_pRecentFileList = std::make_unique<CRecentFileList>(static_cast<int>(nPlaces));
    // The list is made even without a store; it just starts without stored entries.
    if (const CProfileStore* profile = GetAppProfile())
        m_pRecentFileList->ReadList(*profile);
}

void CWinApp::SaveStdProfileSettings() {
    CProfileStore* profile = GetAppProfile();
    if (m_pRecentFileList && profile)
        m_pRecentFileList->WriteList(*profile);
}
