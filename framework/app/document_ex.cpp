#include "framework/app/document_ex.h"

#include "framework/base/document_file.h"
#include "platform/base/archive.h"
#include "platform/ui/cmd_ui.h"
#include "platform/ui/doc_template.h"
#include "platform/ui/message_box.h"
#include "platform/ui/view.h"

IMPLEMENT_DYNAMIC(CDocumentEx, CDocument)

CDocumentEx::CDocumentEx() = default;

CDocumentEx::~CDocumentEx() = default;

void CDocumentEx::Serialize(CArchive& ar) {
    m_header.Serialize(ar);
}

bool CDocumentEx::LoadFromFile(const char* lpszPathName) {
    if (!lpszPathName || !*lpszPathName)
        return false;
    bool bOpened = false;
    try {
        ReadDocumentFile(lpszPathName, [&](CArchive& ar) {
            bOpened = true;
            DeleteContents();
            Serialize(ar);
        });
    } catch (...) {
        // Whatever was read of a file that opened goes again.
        if (bOpened)
            DeleteContents();
        return false;
    }
    SetPathName(lpszPathName, FALSE);
    return true;
}

bool CDocumentEx::StoreToFile(const char* lpszPathName) {
    if (!lpszPathName || !*lpszPathName)
        return false;
    try {
        WriteDocumentFile(lpszPathName, [this](CArchive& ar) { Serialize(ar); });
    } catch (...) {
        return false;
    }
    SetPathName(lpszPathName, FALSE);
    return true;
}

void CDocumentEx::ReportSaveLoadException(const char*, const std::exception_ptr& error, BOOL bSaving) {
    AfxMessageBox(bSaving ? g_pszFailedToSaveDocument : GetLoadErrorMessage(error),
                  MB_OK | MB_ICONEXCLAMATION);
}

const CCmdMap* CDocumentEx::GetCmdMap() const {
    static const CCmdEntry kEntries[] = {
        CmdEntry::Command(ID_FILE_LAST_VERSION, &CDocumentEx::OnLastVersion),
        CmdEntry::UpdateUI(ID_FILE_LAST_VERSION, &CDocumentEx::OnUpdateLastVersion),
    };
    static const CCmdMap kMap{CDocument::GetCmdMap(), kEntries};
    return &kMap;
}

void CDocumentEx::OnLastVersion() {
    if (GetPathName().IsEmpty() || !IsModified())
        return;
    const CString path = GetPathName();
    SetModifiedFlag(FALSE);
    if (!OnOpenDocument(path)) {
        if (!IsModified()) {
            // The file could not be opened: the document is as it was.
            SetModifiedFlag(TRUE);
            return;
        }
        // The load had emptied the document. As after a failed Open it becomes a fresh document, so that
        // the emptied one cannot be saved over its file by mistake.
        if (CDocTemplate* docTemplate = GetDocTemplate())
            docTemplate->SetDefaultTitle(this);
        if (!OnNewDocument())
            return;
    }
    const std::vector<CView*> views = GetViews();
    for (CView* view : views)
        view->OnInitialUpdate();
}

void CDocumentEx::OnUpdateLastVersion(CCmdUI* pCmdUI) {
    pCmdUI->Enable(!GetPathName().IsEmpty() && IsModified() ? TRUE : FALSE);
}
