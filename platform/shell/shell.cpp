/*
 * Hands links, documents and mail attachments to the desktop's own tools and starts programs given
 * by absolute path. Each request is checked first, and one that fails the check starts nothing.
 * The tools are looked up through the current launcher at every call, so one installed while the
 * program runs is found. True means only that a process was started, not that it did its work.
 */
#include "platform/shell/shell.h"

#include "platform/shell/process_launcher.h"
#include "platform/shell/shell_checks.h"

#include <cstring>
#include <strings.h>

namespace {

constexpr const char* kOpenTool = "xdg-open";
constexpr const char* kMailTool = "xdg-email";
constexpr const char* kAttachOption = "--attach";

bool HasPrefixNoCase(const char* pszText, const char* pszPrefix) {
    // A text shorter than the prefix differs at its terminator, so no length check is needed.
    return ::strncasecmp(pszText, pszPrefix, std::strlen(pszPrefix)) == 0;
}

// The unreserved and reserved characters of a URI, and "%" of the encodings already there.
bool MayStandInLink(unsigned char ch) {
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
           (ch != '\0' && std::strchr("-._~:/?#[]@!$&'()*+,;=%", ch) != nullptr);
}

bool IsAbsoluteFile(const char* pszPath) {
    // The leading slash also keeps a path from being taken for an option by the tool that receives
    // it.
    return pszPath != nullptr && pszPath[0] == '/' && IsRegularFile(pszPath);
}

// Runs a desktop tool found on $PATH with one option list; false when the tool is absent.
bool RunTool(const char* pszTool, std::vector<CString> arguments) {
    CProcessLauncher& launcher = GetProcessLauncher();
    const CString strProgram = launcher.FindProgram(pszTool);
    if (strProgram.IsEmpty())
        return false;
    arguments.insert(arguments.begin(), strProgram);
    return launcher.Start(strProgram, arguments);
}

} // namespace

bool IsOpenableLink(const char* pszLink) {
    if (pszLink == nullptr || HasControlCharacters(pszLink))
        return false;
    for (const char* pszScheme : {"http://", "https://"}) {
        if (HasPrefixNoCase(pszLink, pszScheme)) {
            const char* pszHost = pszLink + std::strlen(pszScheme);
            return *pszHost != '\0' && *pszHost != '/';
        }
    }
    return HasPrefixNoCase(pszLink, kMailtoScheme) && pszLink[std::strlen(kMailtoScheme)] != '\0';
}

CString EncodeLinkText(const char* pszLink) {
    CString strEncoded;
    for (const char* p = pszLink; p != nullptr && *p != '\0'; ++p) {
        // The unsigned value keeps bytes above 127 at two hex digits: the UTF-8 bytes C3 A9 become
        // %C3%A9. A space becomes %20, while an existing %20 stays, as the percent sign passes
        // unchanged.
        const auto ch = static_cast<unsigned char>(*p);
        if (MayStandInLink(ch))
            strEncoded += *p;
        else
            strEncoded.AppendFormat("%%%02X", ch);
    }
    return strEncoded;
}

bool ShellOpenLink(const char* pszLink) {
    // The check sees the link as given, because after encoding a control character would no longer
    // show.
    if (!IsOpenableLink(pszLink))
        return false;
    return RunTool(kOpenTool, {EncodeLinkText(pszLink)});
}

bool ShellOpenDocument(const char* pszPath) {
    if (!IsAbsoluteFile(pszPath))
        return false;
    return RunTool(kOpenTool, {CString(pszPath)});
}

bool ShellStartProgram(const char* pszProgram, const std::vector<CString>& arguments) {
    if (!IsAbsoluteFile(pszProgram) || !IsExecutableFile(pszProgram))
        return false;
    // The launcher expects the program itself as the first argument, so the caller's list holds
    // only what follows it.
    std::vector<CString> vector{CString(pszProgram)};
    vector.insert(vector.end(), arguments.begin(), arguments.end());
    return GetProcessLauncher().Start(CString(pszProgram), vector);
}

bool IsMailAvailable() {
    return !GetProcessLauncher().FindProgram(kMailTool).IsEmpty();
}

bool SendMailWithAttachment(const char* pszPath) {
    if (!IsAbsoluteFile(pszPath))
        return false;
    return RunTool(kMailTool, {CString(kAttachOption), CString(pszPath)});
}
