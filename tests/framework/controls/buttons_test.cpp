// Button grids: push, toggle and radio cells, and the single-grid button window.
#include "framework/app/framework_messages.h"
#include "framework/controls/button_ctrl.h"
#include "framework/controls/virtual_buttons.h"
#include "platform/ui/testing/simulation.h"
#include "tests/framework/controls/control_fixture.h"

namespace {

constexpr UINT kNormal = 9301; // 4 x 2 cells of 20 x 10
constexpr UINT kPressed = 9302;
constexpr UINT kChecked = 9303;
// Never registered, so a grid that asks for it has no bitmap to load.
constexpr UINT kEmpty = 9399;

using Note = ControlTest::CNote;

// Tests call the grid's mouse handlers directly, in the grid's own coordinates, without the
// container's hit testing. Only the button window test goes through simulated window messages.
class ButtonsTest : public ControlTest {
protected:
    // Runs once for the whole suite. The three bitmaps share one size, 4 * 20 by 2 * 10 pixels,
    // and differ in grey level.
    static void SetUpTestSuite() {
        RegisterSolidBitmap(kNormal, 80, 20, RGB(10, 10, 10));
        RegisterSolidBitmap(kPressed, 80, 20, RGB(100, 100, 100));
        RegisterSolidBitmap(kChecked, 80, 20, RGB(200, 200, 200));
    }

    // An ASSERT in a helper only leaves the helper, so after a failed Create the test body still
    // runs on.
    void Make(int nType) {
        ASSERT_TRUE(m_grid.Create(&m_container, 20, 0, 0, nType, 4, 2, kNormal, kPressed, kChecked));
    }
    // Press and release at two points, then deliver the posts.
    void Click(int xDown, int yDown, int xUp, int yUp) {
        m_grid.OnLButtonDown(MK_LBUTTON, xDown, yDown);
        m_grid.OnLButtonUp(0, xUp, yUp);
        Pump();
    }
    // Delivers waiting posts first, then empties the record, so a later call returns only newer
    // notes.
    std::vector<Note> Take() {
        Pump();
        std::vector<Note> notes = Notes();
        ClearNotes();
        return notes;
    }

    // Being a member of the derived fixture, the grid is destroyed before the container it sits
    // in.
    CVirtualButtons m_grid;
};

// Column is x * 4 / 80 and row is y * 2 / 20, rounded down: (79, 19) gives 3 and 1, (20, 9) gives
// 1 and 0. x = 80 is already outside.
TEST_F(ButtonsTest, CellsComeFromThePointByProportion) {
    Make(kButtonPush);
    int nColumn = -1;
    int nRow = -1;
    EXPECT_TRUE(m_grid.CellFromPoint(79, 19, nColumn, nRow));
    EXPECT_EQ(nColumn, 3);
    EXPECT_EQ(nRow, 1);
    EXPECT_TRUE(m_grid.CellFromPoint(20, 9, nColumn, nRow));
    EXPECT_EQ(nColumn, 1);
    EXPECT_EQ(nRow, 0);
    EXPECT_FALSE(m_grid.CellFromPoint(80, 5, nColumn, nRow));
}

TEST_F(ButtonsTest, PushCellPostsDownThenClick) {
    Make(kButtonPush);
    m_grid.OnLButtonDown(MK_LBUTTON, 25, 15);
    EXPECT_TRUE(m_grid.IsCellPressed(1, 1));
    // Notes() does not pump, so posts that are still waiting stay invisible here.
    EXPECT_TRUE(Notes().empty()) << "posted, not sent";
    m_grid.OnLButtonUp(0, 25, 15);
    EXPECT_FALSE(m_grid.IsCellPressed(1, 1));
    EXPECT_EQ(Take(),
              (std::vector<Note>{{UWM_BUTTON_DOWN, 20, MAKELPARAM(1, 1)}, {UWM_BUTTON_CLICK, 20, 0}}));
}

TEST_F(ButtonsTest, ToggleCellFlipsOnReleaseInside) {
    Make(kButtonToggle);
    Click(5, 5, 6, 6);
    EXPECT_TRUE(m_grid.IsCellChecked(0, 0));
    Click(5, 5, 6, 6);
    EXPECT_FALSE(m_grid.IsCellChecked(0, 0));
    // The down note carries the cell, here column 0 and row 0, while the click note carries the
    // new checked state: 1, then 0.
    EXPECT_EQ(Take(), (std::vector<Note>{{UWM_BUTTON_DOWN, 20, 0},
                                         {UWM_BUTTON_CLICK, 20, 1},
                                         {UWM_BUTTON_DOWN, 20, 0},
                                         {UWM_BUTTON_CLICK, 20, 0}}));
}

TEST_F(ButtonsTest, ReleaseOutsideThePressedCellOnlyReportsTheDown) {
    Make(kButtonToggle);
    m_grid.OnLButtonDown(MK_LBUTTON, 5, 5);
    // x = 45 falls in column 2, outside the held cell.
    m_grid.OnMouseMove(MK_LBUTTON, 45, 5);
    EXPECT_FALSE(m_grid.IsCellPressed(0, 0)) << "the held cell follows the mouse";
    m_grid.OnMouseMove(MK_LBUTTON, 6, 5);
    EXPECT_TRUE(m_grid.IsCellPressed(0, 0));
    // Releasing over another cell toggles neither the cell pressed nor the one under the mouse.
    m_grid.OnLButtonUp(0, 45, 5);
    EXPECT_FALSE(m_grid.IsCellChecked(0, 0));
    EXPECT_FALSE(m_grid.IsCellChecked(2, 0));
    EXPECT_EQ(Take(), (std::vector<Note>{{UWM_BUTTON_DOWN, 20, 0}}));
}

TEST_F(ButtonsTest, RadioChecksOneCellAndIgnoresTheCheckedOne) {
    Make(kButtonRadio);
    Click(5, 5, 5, 5);
    Click(65, 15, 65, 15);
    int nColumn = -1;
    int nRow = -1;
    EXPECT_TRUE(m_grid.FindChecked(nColumn, nRow));
    EXPECT_EQ(nColumn, 3);
    EXPECT_EQ(nRow, 1);
    EXPECT_FALSE(m_grid.IsCellChecked(0, 0));
    ClearNotes();
    // Pressing the checked radio cell still posts the down, but no click follows because the
    // choice did not change.
    Click(65, 15, 65, 15);
    EXPECT_EQ(Take(), (std::vector<Note>{{UWM_BUTTON_DOWN, 20, MAKELPARAM(3, 1)}}));
}

TEST_F(ButtonsTest, CellMarkedPressedByTheOwnerStaysPressedUntilRelease) {
    Make(kButtonPush);
    // Marked before the mouse goes down, the cell no longer follows the mouse: moving to column 3
    // leaves it pressed, and only the release clears it.
    m_grid.SetCellPressed(0, 0, true);
    m_grid.OnLButtonDown(MK_LBUTTON, 5, 5);
    m_grid.OnMouseMove(MK_LBUTTON, 70, 5);
    EXPECT_TRUE(m_grid.IsCellPressed(0, 0));
    m_grid.OnLButtonUp(0, 70, 5);
    EXPECT_FALSE(m_grid.IsCellPressed(0, 0));
}

TEST_F(ButtonsTest, OtherButtonsAndKeysDoNothing) {
    Make(kButtonToggle);
    m_grid.OnRButtonDown(MK_RBUTTON, 5, 5);
    m_grid.OnRButtonUp(0, 5, 5);
    m_grid.OnKeyDown(VK_SPACE, 1, 0);
    m_grid.OnMouseWheel(0, 120, 0, 0);
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(m_grid.IsCellChecked(0, 0));
}

// Refused in turn: an unknown type, zero columns, a missing bitmap, and 100 columns on a bitmap 80
// pixels wide, which would leave less than one pixel per cell.
TEST_F(ButtonsTest, CreationRefusesBadTypesGridsAndBitmaps) {
    EXPECT_FALSE(m_grid.Create(&m_container, 20, 0, 0, 3, 1, 1, kNormal, 0, 0));
    EXPECT_FALSE(m_grid.Create(&m_container, 20, 0, 0, kButtonPush, 0, 1, kNormal, 0, 0));
    EXPECT_FALSE(m_grid.Create(&m_container, 20, 0, 0, kButtonPush, 1, 1, kEmpty, 0, 0));
    EXPECT_FALSE(m_grid.Create(&m_container, 20, 0, 0, kButtonPush, 100, 1, kNormal, 0, 0));
    // A refused control must not remain in the container's list.
    EXPECT_EQ(m_container.GetControlCount(), 0);
}

TEST_F(ButtonsTest, EnableMarksEveryCell) {
    Make(kButtonPush);
    m_grid.Enable(false);
    EXPECT_TRUE(m_grid.IsDisabled());
    m_grid.Enable(true);
    EXPECT_FALSE(m_grid.IsDisabled());
}

TEST_F(ButtonsTest, ButtonWindowSizesItselfToItsGridAndUsesItsIdForBoth) {
    CButtonCtrl pads;
    ASSERT_TRUE(pads.CreateToggle(&m_parent, 4004, 30, 40, 4, 2, kNormal, kPressed, kChecked));
    CRect rect;
    pads.GetWindowRect(&rect);
    // GetWindowRect gives screen coordinates, so they are converted to the parent's before
    // comparing. The size is that of the bitmap: 30 + 80 is 110 and 40 + 20 is 60.
    m_parent.ScreenToClient(&rect);
    EXPECT_EQ(rect, CRect(30, 40, 110, 60));
    EXPECT_EQ(pads.GetControlCount(), 1);
    ClearNotes();
    SimulateMouse(&pads, WM_LBUTTONDOWN, CPoint(25, 5));
    SimulateMouse(&pads, WM_LBUTTONUP, CPoint(25, 5));
    Pump();
    ASSERT_EQ(m_parent.Of(UWM_BUTTON_CLICK).size(), 1u);
    // The high word is the control's id and the low word the window's; here both are 4004.
    EXPECT_EQ(m_parent.Of(UWM_BUTTON_CLICK)[0].wParam, (WPARAM{4004} << 16) | 4004);
    EXPECT_EQ(m_parent.Of(UWM_BUTTON_CLICK)[0].lParam, 1);
    EXPECT_TRUE(pads.IsCellChecked(1, 0));
}

} // namespace
