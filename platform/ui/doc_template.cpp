// Document templates: the template string, making documents and frames, and the single-document
// New and Open sequences.

#include "platform/ui/doc_template.h"

#include "platform/ui/app.h"
#include "platform/ui/dialog_codes.h"
#include "platform/ui/doc_manager.h"
#include "platform/ui/document.h"
#include "platform/ui/document_texts.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/frame_wnd.h"
#include "platform/ui/resources.h"
#include "platform/ui/view.h"
#include "platform/ui/window_styles.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CSingleDocTemplate, CDocTemplate)

// --- CDocTemplate ---

CDocTemplate::CDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass, const CRuntimeClass* pFrameClass,
                           const CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass),
      m_pViewClass(pViewClass) {}

CDocTemplate::~CDocTemplate() = default;

// The resource string holds fields parted by line breaks, and index counts the breaks to skip. In
// "App\nDoc\nText", index 1 starts at 4 and ends at the break at 7, giving "Doc". A field that is
// missing returns FALSE, while one that is present but empty returns TRUE with an empty string.
BOOL CDocTemplate::GetDocString(CString& rString, DocStringIndex index) const {
    rString.Empty();
    CString full;
    if (!LoadResourceString(m_nIDResource, full))
        return FALSE;
    int nStart = 0;
    for (int i = 0; i < index; ++i) {
        const int nBreak = full.Find('\n', nStart);
        if (nBreak < 0)
            return FALSE;
        nStart = nBreak + 1;
    }
    // The last field has no break after it and runs to the end.
    const int nEnd = full.Find('\n', nStart);
    rString = nEnd < 0 ? full.Mid(nStart) : full.Mid(nStart, nEnd - nStart);
    return TRUE;
}

bool CDocTemplate::MatchesFileExtension(const char* lpszPathName) const {
    CString extension;
    if (!GetDocString(extension, filterExt) || extension.IsEmpty() || !lpszPathName)
        return false;
    const CString path(lpszPathName);
    // The path must be longer than the extension, so a file named just ".txt" does not match
    // ".txt". Case is ignored.
    return path.GetLength() > extension.GetLength() &&
           path.Right(extension.GetLength()).CompareNoCase(extension) == 0;
}

CString CDocTemplate::GetFileDialogFilter() const {
    CString name;
    CString extension;
    if (!GetDocString(name, filterName) || !GetDocString(extension, filterExt) || name.IsEmpty() ||
        extension.IsEmpty())
        return CString();
    // The name "Text" and extension ".txt" give "Text|*.txt|". The closing bar of the whole list
    // is added by PromptForDocumentFileName.
    return name + "|*" + extension + "|";
}

CDocument* CDocTemplate::CreateNewDocument() {
    CObject* object = m_pDocClass ? m_pDocClass->CreateObject() : nullptr;
    auto* doc = dynamic_cast<CDocument*>(object);
    // The runtime class may make something other than a document; that object is deleted here
    // because nobody else holds it.
    if (!doc) {
        delete object;
        return nullptr;
    }
    // The call is virtual, so CSingleDocTemplate also records the document as its only one.
    AddDocument(doc);
    return doc;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther) {
    CCreateContext context;
    context.m_pCurrentFrame = pOther;
    context.m_pCurrentDoc = pDoc;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pNewDocTemplate = this;
    return CFrameWnd::CreateFromClass(m_pFrameClass, m_nIDResource, &context);
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible) {
    if (pFrame)
        pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

// The base class sets just the back pointer; holding the document is left to derived templates.
void CDocTemplate::AddDocument(CDocument* pDoc) {
    if (pDoc)
        pDoc->m_pDocTemplate = this;
}

void CDocTemplate::RemoveDocument(CDocument* pDoc) {
    // A document that belongs to another template keeps its pointer.
    if (pDoc && pDoc->m_pDocTemplate == this)
        pDoc->m_pDocTemplate = nullptr;
}

BOOL CDocTemplate::SaveAllModified() {
    for (CDocument* doc : GetDocuments()) {
        if (!doc->SaveModified())
            return FALSE;
    }
    return TRUE;
}

void CDocTemplate::CloseAllDocuments(BOOL) {
    // GetDocuments returns a list by value, so a document that removes itself from the template
    // while closing does not disturb the loop.
    for (CDocument* doc : GetDocuments())
        doc->OnCloseDocument();
}

// --- CSingleDocTemplate ---

CSingleDocTemplate::CSingleDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass,
                                       const CRuntimeClass* pFrameClass, const CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass) {}

CSingleDocTemplate::~CSingleDocTemplate() {
    CDocument* doc = m_pOnlyDoc;
    if (!doc)
        return;
    // Detached before the delete, so the document no longer points to a template that is being
    // destroyed. A document without m_bAutoDelete is left alive for its owner.
    RemoveDocument(doc);
    if (doc->m_bAutoDelete)
        delete doc;
}

void CSingleDocTemplate::AddDocument(CDocument* pDoc) {
    // A second document is refused silently and its template pointer stays unset.
    if (!pDoc || m_pOnlyDoc)
        return;
    CDocTemplate::AddDocument(pDoc);
    m_pOnlyDoc = pDoc;
}

void CSingleDocTemplate::RemoveDocument(CDocument* pDoc) {
    if (!pDoc || pDoc != m_pOnlyDoc)
        return;
    CDocTemplate::RemoveDocument(pDoc);
    m_pOnlyDoc = nullptr;
}

std::vector<CDocument*> CSingleDocTemplate::GetDocuments() const {
    return m_pOnlyDoc ? std::vector<CDocument*>{m_pOnlyDoc} : std::vector<CDocument*>{};
}

void CSingleDocTemplate::SetDefaultTitle(CDocument* pDocument) {
    CString title;
    if (!GetDocString(title, docName) || title.IsEmpty())
        title = kUntitledTitle;
    pDocument->SetTitle(title);
}

// Reuses the one document and its frame when they exist, else makes them, then fills the document
// from the file or as new. bCreated remembers which, because a failure must tear down only what
// this call made.
CDocument* CSingleDocTemplate::OpenDocumentFile(const char* lpszPathName, BOOL bMakeVisible) {
    CDocument* doc = m_pOnlyDoc;
    CFrameWnd* frame = nullptr;
    bool bCreated = false;
    if (doc) {
        // Saving comes first: when it is refused, nothing has been changed yet.
        if (!doc->SaveModified())
            return nullptr;
        if (!doc->GetViews().empty())
            frame = doc->GetViews().front()->GetParentFrame();
    } else {
        doc = CreateNewDocument();
        if (!doc)
            return nullptr;
        bCreated = true;
    }
    if (!frame) {
        frame = CreateNewFrame(doc, nullptr);
        if (!frame) {
            // A frame that failed after its view was made took an auto-deleting document with it.
            if (bCreated && m_pOnlyDoc == doc)
                delete doc;
            return nullptr;
        }
    }
    if (!lpszPathName) {
        // The title is set before OnNewDocument, so an override there can still replace it.
        SetDefaultTitle(doc);
        if (!doc->OnNewDocument()) {
            if (bCreated)
                frame->DestroyWindow(); // the document goes with its last view
            return nullptr;
        }
    } else {
        const BOOL bWasModified = doc->IsModified();
        // Cleared so that the flag can serve as a signal: if it is set after a failed load, the
        // load had already touched the contents. The old value is kept for the case where it had
        // not.
        doc->SetModifiedFlag(FALSE);
        if (!doc->OnOpenDocument(lpszPathName)) {
            if (bCreated) {
                frame->DestroyWindow();
            } else if (!doc->IsModified()) {
                // The file could not be opened: the document is as it was.
                doc->SetModifiedFlag(bWasModified);
            } else {
                // The load had begun: a fresh document takes the place of the damaged one.
                SetDefaultTitle(doc);
                // Even when the fresh document succeeds, the caller gets null, because the
                // requested file was not opened.
                if (doc->OnNewDocument())
                    InitialUpdateFrame(frame, doc, bMakeVisible);
            }
            return nullptr;
        }
        // The path is set only after a successful load, so a failed open does not give the
        // document the name of a file it does not hold.
        doc->SetPathName(lpszPathName);
    }
    // Only a frame made by this call becomes the main window, and only when the application has
    // none yet.
    if (CWinApp* app = AfxGetApp(); bCreated && app && !app->m_pMainWnd)
        app->m_pMainWnd = frame;
    InitialUpdateFrame(frame, doc, bMakeVisible);
    return doc;
}

// --- The file dialogs of documents ---

BOOL PromptForDocumentFileName(CString& rFileName, BOOL bOpenFileDialog, CDocTemplate* pTemplate) {
    // A given template limits the dialog to its own file type; null offers those of all the
    // application's templates.
    std::vector<CDocTemplate*> templates;
    if (pTemplate) {
        templates.push_back(pTemplate);
    } else if (CWinApp* app = AfxGetApp(); app && app->GetDocManager()) {
        templates = app->GetDocManager()->GetTemplates();
    }
    CString filter;
    for (const CDocTemplate* docTemplate : templates)
        filter += docTemplate->GetFileDialogFilter();
    // Each entry already ends in a bar, so one more closes the list: "Text|*.txt||".
    if (!filter.IsEmpty())
        filter += "|";
    CString extension;
    if (!templates.empty())
        templates.front()->GetDocString(extension, CDocTemplate::filterExt);
    // The dialog gets its default extension without the dot, so ".txt" becomes "txt".
    if (extension.GetLength() > 0 && extension[0] == '.')
        extension = extension.Mid(1);
    const DWORD dwFlags = bOpenFileDialog ? (OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST)
                                          : (OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST);
    // rFileName works both ways: it proposes a name going in and is replaced only after IDOK, so
    // cancelling leaves it as it was.
    CFileDialog dialog(bOpenFileDialog, extension.IsEmpty() ? nullptr : extension.GetString(),
                       rFileName.IsEmpty() ? nullptr : rFileName.GetString(), dwFlags,
                       filter.IsEmpty() ? nullptr : filter.GetString(), AfxGetMainWnd());
    if (dialog.DoModal() != IDOK)
        return FALSE;
    rFileName = dialog.GetPathName();
    return TRUE;
}
