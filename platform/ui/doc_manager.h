#pragma once
// CDocManager: the application's document templates and the commands that are not a document's own:
// File New, File Open, and opening a file by name (command line, recent-file list, dropped files).

#include "platform/ui/doc_template.h"

#include <memory>
#include <vector>

class CDocManager {
public:
    CDocManager() = default;
    // Deletes the templates (and so the documents they still hold).
    virtual ~CDocManager();
    CDocManager(const CDocManager&) = delete;
    CDocManager& operator=(const CDocManager&) = delete;

    // Takes the template.
    virtual void AddDocTemplate(CDocTemplate* pTemplate);
    const std::vector<CDocTemplate*>& GetTemplates() const { return m_templates; }

    // The template whose extension the path has, else the first one; null without templates.
    CDocTemplate* FindTemplateFor(const char* lpszFileName) const;
    // A file that is open already only has its frame shown; otherwise the template opens it. Null when
    // that fails or is cancelled.
    virtual CDocument* OpenDocumentFile(const char* lpszFileName);
    // A new document of the first template.
    virtual void OnFileNew();
    // The open dialog, then OpenDocumentFile.
    virtual void OnFileOpen();
    virtual BOOL SaveAllModified();
    virtual void CloseAllDocuments(BOOL bEndSession);
    int GetOpenDocumentCount() const;

private:
    std::vector<CDocTemplate*> m_templates;
};
