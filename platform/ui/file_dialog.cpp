/*
 * Runs the open and save dialogs as a loop of asking and checking. DoModal builds one request from
 * the constructor's arguments and m_ofn, AskPath gets a path from the installed answerer or from a
 * Qt dialog, and Accept completes and checks it; a refused path becomes the starting point of the
 * next round. An accepted path is kept in m_strPath, and the getters at the end cut their parts
 * from it, so they have something to give only after an IDOK.
 */
#include "platform/ui/file_dialog.h"

#include "platform/ui/message_box.h"
#include "platform/ui/qt_modal.h"
#include "platform/ui/ui_runtime.h"
#include "platform/ui/window_record.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

namespace {

// A static inside the function exists from the first call on, so an answerer can be installed even
// while other static objects are being built.
FileDialogAnswerer& Answerer() {
    static FileDialogAnswerer s_answerer;
    return s_answerer;
}

int LastSeparator(const CString& path) {
    return path.ReverseFind('/');
}

// Only the part after the last '/' counts: "/data.d/plan" has no extension. A leading dot does
// count, so ".plan" is left as it is.
bool HasExtension(const CString& path) {
    return path.Mid(LastSeparator(path) + 1).Find('.') >= 0;
}

// Folders count as well, unlike in IsFile. With the error_code overload a failed lookup gives
// false instead of throwing.
bool Exists(const CString& path) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::path(path.GetString()), error);
}

bool IsFile(const CString& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(std::filesystem::path(path.GetString()), error);
}

// Tests the folder part of the path, not the path itself. For "/plan" the part before the slash is
// empty, so the root is named explicitly.
bool FolderExists(const CString& path) {
    const int slash = LastSeparator(path);
    if (slash < 0)
        return true; // the current folder
    const CString folder = slash == 0 ? CString("/") : path.Left(slash);
    std::error_code error;
    return std::filesystem::is_directory(std::filesystem::path(folder.GetString()), error);
}

// Builds the form Qt parses: the name "Plans" with two patterns becomes "Plans (*.a *.b)".
QString QtFilterOf(const tagFileFilter& filter) {
    QStringList patterns;
    for (const CString& pattern : filter.patterns)
        patterns << QString::fromUtf8(pattern.GetString());
    return QString::fromUtf8(filter.strName.GetString()) + QStringLiteral(" (") +
           patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

// The two results are written only when a file was chosen; after Cancel they keep the caller's
// values.
bool ShowQtFileDialog(const tagFileDialogRequest& request, CString& rPath, int& rFilterIndex) {
    // Qt needs its application object before the first widget is constructed.
    EnsureUiRuntime();
    QFileDialog dialog;
    dialog.setWindowTitle(QString::fromUtf8(request.strTitle.GetString()));
    dialog.setAcceptMode(request.bOpen ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(request.bOpen && (request.dwFlags & OFN_FILEMUSTEXIST) ? QFileDialog::ExistingFile
                                                                              : QFileDialog::AnyFile);
    // Our own checks ask about replacing a file, the same for every dialog.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // The names already say their patterns.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    QStringList filters;
    for (const tagFileFilter& filter : request.filters)
        filters << QtFilterOf(filter);
    // An empty list has to skip this block, because the clamp would then get an upper bound of -1,
    // below its lower one.
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        dialog.selectNameFilter(filters.value(std::clamp(request.nFilterIndex, 0, int(filters.size()) - 1)));
    }
    const QString initial = QString::fromUtf8(request.strInitialPath.GetString());
    if (!initial.isEmpty()) {
        const QFileInfo info(initial);
        // An existing folder is simply opened. Anything else is split into folder and name, which
        // is how a refused answer reappears in the name field on the next round.
        if (info.isDir()) {
            dialog.setDirectory(initial);
        } else {
            dialog.setDirectory(info.absolutePath());
            dialog.selectFile(info.fileName());
        }
    }
    if (RunQtDialogModal(dialog, request.hOwner) != QDialog::Accepted)
        return false;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty())
        return false;
    rPath = CString(chosen.front().toUtf8().toStdString());
    // indexOf gives -1 when there are no filters or none matches; that becomes 0.
    rFilterIndex = std::max(0, static_cast<int>(filters.indexOf(dialog.selectedNameFilter())));
    return true;
}

} // namespace

void SetFileDialogAnswerer(FileDialogAnswerer answerer) {
    Answerer() = std::move(answerer);
}

// Splits at '|' first and pairs the fields afterwards. "Plans|*.a; *.b|All|*||" gives two filters,
// the first with the patterns "*.a" and "*.b". A last name without a patterns field is dropped.
std::vector<tagFileFilter> ParseFileFilters(const char* lpszFilter) {
    std::vector<tagFileFilter> filters;
    if (!lpszFilter)
        return filters;
    std::vector<CString> fields;
    CString field;
    for (const char* p = lpszFilter; *p; ++p) {
        if (*p == '|') {
            fields.push_back(field);
            field.Empty();
        } else {
            field += *p;
        }
    }
    // The list may also end without a '|': "Plans|*.a" still yields its filter.
    if (!field.IsEmpty())
        fields.push_back(field);
    // Pairs of name and patterns; the empty field of "||" ends the list.
    for (std::size_t i = 0; i + 1 < fields.size(); i += 2) {
        if (fields[i].IsEmpty())
            break;
        tagFileFilter filter;
        filter.strName = fields[i];
        CString pattern;
        const CString& patterns = fields[i + 1];
        for (int c = 0; c <= patterns.GetLength(); ++c) {
            // The loop runs one step past the last character so that the final pattern is stored
            // by the same branch. The length test must stay first, ahead of the indexing.
            if (c == patterns.GetLength() || patterns[c] == ';') {
                pattern.Trim();
                if (!pattern.IsEmpty())
                    filter.patterns.push_back(pattern);
                pattern.Empty();
            } else {
                pattern += patterns[c];
            }
        }
        filters.push_back(std::move(filter));
    }
    return filters;
}

// The filters are parsed here, so lpszFilter is not needed afterwards. The title and folder
// pointers in m_ofn are read by DoModal and must stay valid until then.
CFileDialog::CFileDialog(BOOL bOpenFileDialog, const char* lpszDefExt, const char* lpszFileName,
                         DWORD dwFlags, const char* lpszFilter, CWnd* pParentWnd)
    : m_bOpen(bOpenFileDialog != FALSE), m_strDefExt(lpszDefExt ? lpszDefExt : ""),
      m_strFileName(lpszFileName ? lpszFileName : ""), m_filters(ParseFileFilters(lpszFilter)),
      m_pParentWnd(pParentWnd) {
    m_ofn.Flags = dwFlags;
    // Accept adds its own dot, so ".txt" and "txt" have the same effect.
    if (m_strDefExt.GetLength() > 0 && m_strDefExt[0] == '.')
        m_strDefExt = m_strDefExt.Mid(1);
}

INT_PTR CFileDialog::DoModal() {
    tagFileDialogRequest request;
    request.bOpen = m_bOpen;
    request.strTitle = m_ofn.lpstrTitle ? m_ofn.lpstrTitle : (m_bOpen ? kTitleOpen : kTitleSaveAs);
    CString folder = m_ofn.lpstrInitialDir ? m_ofn.lpstrInitialDir : "";
    // A name that starts with '/' wins over the initial folder; otherwise "/a" and "b.txt" join to
    // "/a/b.txt".
    if (!m_strFileName.IsEmpty() && (m_strFileName[0] == '/' || folder.IsEmpty()))
        request.strInitialPath = m_strFileName;
    else if (!m_strFileName.IsEmpty())
        request.strInitialPath = folder + "/" + m_strFileName;
    else
        request.strInitialPath = folder;
    request.filters = m_filters;
    // From 1-based to 0-based, kept in range: with three filters 0 becomes 0 and 9 becomes 2. The
    // inner max keeps the upper bound at 0 when there are no filters.
    request.nFilterIndex = std::clamp(static_cast<int>(m_ofn.nFilterIndex) - 1, 0,
                                      std::max(0, static_cast<int>(m_filters.size()) - 1));
    request.strDefExt = m_strDefExt;
    request.dwFlags = m_ofn.Flags;
    request.hOwner = m_pParentWnd ? TopLevelOf(m_pParentWnd->m_hWnd) : DefaultOwnerWindow();
    // Only Cancel or an accepted path leaves the loop, so an answerer has to return false or an
    // acceptable path in the end.
    for (;;) {
        CString chosen;
        int filterIndex = request.nFilterIndex;
        if (!AskPath(request, chosen, filterIndex))
            return IDCANCEL;
        CString path;
        // The members change only here; Cancel keeps the path and filter index from before.
        if (Accept(chosen, path)) {
            m_strPath = path;
            m_ofn.nFilterIndex = static_cast<DWORD>(filterIndex + 1);
            return IDOK;
        }
        // Asked again, from where the refused answer pointed.
        request.strInitialPath = chosen;
        request.nFilterIndex = filterIndex;
    }
}

bool CFileDialog::AskPath(const tagFileDialogRequest& request, CString& rPath, int& rFilterIndex) const {
    if (Answerer())
        return Answerer()(request, rPath, rFilterIndex);
    return ShowQtFileDialog(request, rPath, rFilterIndex);
}

// The extension is added first, so that the checks and the prompts concern the final name: saving
// "plan" with the default "txt" asks about replacing "plan.txt".
bool CFileDialog::Accept(const CString& chosen, CString& rPath) const {
    CString path = chosen;
    // An empty answer is refused without a message.
    if (path.IsEmpty())
        return false;
    const bool withExtension = !m_strDefExt.IsEmpty() && !HasExtension(path);
    if (withExtension && (!m_bOpen || !Exists(path)))
        path += "." + m_strDefExt;
    CString prompt;
    // Checked before the file, so that a missing folder is reported as such and not as a missing
    // file.
    if ((m_ofn.Flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST)) && !FolderExists(path)) {
        prompt.Format(kPromptFolderMissing, path.GetString());
        MessageBox(m_pParentWnd, prompt, m_ofn.lpstrTitle, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    if (m_bOpen && (m_ofn.Flags & OFN_FILEMUSTEXIST) && !IsFile(path)) {
        prompt.Format(kPromptFileMissing, path.GetString());
        MessageBox(m_pParentWnd, prompt, m_ofn.lpstrTitle, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    // Any reply but Yes returns to the dialog instead of cancelling it.
    if (!m_bOpen && (m_ofn.Flags & OFN_OVERWRITEPROMPT) && Exists(path)) {
        prompt.Format(kPromptReplaceFile, path.GetString());
        if (MessageBox(m_pParentWnd, prompt, m_ofn.lpstrTitle, MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
            return false;
    }
    rPath = path;
    return true;
}

CString CFileDialog::GetFileName() const {
    return m_strPath.Mid(LastSeparator(m_strPath) + 1);
}

// The last dot counts: "a.tar.gz" has the extension "gz" and the title "a.tar".
CString CFileDialog::GetFileExt() const {
    const CString name = GetFileName();
    const int dot = name.ReverseFind('.');
    return dot < 0 ? CString() : name.Mid(dot + 1);
}

CString CFileDialog::GetFileTitle() const {
    const CString name = GetFileName();
    const int dot = name.ReverseFind('.');
    return dot < 0 ? name : name.Left(dot);
}

// "/plan.txt" gives "/", and a bare "plan.txt" gives an empty folder.
CString CFileDialog::GetFolderPath() const {
    const int slash = LastSeparator(m_strPath);
    return slash < 0 ? CString() : (slash == 0 ? CString("/") : m_strPath.Left(slash));
}
