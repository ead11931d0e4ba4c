/*
 * Builds the texts of a MIME package and a desktop entry and stores them in the user's data folder
 * when they are needed there. Registration first looks at what the system folders and the user's
 * folder already hold, then writes a file, and only after a successful write starts the matching
 * cache tool. Every run repeats these checks from the files themselves, so no record of an earlier
 * registration is kept. The entry's TryExec line links two runs: one writes the program into it, a
 * later one reads it back to decide whether the entry still serves.
 */
#include "platform/shell/desktop_integration.h"

#include "platform/base/atomic_file.h"
#include "platform/base/exceptions.h"
#include "platform/shell/process_launcher.h"
#include "platform/shell/program_paths.h"
#include "platform/shell/shell_checks.h"
#include "platform/shell/xdg_folders.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

namespace {

constexpr const char* kApplicationsFolder = "applications";
constexpr const char* kMimeFolder = "mime";
constexpr const char* kMimePackagesFolder = "mime/packages";
constexpr const char* kTryExecKey = "TryExec=";
constexpr const char* kMimeCacheTool = "update-mime-database";
constexpr const char* kDesktopCacheTool = "update-desktop-database";

// A string value of a desktop entry: the backslash is the one character to escape once control
// characters are excluded.
CString EscapeStringValue(const char* pszValue) {
    CString strEscaped;
    for (const char* p = pszValue; *p != '\0'; ++p) {
        if (*p == '\\')
            strEscaped += '\\';
        strEscaped += *p;
    }
    return strEscaped;
}

// Undoes EscapeStringValue and also knows the escapes for space, newline, tab and carriage return,
// which another writer of the entry may have used. An unknown escape gives the character after the
// backslash, and a lone backslash at the very end is kept.
CString UnescapeStringValue(const CString& strValue) {
    CString strPlain;
    for (int i = 0; i < strValue.GetLength(); ++i) {
        char ch = strValue[i];
        if (ch == '\\' && i + 1 < strValue.GetLength()) {
            const char chNext = strValue[++i];
            ch = chNext == 's'   ? ' '
                 : chNext == 'n' ? '\n'
                 : chNext == 't' ? '\t'
                 : chNext == 'r' ? '\r'
                                 : chNext;
        }
        strPlain += ch;
    }
    return strPlain;
}

// A file that cannot be opened reads as empty text. The callers rely on this: empty text never
// equals the MIME package and names no TryExec program, so a missing file counts as one to be
// written.
CString ReadTextFile(const CString& strPath) {
    std::ifstream in(strPath.GetString(), std::ios::binary);
    return CString(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
}

// Writes the whole text or leaves the old file as it was.
bool WriteTextFile(const CString& strFolder, const char* pszName, const CString& strText) {
    std::error_code error;
    std::filesystem::create_directories(strFolder.GetString(), error);
    if (error)
        return false;
    // A CFileException from the file work becomes a plain false here, so registration at start-up
    // reports a full or read-only disk by its result.
    try {
        CAtomicFile file;
        if (!file.Open(strFolder + "/" + pszName, CFile::modeCreate | CFile::modeWrite))
            return false;
        file.Write(strText.GetString(), static_cast<UINT>(strText.GetLength()));
        file.Close();
        return true;
    } catch (const CFileException&) {
        return false;
    }
}

bool HasFileInAny(const std::vector<CString>& folders, const char* pszSubfolder, const char* pszName) {
    for (const CString& strFolder : folders)
        if (IsRegularFile(strFolder + "/" + pszSubfolder + "/" + pszName))
            return true;
    return false;
}

// The program that the entry's TryExec names, or empty.
CString TryExecProgram(const CString& strEntry) {
    int nLine = 0;
    while (nLine < strEntry.GetLength()) {
        // The last line may lack its newline; it then ends at the end of the text, and the step to
        // nEnd + 1 ends the loop.
        int nEnd = strEntry.Find('\n', nLine);
        if (nEnd < 0)
            nEnd = strEntry.GetLength();
        const CString strLine = strEntry.Mid(nLine, nEnd - nLine);
        // The key has to open the line, so a commented "#TryExec=" does not match. The first match
        // decides.
        if (strLine.Find(kTryExecKey) == 0)
            return UnescapeStringValue(strLine.Mid(static_cast<int>(std::strlen(kTryExecKey))));
        nLine = nEnd + 1;
    }
    return CString();
}

// The user's entry is still good while the program it was written for exists.
bool IsUserEntryUsable(const CString& strEntryPath) {
    if (!IsRegularFile(strEntryPath))
        return false;
    // An entry without a TryExec program counts as unusable, so registration replaces it with one
    // that can be checked the next time.
    const CString strProgram = TryExecProgram(ReadTextFile(strEntryPath));
    if (strProgram.IsEmpty())
        return false;
    // An absolute path is tested as it stands; a bare name is usable when some folder of $PATH has
    // it. The emptiness test above must come first, since the first character is read here.
    return strProgram[0] == '/' ? IsExecutableFile(strProgram) : !FindProgramOnPath(strProgram).IsEmpty();
}

// Starts a cache tool on one folder when it is installed; the desktop copes without a fresh cache.
void RefreshCache(const char* pszTool, const CString& strFolder) {
    CProcessLauncher& launcher = GetProcessLauncher();
    const CString strTool = launcher.FindProgram(pszTool);
    // The tool's own path leads the argument vector because the launcher passes the vector on
    // unchanged as argv.
    if (!strTool.IsEmpty())
        launcher.Start(strTool, {strTool, strFolder});
}

} // namespace

// Two layers are applied, the Exec quoting first and the string escaping over the finished result,
// because a reader removes them in the opposite order. The argument a$b%c becomes "a\$b%%c" with
// its quotes, then "a\\$b%%c" in the file. A single backslash ends up as four.
CString QuoteExecArgument(const char* pszArgument) {
    CString strQuoted("\"");
    for (const char* p = pszArgument; *p != '\0'; ++p) {
        if (std::strchr("\"`$\\", *p) != nullptr)
            strQuoted += '\\';
        else if (*p == '%')
            strQuoted += '%';
        strQuoted += *p;
    }
    strQuoted += '"';
    return EscapeStringValue(strQuoted);
}

CString MakeDesktopEntry(const char* pszProgram) {
    // A newline in the program text would end its line and let the rest stand as a key of its own,
    // so such text gives no entry at all.
    if (pszProgram == nullptr || *pszProgram == '\0' || HasControlCharacters(pszProgram))
        return CString();
    CString strEntry;
    strEntry += "[Desktop Entry]\n"
                "Type=Application\n"
                "Name=Veltrani QV-7\n"
                "GenericName=Music Workstation\n"
                "Comment=Synthesizer, mixer and pattern sequencer\n"
                "Keywords=synthesizer;sequencer;midi;music;\n";
    // The %f stays outside the quotes, where the desktop replaces it with the path of the opened
    // file; within the argument each percent sign is doubled so it stands for itself.
    strEntry += "Exec=" + QuoteExecArgument(pszProgram) + " %f\n";
    // TryExec holds a plain path and no command line, so it gets the string escaping without the
    // Exec quoting. TryExecProgram undoes exactly this one layer.
    strEntry += CString(kTryExecKey) + EscapeStringValue(pszProgram) + "\n";
    strEntry += "Terminal=false\n"
                "Categories=AudioVideo;Audio;Midi;Sequencer;\n";
    strEntry += CString("MimeType=") + kProjectMimeType + ";\n";
    return strEntry;
}

CString MakeMimePackage() {
    CString strPackage;
    strPackage += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                  "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n";
    strPackage += CString("  <mime-type type=\"") + kProjectMimeType + "\">\n";
    strPackage += "    <comment>Veltrani QV-7 project</comment>\n"
                  "    <generic-icon name=\"audio-x-generic\"/>\n";
    strPackage += CString("    <glob pattern=\"") + kProjectFileGlob + "\"/>\n";
    strPackage += "  </mime-type>\n"
                  "</mime-info>\n";
    return strPackage;
}

tagDataFolders GetDesktopDataFolders() {
    return tagDataFolders{GetXdgDataHome(), GetXdgDataDirs()};
}

// The package and the entry are handled independently: a failure with the first is remembered in
// bWritten and the second is still tried. True therefore also covers the case where nothing had to
// be written.
bool RegisterProjectFileType(const tagDataFolders& folders, const char* pszProgram) {
    if (folders.strUserFolder.IsEmpty())
        return false;
    bool bWritten = true;

    const CString strPackages = folders.strUserFolder + "/" + kMimePackagesFolder;
    const CString strPackage = MakeMimePackage();
    // The whole text is compared, so a change to MakeMimePackage renews the user's copy at the
    // next start. A copy in a system folder takes precedence, and then even a differing user file
    // is left alone.
    const bool bUserPackageCurrent = ReadTextFile(strPackages + "/" + kMimePackageFileName) == strPackage;
    if (!bUserPackageCurrent &&
        !HasFileInAny(folders.systemFolders, kMimePackagesFolder, kMimePackageFileName)) {
        if (WriteTextFile(strPackages, kMimePackageFileName, strPackage))
            RefreshCache(kMimeCacheTool, folders.strUserFolder + "/" + kMimeFolder);
        else
            bWritten = false;
    }

    const CString strApplications = folders.strUserFolder + "/" + kApplicationsFolder;
    // When the program has moved from /a/qv-7 to /b/qv-7, the user's entry still names /a/qv-7,
    // fails the test and is rewritten with the new path. While the old program still exists, the
    // entry stays as it is.
    if (!HasFileInAny(folders.systemFolders, kApplicationsFolder, kDesktopEntryFileName) &&
        !IsUserEntryUsable(strApplications + "/" + kDesktopEntryFileName)) {
        const CString strEntry = MakeDesktopEntry(pszProgram);
        // An empty entry means the program text was refused, as with an unknown executable path,
        // and counts as a failed write.
        if (!strEntry.IsEmpty() && WriteTextFile(strApplications, kDesktopEntryFileName, strEntry))
            RefreshCache(kDesktopCacheTool, strApplications);
        else
            bWritten = false;
    }
    return bWritten;
}

bool RegisterProjectFileType() {
    return RegisterProjectFileType(GetDesktopDataFolders(), GetExecutablePath());
}
