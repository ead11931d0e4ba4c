/*
 * Runs a small program around each test: SetUp registers the string and menu resources, opens a
 * scratch settings profile and adds the document template, and StartNew then creates the frame and
 * the document that the other helpers reach through the application and g_pMainDoc. Message boxes
 * and file dialogs are answered from queues, which a test has to fill before it sends a command,
 * since Command returns only after the handler has run. TearDown removes the answerers while the
 * fixture still exists, because they hold a pointer to it.
 */
#include "tests/ui/documents/main_doc_fixture.h"

#include "engine/engine_lock.h"
#include "framework/app/sdi_frame.h"
#include "model/engine_link.h"
#include "platform/settings/app_profile.h"
#include "platform/ui/doc_template.h"
#include "platform/ui/menu.h"
#include "platform/ui/message_box.h"
#include "platform/ui/resources.h"
#include "platform/ui/standard_ids.h"
#include "platform/ui/view.h"
#include "ui/documents/exchange_commands.h"
#include "ui/settings/app_settings.h"

namespace {

constexpr UINT kTemplateId = 128;
constexpr const char* kAppName = "Veltrani QV-7";

// The title as the main frame makes it: the program's name, the document's title, " *" when modified.
class CTitleFrame : public CSDIFrame {
    DECLARE_DYNCREATE(CTitleFrame)
public:
    // The argument is ignored. With no active document the title is the program's name alone.
    void OnUpdateFrameTitle(BOOL) override {
        CString title(kAppName);
        if (CDocument* doc = GetActiveDocument()) {
            title += " - " + doc->GetTitle();
            if (doc->IsModified())
                title += " *";
        }
        SetWindowText(title);
    }
};
IMPLEMENT_DYNCREATE(CTitleFrame, CSDIFrame)

class CPageStandIn : public CView {
    DECLARE_DYNCREATE(CPageStandIn)
public:
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(CPageStandIn, CView)

const CMenuTemplateItem kMenu[] = {
    {0, 0, "&File"},
    {1, ID_FILE_NEW, "&New"},
    {1, ID_FILE_OPEN, "&Open..."},
    {1, ID_FILE_SAVE, "&Save"},
    {1, ID_FILE_LAST_VERSION, "&Last Version"},
};

} // namespace

void MainDocTest::SetUp() {
    CUiTest::SetUp();
    SetModelStateLock(&GetEngineStateLock());
    // The fields are told apart by their position between the newlines, so the empty second one,
    // the document name, has to stay.
    RegisterStringResource(
        GetResourceDeliverable(), kTemplateId,
        "Veltrani QV-7\n\nQV7\nVeltrani QV-7 Projectfiles (*.qv7)\n.qv7\nQV7.Project\nQV7.Project");
    RegisterMenuResource(GetResourceDeliverable(), kTemplateId, kMenu);
    // The profile has to be open before the next line stores the default project's path in it.
    OpenAppProfile("Veltrani", kAppName, m_folder.File("config").c_str());
    CAppSettings::SetDefaultProjectPath(DefaultProjectPath().c_str());
    SetMessageBoxAnswerer([this](const tagMessageBoxRequest& request) {
        m_prompts.emplace_back(request.strText.GetString());
        if (m_answers.empty())
            return IDNO;
        const int answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    });
    SetFileDialogAnswerer([this](const tagFileDialogRequest& request, CString& rPath, int&) {
        m_dialogs.push_back(request);
        if (m_chosenPaths.empty())
            return false;
        rPath = m_chosenPaths.front().c_str();
        m_chosenPaths.pop_front();
        return true;
    });
    // The application takes ownership of the template, so it is not deleted here.
    m_app.AddDocTemplate(new CSingleDocTemplate(kTemplateId, RUNTIME_CLASS(CMainDoc),
                                                RUNTIME_CLASS(CTitleFrame), RUNTIME_CLASS(CPageStandIn)));
    m_app.LoadStdProfileSettings(4);
}

void MainDocTest::TearDown() {
    // The player goes first, so that nothing the closing window does can reach it.
    SetSongPlayer(nullptr);
    // The document goes with the frame's last view.
    if (m_app.m_pMainWnd)
        m_app.m_pMainWnd->DestroyWindow();
    Pump();
    // The quit message is posted before the loop starts, so Run handles what is left and returns
    // instead of waiting for input.
    PostQuitMessage(0);
    m_app.Run();
    EXPECT_EQ(g_pMainDoc, nullptr);
    SetMessageBoxAnswerer(nullptr);
    SetFileDialogAnswerer(nullptr);
    CloseAppProfile();
    UnregisterResource(GetResourceDeliverable(), EResourceKind::Menu, kTemplateId);
    UnregisterResource(GetResourceDeliverable(), EResourceKind::String, kTemplateId);
    CUiTest::TearDown();
}

void MainDocTest::StartNew() {
    m_app.OnFileNew();
    ASSERT_NE(MainFrame(), nullptr);
    ASSERT_NE(g_pMainDoc, nullptr);
    Pump();
}

CMainDoc& MainDocTest::Doc() const {
    // Needs a document: StartNew must have succeeded before.
    return *g_pMainDoc;
}

CFrameWnd* MainDocTest::MainFrame() const {
    return dynamic_cast<CFrameWnd*>(m_app.m_pMainWnd);
}

std::string MainDocTest::Title() const {
    CString text;
    MainFrame()->GetWindowText(text);
    return text.GetString();
}

void MainDocTest::Command(UINT nID) {
    ASSERT_NE(m_app.m_pMainWnd, nullptr);
    m_app.m_pMainWnd->SendMessage(WM_COMMAND, nID, 0);
}

Bytes MainDocTest::StoredProject() const {
    return StoreWith([this](CArchive& ar) { Project().Store(ar); });
}

Bytes MainDocTest::WrappedObjects(EExchangeType type) const {
    return StoreWith([this, type](CArchive& ar) { StoreExchange(ar, GetExchangeObjects(Project(), type)); });
}
