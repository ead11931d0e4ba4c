/*
 * Turns a menu id into an exchange type and carries out one import or export with its dialogs.
 * Both directions share one path: a file dialog supplies the path, a callback then reads or writes
 * the file, and a failed result goes to a message box. Cancelling and failing both come back as
 * false, but only a failure shows a message.
 */
#include "ui/documents/exchange_commands.h"

#include "platform/ui/cursor.h"
#include "platform/ui/dialog_codes.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/message_box.h"

#include <functional>

namespace {

bool FindType(UINT nID, UINT nFirst, EExchangeType& type) {
    // The id's distance from the first id of its submenu is the index into g_ExchangeTypes, so
    // that table must stay in menu order: import id 40042 gives entry 2. For an id outside the
    // block, type is left unset, so callers must test the result before using it.
    if (nID < nFirst || nID >= nFirst + kExchangeTypeCount)
        return false;
    type = g_ExchangeTypes[nID - nFirst].m_Type;
    return true;
}

// The chosen path, or false when the dialog was cancelled.
bool AskExchangePath(EExchangeType type, bool bOpen, CWnd* pOwner, CString& rPath) {
    const CString filter = FormatExchangeFilter(type);
    const CString title = bOpen ? FormatImportTitle(type) : FormatExportTitle(type);
    const DWORD dwFlags = bOpen ? (OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY)
                                : (OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY);
    CFileDialog dialog(bOpen ? TRUE : FALSE, GetExchangeTypeInfo(type).m_pszExtension, nullptr, dwFlags,
                       filter, pOwner);
    // The dialog structure holds only a pointer to the text, so the title string has to live until
    // DoModal returns.
    dialog.m_ofn.lpstrTitle = title;
    if (dialog.DoModal() != IDOK)
        return false;
    rPath = dialog.GetPathName();
    // An empty path counts as cancelled, so the file operation is never started without a name.
    return !rPath.IsEmpty();
}

// The dialog, then the file operation under the wait cursor; its failure is shown.
bool RunWithDialog(EExchangeType type, bool bOpen, CWnd* pOwner,
                   const std::function<tagDocumentResult(const CString&)>& run) {
    CString path;
    if (!AskExchangePath(type, bOpen, pOwner, path))
        return false;
    tagDocumentResult result;
    {
        // The inner scope ends the wait cursor before a failure message can appear.
        CWaitCursor wait;
        result = run(path);
    }
    if (!result.Succeeded()) {
        ShowDocumentFailure(result.m_pszMessage);
        return false;
    }
    return true;
}

} // namespace

bool FindImportType(UINT nID, EExchangeType& type) {
    return FindType(nID, ID_FILE_IMPORT_FIRST, type);
}

bool FindExportType(UINT nID, EExchangeType& type) {
    return FindType(nID, ID_FILE_EXPORT_FIRST, type);
}

bool ImportExchangeWithDialog(CProject& project, EExchangeType type, CWnd* pOwner) {
    // Capturing by reference is enough, as RunWithDialog calls the function before it returns.
    return RunWithDialog(type, true, pOwner,
                         [&](const CString& path) { return ImportExchangeFile(project, type, path); });
}

bool ExportExchangeWithDialog(CProject& project, EExchangeType type, CWnd* pOwner) {
    return RunWithDialog(type, false, pOwner,
                         [&](const CString& path) { return ExportExchangeFile(project, type, path); });
}

void ShowDocumentFailure(const char* pszMessage) {
    AfxMessageBox(pszMessage, MB_OK | MB_ICONEXCLAMATION);
}
