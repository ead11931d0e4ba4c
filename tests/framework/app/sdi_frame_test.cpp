// The SDI frame and its frame state: the "Frame" settings, the maximised start, the global frame state,
// edit keys, the bars' commands, menus, the active document, and the view switch.

#include "framework/app/frame_state.h"
#include "framework/app/framework_messages.h"
#include "framework/app/menu_ex.h"
#include "framework/app/sdi_frame.h"
#include "framework/app/toolbar_list.h"
#include "framework/base/object_ex.h"
#include "platform/base/post_queue.h"
#include "platform/settings/app_profile.h"
#include "platform/ui/app.h"
#include "platform/ui/document.h"
#include "platform/ui/edit.h"
#include "platform/ui/menu.h"
#include "platform/ui/resources.h"
#include "platform/ui/view.h"
#include "tests/devices/test_files.h"
#include "tests/support/ui_test_fixture.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// Takes a frame derived from CSDIFrame through its life: made from a menu resource and a create
// context, sent commands and menu messages, then destroyed. The fixture keeps the settings in a
// scratch folder, so a test can set "Frame" values before a frame is made and read what it stored
// on going. Small view, document and bar classes surround the frame, and the views write to a
// shared log that shows the order of events. The first frame becomes the global frame state, and
// the free functions such as GetMainFrame answer for it until it is destroyed.
constexpr UINT kFrameId = 960;
// Handled only in CPageView's command map, so sending it to the frame also relies on the frame
// routing commands to its active view.
constexpr UINT kSwitchCommand = 42000;

// Outlives the single test, so SetUp clears it; the views have no other way to report their own
// deletion.
std::vector<std::string>& Log() {
    static std::vector<std::string> s_log;
    return s_log;
}

class CPlainDoc : public CDocument {
    DECLARE_DYNCREATE(CPlainDoc)
};
IMPLEMENT_DYNCREATE(CPlainDoc, CDocument)

// A page: its command switches the frame to a new page, and it goes on working after the switch.
class CPageView : public CView {
    DECLARE_DYNCREATE(CPageView)
public:
    ~CPageView() override { Log().push_back("page:deleted"); }
    void OnInitialUpdate() override { Log().push_back("page:OnInitialUpdate"); }
    // The tables are static because the caller gets a pointer to them. The map links to CView's,
    // which keeps the base class's commands reachable.
    const CCmdMap* GetCmdMap() const override {
        static const CCmdEntry kEntries[] = {CmdEntry::Command(kSwitchCommand, &CPageView::OnSwitch)};
        static const CCmdMap kMap{CView::GetCmdMap(), kEntries};
        return &kMap;
    }
    // Null means a new page of the same class.
    const CRuntimeClass* m_pSwitchTo = nullptr;

private:
    // Runs as a command handler of the very page that SwitchView replaces, so the rest of the
    // function works on a page that is no longer the active one.
    void OnSwitch() {
        // Taken before the switch, as the post further down has to aim at the old page's window
        // whatever m_hWnd holds by then.
        const HWND hOld = m_hWnd;
        auto* frame = static_cast<CSDIFrame*>(GetParentFrame());
        const bool bSwitched = frame->SwitchView(m_pSwitchTo ? m_pSwitchTo : RUNTIME_CLASS(CPageView));
        // A post from the audio or MIDI thread to the old page after the switch is dropped.
        bool bPosted = true;
        // Posts from a second thread and waits for it, so bPosted is final when it is read. It
        // starts as true, so false can only come from PostMessage.
        std::thread poster([&] { bPosted = ::PostMessage(hOld, WM_APP + 1, 0, 0); });
        poster.join();
        // Writes to a member on purpose: had the switch deleted the page at once, this would touch
        // freed memory.
        m_nAfterSwitch = bSwitched ? 1 : 2; // the object is still whole here
        Log().push_back(std::string(bSwitched ? "switched" : "refused") + (bPosted ? " posted" : " dropped"));
    }
    int m_nAfterSwitch = 0;
};
IMPLEMENT_DYNCREATE(CPageView, CView)

// A plain window that is no view.
class CNoView : public CWnd {
    DECLARE_DYNCREATE(CNoView)
};
IMPLEMENT_DYNCREATE(CNoView, CWnd)

// A frame with a stand-in status bar and two stand-in toolbars, that takes Enter from edit fields and
// can take the sizing frame away as the main frame does.
class CTestFrame : public CSDIFrame {
    DECLARE_DYNCREATE(CTestFrame)
public:
    // Static because the frame is made from its runtime class and PreCreateWindow runs before a
    // test holds a pointer to it.
    static bool s_bFixedSize;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override {
        if (!CSDIFrame::PreCreateWindow(cs))
            return FALSE;
        // Taken away after the base class has prepared the styles, so that it cannot put them
        // back.
        if (s_bFixedSize)
            cs.style &= ~(WS_THICKFRAME | WS_MAXIMIZEBOX);
        return TRUE;
    }
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override {
        if (CSDIFrame::OnCreate(lpCreateStruct) == -1)
            return -1;
        // The base call above has settled by now whether this frame is the global one; a second
        // frame adds no toolbars to the shared list.
        if (!IsGlobal())
            return 0;
        for (int i = 0; i < 2; ++i) {
            auto* toolBar = new CWnd;
            toolBar->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 32), this, 131 - i);
            AddToToolBarList(toolBar);
            // The list and the frame's layout get plain pointers; m_toolBars below owns the bars.
            // Each is 32 high, which the toolbar test counts on.
            AddControlBar(toolBar, EFrameBarArea::Top);
            m_toolBars.emplace_back(toolBar);
        }
        // Lays the frame out again, so that the view gives up the room of both new bars.
        RecalcLayout();
        return 0;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // A result other than zero tells the sender that the frame has dealt with Enter.
        if (message == UWM_EDIT_RETURN)
            return 1;
        return CSDIFrame::WindowProc(message, wParam, lParam);
    }
    std::vector<std::unique_ptr<CWnd>> m_toolBars;

protected:
    bool CreateStatusBar(CFrameWnd* pFrame, std::span<const UINT> indicators) override {
        EXPECT_EQ(indicators.size(), 4u);
        m_status = std::make_unique<CWnd>();
        // The id is what lets tests find the bar with GetDlgItem, and its height of 20 is the
        // amount the view gains when it is hidden.
        if (!m_status->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 20), pFrame,
                              AFX_IDW_STATUS_BAR))
            return false;
        AddControlBar(m_status.get(), EFrameBarArea::Bottom);
        return true;
    }
    std::unique_ptr<CWnd> m_status;
};
IMPLEMENT_DYNCREATE(CTestFrame, CSDIFrame)
bool CTestFrame::s_bFixedSize = false;

// The first number is the level: the items at 1 form the pop-up under "&View". No command map here
// handles 43000, so that item has to come up grey.
const CMenuTemplateItem kMenu[] = {
    {0, 0, "&View"},
    {1, ID_VIEW_STATUS_BAR, "&Statusbar"},
    {1, ID_VIEW_QUICK_INFO, "&QuickInfo"},
    {1, 43000, "No Handler"},
};

class SDIFrameTest : public CUiTest {
protected:
    void SetUp() override {
        CUiTest::SetUp();
        Log().clear();
        OpenAppProfile("Test", "Frame Test", m_folder.File("config").c_str());
        // Has to be registered before MakeFrame, which creates the frame with this id.
        RegisterMenuResource(GetResourceDeliverable(), kFrameId, kMenu);
        CTestFrame::s_bFixedSize = false;
    }
    void TearDown() override {
        // Handles are kept instead of pointers because many tests destroy their frames themselves;
        // FromHandle then finds nothing and the frame is skipped.
        for (HWND hFrame : m_frames) {
            if (CWnd* frame = CWnd::FromHandle(hFrame))
                frame->DestroyWindow();
        }
        m_app.m_pMainWnd = nullptr;
        // Goes after the frames, whose views are still attached to it until then. It is null when
        // a test made no frame.
        delete m_pDoc;
        UnregisterResource(GetResourceDeliverable(), EResourceKind::Menu, kFrameId);
        CloseAppProfile();
        CMenuEx::SetExtendedMenus(true);
        CMenuEx::SetMenuSymbols(true);
        CUiTest::TearDown();
    }
    CTestFrame* MakeFrame(const CRuntimeClass* pViewClass = RUNTIME_CLASS(CPageView)) {
        if (!m_pDoc)
            m_pDoc = new CPlainDoc;
        // The fixture owns the document: it has to outlive its frames, since a test may make
        // several on the same one.
        m_pDoc->m_bAutoDelete = FALSE;
        CCreateContext context;
        context.m_pCurrentDoc = m_pDoc;
        context.m_pNewViewClass = pViewClass;
        auto* frame = static_cast<CTestFrame*>(
            CFrameWnd::CreateFromClass(RUNTIME_CLASS(CTestFrame), kFrameId, &context));
        EXPECT_NE(frame, nullptr);
        if (!frame)
            return nullptr;
        m_frames.push_back(frame->m_hWnd);
        frame->InitialUpdateFrame(m_pDoc, TRUE);
        Pump();
        return frame;
    }
    // The default of -1 tells a value that was never written from a stored 0.
    int Setting(const char* key) { return m_app.GetProfileInt(kFrameStateSection, key, -1); }
    // Sent and not posted, so the command has been carried out when this returns.
    void Command(CFrameWnd* frame, UINT nID) { frame->SendMessage(WM_COMMAND, nID, 0); }

    CScratchFolder m_folder;
    CWinApp m_app{"Frame Test"};
    CPlainDoc* m_pDoc = nullptr;
    std::vector<HWND> m_frames;
};

TEST_F(SDIFrameTest, FrameSettingsAreReadWhenTheFrameIsMadeAndWrittenWhenItGoes) {
    for (const char* key :
         {kKeyFrameStatusBar, kKeyFrameToolTips, kKeyFrameKeys, kKeyFrameExtendedMenus, kKeyFrameMenuSymbols})
        m_app.WriteProfileInt(kFrameStateSection, key, 0);
    CTestFrame* frame = MakeFrame();
    EXPECT_FALSE(frame->IsStatusBarShown());
    EXPECT_FALSE(frame->GetDlgItem(static_cast<int>(AFX_IDW_STATUS_BAR))->IsWindowVisible());
    EXPECT_FALSE(frame->AreToolTipsOn());
    EXPECT_FALSE(frame->IsKeysOn());
    EXPECT_FALSE(CMenuEx::IsExtendedMenus());
    EXPECT_FALSE(CMenuEx::IsMenuSymbols());

    // Each command flips its switch from the stored 0 to on.
    for (UINT nID : {ID_VIEW_STATUS_BAR, ID_VIEW_QUICK_INFO, ID_VIEW_KEYS})
        Command(frame, nID);
    // Only this menu switch is changed; the symbols stay off. The values stored below must
    // therefore be the state at the end, neither the old settings nor defaults.
    CMenuEx::SetExtendedMenus(true);
    frame->DestroyWindow();
    EXPECT_EQ(Setting(kKeyFrameMaximized), 0);
    EXPECT_EQ(Setting(kKeyFrameStatusBar), 1);
    EXPECT_EQ(Setting(kKeyFrameToolTips), 1);
    EXPECT_EQ(Setting(kKeyFrameKeys), 1);
    EXPECT_EQ(Setting(kKeyFrameExtendedMenus), 1);
    EXPECT_EQ(Setting(kKeyFrameMenuSymbols), 0);
    // The toolbars went with the frame.
    EXPECT_TRUE(GetToolBarList().empty());
}

TEST_F(SDIFrameTest, AMaximizedFrameOpensMaximisedEvenWithoutItsSizingFrameAndIsStoredSo) {
    m_app.WriteProfileInt(kFrameStateSection, kKeyFrameMaximized, 1);
    CTestFrame::s_bFixedSize = true;
    // Starts as normal, so the maximised value checked below can only come from the stored
    // setting.
    m_app.m_nCmdShow = SW_SHOWNORMAL;
    CTestFrame* frame = MakeFrame();
    EXPECT_EQ(m_app.m_nCmdShow, SW_SHOWMAXIMIZED);
    EXPECT_TRUE(frame->GetStyle() & WS_MAXIMIZE);
    EXPECT_FALSE(frame->GetStyle() & WS_THICKFRAME);
    frame->ShowWindow(SW_SHOWMAXIMIZED);
    EXPECT_TRUE(frame->IsZoomed());
    frame->DestroyWindow();
    EXPECT_EQ(Setting(kKeyFrameMaximized), 1);

    // The first frame has just stored 1. The sizing frame is still taken away, so only the setting
    // differs for the second frame.
    m_app.WriteProfileInt(kFrameStateSection, kKeyFrameMaximized, 0);
    frame = MakeFrame();
    EXPECT_FALSE(frame->GetStyle() & WS_MAXIMIZE);
    EXPECT_FALSE(frame->IsZoomed());
    frame->DestroyWindow();
    EXPECT_EQ(Setting(kKeyFrameMaximized), 0);
}

TEST_F(SDIFrameTest, OnlyTheFirstFrameStateIsGlobalAndASecondOneKeepsNoSettings) {
    CTestFrame* first = MakeFrame();
    EXPECT_TRUE(first->IsGlobal());
    EXPECT_EQ(GetFrameState(), first);
    EXPECT_EQ(GetMainFrame(), first);
    // Switches are stored as 0 or 1, so a 5 that is still there proves that the second frame wrote
    // nothing.
    m_app.WriteProfileInt(kFrameStateSection, kKeyFrameToolTips, 5);
    CTestFrame* second = MakeFrame();
    EXPECT_FALSE(second->IsGlobal());
    EXPECT_EQ(second->GetDlgItem(static_cast<int>(AFX_IDW_STATUS_BAR)), nullptr);
    second->DestroyWindow();
    EXPECT_EQ(Setting(kKeyFrameToolTips), 5);
    EXPECT_EQ(GetMainFrame(), first);
    first->DestroyWindow();
    EXPECT_EQ(GetFrameState(), nullptr);
    EXPECT_EQ(GetMainFrame(), nullptr);
}

TEST_F(SDIFrameTest, EnterInAnEditGoesToTheFrameBeforeAnythingElse) {
    CTestFrame* frame = MakeFrame();
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 100, 30), frame->GetActiveView(), 7));
    edit.SetFocus();
    MSG msg;
    // The message is built by hand and given straight to the frame, without passing through the
    // queue.
    msg.hwnd = edit.m_hWnd;
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_RETURN;
    EXPECT_TRUE(frame->PreTranslateMessage(&msg));
    // CTestFrame accepts UWM_EDIT_RETURN, and the focus then leaves the edit for the active view.
    EXPECT_EQ(CWnd::GetFocus(), frame->GetActiveView());
}

TEST_F(SDIFrameTest, ASwitchStartedByTheOldPageDeletesItOnlyAfterItsHandlerReturned) {
    CTestFrame* frame = MakeFrame();
    CView* old = frame->GetActiveView();
    // The new page has to take over the old one's control id, which is checked after the switch.
    const int nID = old->GetDlgCtrlID();
    Log().clear();
    Command(frame, kSwitchCommand);
    // Nothing is pumped in between, so all this happens within the one sent command: the new page
    // is initialised, the old handler runs to its end with its post refused, and only then is the
    // old page deleted.
    EXPECT_EQ(Log(), (std::vector<std::string>{"page:OnInitialUpdate", "switched dropped", "page:deleted"}));
    CView* page = frame->GetActiveView();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetDlgCtrlID(), nID);
    EXPECT_EQ(page->GetDocument(), m_pDoc);
    EXPECT_EQ(m_pDoc->GetViews(), std::vector<CView*>{page});
    EXPECT_TRUE(page->IsWindowVisible());
    // GetWindowRect gives screen coordinates, so they are turned into the frame's client
    // coordinates before the comparison.
    EXPECT_EQ(frame->GetViewRect(), [&] {
        CRect rect;
        page->GetWindowRect(&rect);
        frame->ScreenToClient(&rect);
        return rect;
    }());

    // A class that makes no view leaves the old page.
    static_cast<CPageView*>(page)->m_pSwitchTo = RUNTIME_CLASS(CNoView);
    Log().clear();
    Command(frame, kSwitchCommand);
    // The old page's window still exists after a refused switch, so the post gets through, and no
    // deletion is logged.
    EXPECT_EQ(Log(), std::vector<std::string>{"refused posted"});
    EXPECT_EQ(frame->GetActiveView(), page);
}

TEST_F(SDIFrameTest, TheStatusBarCommandHidesAndShowsItAndItsPlaceGoesToTheView) {
    CTestFrame* frame = MakeFrame();
    CWnd* status = frame->GetDlgItem(static_cast<int>(AFX_IDW_STATUS_BAR));
    ASSERT_NE(status, nullptr);
    const CRect withBar = frame->GetViewRect();
    Command(frame, ID_VIEW_STATUS_BAR);
    EXPECT_FALSE(status->GetStyle() & WS_VISIBLE);
    EXPECT_FALSE(frame->IsStatusBarShown());
    EXPECT_EQ(frame->GetViewRect().Height(), withBar.Height() + 20);
    CMenu* view = frame->GetMenu()->GetSubMenu(0);
    // The check mark is brought up to date when the pop-up is about to open, so the test sends
    // that message itself before each look at the menu state.
    frame->SendMessage(WM_INITMENUPOPUP, view->m_hMenu, 0);
    EXPECT_FALSE(view->GetMenuState(ID_VIEW_STATUS_BAR, MF_BYCOMMAND) & MF_CHECKED);
    Command(frame, ID_VIEW_STATUS_BAR);
    EXPECT_TRUE(frame->IsStatusBarShown());
    frame->SendMessage(WM_INITMENUPOPUP, view->m_hMenu, 0);
    EXPECT_TRUE(view->GetMenuState(ID_VIEW_STATUS_BAR, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_EQ(frame->GetViewRect(), withBar);
}

TEST_F(SDIFrameTest, ToolbarCommandsShowAndHideTheirToolbarOfTheList) {
    CTestFrame* frame = MakeFrame();
    const std::vector<CWnd*> toolBars = GetToolBarList();
    ASSERT_EQ(toolBars.size(), 2u);
    const CRect both = frame->GetViewRect();
    // The offset from ID_VIEW_TOOLBAR_FIRST is the index in the toolbar list, so + 1 means
    // toolBars[1]. Hiding it moves the top of the view up by the bar's 32 pixels.
    Command(frame, ID_VIEW_TOOLBAR_FIRST + 1);
    EXPECT_TRUE(toolBars[0]->GetStyle() & WS_VISIBLE);
    EXPECT_FALSE(toolBars[1]->GetStyle() & WS_VISIBLE);
    EXPECT_EQ(frame->GetViewRect().top, both.top - 32);
    Command(frame, ID_VIEW_TOOLBAR_FIRST + 2); // past the list: nothing
    Command(frame, ID_VIEW_TOOLBAR_FIRST + 1);
    EXPECT_TRUE(toolBars[1]->GetStyle() & WS_VISIBLE);
    EXPECT_EQ(frame->GetViewRect(), both);
}

TEST_F(SDIFrameTest, MenusAreUpdatedThroughTheRouteAndThenOwnerDrawn) {
    CTestFrame* frame = MakeFrame();
    CMenu* view = frame->GetMenu()->GetSubMenu(0);
    frame->SendMessage(WM_INITMENUPOPUP, view->m_hMenu, 0);
    EXPECT_TRUE(view->GetMenuState(ID_VIEW_QUICK_INFO, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_TRUE(view->GetMenuState(43000, MF_BYCOMMAND) & MF_GRAYED);
    MENUITEMINFO info;
    info.fMask = MIIM_FTYPE;
    // TRUE makes the 0 a position and not a command id.
    ASSERT_TRUE(view->GetMenuItemInfo(0, &info, TRUE));
    EXPECT_TRUE(info.fType & MF_OWNERDRAW);
}

TEST_F(SDIFrameTest, DataObjectsReportTheirChangesToTheActiveDocument) {
    // No frame exists yet, so there is no active document to mark; the document made next has to
    // start unmodified. The same call further down, with the frame open, does mark it.
    CObjectNotify::SetDocumentModified();
    CTestFrame* frame = MakeFrame();
    EXPECT_EQ(GetActiveFrameView(), frame->GetActiveView());
    EXPECT_EQ(GetActiveDocument(), m_pDoc);
    EXPECT_FALSE(m_pDoc->IsModified());
    CObjectNotify::SetDocumentModified();
    EXPECT_TRUE(m_pDoc->IsModified());
    frame->DestroyWindow();
    // With the frame gone neither route may still lead to the document, although the fixture keeps
    // it alive until TearDown.
    EXPECT_EQ(GetActiveDocument(), nullptr);
    EXPECT_EQ(CObjectNotify::GetDocument(), nullptr);
}

} // namespace
