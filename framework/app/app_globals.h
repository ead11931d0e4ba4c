#pragma once
// Small framework globals: the scratch string that formatting helpers return, the operating-system
// version and the data the about box shows. Everything here belongs to the user-interface thread.

#include "platform/base/cstring.h"

#include <cstdarg>

// The one shared result of the formatting helpers below. It stays valid only until the next call of any
// of them; callers that keep a result copy it.
CString& GetScratchString();
// The number in decimal, or an empty text for 0 when bBlankZero is set.
const CString& FormatNumberText(int nNumber, bool bBlankZero);
// The note's name: "C-2" for 0, "C3" for 60.
const CString& FormatNoteName(int nNote);
const CString& FormatScratch(const char* pszFormat, ...) __attribute__((format(printf, 1, 2)));

struct tagOSVersion {
    int nMajor = 0;
    int nMinor = 0;
    int nBuild = 0;
    CString strName; // the kernel's name and release, e.g. "Linux 6.1.0"
};
// Read once, then kept.
const tagOSVersion& GetOSVersion();

// What the about box shows; a null text counts as empty.
struct tagAboutData {
    int nBitmapId = 0; // 0: the plain dialog
    int nIconId = 0;   // 0: no icon
    CString strYear;
    CString strHolder;
    CString strVersion = "1.0";
    CString strRelease = "1";
    CString strText;
    CString strUrl;
};
const tagAboutData& GetAboutData();
void SetAboutBitmap(int nBitmapId);
void SetAboutIcon(int nIconId);
void SetAboutYear(const char* pszYear);
void SetAboutHolder(const char* pszHolder);
void SetAboutVersion(const char* pszVersion);
void SetAboutRelease(const char* pszRelease);
void SetAboutText(const char* pszText);
void SetAboutUrl(const char* pszUrl);
