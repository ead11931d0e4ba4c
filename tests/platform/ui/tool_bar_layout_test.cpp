// How toolbar buttons fall into rows: wrapping to a width, the size of the block, and fitting a length,
// as tables of button strings.
#include "platform/ui/tool_bar_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// b: a button of 23 x 22; T: a tall button of 23 x 30; |: a separator (8 wide, or 8 high when it ends
// a row); c: a separator with a command id (the place of a control, 50 wide); h: a hidden button.
std::vector<tagToolButton> Buttons(const std::string& layout) {
    std::vector<tagToolButton> buttons;
    UINT id = 100;
    for (char kind : layout) {
        tagToolButton button;
        // The number goes up for each character, separators included, so a button's id is 100 plus
        // its index unless it is reset below.
        button.nID = id++;
        if (kind == '|' || kind == 'c')
            button.fsStyle = TBSTYLE_SEP;
        // A zero id marks a plain separator. A separator that keeps its id is the place of a
        // control, and SizesOf tells the two apart by this.
        if (kind == '|')
            button.nID = 0;
        if (kind == 'h')
            button.fsState |= TBSTATE_HIDDEN;
        if (kind == 'T')
            button.nImage = 1; // marks the tall one for the size function
        buttons.push_back(button);
    }
    return buttons;
}

// The returned function keeps a reference to the vector, so the vector must outlive it and must be
// the same one that is laid out. It reads the buttons anew on each call, so a row mark set during
// the layout changes a separator's size at once.
ToolButtonSizeFn SizesOf(const std::vector<tagToolButton>& buttons) {
    return [&buttons](int nIndex) {
        const tagToolButton& button = buttons[static_cast<std::size_t>(nIndex)];
        if (button.IsSeparator() && button.nID != 0)
            return CSize(50, 22);
        // Once a plain separator ends a row, it takes no width and adds 8 to the height instead.
        if (button.IsSeparator())
            return button.EndsRow() ? CSize(0, 8) : CSize(8, 22);
        return CSize(23, button.nImage == 1 ? 30 : 22);
    };
}

// The indices of the buttons that end a row.
std::vector<int> RowEnds(const std::vector<tagToolButton>& buttons) {
    std::vector<int> ends;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i].EndsRow())
            ends.push_back(static_cast<int>(i));
    }
    return ends;
}

struct tagWrapCase {
    const char* name;
    const char* layout;
    int width;
    int rows;
    // The last row ends without a mark, so a case has one index fewer here than it has rows.
    std::vector<int> ends;
};

TEST(ToolBarLayoutTest, WrapBreaksRowsWhereTheyMayEnd) {
    // For "bb|bb", two buttons and the separator take 46 + 8 = 54. At width 60 the next button
    // overflows (77) and the break goes back to index 2; at width 50 the separator itself
    // overflows and still ends the row. For "bcb" at width 60, 23 + 50 = 73 forces a break after
    // the first button, and the remaining 73 stay on one row because a control's place may not end
    // it.
    const tagWrapCase cases[] = {
        {"everything fits", "bbb", 100, 1, {}},
        {"exactly full, then a button too many", "bbbb", 69, 2, {2}},
        {"breaks at the separator before the overflow", "bb|bb", 60, 2, {2}},
        {"the overflowing separator itself ends the row", "bb|bb", 50, 2, {2}},
        {"without a separator, at the button before", "bbbbb", 50, 3, {1, 3}},
        {"hidden buttons take no room", "bhbb", 46, 2, {2}},
        {"never at a control's place; a row that cannot break stays wide", "bcb", 60, 2, {0}},
        {"width 0: one button a row", "bbb", 0, 3, {0, 1}},
    };
    for (const tagWrapCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<tagToolButton> buttons = Buttons(c.layout);
        // The call returns the number of rows and leaves the breaks as marks in the buttons, which
        // is where RowEnds finds them.
        EXPECT_EQ(WrapButtons(buttons, c.width, SizesOf(buttons)), c.rows);
        EXPECT_EQ(RowEnds(buttons), c.ends);
    }
}

TEST(ToolBarLayoutTest, WrapClearsTheMarksOfAnEarlierLayout) {
    std::vector<tagToolButton> buttons = Buttons("bb|bb");
    // Width 0 forces breaks, so there are old marks to clear; the assertion after it makes sure of
    // that. If they survived, the wide layout would still report rows.
    WrapButtons(buttons, 0, SizesOf(buttons));
    ASSERT_FALSE(RowEnds(buttons).empty());
    EXPECT_EQ(WrapButtons(buttons, 1000, SizesOf(buttons)), 1);
    EXPECT_TRUE(RowEnds(buttons).empty());
}

struct tagSizeCase {
    const char* name;
    const char* layout;
    std::vector<int> ends;
    CSize size;
};

TEST(ToolBarLayoutTest, BlockSizeIsTheWidestRowAndTheRowsHeights) {
    // In "bb|bb" the separator at index 2 adds its 8 between two rows: 22 + 8 + 22 = 52. In "bT|b"
    // the tall button sets the first row's height: 30 + 8 + 22 = 60.
    const tagSizeCase cases[] = {
        {"one row", "bbb", {}, CSize(69, 22)},
        {"a separator that ends a row adds its height below it", "bb|bb", {2}, CSize(46, 52)},
        {"a button that ends a row belongs to it", "bbbb", {1}, CSize(46, 44)},
        {"a row is as high as its tallest button", "bT|b", {2}, CSize(46, 60)},
        {"hidden buttons count for nothing", "bhb", {}, CSize(46, 22)},
        {"no buttons", "", {}, CSize(0, 0)},
    };
    for (const tagSizeCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<tagToolButton> buttons = Buttons(c.layout);
        // The marks are set by hand, so the size is tested without depending on WrapButtons.
        for (int end : c.ends)
            buttons[static_cast<std::size_t>(end)].fsState |= TBSTATE_WRAP;
        EXPECT_EQ(CalcButtonsSize(buttons, SizesOf(buttons)), c.size);
    }
}

struct tagFitCase {
    const char* name;
    const char* layout;
    // The room to fill: a width when vertical is false, a height when it is true.
    int length;
    bool vertical;
    CSize size;
    std::vector<int> ends;
};

TEST(ToolBarLayoutTest, FitFindsTheNarrowestBlockForTheLength) {
    // Ten buttons in 100 give four a row (92), so three rows of 22 make 66. In the vertical cases
    // six buttons in two columns are 66 high; a height of 50 is too low for that, so three columns
    // (69 x 44) are the narrowest that fit. With a height of 10 even one row of 22 is too high,
    // and the single row is the result.
    const tagFitCase cases[] = {
        {"horizontal: the rows the width gives, each as narrow as they may be",
         "bbbbbbbbbb",
         100,
         false,
         CSize(92, 66),
         {3, 7}},
        {"horizontal: one row when everything fits", "bbb|bbb", 200, false, CSize(146, 22), {}},
        {"horizontal: two rows split at the separator", "bbb|bbb", 100, false, CSize(69, 52), {3}},
        {"vertical: a height some width gives exactly", "bbbbbb", 66, true, CSize(46, 66), {1, 3}},
        {"vertical: no width gives the height; the narrowest that is not higher",
         "bbbbbb",
         50,
         true,
         CSize(69, 44),
         {2}},
        {"vertical: room for one column", "bbbbbb", 200, true, CSize(23, 132), {0, 1, 2, 3, 4}},
        {"vertical: too low even for one row", "bbbbbb", 10, true, CSize(138, 22), {}},
    };
    for (const tagFitCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<tagToolButton> buttons = Buttons(c.layout);
        // The returned size and the marks left in the buttons must describe the same layout, so
        // both are checked.
        EXPECT_EQ(FitButtons(buttons, c.length, c.vertical, SizesOf(buttons)), c.size);
        EXPECT_EQ(RowEnds(buttons), c.ends);
    }
}

} // namespace
