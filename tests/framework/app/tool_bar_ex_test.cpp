// The main frame's bars: toolbars made through the frame state stand in the toolbar list with their
// titles, lie under the menu bar, give their images to the menus, share the tooltips switch, dock at the
// sides or float, go with the frame, and come back with the stored settings; the status bar shows the
// fly-by prompts.

#include "framework/app/menu_ex.h"
#include "framework/app/tool_bar_ex.h"
#include "framework/app/toolbar_list.h"
#include "platform/ui/dock_site.h"
#include "platform/ui/status_bar.h"
#include "platform/ui/testing/bar_probe.h"
#include "platform/ui/testing/frame_probe.h"
#include "platform/ui/view.h"
#include "resources/command_resources.h"
#include "tests/framework/app/bars_fixture.h"

#include <gtest/gtest.h>

namespace {

using ToolBarExTest = BarsTest;

TEST_F(ToolBarExTest, TheFramesToolbarsStandInTheListWithTheirTitlesUnderTheMenuBar) {
    CBarsFrame* frame = MakeFrame();
    const std::vector<CToolBarEx*> bars = ToolBars();
    ASSERT_EQ(bars.size(), 3u);
    CString titles[3];
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(bars[i], nullptr);
        bars[i]->GetWindowText(titles[i]);
    }
    EXPECT_EQ(titles[0], CString("Synthesizer"));
    EXPECT_EQ(titles[1], CString("Mixer"));
    // Untitled, it is named after its number among all toolbars made so far.
    EXPECT_EQ(titles[2], DefaultToolBarTitle(GetToolBarCount()));
    EXPECT_EQ(DefaultToolBarTitle(3), CString("Symbolleiste 3"));

    // The visible toolbars lie one under the other across the frame, the view below them and the status
    // bar along the bottom.
    CRect client;
    frame->GetClientRect(&client);
    const CRect synth = PlaceIn(frame, bars[0]);
    const CRect sequencer = PlaceIn(frame, bars[2]);
    EXPECT_FALSE(bars[1]->IsWindowVisible());
    EXPECT_GT(synth.top, 0) << "under the menu bar";
    EXPECT_EQ(synth.Width(), client.Width());
    EXPECT_EQ(sequencer.top, synth.bottom);
    const CRect view = frame->GetViewRect();
    EXPECT_EQ(view.top, sequencer.bottom);
    CStatusBar* status = FindStatusBar(frame);
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status, &frame->GetStatusBarEx());
    const CRect statusPlace = PlaceIn(frame, status);
    EXPECT_EQ(statusPlace.bottom, client.bottom);
    EXPECT_EQ(view.bottom, statusPlace.top);
    EXPECT_EQ(status->GetCount(), 4);

    // Every button's command has its image in the menus.
    for (CToolBarEx* bar : bars) {
        for (UINT nID : bar->GetButtonIds()) {
            if (nID != 0) {
                EXPECT_GE(CMenuEx::FindImage(nID), 0) << nID;
            }
        }
    }
}

TEST_F(ToolBarExTest, OnlyTheMainFramesToolbarsFollowTheTooltipsSwitch) {
    CBarsFrame* frame = MakeFrame();
    CToolBarEx other;
    ASSERT_TRUE(other.Create(m_pTop.get(), "Other", IDR_PAGE_MIXER, 700, TRUE));
    EXPECT_EQ(ToolBars().size(), 3u) << "a toolbar of another window is not in the list";
    EXPECT_TRUE(other.GetBarStyle() & CBRS_TOOLTIPS);

    Command(frame, ID_VIEW_QUICK_INFO);
    EXPECT_FALSE(frame->AreToolTipsOn());
    for (CToolBarEx* bar : ToolBars())
        EXPECT_FALSE(bar->GetBarStyle() & CBRS_TOOLTIPS);
    EXPECT_TRUE(other.GetBarStyle() & CBRS_TOOLTIPS);
    Command(frame, ID_VIEW_QUICK_INFO);
    for (CToolBarEx* bar : ToolBars())
        EXPECT_TRUE(bar->GetBarStyle() & CBRS_TOOLTIPS);
}

TEST_F(ToolBarExTest, TheBarsStateIsStoredWithTheFrameAndComesBackWithTheNextOne) {
    CBarsFrame* frame = MakeFrame();
    Command(frame, ID_VIEW_QUICK_INFO);
    Command(frame, ID_VIEW_STATUS_BAR);
    Command(frame, ID_VIEW_KEYS);
    CloseFrame(frame);
    EXPECT_EQ(Setting(kKeyFrameToolTips), 0);
    EXPECT_EQ(Setting(kKeyFrameStatusBar), 0);
    EXPECT_EQ(Setting(kKeyFrameKeys), 0);
    // The toolbars went with the frame (and deleted themselves).
    EXPECT_TRUE(GetToolBarList().empty());

    SetToolTips(true);
    SetShowKeys(true);
    frame = MakeFrame();
    EXPECT_FALSE(frame->AreToolTipsOn());
    EXPECT_FALSE(IsShowKeys());
    ASSERT_EQ(ToolBars().size(), 3u);
    for (CToolBarEx* bar : ToolBars())
        EXPECT_FALSE(bar->GetBarStyle() & CBRS_TOOLTIPS);
    EXPECT_FALSE(frame->GetStatusBarEx().IsShown());
    EXPECT_FALSE(frame->GetStatusBarEx().IsWindowVisible());
    CRect client;
    frame->GetClientRect(&client);
    EXPECT_EQ(frame->GetViewRect().bottom, client.bottom);
}

TEST_F(ToolBarExTest, ABarDockedAtASideOrFloatingLeavesTheTopToTheView) {
    CBarsFrame* frame = MakeFrame();
    CToolBarEx* synth = ToolBars()[0];
    const CRect before = frame->GetViewRect();
    const int height = PlaceIn(frame, synth).Height();

    frame->DockControlBar(synth, CBRS_ALIGN_LEFT);
    const CRect docked = PlaceIn(frame, synth);
    const CRect view = frame->GetViewRect();
    EXPECT_EQ(view.top, before.top - height);
    EXPECT_EQ(docked.left, 0);
    EXPECT_EQ(docked.top, view.top);
    EXPECT_EQ(docked.bottom, view.bottom);
    EXPECT_EQ(view.left, docked.right);
    EXPECT_GT(docked.Height(), docked.Width()) << "one button a row";
    // Qt puts the view and the bar where the layout says.
    EXPECT_EQ(GetQtPlaceOf(frame->GetActiveView()), view);
    EXPECT_EQ(GetQtPlaceOf(synth), docked);

    frame->FloatControlBar(synth, CPoint(300, 300));
    CWnd* floating = frame->GetDockSite().GetFloatingFrame(synth);
    ASSERT_NE(floating, nullptr);
    EXPECT_EQ(frame->GetViewRect().left, 0);
    EXPECT_EQ(frame->GetViewRect().top, before.top - height);
    // Hidden from the View menu's toolbar command, it takes its tool window along.
    Command(frame, ID_VIEW_TOOLBAR_FIRST);
    EXPECT_FALSE(synth->IsWindowVisible());
    EXPECT_FALSE(floating->IsWindowVisible());
    Command(frame, ID_VIEW_TOOLBAR_FIRST);
    EXPECT_TRUE(floating->IsWindowVisible());

    // Docked again, it lies under the sequencer's toolbar, the last one docked before it.
    frame->DockControlBar(synth);
    EXPECT_EQ(frame->GetDockSite().GetFloatingFrame(synth), nullptr);
    EXPECT_EQ(PlaceIn(frame, synth).top, PlaceIn(frame, ToolBars()[2]).bottom);
    EXPECT_EQ(frame->GetViewRect(), before);

    // A toolbar still floating when the frame goes takes its tool window along.
    frame->FloatControlBar(synth, CPoint(300, 300));
    const HWND hFloating = frame->GetDockSite().GetFloatingFrame(synth)->m_hWnd;
    CloseFrame(frame);
    EXPECT_TRUE(GetToolBarList().empty());
    EXPECT_EQ(CWnd::FromHandle(hFloating), nullptr);
}

TEST_F(ToolBarExTest, TheStatusBarShowsAButtonsPromptWhileItIsHovered) {
    CBarsFrame* frame = MakeFrame();
    CToolBarEx* synth = ToolBars()[0];
    CStatusBar& status = frame->GetStatusBarEx();
    const int nNew = synth->CommandToIndex(57600);
    ASSERT_GE(nNew, 0);
    ASSERT_TRUE(HoverToolBarButton(synth, nNew, true));
    EXPECT_EQ(status.GetPaneText(0), CString("Create a new document."));
    ASSERT_TRUE(HoverToolBarButton(synth, nNew, false));
    EXPECT_EQ(status.GetPaneText(0), CString(kBarIdleMessage));
}

} // namespace
