/*
 * Runs a small document program for the tests and records what the platform does to it. The
 * document, view and application overrides append entries to one shared log, mostly before calling
 * the base version, so the log shows the order in which the platform called them. Commands go
 * through maps that chain to the base class's map. SetUp puts resources, profile and answerers in
 * place before the template is added, and TearDown ends the window and the message loop before it
 * takes them away again.
 */
#include "tests/platform/ui/document_fixture.h"

#include "platform/base/archive.h"
#include "platform/base/file.h"
#include "platform/settings/app_profile.h"
#include "platform/ui/accelerator.h"
#include "platform/ui/dc.h"
#include "platform/ui/doc_template.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/menu.h"
#include "platform/ui/message_box.h"
#include "platform/ui/resources.h"
#include "platform/ui/standard_ids.h"

IMPLEMENT_DYNCREATE(CRecordingDoc, CDocument)
IMPLEMENT_DYNCREATE(CStandInView, CView)

namespace {

void Note(const std::string& entry) {
    DocumentLog().push_back(entry);
}

// The first number is the depth: 0 opens a popup and 1 puts an entry in it. Order matters, since
// the tests find the recent-file entry by position: four commands and a separator come before it
// in the File popup, so it is item 5.
const CMenuTemplateItem kMenu[] = {
    {0, 0, "&File"},
    {1, ID_FILE_NEW, "&New\tCtrl+N"},
    {1, ID_FILE_OPEN, "&Open...\tCtrl+O"},
    {1, ID_FILE_SAVE, "&Save\tCtrl+S"},
    {1, ID_FILE_SAVE_AS, "Save &As..."},
    {1, 0, nullptr},
    {1, ID_FILE_MRU_FILE1, "Last File"},
    {1, 0, nullptr},
    {1, ID_APP_EXIT, "E&xit"},
    {0, 0, "&Edit"},
    {1, kViewCommand, "&View Command"},
};

} // namespace

std::vector<std::string>& DocumentLog() {
    // Built on first use and returned by reference, so a clear() by a test empties the same list
    // the objects write to.
    static std::vector<std::string> s_log;
    return s_log;
}

// --- CRecordingDoc ---

CRecordingDoc* CRecordingDoc::s_pLive = nullptr;

CRecordingDoc::CRecordingDoc() {
    s_pLive = this;
    Note("doc:made");
}

CRecordingDoc::~CRecordingDoc() {
    Note("doc:deleted");
    // A later document may have taken over the pointer, so an older one clears it only while it is
    // still its own.
    if (s_pLive == this)
        s_pLive = nullptr;
}

void CRecordingDoc::DeleteContents() {
    Note("doc:DeleteContents");
    m_strText.Empty();
}

BOOL CRecordingDoc::OnNewDocument() {
    Note("doc:OnNewDocument");
    return CDocument::OnNewDocument();
}

BOOL CRecordingDoc::OnOpenDocument(const char* lpszPathName) {
    Note("doc:OnOpenDocument");
    return CDocument::OnOpenDocument(lpszPathName);
}

BOOL CRecordingDoc::OnSaveDocument(const char* lpszPathName) {
    Note("doc:OnSaveDocument");
    return CDocument::OnSaveDocument(lpszPathName);
}

void CRecordingDoc::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_strText;
        if (m_strText == "cannot store")
            throw CFileException(CFileException::diskFull);
        return;
    }
    CString text;
    // Read into a local and noted before the check, so a damaged file still leaves "doc:read
    // damaged" in the log while m_strText keeps what it held before the read.
    ar >> text;
    Note("doc:read " + std::string(text.GetString()));
    if (text == "damaged")
        throw CArchiveException(CArchiveException::badIndex);
    m_strText = text;
}

const CCmdMap* CRecordingDoc::GetCmdMap() const {
    // Built once, on the first call, and linked to the base map so that the standard document
    // commands are still found.
    static const CCmdEntry kEntries[] = {
        CmdEntry::Command(kDocumentCommand, &CRecordingDoc::OnDocumentCommand),
        CmdEntry::Command(kSharedCommand, &CRecordingDoc::OnSharedCommand),
    };
    static const CCmdMap kMap{CDocument::GetCmdMap(), kEntries};
    return &kMap;
}

void CRecordingDoc::OnDocumentCommand() {
    Note("doc:command");
}

void CRecordingDoc::OnSharedCommand() {
    Note("doc:shared");
}

// --- CStandInView ---

CStandInView::~CStandInView() {
    Note("view:deleted");
}

void CStandInView::OnInitialUpdate() {
    Note("view:OnInitialUpdate");
    CView::OnInitialUpdate();
}

void CStandInView::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) {
    // The hint is part of the entry: the first update of a view carries 0 and gives "view:OnUpdate
    // 0".
    Note("view:OnUpdate " + std::to_string(lHint));
    CView::OnUpdate(pSender, lHint, pHint);
}

void CStandInView::OnDraw(CDC* pDC) {
    CRect client;
    GetClientRect(&client);
    pDC->FillSolidRect(&client, RGB(0x30, 0x60, 0x90));
}

const CCmdMap* CStandInView::GetCmdMap() const {
    static const CCmdEntry kEntries[] = {
        CmdEntry::Command(kViewCommand, &CStandInView::OnViewCommand),
        CmdEntry::Command(kSharedCommand, &CStandInView::OnSharedCommand),
    };
    static const CCmdMap kMap{CView::GetCmdMap(), kEntries};
    return &kMap;
}

void CStandInView::OnViewCommand() {
    Note("view:command");
}

void CStandInView::OnSharedCommand() {
    Note("view:shared");
}

// --- CTestDocApp ---

const CCmdMap* CTestDocApp::GetCmdMap() const {
    static const CCmdEntry kEntries[] = {
        CmdEntry::Command(kAppCommand, &CTestDocApp::OnAppCommand),
    };
    static const CCmdMap kMap{CWinApp::GetCmdMap(), kEntries};
    return &kMap;
}

int CTestDocApp::ExitInstance() {
    Note("app:ExitInstance");
    return CWinApp::ExitInstance();
}

void CTestDocApp::OnAppCommand() {
    Note("app:command");
}

// --- DocumentTest ---

void DocumentTest::SetUp() {
    CUiTest::SetUp();
    DocumentLog().clear();
    RegisterStringResource(GetResourceDeliverable(), kTestTemplateId,
                           "Doc Test\n\nTEST\nTest Files (*.tst)\n.tst\nTest.Document\nTest Document");
    RegisterMenuResource(GetResourceDeliverable(), kTestTemplateId, kMenu);
    OpenAppProfile("Test", "Doc Test", m_folder.File("config").c_str());
    // The prompt is noted before an answer is looked for, so a box nobody expected still shows up
    // in m_prompts. The lambda holds the fixture's pointer, which is why TearDown has to remove
    // it.
    SetMessageBoxAnswerer([this](const tagMessageBoxRequest& request) {
        m_prompts.emplace_back(request.strText.GetString());
        if (m_answers.empty())
            return IDNO;
        const int answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    });
    // Returning false counts as Cancel and leaves rPath untouched; a queued path is used once.
    SetFileDialogAnswerer([this](const tagFileDialogRequest& request, CString& rPath, int&) {
        m_dialogs.push_back(std::string(request.bOpen ? "open " : "save ") +
                            request.strInitialPath.GetString());
        if (m_chosenPaths.empty())
            return false;
        rPath = m_chosenPaths.front().c_str();
        m_chosenPaths.pop_front();
        return true;
    });
    // The runtime classes let the template create the document, frame and view itself. The
    // application keeps the template from here on.
    m_app.AddDocTemplate(new CSingleDocTemplate(kTestTemplateId, RUNTIME_CLASS(CRecordingDoc),
                                                RUNTIME_CLASS(CFrameWnd), RUNTIME_CLASS(CStandInView)));
    // Room for four recent files. This has to follow OpenAppProfile, because the list is read from
    // the profile.
    m_app.LoadStdProfileSettings(4);
}

void DocumentTest::TearDown() {
    // Null when the test has already closed the program or never started it.
    if (m_app.m_pMainWnd)
        m_app.m_pMainWnd->DestroyWindow();
    Pump();
    // The loop sees the quit that the main frame's end posted (or this one) and the program's exit runs.
    PostQuitMessage(0);
    m_app.Run();
    SetMessageBoxAnswerer(nullptr);
    SetFileDialogAnswerer(nullptr);
    // Stays after Run, since the recent-file list is written to the profile when the program ends.
    CloseAppProfile();
    UnregisterResource(GetResourceDeliverable(), EResourceKind::Menu, kTestTemplateId);
    UnregisterResource(GetResourceDeliverable(), EResourceKind::String, kTestTemplateId);
    CUiTest::TearDown();
}

// Clears the log last, so a test sees only what happens after the start. A failed assertion leaves
// this function but not the test that called it.
void DocumentTest::StartNew() {
    m_app.OnFileNew();
    ASSERT_NE(MainFrame(), nullptr);
    Pump();
    DocumentLog().clear();
}

void DocumentTest::WriteDocumentFile(const std::string& path, const char* text) const {
    CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
    CArchive ar(&file, CArchive::store);
    ar << CString(text);
    // The archive is closed before the file because its buffered bytes still have to be written
    // through it.
    ar.Close();
    file.Close();
}

void DocumentTest::Command(UINT nID) {
    ASSERT_NE(m_app.m_pMainWnd, nullptr);
    // Sent rather than posted, so the handlers have finished when this returns. The zero lParam
    // marks a command that comes from no control.
    m_app.m_pMainWnd->SendMessage(WM_COMMAND, nID, 0);
}
