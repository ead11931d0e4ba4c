// Command maps, the command route and update-UI: which handler runs, and how items show.

#include "platform/ui/app.h"
#include "platform/ui/cmd_target.h"
#include "platform/ui/cmd_ui.h"
#include "platform/ui/menu.h"
#include "platform/ui/resources.h"
#include "tests/support/ui_test_fixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// Lies outside the range 200 to 205, whose two ends are both included, so that no id has two
// handlers in the map.
constexpr UINT kCmd = 100;
constexpr UINT kRangeFirst = 200;
constexpr UINT kRangeLast = 205;

// What each level of the route may do with command kCmd.
struct CLevelSetup {
    bool command = false;
    // An empty value and false differ: empty hides the update handler, while false keeps a handler
    // that disables the item.
    std::optional<bool> update; // the update handler's Enable, none: no update handler
    bool continueRouting = false;
};

// A target of the route that writes down what runs in it.
class CLoggingTarget : public CCmdTarget {
public:
    // The log is held by reference and shared by the whole route, so entries stand in the order
    // the handlers ran. It must outlive the targets.
    CLoggingTarget(std::string name, std::vector<std::string>& log) : m_name(std::move(name)), m_log(log) {}

    CLevelSetup m_setup;
    // Asked before this target's own handlers; m_pNext is asked after them.
    CCmdTarget* m_pFirst = nullptr;
    CCmdTarget* m_pNext = nullptr;

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, CCmdHandlerInfo* pHandlerInfo) override {
        // The map always has the handlers; the setup says which of them are there for this level.
        if (nID == kCmd && nCode == CN_COMMAND && !m_setup.command) {
            // The base class would find the handler in the map and run it. Going round it skips
            // this level alone and still asks the others, as if the map had no such entry. Range
            // ids are not filtered.
            return RouteAround(nID, nCode, pExtra, pHandlerInfo);
        }
        if (nID == kCmd && nCode == CN_UPDATE_COMMAND_UI && !m_setup.update) {
            return RouteAround(nID, nCode, pExtra, pHandlerInfo);
        }
        return CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }

    const CCmdMap* GetCmdMap() const override {
        static const CCmdEntry kEntries[] = {
            CmdEntry::Command(kCmd, &CLoggingTarget::OnCmd),
            CmdEntry::UpdateUI(kCmd, &CLoggingTarget::OnUpdateCmd),
            CmdEntry::CommandRange(kRangeFirst, kRangeLast, &CLoggingTarget::OnRange),
            CmdEntry::UpdateUIRange(kRangeFirst, kRangeLast, &CLoggingTarget::OnUpdateRange),
        };
        static const CCmdMap kMap{CCmdTarget::GetCmdMap(), kEntries};
        return &kMap;
    }

protected:
    CCmdTarget* GetCmdRouteFirst() const override { return m_pFirst; }
    CCmdTarget* GetCmdRouteNext() const override { return m_pNext; }

private:
    // Asks in the order of the normal route, first and then next, and stops at the first target
    // that returns TRUE. A missing neighbour counts as not handled.
    BOOL RouteAround(UINT nID, int nCode, void* pExtra, CCmdHandlerInfo* pHandlerInfo) {
        if (m_pFirst && m_pFirst->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
            return TRUE;
        return m_pNext && m_pNext->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }
    void OnCmd() { m_log.push_back(m_name + ":cmd"); }
    void OnUpdateCmd(CCmdUI* pCmdUI) {
        m_log.push_back(m_name + ":update");
        // The optional has a value here, because OnCmdMsg sends update requests for kCmd round the
        // map when it is empty.
        pCmdUI->Enable(*m_setup.update ? TRUE : FALSE);
        if (m_setup.continueRouting)
            pCmdUI->ContinueRouting();
    }
    void OnRange(UINT nID) { m_log.push_back(m_name + ":range " + std::to_string(nID)); }
    // Checks 202 alone, so the test can tell whether each item of the range was updated under its
    // own id.
    void OnUpdateRange(CCmdUI* pCmdUI) { pCmdUI->SetCheck(pCmdUI->m_nID == kRangeFirst + 2 ? 1 : 0); }

    std::string m_name;
    std::vector<std::string>& m_log;
};

// A frame window on the route view -> frame -> application; the view routes to its document.
class CRoutingFrame : public CWnd {
public:
    // The links give the order view, document, frame, application: the frame asks the view first,
    // the view passes on to the document, then the frame tries its own handlers and last the
    // application.
    explicit CRoutingFrame(std::vector<std::string>& log)
        : m_view("view", log), m_document("doc", log), m_app("app", log), m_frame("frame", log) {
        m_view.m_pNext = &m_document;
        m_frame.m_pFirst = &m_view;
        m_frame.m_pNext = &m_app;
    }

    // The window adds no handlers of its own: the messages it receives go straight to the m_frame
    // target, where the route starts.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, CCmdHandlerInfo* pHandlerInfo) override {
        return m_frame.OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }

    CLoggingTarget m_view;
    CLoggingTarget m_document;
    CLoggingTarget m_app;
    CLoggingTarget m_frame;
};

class CmdRoutingTest : public CUiTest {
protected:
    void SetUp() override {
        CUiTest::SetUp();
        // The targets keep a reference to m_log, which is declared before m_frame and therefore
        // destroyed after it.
        m_frame = std::make_unique<CRoutingFrame>(m_log);
        ASSERT_TRUE(
            m_frame->CreateEx(0, nullptr, "frame", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, kNoWindow, 0));
        m_menu.CreatePopupMenu();
        m_menu.AppendMenu(MF_STRING, kCmd, "&Do");
        for (UINT id = kRangeFirst; id <= kRangeLast; ++id)
            m_menu.AppendMenu(MF_STRING, id, "Range");
    }
    void TearDown() override {
        m_frame.reset();
        m_menu.DestroyMenu();
        CUiTest::TearDown();
    }
    bool ItemEnabled(UINT nID) const {
        return !(m_menu.GetMenuState(nID, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED));
    }
    // The command as a menu item sends it: WM_COMMAND with no control.
    void SendMenuCommand(UINT nID) {
        // A zero high word and a zero lParam mark the command as a menu's; a control would put its
        // notification code and window there.
        m_frame->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(nID), 0), 0);
    }

    std::vector<std::string> m_log;
    std::unique_ptr<CRoutingFrame> m_frame;
    CMenu m_menu;
};

TEST_F(CmdRoutingTest, HandlerPresenceAndUpdateResultDecideStateAndDispatch) {
    struct Case {
        bool command;
        std::optional<bool> update;
        bool enabled;
        bool executed;
    };
    // The last two rows separate the look of an item from its execution: an update handler can
    // disable a command that has a handler, and can enable one that nothing carries out.
    const Case cases[] = {
        {false, std::nullopt, false, false}, // neither: disabled
        {true, std::nullopt, true, true},    // a command handler alone enables
        {true, true, true, true},
        {true, false, false, false}, // disabled by its update handler: not dispatched
        {false, true, true, false},  // enabled, but nobody carries it out
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "command " << c.command << " update "
                                        << (c.update ? (*c.update ? "enable" : "disable") : "none"));
        m_frame->m_frame.m_setup = CLevelSetup{c.command, c.update};
        // The menu is shared by the rows, so the item is enabled first. A disabled result then
        // comes from this row's update and not from the one before.
        m_menu.EnableMenuItem(kCmd, MF_ENABLED);
        UpdateMenuPopupCmdUI(&m_menu, m_frame.get(), TRUE);
        EXPECT_EQ(ItemEnabled(kCmd), c.enabled);
        m_log.clear();
        SendMenuCommand(kCmd);
        // Searches the log instead of comparing all of it, since sending a command may also run
        // the update handler and log that.
        const bool executed = std::find(m_log.begin(), m_log.end(), "frame:cmd") != m_log.end();
        EXPECT_EQ(executed, c.executed);
    }
}

TEST_F(CmdRoutingTest, RouteRunsViewThenDocumentThenFrameThenApplication) {
    // A handler at every level: the one earliest on the route runs, alone.
    struct Case {
        std::vector<std::string> levels; // levels with a command handler
        std::string runs;
    };
    // The last row names the application before the document and still expects the document, since
    // the links and not the list decide the order.
    const std::vector<Case> cases = {
        {{"view", "doc", "frame", "app"}, "view:cmd"},
        {{"doc", "frame", "app"}, "doc:cmd"},
        {{"frame", "app"}, "frame:cmd"},
        {{"app"}, "app:cmd"},
        {{"app", "doc"}, "doc:cmd"},
    };
    CLoggingTarget* targets[] = {&m_frame->m_view, &m_frame->m_document, &m_frame->m_frame, &m_frame->m_app};
    const char* names[] = {"view", "doc", "frame", "app"};
    for (const Case& c : cases) {
        for (int i = 0; i < 4; ++i) {
            const bool has = std::find(c.levels.begin(), c.levels.end(), names[i]) != c.levels.end();
            // Without update handlers the log can hold command entries alone, which allows the
            // exact comparison below.
            targets[i]->m_setup = CLevelSetup{has, std::nullopt};
        }
        m_log.clear();
        SendMenuCommand(kCmd);
        EXPECT_EQ(m_log, std::vector<std::string>{c.runs});
    }
}

TEST_F(CmdRoutingTest, ContinueRoutingLetsLaterTargetsAnswer) {
    // The view enables the item and lets the routing go on, so the frame answers as well, and its
    // later answer, disabled, is the one that stays.
    m_frame->m_view.m_setup = CLevelSetup{true, true, true};
    m_frame->m_frame.m_setup = CLevelSetup{true, false};
    UpdateMenuPopupCmdUI(&m_menu, m_frame.get(), TRUE);
    EXPECT_EQ(m_log, (std::vector<std::string>{"view:update", "frame:update"}));
    EXPECT_FALSE(ItemEnabled(kCmd));

    m_log.clear();
    // Now the view's answer ends the search. The frame would still disable the item but is not
    // asked, so the item ends up enabled.
    m_frame->m_view.m_setup = CLevelSetup{true, true, false};
    UpdateMenuPopupCmdUI(&m_menu, m_frame.get(), TRUE);
    EXPECT_EQ(m_log, std::vector<std::string>{"view:update"});
    EXPECT_TRUE(ItemEnabled(kCmd));
}

TEST_F(CmdRoutingTest, RangeHandlersGetTheirIds) {
    // An empty setup hides the handlers of kCmd only, so the view still has its range handler and
    // logs 200 + 3 = 203.
    m_frame->m_view.m_setup = CLevelSetup{};
    SendMenuCommand(kRangeFirst + 3);
    // Every level has the range handler: the view's runs, with the id.
    EXPECT_EQ(m_log, std::vector<std::string>{"view:range 203"});
    UpdateMenuPopupCmdUI(&m_menu, m_frame.get(), TRUE);
    for (UINT id = kRangeFirst; id <= kRangeLast; ++id) {
        EXPECT_TRUE(ItemEnabled(id)) << id;
        EXPECT_EQ((m_menu.GetMenuState(id, MF_BYCOMMAND) & MF_CHECKED) != 0, id == kRangeFirst + 2) << id;
    }
}

TEST_F(CmdRoutingTest, CmdUISetsRadioAndTextOfMenuItems) {
    // Filled in by hand, without a route, to try the setters alone: index 0 is the item of kCmd,
    // appended first in SetUp.
    CCmdUI state;
    state.m_pMenu = &m_menu;
    state.m_nIndex = 0;
    state.m_nIndexMax = 1;
    state.m_nID = kCmd;
    state.SetRadio(TRUE);
    EXPECT_EQ(m_menu.GetMenuState(0, MF_BYPOSITION) & (MF_CHECKED | MFT_RADIOCHECK),
              MF_CHECKED | MFT_RADIOCHECK);
    // Both ampersands must come back, so the text is stored as given and not reduced to what the
    // menu would show.
    state.SetText("Done && dusted");
    CString text;
    m_menu.GetMenuString(0, text, MF_BYPOSITION);
    EXPECT_STREQ(text.GetString(), "Done && dusted");
    state.SetCheck(0);
    EXPECT_EQ(m_menu.GetMenuState(0, MF_BYPOSITION) & MF_CHECKED, 0u);
}

// A bar that updates its one button (itself) at idle.
class CTestBar : public CWnd {
public:
    CCmdTarget* m_pTarget = nullptr;
    int m_updates = 0;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_IDLEUPDATECMDUI) {
            ++m_updates;
            CCmdUI state;
            state.m_nID = kCmd;
            // Makes the bar itself the item being updated, so that the result can be read from
            // IsWindowEnabled.
            state.m_pOther = this;
            // wParam says whether an item without a handler is to be disabled; it is passed on as
            // the sender gave it.
            state.DoUpdate(m_pTarget, static_cast<BOOL>(wParam));
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

TEST_F(CmdRoutingTest, VisibleBarsUpdateAtIdleHiddenOnesDoNot) {
    CWinApp app("routing");
    app.m_pMainWnd = m_frame.get();
    CTestBar shown;
    CTestBar hidden;
    shown.m_pTarget = hidden.m_pTarget = m_frame.get();
    ASSERT_TRUE(shown.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 20), m_frame.get(), 1));
    ASSERT_TRUE(hidden.Create(nullptr, nullptr, WS_CHILD, CRect(0, 20, 50, 40), m_frame.get(), 2));
    m_frame->m_frame.m_setup = CLevelSetup{}; // no handler anywhere: the button shows disabled
    RunIdleProcessing();
    EXPECT_EQ(shown.m_updates, 1);
    EXPECT_EQ(hidden.m_updates, 0);
    EXPECT_FALSE(shown.IsWindowEnabled());
    m_frame->m_frame.m_setup = CLevelSetup{true, std::nullopt};
    // The bar is disabled at this point and must still get its update, or it could never be
    // enabled again.
    RunIdleProcessing();
    EXPECT_TRUE(shown.IsWindowEnabled());
    // The frame belongs to the fixture and outlives app, so app lets go of it before its own
    // destruction.
    app.m_pMainWnd = nullptr;
}

TEST_F(CmdRoutingTest, PromptAndTooltipComeFromTheCommandString) {
    // The newline divides the string: the prompt comes before it, the tooltip after it.
    RegisterStringResource(kDeliverableMain, 31001, "Show the thing.\nThing");
    RegisterStringResource(kDeliverableMain, 31002, "Only a prompt.");
    CString prompt;
    CString tooltip;
    EXPECT_TRUE(LoadCommandPrompt(31001, prompt));
    EXPECT_TRUE(LoadCommandTooltip(31001, tooltip));
    EXPECT_STREQ(prompt.GetString(), "Show the thing.");
    EXPECT_STREQ(tooltip.GetString(), "Thing");
    // A string without a newline still loads, with an empty tooltip that replaces the "Thing" left
    // in the variable. A missing id fails instead and clears the prompt.
    EXPECT_TRUE(LoadCommandTooltip(31002, tooltip));
    EXPECT_STREQ(tooltip.GetString(), "");
    EXPECT_FALSE(LoadCommandPrompt(31003, prompt));
    EXPECT_TRUE(prompt.IsEmpty());
    // Removes the strings registered above so that they do not remain for later tests.
    UnregisterResource(kDeliverableMain, EResourceKind::String, 31001);
    UnregisterResource(kDeliverableMain, EResourceKind::String, 31002);
}

} // namespace
