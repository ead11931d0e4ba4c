// Pop-up menus and menu bars on Qt: what the owner is told, when the chosen command arrives, and the
// keys that open the bar.

#include "platform/ui/accelerator.h"
#include "platform/ui/menu.h"
#include "platform/ui/menu_bar.h"
#include "platform/ui/testing/menu_probe.h"
#include "platform/ui/testing/qt_probe.h"
#include "platform/ui/testing/simulation.h"
#include "tests/support/logging_wnd.h"
#include "tests/support/ui_test_fixture.h"

#include <gtest/gtest.h>

namespace {

// A top-level window that translates its menu-bar keys as a frame does.
class CMenuOwner : public CLoggingWnd {
public:
    using CLoggingWnd::CLoggingWnd;
    // As in MFC, TRUE means the message was handled here and must not be dispatched again.
    BOOL PreTranslateMessage(MSG* pMsg) override { return TranslateFrameMessage(this, nullptr, pMsg); }
};

class MenuPopupTest : public CUiTest {
protected:
    void SetUp() override {
        CUiTest::SetUp();
        m_owner = std::make_unique<CMenuOwner>(m_log, "owner");
        m_owner->m_filter = {WM_INITMENUPOPUP, WM_UNINITMENUPOPUP, WM_MENUSELECT, WM_COMMAND,
                             WM_CAPTURECHANGED};
        ASSERT_TRUE(
            m_owner->CreateEx(0, nullptr, "owner", WS_POPUP | WS_VISIBLE, 10, 10, 300, 200, kNoWindow, 0));
        m_popup.CreatePopupMenu();
        m_popup.AppendMenu(MF_STRING, 101, "&First");
        m_popup.AppendMenu(MF_STRING, 102, "&Second");
        m_popup.AppendMenu(MF_SEPARATOR);
        m_popup.AppendMenu(MF_STRING | MF_GRAYED, 103, "&Grey");
        Pump();
    }
    void TearDown() override {
        // Closes a menu that a failed test may have left open, before its owner window goes away.
        EndMenu();
        m_owner.reset();
        m_popup.DestroyMenu();
        CUiTest::TearDown();
    }
    // Leaves out WM_MENUSELECT, which the highlighting test reads from m_log itself.
    std::vector<std::string> Seen() {
        return Describe(m_log, {WM_INITMENUPOPUP, WM_UNINITMENUPOPUP, WM_COMMAND, WM_CAPTURECHANGED});
    }
    // Lists command ids in the order they arrived. A posted command appears only once Pump() has
    // run, so an empty result before that doesn't mean nothing was chosen.
    std::vector<UINT> Commands() const {
        std::vector<UINT> ids;
        for (const CLoggedMessage& entry : m_log) {
            if (entry.message == WM_COMMAND)
                ids.push_back(LOWORD(entry.wParam));
        }
        return ids;
    }

    // Declared before m_owner, which writes to it, so it is also destroyed after it.
    std::vector<CLoggedMessage> m_log;
    std::unique_ptr<CMenuOwner> m_owner;
    CMenu m_popup;
};

TEST_F(MenuPopupTest, ChosenCommandIsPostedAfterTheMenuCloses) {
    // TrackPopupMenu returns only when the menu has closed, so the choice must be queued
    // beforehand; the timer then fires while the menu is open.
    PostZeroTimeQtTimer([] { EXPECT_TRUE(ChooseOpenMenuItem(102)); });
    EXPECT_TRUE(m_popup.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, 50, 50, m_owner.get()));
    // The menu has closed and told the owner so; the command is not there yet.
    EXPECT_TRUE(Commands().empty());
    bool opened = false;
    bool closed = false;
    for (const CLoggedMessage& entry : m_log) {
        // The handle is compared as well, so messages about another menu wouldn't count.
        opened |= entry.message == WM_INITMENUPOPUP && static_cast<HMENU>(entry.wParam) == m_popup.m_hMenu;
        closed |= entry.message == WM_UNINITMENUPOPUP && static_cast<HMENU>(entry.wParam) == m_popup.m_hMenu;
    }
    EXPECT_TRUE(opened);
    EXPECT_TRUE(closed);
    Pump();
    EXPECT_EQ(Commands(), std::vector<UINT>{102});
}

TEST_F(MenuPopupTest, OwnerMayChangeTheMenuWhenItOpens) {
    m_owner->m_onMessage = [this](UINT message, WPARAM wParam, LPARAM) {
        if (message == WM_INITMENUPOPUP && static_cast<HMENU>(wParam) == m_popup.m_hMenu) {
            // The owner hears of the opening early enough for an item added here to be chosen
            // during the same opening.
            m_popup.EnableMenuItem(103, MF_ENABLED);
            m_popup.AppendMenu(MF_STRING, 104, "&Late");
        }
        return false;
    };
    PostZeroTimeQtTimer([] { EXPECT_TRUE(ChooseOpenMenuItem(104)); });
    // With TPM_RETURNCMD the result is the chosen id itself, and 0 stands for no choice.
    EXPECT_EQ(m_popup.TrackPopupMenu(TPM_RETURNCMD, 50, 50, m_owner.get()), 104);
    // Returned, not posted.
    Pump();
    EXPECT_TRUE(Commands().empty());
}

TEST_F(MenuPopupTest, DisabledItemsCannotBeChosenAndClosingChoosesNothing) {
    PostZeroTimeQtTimer([] {
        // A refused choice leaves the menu open, so EndMenu is needed to let TrackPopupMenu
        // return.
        EXPECT_FALSE(ChooseOpenMenuItem(103));
        EndMenu();
    });
    EXPECT_EQ(m_popup.TrackPopupMenu(TPM_RETURNCMD, 50, 50, m_owner.get()), 0);
    PostZeroTimeQtTimer([] { EndMenu(); });
    // Without TPM_RETURNCMD the result only says that the menu was shown, so it is true although
    // nothing was chosen.
    EXPECT_TRUE(m_popup.TrackPopupMenu(0, 50, 50, m_owner.get()));
    Pump();
    EXPECT_TRUE(Commands().empty());
}

TEST_F(MenuPopupTest, HighlightingTellsTheOwnerTheItemAndClosingSaysSo) {
    PostZeroTimeQtTimer([] {
        // The argument is a position counted from 0, so 1 is "&Second", whose id is 102.
        EXPECT_TRUE(HighlightOpenMenuItem(1));
        EndMenu();
    });
    m_popup.TrackPopupMenu(0, 50, 50, m_owner.get());
    std::vector<std::pair<UINT, UINT>> selects; // (id, flags)
    for (const CLoggedMessage& entry : m_log) {
        if (entry.message == WM_MENUSELECT)
            selects.emplace_back(LOWORD(entry.wParam), HIWORD(entry.wParam));
    }
    ASSERT_GE(selects.size(), 2u);
    EXPECT_EQ(selects.front().first, 102u);
    EXPECT_EQ(selects.front().second & MF_MOUSESELECT, 0u); // chosen with the keyboard
    // Id 0 with flags 0xFFFF is how WM_MENUSELECT announces that the menu has closed.
    EXPECT_EQ(selects.back(), (std::pair<UINT, UINT>{0, 0xFFFF}));
}

TEST_F(MenuPopupTest, CaptureEndsBeforeTheMenuOpensAndTheButtonIsForgotten) {
    SimulateMouse(m_owner.get(), WM_RBUTTONDOWN, CPoint(20, 20));
    m_owner->SetCapture();
    // Clears the log after the setup, so that its first entry comes from opening the menu.
    m_log.clear();
    PostZeroTimeQtTimer([] { EndMenu(); });
    m_popup.TrackPopupMenu(TPM_RIGHTBUTTON, 50, 50, m_owner.get());
    const std::vector<std::string> seen = Seen();
    ASSERT_FALSE(seen.empty());
    // The expected text is made with Describe too, so the check doesn't depend on how Describe
    // words an entry.
    EXPECT_EQ(seen.front(),
              Describe({CLoggedMessage{"owner", WM_CAPTURECHANGED}}, {WM_CAPTURECHANGED}).front());
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    // GetKeyState is negative while a key is down. The button counts as up here although no
    // release was simulated.
    EXPECT_GE(GetKeyState(VK_RBUTTON), 0);
    ResetSimulatedInput();
}

class MenuBarTest : public MenuPopupTest {
protected:
    void SetUp() override {
        MenuPopupTest::SetUp();
        m_bar.CreateMenu();
        CMenu file;
        file.CreatePopupMenu();
        file.AppendMenu(MF_STRING, 57600, "&New\tCtrl+N");
        CMenu edit;
        edit.CreatePopupMenu();
        edit.AppendMenu(MF_STRING, 57634, "&Copy\tCtrl+C");
        // Detach makes the local CMenu give up its handle; otherwise its destructor would destroy
        // a menu that now belongs to the bar.
        m_bar.AppendMenu(MF_POPUP, file.Detach(), "&File");
        m_bar.AppendMenu(MF_POPUP, edit.Detach(), "&Edit");
        ASSERT_TRUE(m_owner->SetMenu(&m_bar));
        m_owner->SetFocus();
        Pump();
    }
    void TearDown() override {
        EndMenu();
        // The window lets go of the bar before the bar is destroyed, and the base class then
        // destroys the window.
        m_owner->SetMenu(nullptr);
        m_bar.DestroyMenu();
        MenuPopupTest::TearDown();
    }
    CMenu m_bar;
};

TEST_F(MenuBarTest, AltLetterOpensThePopupWithThatMnemonic) {
    EXPECT_GT(GetMenuBarHeight(m_owner.get()), 0);
    EXPECT_EQ(m_owner->GetMenu()->m_hMenu, m_bar.m_hMenu);
    // Alt is held around the letter, as a user would press it. Unlike TrackPopupMenu, opening from
    // the bar doesn't block, so the test goes on directly and the menu stays open after Alt is
    // released.
    SimulateKey(m_owner.get(), VK_MENU, true);
    SimulateKeyStroke(m_owner.get(), 'E', "e");
    SimulateKey(m_owner.get(), VK_MENU, false);
    EXPECT_EQ(GetOpenPopupMenu(), ::GetSubMenu(m_bar, 1));
    EndMenu();
    SimulateKey(m_owner.get(), VK_MENU, true);
    SimulateKeyStroke(m_owner.get(), 'F', "f");
    SimulateKey(m_owner.get(), VK_MENU, false);
    EXPECT_EQ(GetOpenPopupMenu(), ::GetSubMenu(m_bar, 0));
    // The owner heard of it, with the pop-up's place in the bar.
    bool told = false;
    for (const CLoggedMessage& entry : m_log)
        told |=
            entry.message == WM_INITMENUPOPUP && static_cast<HMENU>(entry.wParam) == ::GetSubMenu(m_bar, 0);
    EXPECT_TRUE(told);
    EXPECT_TRUE(ChooseOpenMenuItem(57600));
    Pump();
    EXPECT_EQ(Commands(), std::vector<UINT>{57600});
}

TEST_F(MenuBarTest, F10OpensTheFirstMenuAndOtherAltKeysOpenNothing) {
    SimulateKey(m_owner.get(), VK_MENU, true);
    // Q is the mnemonic of neither "&File" nor "&Edit", so no pop-up may open.
    SimulateKeyStroke(m_owner.get(), 'Q', "q");
    SimulateKey(m_owner.get(), VK_MENU, false);
    EXPECT_EQ(GetOpenPopupMenu(), kNoMenu);
    SimulateKeyStroke(m_owner.get(), VK_F10);
    EXPECT_EQ(GetOpenPopupMenu(), ::GetSubMenu(m_bar, 0));
}

} // namespace
