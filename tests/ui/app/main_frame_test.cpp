// The application's start-up and the main frame over it: the page size, menus and title, page
// switching, the toolbar setting and the command line, on the real document template.

#include "ui/app/main_frame.h"

#include "engine/synth_engine.h"
#include "framework/app/splash_wnd.h"
#include "framework/app/toolbar_list.h"
#include "model/project.h"
#include "model/project_file.h"
#include "platform/settings/app_profile.h"
#include "platform/ui/app.h"
#include "platform/ui/cmd_ui.h"
#include "platform/ui/document.h"
#include "platform/ui/edit.h"
#include "platform/ui/message_box.h"
#include "platform/ui/testing/simulation.h"
#include "platform/ui/view.h"
#include "resources/command_resources.h"
#include "tests/devices/test_files.h"
#include "tests/support/scoped_environment.h"
#include "ui/app/engine_lifetime.h"
#include "ui/app/engine_startup.h"
#include "ui/app/main_app.h"
#include "ui/app/workstation_globals.h"
#include "ui/documents/main_doc.h"
#include "ui/settings/settings_keys.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The application started without its message loop, with settings and desktop files in a scratch
// folder and message boxes that are only noted.
class MainFrameTest : public ::testing::Test {
protected:
    MainFrameTest()
        : m_config("XDG_CONFIG_HOME", m_folder.File("config").c_str()),
          m_data("XDG_DATA_HOME", m_folder.File("data").c_str()), m_audio("QV7_AUDIO_API", "null") {
        // By now the members have set the environment, so an application started later finds the
        // scratch folders and the null audio device.
        SetMessageBoxAnswerer([this](const tagMessageBoxRequest& request) {
            m_messages.push_back(request.strText);
            return IDOK;
        });
    }
    ~MainFrameTest() override {
        // The application closes while the answerer is still set, so a message box raised on the
        // way out is answered too. The environment is restored after that, when the members are
        // destroyed.
        Stop();
        SetMessageBoxAnswerer({});
    }

    void Start(std::vector<CString> arguments = {}) {
        m_pApp = std::make_unique<CMainApp>();
        // The arguments must be there before InitInstance, which opens the file they name.
        m_pApp->m_arguments = std::move(arguments);
        // A failed ASSERT leaves only this function, not the test that called it.
        ASSERT_TRUE(m_pApp->InitInstance());
        CSplashWnd::Close();
        PumpWaitingMessages();
        ASSERT_NE(Frame(), nullptr);
    }
    void Stop() {
        // Lets the destructor call Stop after a test that has already done so, or that never
        // started.
        if (!m_pApp)
            return;
        if (m_pApp->m_pMainWnd != nullptr)
            m_pApp->m_pMainWnd->SendMessage(WM_CLOSE);
        PumpWaitingMessages();
        m_pApp->ExitInstance();
        m_pApp.reset();
    }

    CMainFrame* Frame() const { return GetWorkstationFrame(); }
    CSize PageSize() const {
        CRect client;
        // Measures the view and not the frame, so menu, toolbar and status bar do not count.
        Frame()->GetActiveView()->GetClientRect(&client);
        return CSize(client.Width(), client.Height());
    }
    CString MenuText(int nPos) const {
        CString text;
        Frame()->GetMenu()->GetMenuString(static_cast<UINT>(nPos), text, MF_BYPOSITION);
        return text;
    }
    CString Title() const {
        CString title;
        Frame()->GetWindowText(title);
        return title;
    }

    CScratchFolder m_folder;
    CScopedEnvironment m_config;
    CScopedEnvironment m_data;
    CScopedEnvironment m_audio;
    std::unique_ptr<CMainApp> m_pApp;
    std::vector<CString> m_messages;
};

// A command's enabled state as its update handler sets it.
class CEnableProbe : public CCmdUI {
public:
    explicit CEnableProbe(UINT nID) { m_nID = nID; }
    void Enable(BOOL bOn) override { m_bEnabled = bOn != FALSE; }
    // Starts as true, so a false value proves that the handler has disabled the command.
    bool m_bEnabled = true;
};

TEST_F(MainFrameTest, StartShowsTheSynthesizerPageAtItsSizeUnderTheApplicationsTitle) {
    Start();
    EXPECT_TRUE(m_messages.empty());
    EXPECT_EQ(PageSize(), CSize(kPageClientWidth, kPageClientHeight));
    EXPECT_EQ(Frame()->GetCurrentPage(), ID_PAGE_SYNTHESIZER);
    EXPECT_EQ(g_nCurrentPage.load(), ID_PAGE_SYNTHESIZER);
    // The entry at position 5 differs between the three pages and so tells which menu is loaded.
    EXPECT_STREQ(MenuText(5), "&Waves");
    EXPECT_STREQ(Title(), "Veltrani QV-7 - Untitled");
    ASSERT_NE(g_pMainDoc, nullptr);
    // A reference count above zero shows that the song is in use.
    EXPECT_GT(g_pMainDoc->GetSong().GetReferenceCount(), 0) << "the default project's demo song";
    // Without a sizing border or a maximize box the user cannot pull the window away from the page
    // size.
    EXPECT_FALSE(Frame()->GetStyle() & (WS_THICKFRAME | WS_MAXIMIZEBOX));
}

TEST_F(MainFrameTest, PageCommandsSwapViewAndMenuAndKeepThePageSize) {
    Start();
    struct Case {
        UINT nPage;
        const char* pszMenu5;
    };
    // The synthesizer page is shown at the start and comes last here, so the way back to it is
    // tested as well.
    for (const Case& c : {Case{ID_PAGE_SEQUENCER, "Eve&nts"}, Case{ID_PAGE_MIXER, "&Help"},
                          Case{ID_PAGE_SYNTHESIZER, "&Waves"}}) {
        Frame()->SendMessage(WM_COMMAND, c.nPage);
        // SendMessage returns after the command has run; pumping then handles what the page switch
        // has posted.
        PumpWaitingMessages();
        EXPECT_EQ(Frame()->GetCurrentPage(), c.nPage);
        EXPECT_EQ(g_nCurrentPage.load(), c.nPage);
        EXPECT_STREQ(MenuText(5), c.pszMenu5) << c.nPage;
        EXPECT_EQ(PageSize(), CSize(kPageClientWidth, kPageClientHeight)) << c.nPage;
        CEnableProbe shown(c.nPage);
        Frame()->OnUpdatePage(&shown);
        EXPECT_FALSE(shown.m_bEnabled) << "the page shown is disabled";
    }
}

TEST_F(MainFrameTest, TheTitleMarksAModifiedProject) {
    Start();
    CDocument* doc = Frame()->GetActiveDocument();
    ASSERT_NE(doc, nullptr);
    doc->SetModifiedFlag(TRUE);
    // The title is refreshed by hand after the flag changes, as no message loop runs here to do
    // it.
    Frame()->OnUpdateFrameTitle(TRUE);
    EXPECT_STREQ(Title(), "Veltrani QV-7 - Untitled *");
    doc->SetModifiedFlag(FALSE);
    Frame()->OnUpdateFrameTitle(TRUE);
    EXPECT_STREQ(Title(), "Veltrani QV-7 - Untitled");
}

TEST_F(MainFrameTest, ACommandLineFileOpensAndOneThatFailsGivesTheMessageThenTheDefaultProject) {
    const std::string song = m_folder.File("song.qv7");
    {
        // The project lives only in this block, so the application reads the song from the file
        // alone.
        CProject project;
        ASSERT_TRUE(SaveProjectFile(project, song.c_str()).Succeeded());
    }
    Start({CString(song.c_str())});
    EXPECT_TRUE(m_messages.empty());
    EXPECT_STREQ(Title(), "Veltrani QV-7 - song.qv7");
    Stop();

    Start({CString(m_folder.File("missing.qv7").c_str())});
    // The first start left the list empty, so this one message comes from the missing file.
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_STREQ(m_messages[0], g_pszFailedToOpenDocument);
    EXPECT_STREQ(Title(), "Veltrani QV-7 - Untitled");
    ASSERT_NE(g_pMainDoc, nullptr);
    EXPECT_GT(g_pMainDoc->GetSong().GetReferenceCount(), 0);
}

// The ids of the toolbars shown, in the order of the toolbar list.
std::vector<UINT> ShownToolBars() {
    std::vector<UINT> shown;
    for (CWnd* toolBar : GetToolBarList()) {
        // Tests the toolbar's own style bit, so the answer does not depend on whether its parent
        // is visible.
        if (toolBar->GetStyle() & WS_VISIBLE)
            shown.push_back(static_cast<UINT>(toolBar->GetDlgCtrlID()));
    }
    return shown;
}

TEST_F(MainFrameTest, EachPageShowsOnlyItsOwnToolbar) {
    Start();
    // Three toolbars are in the list, one for each page; the checks below are about which of them
    // is visible.
    ASSERT_EQ(GetToolBarList().size(), 3u);
    EXPECT_EQ(ShownToolBars(), std::vector<UINT>{IDR_PAGE_SYNTHESIZER});
    Frame()->SendMessage(WM_COMMAND, ID_PAGE_SEQUENCER);
    PumpWaitingMessages();
    EXPECT_EQ(ShownToolBars(), std::vector<UINT>{IDR_PAGE_SEQUENCER});
    EXPECT_EQ(PageSize(), CSize(kPageClientWidth, kPageClientHeight));
}

TEST_F(MainFrameTest, TheToolbarSettingIsReadAtStartAndWrittenAtTheEnd) {
    Start();
    EXPECT_TRUE(Frame()->IsToolBarShown());
    Frame()->SendMessage(WM_COMMAND, ID_VIEW_TOOLBAR);
    EXPECT_FALSE(Frame()->IsToolBarShown());
    EXPECT_TRUE(ShownToolBars().empty());
    EXPECT_EQ(PageSize(), CSize(kPageClientWidth, kPageClientHeight)) << "the window shrank instead";
    // Stopping writes the setting to the scratch configuration folder, and the new application
    // object of the next start reads it from there.
    Stop();
    Start();
    EXPECT_FALSE(Frame()->IsToolBarShown());
    EXPECT_TRUE(ShownToolBars().empty());
    Frame()->SendMessage(WM_COMMAND, ID_PAGE_MIXER);
    PumpWaitingMessages();
    // A page switch would otherwise show the toolbar of the new page, as the test before this one
    // checks.
    EXPECT_TRUE(ShownToolBars().empty()) << "switching pages shows none";
}

TEST_F(MainFrameTest, HidingTheStatusBarKeepsThePageSize) {
    Start();
    ASSERT_TRUE(Frame()->IsStatusBarShown());
    CRect before;
    Frame()->GetWindowRect(&before);
    Frame()->SendMessage(WM_COMMAND, ID_VIEW_STATUS_BAR);
    PumpWaitingMessages();
    EXPECT_FALSE(Frame()->IsStatusBarShown());
    EXPECT_EQ(PageSize(), CSize(kPageClientWidth, kPageClientHeight));
    CRect after;
    Frame()->GetWindowRect(&after);
    // The frame gives up the height of the bar, instead of the view growing into it.
    EXPECT_LT(after.Height(), before.Height());
}

TEST_F(MainFrameTest, EscInAnEditFieldDoesNotStopTheVoicesButEscElsewhereIsPanic) {
    Start();
    // Voices need a running engine, so it is started here on the document's own project.
    StartWorkstationEngine(g_pMainDoc->GetProject());
    CSynthEngine* engine = GetRunningEngine();
    ASSERT_NE(engine, nullptr);
    ASSERT_TRUE(engine->HasAudio()) << "the null device plays";
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 200, 30), Frame()->GetActiveView(), 100));
    PumpWaitingMessages();

    engine->DispatchMidi(0x00643C90); // note 60, velocity 100, channel 1
    // Without a sounding voice the checks below would prove nothing, so the test stops here if
    // there is none.
    ASSERT_NE(engine->GetActiveVoices(), 0u) << "the default project plays on channel 1";
    edit.SetFocus();
    SimulateKeyStroke(&edit, VK_ESCAPE);
    PumpWaitingMessages();
    // The same note has to go on sounding, as it is also the one that Panic must stop below.
    EXPECT_NE(engine->GetActiveVoices(), 0u) << "Esc in the edit field reached Panic";

    // Takes the focus away from the edit field, so that the second Esc is not handled as a key
    // typed there.
    Frame()->SetFocus();
    SimulateKeyStroke(Frame(), VK_ESCAPE);
    PumpWaitingMessages();
    EXPECT_EQ(engine->GetActiveVoices(), 0u) << "Esc elsewhere is Panic";
    // The field is destroyed while its parent view still stands; the fixture closes the frame only
    // later.
    edit.DestroyWindow();
}

} // namespace
