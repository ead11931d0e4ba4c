#include "ui/documents/exchange_commands.h"

#include "platform/ui/cursor.h"
#include "platform/ui/dialog_codes.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/message_box.h"

namespace {

bool FindType(UINT nID, UINT nFirst, EExchangeType& type) {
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
    dialog.m_ofn.lpstrTitle = title;
    if (dialog.DoModal() != IDOK)
        return false;
    rPath = dialog.GetPathName();
    return !rPath.IsEmpty();
}

} // namespace

bool FindImportType(UINT nID, EExchangeType& type) {
    return FindType(nID, ID_FILE_IMPORT_FIRST, type);
}

bool FindExportType(UINT nID, EExchangeType& type) {
    return FindType(nID, ID_FILE_EXPORT_FIRST, type);
}

bool ImportExchangeWithDialog(CProject& project, EExchangeType type, CWnd* pOwner) {
    CString path;
    if (!AskExchangePath(type, true, pOwner, path))
        return false;
    tagDocumentResult result;
    {
        CWaitCursor wait;
        result = ImportExchangeFile(project, type, path);
    }
    if (!result.Succeeded()) {
        ShowDocumentFailure(result.m_pszMessage);
        return false;
    }
    return true;
}

bool ExportExchangeWithDialog(CProject& project, EExchangeType type, CWnd* pOwner) {
    CString path;
    if (!AskExchangePath(type, false, pOwner, path))
        return false;
    tagDocumentResult result;
    {
        CWaitCursor wait;
        result = ExportExchangeFile(project, type, path);
    }
    if (!result.Succeeded()) {
        ShowDocumentFailure(result.m_pszMessage);
        return false;
    }
    return true;
}

void ShowDocumentFailure(const char* pszMessage) {
    AfxMessageBox(pszMessage, MB_OK | MB_ICONEXCLAMATION);
}
