#pragma once
// CFileDialog: the open and save dialogs. Filters come in the classic form "name|pattern|name|
// pattern||" (patterns of one filter separated by ';'). DoModal answers IDOK with a path, IDCANCEL
// otherwise, and checks the answer as the classic dialogs do, asking again after a refusal:
// - a name without an extension gets the default extension (lpszDefExt, without the dot); an open
//   dialog tries the name as given first;
// - OFN_FILEMUSTEXIST: an open dialog refuses a file that does not exist; OFN_PATHMUSTEXIST: the
//   folder must exist;
// - OFN_OVERWRITEPROMPT: a save dialog asks before an existing file is replaced.
// The refusals and the question are message boxes (message_box.h). A test installs an answerer, asked
// instead of showing a dialog, so no test ever blocks.

#include "platform/base/cstring.h"
#include "platform/ui/wnd.h"

#include <functional>
#include <vector>

constexpr DWORD OFN_READONLY = 0x00000001;
constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
constexpr DWORD OFN_CREATEPROMPT = 0x00002000;
constexpr DWORD OFN_EXPLORER = 0x00080000;
constexpr DWORD OFN_ENABLESIZING = 0x00800000;

// What callers may set before DoModal (the names are the classic ones).
struct OPENFILENAME {
    const char* lpstrTitle = nullptr;      // null: "Open" or "Save As"
    const char* lpstrInitialDir = nullptr; // null: the folder of the initial file name, else the current one
    DWORD Flags = 0;
    DWORD nFilterIndex = 1; // 1-based; DoModal leaves the filter chosen
};

struct tagFileFilter {
    CString strName;
    std::vector<CString> patterns; // "*.qv7"
};

// What a file dialog asks, as an answerer sees it.
struct tagFileDialogRequest {
    bool bOpen = true;
    CString strTitle;
    CString strInitialPath; // the folder, joined with the initial file name when one is given
    std::vector<tagFileFilter> filters;
    int nFilterIndex = 0; // 0-based
    CString strDefExt;
    DWORD dwFlags = 0;
    HWND hOwner = kNoWindow;
};
// Answers with the chosen path (and may change the filter index); false for Cancel.
using FileDialogAnswerer =
    std::function<bool(const tagFileDialogRequest&, CString& rPath, int& rFilterIndex)>;
// Replaces the real file dialogs (an empty answerer restores them).
void SetFileDialogAnswerer(FileDialogAnswerer answerer);
// "name|pattern;pattern|...||" as filters.
std::vector<tagFileFilter> ParseFileFilters(const char* lpszFilter);

class CFileDialog {
public:
    CFileDialog(BOOL bOpenFileDialog, const char* lpszDefExt = nullptr, const char* lpszFileName = nullptr,
                DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, const char* lpszFilter = nullptr,
                CWnd* pParentWnd = nullptr);
    virtual ~CFileDialog() = default;
    CFileDialog(const CFileDialog&) = delete;
    CFileDialog& operator=(const CFileDialog&) = delete;

    virtual INT_PTR DoModal();

    // The whole path, its file name, the extension (without the dot), the name without the extension,
    // and the folder.
    CString GetPathName() const { return m_strPath; }
    CString GetFileName() const;
    CString GetFileExt() const;
    CString GetFileTitle() const;
    CString GetFolderPath() const;

    OPENFILENAME m_ofn;

private:
    // The answer with the default extension applied; false when it is refused (the user was told).
    bool Accept(const CString& chosen, CString& rPath) const;
    bool AskPath(const tagFileDialogRequest& request, CString& rPath, int& rFilterIndex) const;

    bool m_bOpen;
    CString m_strDefExt;
    CString m_strFileName;
    std::vector<tagFileFilter> m_filters;
    CWnd* m_pParentWnd;
    CString m_strPath;
};

// Texts of the checks; %s is the path.
constexpr const char* kPromptFileMissing = "%s\nThe file does not exist. Check the name and try again.";
constexpr const char* kPromptFolderMissing = "%s\nThe folder does not exist. Check the name and try again.";
constexpr const char* kPromptReplaceFile = "%s exists already.\nDo you want to replace it?";
constexpr const char* kTitleOpen = "Open";
constexpr const char* kTitleSaveAs = "Save As";
