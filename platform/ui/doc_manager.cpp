// CDocManager: the templates and the application's file commands.

#include "platform/ui/doc_manager.h"

#include "platform/settings/recent_file_list.h"
#include "platform/ui/app.h"
#include "platform/ui/document.h"
#include "platform/ui/frame_wnd.h"
#include "platform/ui/view.h"

#include <algorithm>

CDocManager::~CDocManager() {
    for (CDocTemplate* docTemplate : m_templates)
        delete docTemplate;
}

void CDocManager::AddDocTemplate(CDocTemplate* pTemplate) {
    // The destructor deletes each entry, so a template listed twice would be deleted twice.
    if (pTemplate && std::find(m_templates.begin(), m_templates.end(), pTemplate) == m_templates.end())
        m_templates.push_back(pTemplate);
}

CDocTemplate* CDocManager::FindTemplateFor(const char* lpszFileName) const {
    // Templates are tried in the order they were added, so the earlier one wins when two share an
    // extension.
    for (CDocTemplate* docTemplate : m_templates) {
        if (docTemplate->MatchesFileExtension(lpszFileName))
            return docTemplate;
    }
    return m_templates.empty() ? nullptr : m_templates.front();
}

CDocument* CDocManager::OpenDocumentFile(const char* lpszFileName) {
    if (!lpszFileName || !*lpszFileName)
        return nullptr;
    // The name is made a clean absolute path before it is compared with the paths of open
    // documents; otherwise a relative name would miss a file that is already open.
    const CString path = CleanAbsolutePath(lpszFileName);
    for (CDocTemplate* docTemplate : m_templates) {
        for (CDocument* doc : docTemplate->GetDocuments()) {
            if (doc->GetPathName() != path)
                continue;
            // A document without views has no frame to show but still counts as open and is
            // returned.
            if (!doc->GetViews().empty()) {
                if (CFrameWnd* frame = doc->GetViews().front()->GetParentFrame())
                    frame->ActivateFrame();
            }
            return doc;
        }
    }
    CDocTemplate* docTemplate = FindTemplateFor(path);
    return docTemplate ? docTemplate->OpenDocumentFile(path) : nullptr;
}

void CDocManager::OnFileNew() {
    // A null path asks the template for a new document.
    if (!m_templates.empty())
        m_templates.front()->OpenDocumentFile(nullptr);
}

void CDocManager::OnFileOpen() {
    CString path;
    if (!PromptForDocumentFileName(path, TRUE, nullptr))
        return;
    // Going through the application lets its own OpenDocumentFile take part; the manager opens the
    // file itself only when there is no application.
    if (CWinApp* app = AfxGetApp())
        app->OpenDocumentFile(path);
    else
        OpenDocumentFile(path);
}

BOOL CDocManager::SaveAllModified() {
    // The first refusal ends the round. Documents saved before it stay saved.
    for (CDocTemplate* docTemplate : m_templates) {
        if (!docTemplate->SaveAllModified())
            return FALSE;
    }
    return TRUE;
}

void CDocManager::CloseAllDocuments(BOOL bEndSession) {
    for (CDocTemplate* docTemplate : m_templates)
        docTemplate->CloseAllDocuments(bEndSession);
}

int CDocManager::GetOpenDocumentCount() const {
    int nCount = 0;
    for (const CDocTemplate* docTemplate : m_templates)
        nCount += static_cast<int>(docTemplate->GetDocuments().size());
    return nCount;
}
