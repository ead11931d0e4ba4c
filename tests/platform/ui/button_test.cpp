// The button family: clicks, checks, radio groups, keys, owner drawing and the pictures they draw.
#include "platform/ui/button.h"
#include "platform/ui/paint_dc.h"
#include "platform/ui/sys_colors.h"
#include "platform/ui/testing/simulation.h"
#include "tests/platform/ui/control_fixture.h"
#include "tests/support/surface_dump.h"

namespace {

class ButtonTest : public ControlTest {
protected:
    // The vector holds pointers, so a returned reference stays good when later calls make the
    // vector grow. The default id 1 is the one the expected "command 1:0" strings carry.
    CButton& Make(DWORD style, const char* text = "Button", CRect rect = CRect(10, 10, 110, 30),
                  UINT id = 1) {
        m_buttons.push_back(std::make_unique<CButton>());
        // EXPECT rather than ASSERT, because an ASSERT returns without a value and this function
        // must return a button.
        EXPECT_TRUE(m_buttons.back()->Create(text, WS_VISIBLE | style, rect, m_parent.get(), id));
        return *m_buttons.back();
    }
    void Click(CWnd& wnd, CPoint down = CPoint(3, 3), CPoint up = CPoint(3, 3)) {
        SimulateMouse(&wnd, WM_LBUTTONDOWN, down);
        SimulateMouse(&wnd, WM_LBUTTONUP, up);
    }
    // Keeps the command events in their order and drops the other events it took, so a test that
    // wants those as well must call TakeEvents itself.
    std::vector<std::string> Commands() {
        std::vector<std::string> commands;
        for (const std::string& e : m_parent->TakeEvents()) {
            if (e.rfind("command", 0) == 0)
                commands.push_back(e);
        }
        return commands;
    }
    std::vector<std::unique_ptr<CButton>> m_buttons;
};

struct tagClickCase {
    const char* name;
    DWORD type;
    int clicks;
    int wantCheck;
};

class ButtonClickTest : public ButtonTest, public ::testing::WithParamInterface<tagClickCase> {};

TEST_P(ButtonClickTest, ClicksChangeTheCheckOfTheAutomaticKindsOnlyAndAlwaysNotify) {
    const tagClickCase& c = GetParam();
    CButton& button = Make(c.type);
    // Takes what creation logged, so that the comparison below sees the clicks alone.
    m_parent->TakeEvents();
    std::vector<std::string> want;
    for (int i = 0; i < c.clicks; ++i) {
        Click(button);
        // Control id 1 and notification code 0, which is BN_CLICKED. One is expected for each
        // click, also from the kinds whose check does not change.
        want.push_back("command 1:0");
    }
    EXPECT_EQ(button.GetCheck(), c.wantCheck);
    EXPECT_EQ(Commands(), want);
}

// The three-state kind goes from unchecked to checked to indeterminate and back, so two clicks end
// at indeterminate and three at unchecked. A second click on an automatic radio button leaves it
// checked, unlike the automatic check box, which toggles.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ButtonClickTest,
    ::testing::Values(tagClickCase{"Push", BS_PUSHBUTTON, 1, BST_UNCHECKED},
                      tagClickCase{"CheckBox", BS_CHECKBOX, 1, BST_UNCHECKED},
                      tagClickCase{"AutoCheckBox", BS_AUTOCHECKBOX, 1, BST_CHECKED},
                      tagClickCase{"AutoCheckBoxTwice", BS_AUTOCHECKBOX, 2, BST_UNCHECKED},
                      tagClickCase{"Auto3StateTwice", BS_AUTO3STATE, 2, BST_INDETERMINATE},
                      tagClickCase{"Auto3StateThrice", BS_AUTO3STATE, 3, BST_UNCHECKED},
                      tagClickCase{"Radio", BS_RADIOBUTTON, 1, BST_UNCHECKED},
                      tagClickCase{"AutoRadio", BS_AUTORADIOBUTTON, 2, BST_CHECKED}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ButtonTest, AReleaseAwayFromTheButtonDoesNotClickAndTheClickTakesTheFocus) {
    CButton& button = Make(BS_AUTOCHECKBOX);
    m_parent->TakeEvents();
    SimulateMouse(&button, WM_LBUTTONDOWN, CPoint(3, 3));
    EXPECT_EQ(CWnd::GetFocus(), &button);
    EXPECT_TRUE(button.GetState() & BST_PUSHED);
    // The button is 100 wide, so x = 300 is outside. Leaving it lifts the pushed state while the
    // mouse button is still down, and the release out there changes no check and sends no command.
    SimulateMouse(&button, WM_MOUSEMOVE, CPoint(300, 3));
    EXPECT_FALSE(button.GetState() & BST_PUSHED);
    SimulateMouse(&button, WM_LBUTTONUP, CPoint(300, 3));
    EXPECT_EQ(button.GetCheck(), BST_UNCHECKED);
    EXPECT_TRUE(Commands().empty());
    // A cancelled click must give the capture back too, or later mouse input would keep going to
    // this button.
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
}

TEST_F(ButtonTest, AnAutomaticRadioButtonUnchecksTheOthersOfItsGroupOnly) {
    // WS_GROUP on A and on D marks where a group starts, so A, B and C form one group and D begins
    // the next. C shares the group of the clicked B and still keeps its check.
    CButton& a = Make(BS_AUTORADIOBUTTON | WS_GROUP, "A", CRect(10, 10, 80, 24), 1);
    CButton& b = Make(BS_AUTORADIOBUTTON, "B", CRect(10, 30, 80, 44), 2);
    CButton& plain = Make(BS_RADIOBUTTON, "C", CRect(10, 50, 80, 64), 3);
    CButton& other = Make(BS_AUTORADIOBUTTON | WS_GROUP, "D", CRect(10, 70, 80, 84), 4);
    a.SetCheck(BST_CHECKED);
    plain.SetCheck(BST_CHECKED);
    other.SetCheck(BST_CHECKED);
    Click(b);
    EXPECT_EQ(a.GetCheck(), BST_UNCHECKED);
    EXPECT_EQ(b.GetCheck(), BST_CHECKED);
    EXPECT_EQ(plain.GetCheck(), BST_CHECKED); // not an automatic one: its owner decides
    EXPECT_EQ(other.GetCheck(), BST_CHECKED); // another group
}

TEST_F(ButtonTest, SpaceClicksOnItsReleaseAndAKilledFocusCancelsIt) {
    CButton& button = Make(BS_PUSHBUTTON);
    CButton& other = Make(BS_PUSHBUTTON, "Other", CRect(10, 40, 110, 60), 2);
    button.SetFocus();
    m_parent->TakeEvents();
    SimulateKey(&button, VK_SPACE, true);
    EXPECT_TRUE(button.GetState() & BST_PUSHED);
    SimulateKey(&button, VK_SPACE, false);
    EXPECT_EQ(Commands(), (std::vector<std::string>{"command 1:0"}));
    // The second press is still pending when the focus moves. The release then arrives at a button
    // that never saw the press, so neither of the two may send a command.
    SimulateKey(&button, VK_SPACE, true);
    other.SetFocus();
    EXPECT_FALSE(button.GetState() & BST_PUSHED);
    SimulateKey(&other, VK_SPACE, false);
    EXPECT_TRUE(Commands().empty());
}

TEST_F(ButtonTest, AGroupBoxLetsTheMouseThroughAndAsksAsAStatic) {
    CButton& group = Make(BS_GROUPBOX, "Group", CRect(5, 5, 200, 100), 9);
    // HTTRANSPARENT passes the hit on to the windows underneath, which lets controls inside the
    // frame of the box be clicked.
    EXPECT_EQ(group.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(20, 20)), HTTRANSPARENT);
    EXPECT_EQ(group.SendMessage(WM_GETDLGCODE), DLGC_STATIC);
    m_parent->TakeEvents();
    group.Invalidate();
    Pump();
    const auto events = m_parent->TakeEvents();
    // 6 is CTLCOLOR_STATIC and 9 the id of the box: the colour request is that of a static
    // control, not of a button.
    EXPECT_NE(std::find(events.begin(), events.end(), "ctlcolor 6:9"), events.end());
}

TEST_F(ButtonTest, OwnerDrawnButtonsAskTheParentThenDrawThemselves) {
    // Drawn by the parent.
    m_parent->m_drawItems = true;
    CButton& drawn = Make(BS_OWNERDRAW, "", CRect(10, 10, 40, 30), 5);
    EXPECT_EQ(PixelOf(&drawn, 5, 5), kSiblingColour);
    const auto events = m_parent->TakeEvents();
    EXPECT_NE(std::find(events.begin(), events.end(), "drawitem 5"), events.end());
    // Left to the control's own object.
    struct CSelfDrawn : CButton {
        // A start value that differs from the state expected below, so the comparison cannot pass
        // unless DrawItem ran.
        UINT m_state = 0xFFFF;
        void DrawItem(LPDRAWITEMSTRUCT item) override {
            m_state = item->itemState;
            item->pDC->FillSolidRect(&item->rcItem, RGB(1, 2, 3));
        }
    } self;
    // Once the parent no longer draws, the button's own DrawItem has to supply the picture.
    m_parent->m_drawItems = false;
    ASSERT_TRUE(self.Create("", WS_VISIBLE | BS_OWNERDRAW, CRect(50, 10, 80, 30), m_parent.get(), 6));
    EXPECT_EQ(PixelOf(&self, 5, 5), RGB(1, 2, 3));
    SimulateMouse(&self, WM_LBUTTONDOWN, CPoint(3, 3));
    Pump();
    // The press selects the button and also gives it the focus, so both flags must reach DrawItem.
    EXPECT_EQ(self.m_state, ODS_SELECTED | ODS_FOCUS);
    SimulateMouse(&self, WM_LBUTTONUP, CPoint(3, 3));
}

TEST_F(ButtonTest, TheDefaultPushButtonHasABlackFrameAndCheckBoxesStandOnTheirParentsBrush) {
    CButton& normal = Make(BS_PUSHBUTTON, "Apply", CRect(10, 10, 80, 33), 1);
    CButton& dflt = Make(BS_DEFPUSHBUTTON, "OK", CRect(90, 10, 160, 33), 2);
    EXPECT_EQ(PixelOf(&normal, 0, 0), GetSysColor(COLOR_BTNHIGHLIGHT));
    // The frame takes the outermost pixel of the default button and moves the raised edge inwards
    // by one: the highlight is at (0, 0) on the normal button and at (1, 1) here.
    EXPECT_EQ(PixelOf(&dflt, 0, 0), GetSysColor(COLOR_WINDOWFRAME));
    EXPECT_EQ(PixelOf(&dflt, 1, 1), GetSysColor(COLOR_BTNHIGHLIGHT));
    m_parent->m_answer = EColourAnswer::Solid;
    CButton& check = Make(BS_AUTOCHECKBOX, "Loop", CRect(10, 50, 150, 66), 3);
    check.SetCheck(BST_CHECKED);
    // x = 130 lies near the right end of the 140 wide control, beyond the short caption, so the
    // pixel shows the background alone.
    EXPECT_EQ(PixelOf(&check, 130, 2), m_parent->m_solid);
    // The box: a sunken edge around a white inside with the black check mark.
    EXPECT_EQ(PixelOf(&check, 0, 1), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(PixelOf(&check, 3, 3), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(PixelOf(&check, 3 + 6, 1 + 3), GetSysColor(COLOR_WINDOWTEXT));
    m_parent->m_answer = EColourAnswer::Transparent;
    CButton& radio = Make(BS_AUTORADIOBUTTON, "Song", CRect(160, 50, 280, 66), 4);
    // The radio button starts at x = 160, so this is x = 270 of the parent, whose own colour there
    // must show through the transparent background.
    EXPECT_EQ(PixelOf(&radio, 110, 2), kRightColour);
    DumpSurface(m_parent.get(), "buttons");
}

} // namespace
