// CDocument: title, path, modified flag, views, and the file commands.

#include "platform/ui/document.h"

#include "platform/base/archive.h"
#include "platform/base/atomic_file.h"
#include "platform/base/file.h"
#include "platform/settings/recent_file_list.h"
#include "platform/shell/shell.h"
#include "platform/ui/app.h"
#include "platform/ui/cmd_ui.h"
#include "platform/ui/doc_template.h"
#include "platform/ui/document_texts.h"
#include "platform/ui/frame_wnd.h"
#include "platform/ui/message_box.h"
#include "platform/ui/standard_ids.h"
#include "platform/ui/view.h"

#include <algorithm>
#include <cstdlib>
#include <unistd.h>

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

namespace {

constexpr int kArchiveBufferSize = 4096;

// The frames that show the document's views, each once.
std::vector<CFrameWnd*> FramesOf(const std::vector<CView*>& views) {
    std::vector<CFrameWnd*> frames;
    for (CView* view : views) {
        CFrameWnd* frame = view->GetParentFrame();
        if (frame && std::find(frames.begin(), frames.end(), frame) == frames.end())
            frames.push_back(frame);
    }
    return frames;
}

// The name the save prompt and a mail attachment go by: the file's name, else the title.
CString DisplayNameOf(const CString& path, const CString& title) {
    if (path.IsEmpty())
        return title.IsEmpty() ? CString(kUntitledTitle) : title;
    return path.Mid(path.ReverseFind('/') + 1);
}

bool IsReadOnlyFile(const CString& path) {
    return ::access(path, F_OK) == 0 && ::access(path, W_OK) != 0;
}

CString ExceptionText(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const CException& e) {
        return e.GetErrorMessage();
    } catch (const std::exception& e) {
        return CString(e.what());
    } catch (...) {
        return CString();
    }
}

} // namespace

CDocument::CDocument() = default;

CDocument::~CDocument() {
    // Views that outlive the document (their objects wait for a handler to return) forget it.
    for (CView* view : m_views) {
        view->m_pDocument = nullptr;
        view->m_bListed = false;
    }
    m_views.clear();
    if (m_pDocTemplate)
        m_pDocTemplate->RemoveDocument(this);
}

// --- Title and file ---

void CDocument::SetTitle(const char* lpszTitle) {
    m_strTitle = lpszTitle ? lpszTitle : "";
    for (CFrameWnd* frame : FramesOf(m_views))
        frame->OnUpdateFrameTitle(TRUE);
}

void CDocument::SetPathName(const char* lpszPathName, BOOL bAddToMRU) {
    if (!lpszPathName || !*lpszPathName) {
        m_strPathName.Empty();
        return;
    }
    m_strPathName = CleanAbsolutePath(lpszPathName);
    SetTitle(DisplayNameOf(m_strPathName, CString()));
    if (bAddToMRU && !m_strPathName.IsEmpty()) {
        if (CWinApp* app = AfxGetApp())
            app->AddToRecentFileList(m_strPathName);
    }
}

BOOL CDocument::IsModified() {
    return m_bModified;
}

void CDocument::SetModifiedFlag(BOOL bModified) {
    m_bModified = bModified ? TRUE : FALSE;
}

// --- Views ---

void CDocument::AddView(CView* pView) {
    if (!pView || std::find(m_views.begin(), m_views.end(), pView) != m_views.end())
        return;
    m_views.push_back(pView);
    pView->m_pDocument = this;
    pView->m_bListed = true;
    OnChangedViewList();
}

void CDocument::RemoveView(CView* pView) {
    const auto it = std::find(m_views.begin(), m_views.end(), pView);
    if (it == m_views.end())
        return;
    m_views.erase(it);
    pView->m_bListed = false;
    OnChangedViewList();
}

void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint) {
    // A view's update may add or remove views: the list is copied and each view checked again.
    const std::vector<CView*> views = m_views;
    for (CView* view : views) {
        if (view != pSender && std::find(m_views.begin(), m_views.end(), view) != m_views.end())
            view->OnUpdate(pSender, lHint, pHint);
    }
}

void CDocument::OnChangedViewList() {
    if (m_views.empty() && m_bAutoDelete && !m_bClosing)
        OnCloseDocument();
}

// --- Contents and files ---

void CDocument::DeleteContents() {}

BOOL CDocument::OnNewDocument() {
    DeleteContents();
    m_strPathName.Empty();
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnOpenDocument(const char* lpszPathName) {
    CFile file;
    CFileException error;
    if (!file.Open(lpszPathName, CFile::modeRead | CFile::shareDenyWrite, &error)) {
        // Nothing has changed yet.
        ReportSaveLoadException(lpszPathName, std::make_exception_ptr(error), FALSE);
        return FALSE;
    }
    DeleteContents();
    // Modified while it loads: a load that fails leaves a document that is no longer what it was.
    SetModifiedFlag(TRUE);
    try {
        CArchive ar(&file, CArchive::load, kArchiveBufferSize);
        Serialize(ar);
        ar.Close();
        file.Close();
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        DeleteContents();
        ReportSaveLoadException(lpszPathName, failure, FALSE);
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnSaveDocument(const char* lpszPathName) {
    try {
        CAtomicFile file;
        CFileException error;
        if (!file.Open(lpszPathName, CFile::modeCreate | CFile::modeWrite, &error))
            throw error;
        CArchive ar(&file, CArchive::store | CArchive::bNoFlushOnDelete, kArchiveBufferSize);
        Serialize(ar);
        ar.Close();
        file.Close();
    } catch (...) {
        ReportSaveLoadException(lpszPathName, std::current_exception(), TRUE);
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::OnCloseDocument() {
    if (m_bClosing)
        return;
    m_bClosing = true;
    // The frames go first, and with them the views (which leave the list as they go).
    for (CFrameWnd* frame : FramesOf(m_views))
        frame->DestroyWindow();
    DeleteContents();
    m_bClosing = false;
    if (m_bAutoDelete)
        delete this;
}

BOOL CDocument::SaveModified() {
    if (!IsModified())
        return TRUE;
    CString prompt(kAskToSavePrompt);
    prompt.Replace("%1", DisplayNameOf(m_strPathName, m_strTitle));
    switch (AfxMessageBox(prompt, MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
    case IDCANCEL:
        return FALSE;
    case IDYES:
        return DoFileSave();
    default:
        return TRUE;
    }
}

BOOL CDocument::CanCloseFrame(CFrameWnd*) {
    return SaveModified();
}

void CDocument::ReportSaveLoadException(const char* lpszPathName, const std::exception_ptr& error, BOOL) {
    CString text = ExceptionText(error);
    if (text.IsEmpty())
        text = lpszPathName ? lpszPathName : "";
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

BOOL CDocument::DoSave(const char* lpszPathName, BOOL bReplace) {
    CString path(lpszPathName ? lpszPathName : "");
    if (path.IsEmpty()) {
        path = m_strPathName;
        if (path.IsEmpty())
            path = DisplayNameOf(path, m_strTitle);
        if (!PromptForDocumentFileName(path, FALSE, m_pDocTemplate))
            return FALSE;
    }
    // A failed save has changed no file (saves are atomic), so there is nothing to clean up.
    if (!OnSaveDocument(path))
        return FALSE;
    if (bReplace)
        SetPathName(path);
    return TRUE;
}

BOOL CDocument::DoFileSave() {
    if (m_strPathName.IsEmpty() || IsReadOnlyFile(m_strPathName))
        return DoSave(nullptr);
    return DoSave(m_strPathName);
}

// --- Commands ---

const CCmdMap* CDocument::GetCmdMap() const {
    static const CCmdEntry kEntries[] = {
        CmdEntry::Command(ID_FILE_SAVE, &CDocument::OnFileSave),
        CmdEntry::Command(ID_FILE_SAVE_AS, &CDocument::OnFileSaveAs),
        CmdEntry::Command(ID_FILE_CLOSE, &CDocument::OnFileClose),
        CmdEntry::Command(ID_FILE_SEND_MAIL, &CDocument::OnFileSendMail),
        CmdEntry::UpdateUI(ID_FILE_SEND_MAIL, &CDocument::OnUpdateFileSendMail),
    };
    static const CCmdMap kMap{CCmdTarget::GetCmdMap(), kEntries};
    return &kMap;
}

void CDocument::OnFileSave() {
    DoFileSave();
}

void CDocument::OnFileSaveAs() {
    DoSave(nullptr);
}

void CDocument::OnFileClose() {
    if (SaveModified())
        OnCloseDocument();
}

void CDocument::OnFileSendMail() {
    // The mail program reads the attachment after we hand it over, so the copy stays in a folder of
    // its own that only this user can read.
    CString folder("/tmp/qv7-mail-XXXXXX");
    if (const char* tmp = std::getenv("TMPDIR"); tmp && *tmp == '/')
        folder = CString(tmp) + "/qv7-mail-XXXXXX";
    std::vector<char> pattern(folder.GetString(), folder.GetString() + folder.GetLength() + 1);
    if (!::mkdtemp(pattern.data())) {
        AfxMessageBox(kFailedToSendMail, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    CString name = DisplayNameOf(m_strPathName, m_strTitle);
    CString extension;
    if (m_pDocTemplate && m_pDocTemplate->GetDocString(extension, CDocTemplate::filterExt) &&
        name.Find('.') < 0)
        name += extension;
    const CString path = CString(pattern.data()) + "/" + name;
    // A copy for the mail changes neither the modified flag nor the document's file.
    const BOOL bModified = IsModified();
    const BOOL bSaved = OnSaveDocument(path);
    SetModifiedFlag(bModified);
    if (bSaved && !SendMailWithAttachment(path))
        AfxMessageBox(kFailedToSendMail, MB_OK | MB_ICONEXCLAMATION);
}

void CDocument::OnUpdateFileSendMail(CCmdUI* pCmdUI) {
    pCmdUI->Enable(IsMailAvailable() ? TRUE : FALSE);
}
