/*
 * Checks that a report list saves, restores and resets its column widths and order, moves its
 * selection and fits its columns to their text. The fixture opens a profile in a scratch folder
 * and a parent window that supplies the cell text, and MakeList then builds each list under that
 * parent. Tests either save from one list and load into a fresh one, or write raw profile bytes
 * with Store to present values that a save would not produce. The state compared is read back from
 * the control itself through Widths and Order.
 */
#include "framework/controls/list_ctrl_ex.h"

#include "platform/settings/app_profile.h"
#include "platform/ui/testing/simulation.h"
#include "tests/devices/test_files.h"
#include "tests/support/ui_test_fixture.h"

#include <cstdio>
#include <vector>

namespace {

constexpr const char* kSection = "Settings";
constexpr const char* kWidths = "Event Column Width";
constexpr const char* kOrder = "Event Column Order";

// A list with the default-width table filled, as a derived list may do.
class CListWithDefaults : public CListCtrlEx {
public:
    // Takes the table by value and moves it on, so a test can pass a braced list directly.
    void UseDefaults(std::vector<int> widths) { SetDefaultWidths(std::move(widths)); }
};

// An owner-data parent: every cell reads "row.column", column 3 longer.
class CAnsweringParent : public CWnd {
protected:
    // An LVS_OWNERDATA list holds no text and asks its parent for it with LVN_GETDISPINFO. The
    // text here is the row number, with "a longer comment " before it in column 3, so row 9
    // answers "9" and "a longer comment 9".
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == LVN_GETDISPINFO) {
            auto* info = reinterpret_cast<NMLVDISPINFO*>(lParam);
            // A request may ask for something other than text, and the text buffer is there to be
            // written only when LVIF_TEXT is set.
            if (info->item.mask & LVIF_TEXT)
                std::snprintf(info->item.pszText, static_cast<std::size_t>(info->item.cchTextMax),
                              info->item.iSubItem == 3 ? "a longer comment %d" : "%d", info->item.iItem);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class ListCtrlExTest : public CUiTest {
protected:
    void SetUp() override {
        CUiTest::SetUp();
        // The save and load calls and Store all go through the application profile, so it has to
        // be open before a test body runs.
        OpenAppProfile("Veltrani", "List Test", m_folder.File("").c_str());
        ASSERT_TRUE(
            m_parent.CreateEx(0, nullptr, "page", WS_POPUP | WS_VISIBLE, 450, 0, 600, 300, kNoWindow, 0));
        Pump();
    }
    void TearDown() override {
        // Undoes SetUp in reverse order, ending with the base fixture.
        m_parent.DestroyWindow();
        CloseAppProfile();
        CUiTest::TearDown();
    }
    // A list of columns 0..count - 1, each 50 + 10 x index wide, with items.
    void MakeList(CListCtrlEx& list, int columns, int items = 10, DWORD style = LVS_SINGLESEL) {
        // The style argument is combined with the fixed flags, so passing 0 instead of the default
        // gives a multiple-selection list. A failed assertion here leaves only this helper, not
        // the calling test.
        ASSERT_TRUE(
            list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS | style,
                        CRect(0, 0, 580, 280), &m_parent, 700));
        // LVS_EX_HEADERDRAGDROP lets a header be dragged to another place, which the column order
        // test depends on.
        list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP);
        for (int i = 0; i < columns; ++i) {
            char title[32];
            std::snprintf(title, sizeof title, "Column %d", i);
            list.InsertColumn(i, title, LVCFMT_LEFT, 50 + 10 * i);
        }
        // For an owner-data list this only sets the count; no items are inserted.
        list.SetItemCount(items);
    }
    // Indexed by column number, not by position on screen, so reordering columns does not reorder
    // the result.
    static std::vector<int> Widths(const CListCtrlEx& list) {
        std::vector<int> widths;
        for (int i = 0; i < list.GetHeaderCtrl()->GetItemCount(); ++i)
            widths.push_back(list.GetColumnWidth(i));
        return widths;
    }
    // Element p is the column shown at position p: {3, 0, 1, 2, 4} means that column 3 is
    // leftmost.
    static std::vector<int> Order(const CListCtrlEx& list) {
        std::vector<int> order(static_cast<std::size_t>(list.GetHeaderCtrl()->GetItemCount()));
        list.GetColumnOrderArray(order.data(), static_cast<int>(order.size()));
        return order;
    }
    // Writes each value as four bytes, lowest first, so 0x00010064 becomes 64 00 01 00. Going
    // round SaveColumnWidths and SaveColumnOrder allows entries that they would not write.
    void Store(const char* entry, const std::vector<std::uint32_t>& values) {
        std::vector<BYTE> data;
        for (const std::uint32_t value : values)
            for (int shift = 0; shift < 32; shift += 8)
                data.push_back(static_cast<BYTE>(value >> shift));
        ASSERT_TRUE(GetAppProfile()->WriteProfileBinary(kSection, entry, data.data(),
                                                        static_cast<UINT>(data.size())));
    }

    CScratchFolder m_folder;
    CAnsweringParent m_parent;
};

TEST_F(ListCtrlExTest, StoredWidthsComeBackOnlyForTheSameColumnCount) {
    CListCtrlEx seven;
    MakeList(seven, 7);
    seven.SetColumnWidth(2, 133);
    seven.SetColumnWidth(6, 41);
    ASSERT_TRUE(seven.SaveColumnWidths(kSection, kWidths));
    // Read back from the control after the two changes: 50, 60, 133, 80, 90, 100, 41.
    const std::vector<int> saved = Widths(seven);
    seven.DestroyWindow();

    // Written when the list had seven columns: a list of six keeps its creation widths.
    CListCtrlEx six;
    MakeList(six, 6);
    const std::vector<int> created = Widths(six);
    EXPECT_FALSE(six.LoadColumnWidths(kSection, kWidths));
    EXPECT_EQ(Widths(six), created);
    six.DestroyWindow();

    CListCtrlEx again;
    MakeList(again, 7);
    EXPECT_TRUE(again.LoadColumnWidths(kSection, kWidths));
    EXPECT_EQ(Widths(again), saved);
    EXPECT_FALSE(again.LoadColumnWidths(kSection, "No Such Entry"));
}

TEST_F(ListCtrlExTest, AStoredWidthIsItsLow16BitsAndBelow8PixelsTheDefault) {
    // The low halves are 100, 3, 0 and 32. The middle two are under 8 pixels, so they are
    // replaced: by the creation widths 60 and 70 in the plain list, by 22 and 33 from the table in
    // the second one.
    Store(kWidths, {0x00010064u, 3u, 0u, 0xFFFF0020u});
    CListCtrlEx list;
    MakeList(list, 4);
    ASSERT_TRUE(list.LoadColumnWidths(kSection, kWidths));
    EXPECT_EQ(Widths(list), (std::vector<int>{100, 60, 70, 32}));
    list.DestroyWindow();

    CListWithDefaults table;
    MakeList(table, 4);
    table.UseDefaults({11, 22, 33, 44});
    ASSERT_TRUE(table.LoadColumnWidths(kSection, kWidths));
    EXPECT_EQ(Widths(table), (std::vector<int>{100, 22, 33, 32}));
}

TEST_F(ListCtrlExTest, TheOrderAfterTheUserDraggedColumn3ToTheFrontComesBack) {
    CListCtrlEx list;
    MakeList(list, 5);
    CHeaderCtrl* header = list.GetHeaderCtrl();
    CRect title;
    header->GetItemRect(3, &title);
    // With widths 50, 60, 70 and 80, column 3 spans 180 to 260 and is grabbed at 220.
    const CPoint grab = title.CenterPoint();
    SimulateMouse(header, WM_LBUTTONDOWN, grab);
    // Moves in small steps, as a hand would, since the header takes a press for a drag only once
    // the mouse has travelled. From 220 the loop ends at 10, and the move after it reaches 2, in
    // the left half of column 0, so the drop lands before that column.
    for (int x = grab.x; x > 2; x -= 15)
        SimulateMouse(header, WM_MOUSEMOVE, CPoint(x, grab.y));
    SimulateMouse(header, WM_MOUSEMOVE, CPoint(2, grab.y));
    SimulateMouse(header, WM_LBUTTONUP, CPoint(2, grab.y));
    ASSERT_EQ(Order(list), (std::vector<int>{3, 0, 1, 2, 4}));
    ASSERT_TRUE(list.SaveColumnOrder(kSection, kOrder));
    list.DestroyWindow();

    CListCtrlEx again;
    MakeList(again, 5);
    EXPECT_TRUE(again.LoadColumnOrder(kSection, kOrder));
    EXPECT_EQ(Order(again), (std::vector<int>{3, 0, 1, 2, 4}));
    again.ResetColumnOrder();
    EXPECT_EQ(Order(again), (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(ListCtrlExTest, AStoredOrderThatIsNoPermutationOrOfAnotherCountChangesNothing) {
    // In turn: a duplicate, an index one past the end, an index that is -1 when read as signed,
    // one entry too few and one too many.
    const std::vector<std::vector<std::uint32_t>> refused = {
        {0, 0, 1, 2}, {0, 1, 2, 4}, {0xFFFFFFFFu, 0, 1, 2}, {0, 1, 2}, {0, 1, 2, 3, 4},
    };
    CListCtrlEx list;
    MakeList(list, 4);
    // Starting from an order other than the default shows up a refused load that resets the
    // columns as well as one that applies part of the entry.
    int moved[4] = {1, 0, 3, 2};
    list.SetColumnOrderArray(4, moved);
    for (const auto& values : refused) {
        Store(kOrder, values);
        EXPECT_FALSE(list.LoadColumnOrder(kSection, kOrder)) << values.size() << " " << values[0];
        EXPECT_EQ(Order(list), (std::vector<int>{1, 0, 3, 2}));
    }
}

struct tagSelectCase {
    const char* what;
    std::vector<int> selectedBefore;
    int index;
    std::vector<int> selectedAfter;
    int focusedAfter;
};

TEST_F(ListCtrlExTest, SelectItemMovesTheOneSelection) {
    const std::vector<tagSelectCase> cases = {
        {"none to item 4", {}, 4, {4}, 4},
        {"item 2 to item 5", {2}, 5, {5}, 5},
        {"-1 leaves no selection", {2}, -1, {}, -1},
        {"past the end only deselects", {2}, 10, {}, -1},
        {"two selected, -1 clears both", {2, 6}, -1, {}, -1},
        {"two selected, an index clears the first only", {2, 6}, 0, {0, 6}, 0},
    };
    for (const tagSelectCase& c : cases) {
        CListCtrlEx list;
        MakeList(list, 3, 10, 0); // multiple selection, so that two can be selected
        // Only one item can have the focus, so with {2, 6} it ends on 6 while both stay selected.
        for (const int item : c.selectedBefore)
            list.SetItemState(item, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        list.SelectItem(c.index, FALSE);
        std::vector<int> selected;
        // Starting from -1 includes item 0 in the search; each later call continues after the item
        // just found.
        for (int item = list.GetNextItem(-1, LVNI_SELECTED); item >= 0;
             item = list.GetNextItem(item, LVNI_SELECTED))
            selected.push_back(item);
        EXPECT_EQ(selected, c.selectedAfter) << c.what;
        EXPECT_EQ(list.GetNextItem(-1, LVNI_FOCUSED), c.focusedAfter) << c.what;
        EXPECT_EQ(list.GetSelectedItem(), c.selectedAfter.empty() ? -1 : c.selectedAfter.front()) << c.what;
        list.DestroyWindow();
    }
    CListCtrlEx empty;
    MakeList(empty, 3, 0);
    // In an empty list even index 0 is past the end, so nothing gets selected.
    empty.SelectItem(0, TRUE);
    EXPECT_EQ(empty.GetSelectedItem(), -1);
    empty.DestroyWindow();

    // Asked to, it scrolls the item fully into view.
    CListCtrlEx many;
    MakeList(many, 3, 1000);
    many.SelectItem(500, TRUE);
    EXPECT_LE(many.GetTopIndex(), 500);
    // GetCountPerPage counts only fully visible rows, so top + count - 1 is the last row shown
    // whole.
    EXPECT_GE(many.GetTopIndex() + many.GetCountPerPage() - 1, 500);
}

TEST_F(ListCtrlExTest, ResetAndAutoSizeSetTheWidths) {
    CListWithDefaults list;
    MakeList(list, 4);
    // Without a default table there is nothing to reset to, and the call reports false.
    EXPECT_FALSE(list.ResetColumnWidths());
    list.UseDefaults({128, 104, 56, 64});
    list.SetColumnWidth(1, 10);
    EXPECT_TRUE(list.ResetColumnWidths());
    EXPECT_EQ(Widths(list), (std::vector<int>{128, 104, 56, 64}));
    list.AutoSizeColumns();
    const std::vector<int> fitted = Widths(list);
    EXPECT_LT(fitted[0], 40);             // "9" at most
    EXPECT_GT(fitted[3], fitted[2] + 40); // "a longer comment 9"
}

} // namespace
