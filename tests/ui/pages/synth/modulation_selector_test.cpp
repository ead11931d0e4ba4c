// The modulation selector: source codes and menu commands one to one, the label of the source, the
// pop-up menu of sources with the current one as default, and a destroyed selector that no late
// command can reach.

#include "model/timbre.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/menu.h"
#include "platform/ui/messages.h"
#include "platform/ui/resources.h"
#include "platform/ui/testing/menu_probe.h"
#include "platform/ui/testing/qt_probe.h"
#include "platform/ui/testing/simulation.h"
#include "resources/bitmaps.h"
#include "tests/support/logging_wnd.h"
#include "tests/support/ui_test_fixture.h"
#include "ui/pages/synth/modulation_menus.h"
#include "ui/pages/synth/modulation_selector.h"
#include "ui/pages/synth/synth_ids.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// These tests drive a CModulation selector that sits on a logging panel window. ShowMenu does not
// return until the menu has closed, so a test first posts a zero-time timer whose callback
// inspects the open menu and then chooses an item or ends it. The chosen item reaches the panel as
// a posted WM_COMMAND, which shows up in m_log only after Pump. The panel does not apply it: a
// test hands the command to CModulation::OnPopupCommand, which finds the selector through the
// shared g_pPopupModulation.
class ModulationSelectorTest : public CUiTest {
protected:
    void SetUp() override {
        CUiTest::SetUp();
        m_pOwner = std::make_unique<CLoggingWnd>(m_log, "panel");
        m_pOwner->m_filter = {WM_COMMAND};
        // A fatal failure here makes gtest skip the test body but still run TearDown, so TearDown
        // has to cope with a half-built fixture.
        ASSERT_TRUE(
            m_pOwner->CreateEx(0, nullptr, "panel", WS_POPUP | WS_VISIBLE, 10, 10, 300, 200, kNoWindow, 0));
        // The last argument chooses the menu: false offers the full source list, true only the
        // envelopes. The click test relies on the position 62, 60, and the menu test on the id
        // 4172.
        ASSERT_TRUE(m_selector.Create(m_pOwner.get(), kIdFilter, 4172, 62, 60, false));
        Pump();
    }
    void TearDown() override {
        // Closes any menu a failed test left open, before the windows under it go: first the child
        // selector, then its owner, and the base fixture last.
        EndMenu();
        m_selector.DestroyWindow();
        m_pOwner.reset();
        CUiTest::TearDown();
    }
    // Reads the command ids in order of arrival; the id is the low word of wParam. Call Pump
    // first, or a posted command is still missing.
    std::vector<UINT> Commands() const {
        std::vector<UINT> ids;
        for (const CLoggedMessage& entry : m_log)
            if (entry.message == WM_COMMAND)
                ids.push_back(LOWORD(entry.wParam));
        return ids;
    }

    // Declared before the panel that writes to it, so it is destroyed after the panel.
    std::vector<CLoggedMessage> m_log;
    std::unique_ptr<CLoggingWnd> m_pOwner;
    CModulation m_selector;
};

TEST_F(ModulationSelectorTest, SourcesAndCommandsCorrespondOneToOne) {
    // The sources fall into three runs: 0 to 6 from 50900, 7 to 10 from 51000, and 11 to 138 from
    // 52000. Source 75 is therefore 52000 + (75 - 11) = 52064.
    const std::pair<int, unsigned> named[] = {{0, 50900},  {1, 50901},  {3, 50903},  {4, 50904},
                                              {6, 50906},  {7, 51000},  {10, 51003}, {11, 52000},
                                              {75, 52064}, {138, 52127}};
    for (const auto& [nSource, nCommand] : named) {
        EXPECT_EQ(ModulationCommandOfSource(nSource), nCommand);
        EXPECT_EQ(ModulationSourceOfCommand(nCommand), nSource);
    }
    // The round trip over the whole range also proves that no two sources share a command.
    for (int nSource = 0; nSource <= kMaxModulationSource; ++nSource)
        EXPECT_EQ(ModulationSourceOfCommand(ModulationCommandOfSource(nSource)), nSource);
    // The numbers just outside each run must give -1, not 0, because 0 is the valid source "none".
    for (unsigned nCommand : {50899u, 50907u, 50999u, 51004u, 51999u, 52128u})
        EXPECT_EQ(ModulationSourceOfCommand(nCommand), -1) << nCommand;
}

TEST_F(ModulationSelectorTest, SetSourceAndSetCommandKeepBothInStep) {
    EXPECT_EQ(m_selector.GetSource(), 0);
    EXPECT_EQ(m_selector.GetCommand(), 50900u);
    m_selector.SetSource(kModulationController0 + 7);
    EXPECT_EQ(m_selector.GetCommand(), 52007u);
    m_selector.SetSource(200); // outside the list: none
    EXPECT_EQ(m_selector.GetSource(), 0);
    EXPECT_EQ(m_selector.GetCommand(), 50900u);
    EXPECT_TRUE(m_selector.SetCommand(51002));
    EXPECT_EQ(m_selector.GetSource(), kModulationChannelAftertouch);
    EXPECT_FALSE(m_selector.SetCommand(51002)); // the stored one: the page then changes nothing
    // The result reports a change, not a valid command: 12345 names no source, yet the selector
    // moves from channel aftertouch back to none, so it is true.
    EXPECT_TRUE(m_selector.SetCommand(12345));
    EXPECT_EQ(m_selector.GetSource(), 0);
    EXPECT_EQ(m_selector.GetCommand(), 50900u);
}

TEST_F(ModulationSelectorTest, ItShowsTheLabelOfItsSource) {
    m_selector.SetSource(kModulationEnvelope2);
    Pump();
    CBitmap surface;
    ASSERT_TRUE(CopyWindowSurface(&m_selector, surface));
    CBitmap labels;
    ASSERT_TRUE(labels.LoadBitmap(IDB_MODULATION_LABELS));
    int nDifferent = 0;
    // The label strip stacks one label every 9 rows, so source 5, the second envelope, starts at
    // row 45. Counting the differing pixels gives one failure instead of one per pixel.
    for (int y = 0; y < CModulation::kHeight; ++y)
        for (int x = 0; x < CModulation::kWidth; ++x)
            nDifferent += surface.GetPixel(x, y) != labels.GetPixel(x, kModulationEnvelope2 * 9 + y) ? 1 : 0;
    EXPECT_EQ(nDifferent, 0);
}

TEST_F(ModulationSelectorTest, TheMenuOffersTheSourcesWithTheCurrentOneAsDefault) {
    m_selector.SetSource(kModulationController0 + 64);
    std::vector<std::string> texts;
    UINT nDefault = 0;
    UINT nControllerDefault = 0;
    // Must be posted before ShowMenu, which blocks; the captured locals stay alive because the
    // callback runs inside that call.
    PostZeroTimeQtTimer([&] {
        const HMENU hMenu = GetOpenPopupMenu();
        nDefault = GetMenuDefaultItem(hMenu, 0, 0);
        // The controller sub-menus begin at position 15 and hold 16 controllers each, so
        // controller 64 is in the one at 15 + 64 / 16 = 19.
        nControllerDefault = GetMenuDefaultItem(GetSubMenu(hMenu, 19), 0, 0);
        for (int nPos : {0, 2, 6, 10, 15, 22}) {
            CString text;
            GetMenuString(hMenu, static_cast<UINT>(nPos), text, MF_BYPOSITION);
            texts.emplace_back(text);
        }
        for (int nPos : {0, 3}) {
            CString text;
            GetMenuString(GetSubMenu(hMenu, 15), static_cast<UINT>(nPos), text, MF_BYPOSITION);
            texts.emplace_back(text);
        }
        CString text;
        GetMenuString(GetSubMenu(hMenu, 19), 0, text, MF_BYPOSITION);
        texts.emplace_back(text);
        EXPECT_TRUE(ChooseOpenMenuItem(50905));
    });
    m_selector.ShowMenu();
    EXPECT_EQ(g_pPopupModulation, &m_selector);
    EXPECT_EQ(g_nPopupModulationId, 4172);
    EXPECT_EQ(nDefault, 0xFFFFFFFFu); // the current source sits in a controller sub-menu
    EXPECT_EQ(nControllerDefault, 52064u);
    const std::vector<std::string> expected = {"&None",
                                               "&LFO 1",
                                               "Envelope &1",
                                               "&Velocity",
                                               "Control     0...  15",
                                               "Control 112...127",
                                               "    0 - Bank Select",
                                               "    3 - «not assigned»",
                                               "  64 - Damper Pedal (Sustain 1)"};
    EXPECT_EQ(texts, expected);
    // The choice was only posted when the menu closed; pumping delivers it to the panel.
    Pump();
    EXPECT_EQ(Commands(), std::vector<UINT>{50905});
    // The page hands the command to the selector whose menu was open.
    EXPECT_TRUE(CModulation::OnPopupCommand(50905));
    EXPECT_EQ(m_selector.GetSource(), kModulationEnvelope2);
}

TEST_F(ModulationSelectorTest, AnEnvelopesOnlySelectorOffersTheThreeEnvelopes) {
    CModulation gain;
    ASSERT_TRUE(gain.Create(m_pOwner.get(), kIdAttenuator, 4181, 34, 60, true));
    gain.SetSource(kModulationEnvelope3);
    int nItems = 0;
    UINT nDefault = 0;
    PostZeroTimeQtTimer([&] {
        nItems = GetMenuItemCount(GetOpenPopupMenu());
        nDefault = GetMenuDefaultItem(GetOpenPopupMenu(), 0, 0);
        // Ending the menu without a choice must post nothing, which the empty command list
        // confirms after the pump.
        EndMenu();
    });
    gain.ShowMenu();
    EXPECT_EQ(nItems, 3);
    EXPECT_EQ(nDefault, 50906u);
    Pump();
    EXPECT_TRUE(Commands().empty());
}

TEST_F(ModulationSelectorTest, AClickOnTheLabelWithEitherButtonOpensTheMenu) {
    // Through the panel, as the mouse arrives: the selector, not the panel under it, takes the click
    // and makes itself the target of the menu it opens.
    const CPoint inside(62 + CModulation::kWidth / 2, 60 + CModulation::kHeight / 2);
    for (const UINT nButton : {WM_LBUTTONDOWN, WM_RBUTTONDOWN}) {
        // Cleared on each pass, so the second button cannot succeed on the target left by the
        // first.
        g_pPopupModulation = nullptr;
        // The button press opens the menu and would wait in it; this timer closes it again.
        PostZeroTimeQtTimer([] { EndMenu(); });
        SimulateMouse(m_pOwner.get(), nButton, inside, nButton == WM_LBUTTONDOWN ? MK_LBUTTON : MK_RBUTTON);
        // In the Windows message numbering each button-up message directly follows its
        // button-down, so adding 1 releases the same button.
        SimulateMouse(m_pOwner.get(), nButton + 1, inside);
        Pump();
        EXPECT_EQ(g_pPopupModulation, &m_selector) << nButton;
    }
}

TEST_F(ModulationSelectorTest, ADestroyedSelectorIsNoLongerThePopupsTarget) {
    {
        auto pSelector = std::make_unique<CModulation>();
        ASSERT_TRUE(pSelector->Create(m_pOwner.get(), kIdOscillatorA, 4084, 59, 60, false));
        PostZeroTimeQtTimer([] { EXPECT_TRUE(ChooseOpenMenuItem(50901)); });
        pSelector->ShowMenu();
        EXPECT_EQ(g_pPopupModulation, pSelector.get());
        // The page switches away before the posted command arrives.
    }
    // Destroying the selector clears the shared pointer, so the command still in the queue cannot
    // reach a dead object.
    EXPECT_EQ(g_pPopupModulation, nullptr);
    EXPECT_FALSE(CModulation::OnPopupCommand(50901));
    // The panel still receives the command; only its routing to a selector has ended.
    Pump();
    EXPECT_EQ(Commands(), std::vector<UINT>{50901});
}

TEST_F(ModulationSelectorTest, ControllerItemsAlignTheirNumbersAndEscapeTheirNames) {
    // Each missing digit is replaced by two spaces, so 7 gets four and 64 gets two.
    EXPECT_EQ(std::string(ControllerMenuText(7)), "    7 - Volume");
    EXPECT_EQ(std::string(ControllerMenuText(127)), "127 - Poly Mode On");
    EXPECT_EQ(std::string(GetControllerName(40)), "BalanceLSB");
    EXPECT_EQ(std::string(GetControllerName(102)), "«not assigned»");
    EXPECT_EQ(std::string(GetControllerName(128)), "«not assigned»");
    // A single ampersand in a menu text marks the next letter as its shortcut; doubling it shows
    // the character itself.
    EXPECT_EQ(std::string(EscapeMenuText("Drums & Bass")), "Drums && Bass");
}

} // namespace
