/*
 * Process-wide values kept in function-local statics, each built on its first use. The formatting
 * helpers all write to one scratch string and return a reference to it, so a second call changes
 * the text the first one returned. The about data start at their defaults and change through the
 * setters, while readers get a reference to the live record.
 */
#include "framework/app/app_globals.h"

#include "framework/base/string_helpers.h"

#include <sys/utsname.h>

#include <cstdio>

CString& GetScratchString() {
    static CString scratch;
    return scratch;
}

const CString& FormatNumberText(int nNumber, bool bBlankZero) {
    // The assignment yields the scratch string, which is static, so the returned reference
    // outlives the call.
    return GetScratchString() = FormatNumber(nNumber, bBlankZero);
}

const CString& FormatNoteName(int nNote) {
    return GetScratchString() = GetNoteName(nNote);
}

const CString& FormatScratch(const char* pszFormat, ...) {
    va_list args;
    va_start(args, pszFormat);
    GetScratchString().FormatV(pszFormat, args);
    va_end(args);
    return GetScratchString();
}

const tagOSVersion& GetOSVersion() {
    static const tagOSVersion version = [] {
        tagOSVersion read;
        utsname name{};
        // When uname fails, the version stays 0.0.0 with an empty name, and that result is kept
        // for the rest of the run.
        if (uname(&name) != 0) {
            return read;
        }
        // Reading stops at the first part that does not fit: "6.1.0-13" gives 6, 1 and 0, while
        // "6.1-rc2" gives 6 and 1 and leaves the build at 0.
        std::sscanf(name.release, "%d.%d.%d", &read.nMajor, &read.nMinor, &read.nBuild);
        read.strName.Format("%s %s", name.sysname, name.release);
        return read;
    }();
    return version;
}

namespace {

tagAboutData& AboutData() {
    static tagAboutData data;
    return data;
}

CString TextOrEmpty(const char* psz) {
    return CString(psz != nullptr ? psz : "");
}

} // namespace

const tagAboutData& GetAboutData() {
    return AboutData();
}
void SetAboutBitmap(int nBitmapId) {
    AboutData().nBitmapId = nBitmapId;
}
void SetAboutIcon(int nIconId) {
    AboutData().nIconId = nIconId;
}
void SetAboutYear(const char* pszYear) {
    AboutData().strYear = TextOrEmpty(pszYear);
}
void SetAboutHolder(const char* pszHolder) {
    AboutData().strHolder = TextOrEmpty(pszHolder);
}
void SetAboutVersion(const char* pszVersion) {
    AboutData().strVersion = TextOrEmpty(pszVersion);
}
void SetAboutRelease(const char* pszRelease) {
    AboutData().strRelease = TextOrEmpty(pszRelease);
}
void SetAboutText(const char* pszText) {
    AboutData().strText = TextOrEmpty(pszText);
}
void SetAboutUrl(const char* pszUrl) {
    AboutData().strUrl = TextOrEmpty(pszUrl);
}
