#pragma once
// Document templates: what ties a document class, its frame class and its view class to one resource
// id. The string resource of that id holds seven fields separated by "\n": the window title, the base
// name of new documents (empty: "Untitled"), the document type's name, the file dialogs' filter name,
// the file extension (".qv7"), and the file type's id and name for the desktop. The frame's menu and
// accelerators are the resources of the same id.
//
// CSingleDocTemplate keeps one document and one frame: New and Open reuse them, after the save prompt.

#include "platform/base/cstring.h"
#include "platform/ui/cmd_target.h"

#include <vector>

class CDocument;
class CFrameWnd;

class CDocTemplate : public CCmdTarget {
    DECLARE_DYNAMIC(CDocTemplate)
public:
    enum DocStringIndex {
        windowTitle,
        docName,
        fileNewName,
        filterName,
        filterExt,
        regFileTypeId,
        regFileTypeName
    };

    // Deletes the documents it still holds.
    ~CDocTemplate() override;

    UINT GetResourceId() const { return m_nIDResource; }
    // The field of the template's string; FALSE when the string has no such field (an empty field is
    // TRUE with an empty text).
    virtual BOOL GetDocString(CString& rString, DocStringIndex index) const;
    // True when the path ends with the template's extension (in any case).
    bool MatchesFileExtension(const char* lpszPathName) const;
    // "filter name|*.ext|" for the file dialogs; empty without a filter.
    CString GetFileDialogFilter() const;

    // A new object of the document class, added to the template; null when the class cannot be made.
    virtual CDocument* CreateNewDocument();
    // A new frame for the document (and its first view); null when that fails.
    virtual CFrameWnd* CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther);
    virtual void InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible = TRUE);

    virtual void AddDocument(CDocument* pDoc);
    virtual void RemoveDocument(CDocument* pDoc);
    virtual std::vector<CDocument*> GetDocuments() const = 0;
    // The title of a document without a file.
    virtual void SetDefaultTitle(CDocument* pDocument) = 0;
    // A new document (lpszPathName null) or the file opened; null when that failed or was cancelled.
    virtual CDocument* OpenDocumentFile(const char* lpszPathName, BOOL bMakeVisible = TRUE) = 0;
    // The save prompt for every modified document; FALSE when one was cancelled.
    virtual BOOL SaveAllModified();
    virtual void CloseAllDocuments(BOOL bEndSession);

protected:
    CDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass, const CRuntimeClass* pFrameClass,
                 const CRuntimeClass* pViewClass);

    UINT m_nIDResource;
    const CRuntimeClass* m_pDocClass;
    const CRuntimeClass* m_pFrameClass;
    const CRuntimeClass* m_pViewClass;
};

class CSingleDocTemplate : public CDocTemplate {
    DECLARE_DYNAMIC(CSingleDocTemplate)
public:
    CSingleDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass, const CRuntimeClass* pFrameClass,
                       const CRuntimeClass* pViewClass);
    ~CSingleDocTemplate() override;

    void AddDocument(CDocument* pDoc) override;
    void RemoveDocument(CDocument* pDoc) override;
    std::vector<CDocument*> GetDocuments() const override;
    void SetDefaultTitle(CDocument* pDocument) override;
    // New: the save prompt, then OnNewDocument. Open: the save prompt, then OnOpenDocument; a file that
    // could not be opened leaves the document as it was, one whose load failed leaves a fresh document.
    // The first call makes the document and the frame; when that first call fails, both go again.
    CDocument* OpenDocumentFile(const char* lpszPathName, BOOL bMakeVisible = TRUE) override;

protected:
    CDocument* m_pOnlyDoc = nullptr;
};

// Asks for a document's file with the open or the save dialog, filtered by the template (every
// template of the application when null) and with its extension as the default. rFileName holds the
// initial name and gets the chosen path; FALSE when cancelled.
BOOL PromptForDocumentFileName(CString& rFileName, BOOL bOpenFileDialog, CDocTemplate* pTemplate);
