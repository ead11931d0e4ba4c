// The mixer page as a whole: its controls edit the performance and the drumkit, the refreshes bring the
// controls back into line with the model, the timbre cells open the timbre menu, the meters follow the
// engine, and the edit commands copy, cut, paste and reset performances.

#include "framework/app/framework_messages.h"
#include "model/project.h"
#include "platform/ui/dialog_codes.h"
#include "platform/ui/message_box.h"
#include "platform/ui/testing/simulation.h"
#include "tests/ui/pages/mixer/mixer_page_fixture.h"
#include "ui/pages/mixer/mixer_ids.h"
#include "ui/pages/mixer/mixer_panel_kit.h"
#include "ui/pages/mixer/timbre_menu.h"

#include <string>

namespace {

// The menus the timbre panel opened: texts of the first and the default item, and where.
struct tagTrackedMenu {
    std::string first;
    // Stays 0 when no group has a default item, so a recorded menu never holds the (UINT)-1 that
    // GetMenuDefaultItem returns for none.
    UINT nDefault = 0;
    CPoint at;
};
// A global, because the tracker is a plain function without a context of its own. SetUp empties
// it, so each test counts only its own menus.
std::vector<tagTrackedMenu> g_menus;

// Takes the place of showing the menu: it notes what would have been shown and returns at once
// without a choice. A test makes the choice afterwards by sending the command.
void RecordMenu(HMENU hMenu, int x, int y, CWnd* /*pOwner*/) {
    tagTrackedMenu menu;
    CString text;
    // The groups are submenus of hMenu, and the first timbre's item is in group 0.
    GetMenuString(GetSubMenu(hMenu, 0), kTimbreCommandFirst, text, MF_BYCOMMAND);
    menu.first = text.GetString();
    // Looks through the groups until one has a default item. At most one is expected, the group
    // holding the timbre of the part that was clicked.
    for (int g = 0; g < kTimbreMenuGroups && menu.nDefault == 0; ++g) {
        const UINT nDefault = GetMenuDefaultItem(GetSubMenu(hMenu, g), FALSE, 0);
        if (nDefault != static_cast<UINT>(-1))
            menu.nDefault = nDefault;
    }
    menu.at = CPoint(x, y);
    g_menus.push_back(menu);
}

class ViewMixerTest : public MixerPageTest {
protected:
    void SetUp() override {
        MixerPageTest::SetUp();
        g_menus.clear();
        CPanelTimbre::SetMenuTracker(RecordMenu);
    }
    void TearDown() override {
        // The tracker and the answerer are set through calls that outlast the fixture, so both are
        // taken out before the base tears down.
        CPanelTimbre::SetMenuTracker(nullptr);
        SetMessageBoxAnswerer({});
        MixerPageTest::TearDown();
    }
    int ValueOf(int nPanel, int nSub) { return Control<CVirtualValue>(nPanel, nSub).GetValue(); }
    // Reads the checked state from the button control and not from the model, so the tests can
    // tell whether the two agree.
    bool Checked(int nPanel, int nSub) { return IsToggleChecked(Control<CVirtualButtons>(nPanel, nSub)); }
};

TEST_F(ViewMixerTest, CreationNamesThePageAndBuildsEveryPanelAtItsPlace) {
    ASSERT_NE(CreateMixer(), nullptr);
    EXPECT_EQ(g_nCurrentPage.load(), kPageMixer);
    // Positions are relative to the page. The channel strips are 44 wide and start 48 apart, so
    // the last one begins at 10 + 15 * 48 = 730.
    const std::pair<int, CRect> places[] = {
        {kIdTimbrePanel, CRect(10, 54, 822, 84)},     {kIdDelayA, CRect(782, 100, 911, 214)},
        {kIdDelayB, CRect(782, 230, 911, 344)},       {kIdRouting, CRect(782, 360, 859, 518)},
        {kIdDrumkitPanel, CRect(867, 360, 911, 518)}, {kIdMaster, CRect(919, 100, 971, 518)},
        {kIdDrumPanel, CRect(10, 534, 158, 678)},     {kIdFirstChannel, CRect(10, 100, 54, 518)},
        {kIdLastChannel, CRect(730, 100, 774, 518)},
    };
    for (const auto& [nId, rect] : places) {
        CWnd* pPanel = Mixer().GetDlgItem(nId);
        ASSERT_NE(pPanel, nullptr) << nId;
        CRect placed;
        // GetWindowRect gives screen coordinates, which have to be converted to the page's client
        // area before they can be compared with the table.
        pPanel->GetWindowRect(&placed);
        Mixer().ScreenToClient(&placed);
        EXPECT_EQ(placed, rect) << nId;
    }
    // The controls of each panel, from the tables.
    EXPECT_EQ(Mixer().FindPanel(kIdDelayA)->GetControlCount(), 6);
    EXPECT_EQ(Mixer().FindPanel(kIdRouting)->GetControlCount(), 2);
    EXPECT_EQ(Mixer().FindPanel(kIdDrumkitPanel)->GetControlCount(), 2);
    EXPECT_EQ(Mixer().FindPanel(kIdMaster)->GetControlCount(), 8);
    EXPECT_EQ(Mixer().FindPanel(kIdDrumPanel)->GetControlCount(), 8);
    EXPECT_EQ(Mixer().FindPanel(kIdFirstChannel + 7)->GetControlCount(), 9);
    // The timbre panel has no controls: it handles the mouse on its cells itself, as the tests
    // further down show.
    EXPECT_EQ(Mixer().FindPanel(kIdTimbrePanel)->GetControlCount(), 0);
    EXPECT_EQ(Control<CVirtualValue>(kIdDelayA, kSubDelayTime).GetStep(), 50);
    EXPECT_EQ(Control<CVirtualValue>(kIdDrumPanel, kSubDrumNote).GetMax(), 127);
    EXPECT_EQ(Control<CVirtualMeter>(kIdFirstChannel, kSubChannelMeter).GetMaxLevel(), kMixerMeterLevels);
}

TEST_F(ViewMixerTest, TheControlsShowTheModelAfterTheInitialUpdate) {
    // All changes are made before the page exists, so the controls can only have them from the
    // page's first update.
    ASSERT_TRUE(Performance().SetDelayTimeA(0.4f));
    ASSERT_TRUE(Performance().SetEffectFlags(kEffectDelayAOn, true));
    ASSERT_TRUE(Performance().SetChannel(-1));
    ASSERT_TRUE(Performance().GetPart(6)->SetPan(-0.6f));
    ASSERT_TRUE(Performance().GetPart(6)->SetSolo(true));
    ASSERT_TRUE(Drumkit().SelectDrum(3));
    ASSERT_TRUE(Drumkit().SetDrumNote(3, 50));
    ASSERT_NE(CreateMixer(), nullptr);
    Settle();
    // Controls hold integers: times in milliseconds, levels and pans in thousandths. So 0.4 s
    // shows as 400 and a pan of -0.6 as -600.
    EXPECT_EQ(ValueOf(kIdDelayA, kSubDelayTime), 400);
    EXPECT_TRUE(Checked(kIdDelayA, kSubDelayOn));
    EXPECT_FALSE(Checked(kIdDelayB, kSubDelayOn));
    EXPECT_TRUE(Checked(kIdRouting, kSubRoutingParallel));
    EXPECT_FALSE(Checked(kIdRouting, kSubRoutingSerial));
    // The model's -1, for no channel, is shown as 0 with an empty text. Real channels count from 0
    // in the model and from 1 on the page, so part index 6 shows channel 7.
    EXPECT_EQ(ValueOf(kIdMaster, kSubMasterChannel), 0);
    EXPECT_EQ(Control<CVirtualValue>(kIdMaster, kSubMasterChannel).GetText(), CString()); // blank for none
    EXPECT_EQ(ValueOf(kIdFirstChannel + 6, kSubChannelPan), -600);
    EXPECT_EQ(ValueOf(kIdFirstChannel + 6, kSubChannelMidi), 7);
    EXPECT_TRUE(Checked(kIdFirstChannel + 6, kSubChannelSolo));
    EXPECT_TRUE(Checked(kIdFirstChannel + 9, kSubChannelMute)); // part 10 starts muted
    EXPECT_EQ(ValueOf(kIdFirstChannel + 2, kSubChannelLevel), 750);
    // Drums too are counted from 1 on the page: index 3 shows as 4.
    EXPECT_EQ(ValueOf(kIdDrumPanel, kSubDrumNumber), 4);
    EXPECT_EQ(ValueOf(kIdDrumPanel, kSubDrumNote), 50);
}

TEST_F(ViewMixerTest, ControlsEditTheModelAndTheDisplayFollows) {
    ASSERT_NE(CreateMixer(), nullptr);
    // The other direction: the value 300 sent by the control becomes the level 0.3. Each display
    // row is padded to 24 characters with the value at the right edge, so the blanks in the
    // expected texts matter.
    SendValue(kIdFirstChannel + 3, kSubChannelLevel, 300);
    EXPECT_FLOAT_EQ(Performance().GetPart(3)->GetLevel(), 0.3f);
    EXPECT_EQ(Row(0), "Part 4 - Part 4         ");
    EXPECT_EQ(Row(1), "Level              0.300");
    SendClick(kIdDelayB, kSubDelayCross, 1);
    EXPECT_TRUE(Performance().IsEffectOn(kEffectDelayBCross));
    EXPECT_EQ(Row(1), "Cross Delay           On");
    SendValue(kIdMaster, kSubMasterChannel, 0);
    // Channel 0 on the page goes back to -1 in the model, the reverse of what the initial update
    // shows.
    EXPECT_EQ(Performance().GetChannel(), -1);
    // A hover over a mixer control shows its lines; the base's panels keep theirs.
    Mixer().SendMessage(UWM_CONTROL_HOVER, MakePair(kIdDrumkitPanel, kSubDrumkitLevel), 0);
    // A hover only changes the display. The value shown is the drumkit's initial level, which
    // nothing in this test has touched.
    EXPECT_EQ(Row(1), "Level              0.750");
    Mixer().SendMessage(UWM_CONTROL_HOVER, MakePair(kIdCommandPanel, kSubPerformanceNumber), 0);
    EXPECT_EQ(Row(0), "Current Performance    1");
}

TEST_F(ViewMixerTest, RoutingClicksCheckOneButtonAndTheModelFollows) {
    ASSERT_NE(CreateMixer(), nullptr);
    // Real mouse messages go to the panel, so finding the button and exchanging the checks are
    // tested along with the command. A click takes both the press and the release.
    CWnd* pRouting = Mixer().GetDlgItem(kIdRouting);
    // The serial button at (4, 28): a click checks it, unchecks parallel and makes the routing serial.
    SimulateMouse(pRouting, WM_LBUTTONDOWN, CPoint(10, 34), MK_LBUTTON);
    SimulateMouse(pRouting, WM_LBUTTONUP, CPoint(10, 34));
    Pump();
    EXPECT_TRUE(Checked(kIdRouting, kSubRoutingSerial));
    EXPECT_FALSE(Checked(kIdRouting, kSubRoutingParallel));
    EXPECT_FALSE(Performance().IsEffectOn(kEffectParallel));
    // Clicking the checked one again leaves it checked.
    SimulateMouse(pRouting, WM_LBUTTONDOWN, CPoint(10, 34), MK_LBUTTON);
    SimulateMouse(pRouting, WM_LBUTTONUP, CPoint(10, 34));
    Pump();
    // The two buttons work as a pair of which one is always checked: a click on the checked one
    // neither clears it nor changes the routing.
    EXPECT_TRUE(Checked(kIdRouting, kSubRoutingSerial));
    EXPECT_FALSE(Performance().IsEffectOn(kEffectParallel));
    // The point (10, 122) lies on the parallel button, so the pair goes back to where it started.
    SimulateMouse(pRouting, WM_LBUTTONDOWN, CPoint(10, 122), MK_LBUTTON);
    SimulateMouse(pRouting, WM_LBUTTONUP, CPoint(10, 122));
    Pump();
    EXPECT_FALSE(Checked(kIdRouting, kSubRoutingSerial));
    EXPECT_TRUE(Checked(kIdRouting, kSubRoutingParallel));
    EXPECT_TRUE(Performance().IsEffectOn(kEffectParallel));
}

TEST_F(ViewMixerTest, DrumNumbersBeyondTwentyPutTheBoxBackOnTheCurrentDrum) {
    ASSERT_TRUE(Drumkit().SelectDrum(5));
    ASSERT_NE(CreateMixer(), nullptr);
    // Puts the refused number into the box itself before the page is told of it. The 6 read below
    // then proves that the page wrote the box back.
    Control<CVirtualValue>(kIdDrumPanel, kSubDrumNumber).SetValue(25);
    SendValue(kIdDrumPanel, kSubDrumNumber, 25);
    EXPECT_EQ(Drumkit().GetCurrentDrumIndex(), 5);
    // The current drum is still index 5, which the box counts as 6.
    EXPECT_EQ(ValueOf(kIdDrumPanel, kSubDrumNumber), 6);
    SendValue(kIdDrumPanel, kSubDrumNumber, 12);
    EXPECT_EQ(Drumkit().GetCurrentDrumIndex(), 11);
    EXPECT_EQ(Row(1), "Drumdefinition        12");
    // The drum selection dialog, whatever it answers, leaves the panel on the current drum.
    s_answer = {IDCANCEL, 0};
    SendClick(kIdDrumPanel, kSubDrumDialog, 0);
    // Dialogs are recorded and answered from s_answer instead of being opened, so the list shows
    // which dialog was asked for and how often.
    ASSERT_EQ(s_dialogs, std::vector<EMixerDialog>{EMixerDialog::SelectDrum});
    SendClick(kIdDrumPanel, kSubDrumNext, 0);
    // Next goes on from index 11, chosen above, to index 12, shown as 13. The cancelled dialog has
    // not moved the current drum.
    EXPECT_EQ(ValueOf(kIdDrumPanel, kSubDrumNumber), 13);
}

TEST_F(ViewMixerTest, DoubleClickingTheWaveNameChoosesTheDrumsSample) {
    ASSERT_NE(CreateMixer(), nullptr);
    CWnd* pDrum = Mixer().GetDlgItem(kIdDrumPanel);
    // Remembers the drum's wave, so the cancelled dialog can be checked against it: after IDCANCEL
    // the dialog's value must be ignored, or the wave would become 0.
    const std::uint64_t nBefore = Drumkit().GetDrumWave(0);
    s_answer = {IDCANCEL, 0};
    SimulateMouse(pDrum, WM_LBUTTONDBLCLK, CPoint(60, 22), MK_LBUTTON);
    SimulateMouse(pDrum, WM_LBUTTONUP, CPoint(60, 22));
    Pump();
    ASSERT_EQ(s_dialogs.size(), 1u);
    EXPECT_EQ(s_dialogs[0], EMixerDialog::WaveArchive);
    EXPECT_EQ(Drumkit().GetDrumWave(0), nBefore);
    // This number needs more than 32 bits, so the comparison below also fails if the wave is cut
    // to 32 bits on its way to the drumkit.
    s_answer = {IDOK, 0x1234567890ull};
    SimulateMouse(pDrum, WM_LBUTTONDBLCLK, CPoint(60, 22), MK_LBUTTON);
    SimulateMouse(pDrum, WM_LBUTTONUP, CPoint(60, 22));
    Pump();
    EXPECT_EQ(Drumkit().GetDrumWave(0), 0x1234567890ull);
    // Elsewhere on the panel a double click opens nothing.
    SimulateMouse(pDrum, WM_LBUTTONDBLCLK, CPoint(60, 100), MK_LBUTTON);
    SimulateMouse(pDrum, WM_LBUTTONUP, CPoint(60, 100));
    Pump();
    // Still the two dialogs from before, so the double click at (60, 100) asked for none.
    EXPECT_EQ(s_dialogs.size(), 2u);
}

TEST_F(ViewMixerTest, ATimbreCellMakesItsPartCurrentAndOpensTheMenu) {
    ASSERT_TRUE(Project().GetTimbreBank().GetTimbre(0)->SetName("Grand & Upright"));
    ASSERT_TRUE(Performance().GetPart(4)->SelectTimbre(9));
    ASSERT_TRUE(Performance().GetPart(2)->SetMute(true));
    ASSERT_NE(CreateMixer(), nullptr);
    CWnd* pTimbre = Mixer().GetDlgItem(kIdTimbrePanel);
    // A cell shows the name as it is stored, with a single ampersand. In the menu text checked
    // below it is doubled.
    EXPECT_EQ(std::string(Mixer().GetTimbrePanel().GetCellText(0)), "Grand & Upright");
    // Between the two rows nothing opens.
    SimulateMouse(pTimbre, WM_LBUTTONDOWN, CPoint(200, 15), MK_LBUTTON);
    SimulateMouse(pTimbre, WM_LBUTTONUP, CPoint(200, 15));
    Pump();
    // The click at y = 15 falls between the upper row, which ends at 13, and the lower row, which
    // starts at 17.
    EXPECT_TRUE(g_menus.empty());
    // Part 5's cell (even: the lower row).
    SimulateMouse(pTimbre, WM_RBUTTONDOWN, CPoint(4 * 48 + 10, 20), MK_RBUTTON);
    // Cell 4 begins at x = 192, so x = 202 and y = 20 lie inside it. The right button is used
    // here, and it opens the menu as well.
    SimulateMouse(pTimbre, WM_RBUTTONUP, CPoint(4 * 48 + 10, 20));
    Pump();
    ASSERT_EQ(g_menus.size(), 1u);
    EXPECT_EQ(g_menus[0].first, "    1 - Grand && Upright");
    // The default item is the timbre that the clicked part already has, index 9.
    EXPECT_EQ(g_menus[0].nDefault, kTimbreCommandFirst + 9);
    // The menu hangs from the lower left corner of the cell, (192, 30) in the panel. The tracker
    // is given screen coordinates, hence the conversion.
    CPoint corner(4 * 48, 30);
    pTimbre->ClientToScreen(&corner);
    EXPECT_EQ(g_menus[0].at, corner);
    // The index stays here after the menu is gone, because the command that follows carries only
    // the timbre.
    EXPECT_EQ(g_nTimbreMenuPart, 4);
    EXPECT_EQ(Performance().GetCurrentPartIndex(), 4);
    // The posted part change has reached the command panel.
    EXPECT_EQ(Mixer().GetCommandPanel().GetNumber(kGroupPart).GetValue(), 5);
    // The choice.
    SendCommand(kTimbreCommandFirst + 20);
    // The choice goes to the remembered part. The model holds index 20, while the display and the
    // command panel show it as 21.
    EXPECT_EQ(Performance().GetPart(4)->GetTimbreIndex(), 20);
    EXPECT_EQ(Row(0), "Current Timbre        21");
    EXPECT_EQ(Mixer().GetCommandPanel().GetNumber(kGroupTimbre).GetValue(), 21);
}

TEST_F(ViewMixerTest, ATimbreCommandBeforeAnyCellWasClickedDoesNothing) {
    ASSERT_NE(CreateMixer(), nullptr);
    SendCommand(kTimbreCommandFirst + 3);
    // Looks at all the parts, because there is a current part even without a click, and the
    // command must not fall back on it.
    for (int i = 0; i < kPartCount; ++i)
        EXPECT_EQ(Performance().GetPart(i)->GetTimbreIndex(), 0) << i;
}

} // namespace
