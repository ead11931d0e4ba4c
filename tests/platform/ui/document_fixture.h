#pragma once
// A small document program for the document, frame and application tests: an application with one
// single-document template (a recording document, the platform's frame and a stand-in view) over a
// menu and a template string of their own, a profile in a scratch folder, and answerers for the
// message boxes and file dialogs that note what was asked.

#include "platform/ui/app.h"
#include "platform/ui/document.h"
#include "platform/ui/frame_wnd.h"
#include "platform/ui/view.h"
#include "tests/devices/test_files.h"
#include "tests/support/ui_test_fixture.h"

#include <deque>
#include <string>
#include <vector>

// The template's resource id (string, menu, accelerators) and a command each route level handles.
constexpr UINT kTestTemplateId = 950;
constexpr UINT kViewCommand = 41000;
constexpr UINT kDocumentCommand = 41001;
constexpr UINT kSharedCommand = 41002; // view and document both: the view is asked first
constexpr UINT kAppCommand = 41003;

// What the program's objects did, in order ("doc:DeleteContents", "view:OnInitialUpdate", ...).
std::vector<std::string>& DocumentLog();

// Keeps one text; a text "damaged" in a file fails the load after reading it, and the text
// "cannot store" fails a save after part of it was written.
class CRecordingDoc : public CDocument {
    DECLARE_DYNCREATE(CRecordingDoc)
public:
    CRecordingDoc();
    ~CRecordingDoc() override;

    CString m_strText;

    void DeleteContents() override;
    BOOL OnNewDocument() override;
    BOOL OnOpenDocument(const char* lpszPathName) override;
    BOOL OnSaveDocument(const char* lpszPathName) override;
    void Serialize(CArchive& ar) override;
    const CCmdMap* GetCmdMap() const override;

    // The live document, null when none exists.
    static CRecordingDoc* s_pLive;

private:
    void OnDocumentCommand();
    void OnSharedCommand();
};

class CStandInView : public CView {
    DECLARE_DYNCREATE(CStandInView)
public:
    ~CStandInView() override;
    void OnInitialUpdate() override;
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
    void OnDraw(CDC* pDC) override;
    const CCmdMap* GetCmdMap() const override;

private:
    void OnViewCommand();
    void OnSharedCommand();
};

class CTestDocApp : public CWinApp {
public:
    CTestDocApp() : CWinApp("Doc Test") {}
    const CCmdMap* GetCmdMap() const override;
    int ExitInstance() override;

private:
    void OnAppCommand();
};

class DocumentTest : public CUiTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The answers the next message boxes get (IDNO when none is queued) and the paths the next file
    // dialogs choose (Cancel when none is queued).
    std::deque<int> m_answers;
    std::deque<std::string> m_chosenPaths;
    // What they were asked.
    std::vector<std::string> m_prompts;
    std::vector<std::string> m_dialogs; // "open" or "save" with the initial path

    CFrameWnd* MainFrame() const { return dynamic_cast<CFrameWnd*>(m_app.m_pMainWnd); }
    // Starts the program with a new document.
    void StartNew();
    std::string File(const char* name) const { return m_folder.File(name); }
    // A document file holding the text, as the recording document writes it.
    void WriteDocumentFile(const std::string& path, const char* text) const;
    void Command(UINT nID);

    CScratchFolder m_folder;
    CTestDocApp m_app;
};
