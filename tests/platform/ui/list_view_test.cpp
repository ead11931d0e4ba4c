/*
 * Drives a report-style list that stores no cell texts, using simulated mouse and key input, and
 * checks its columns, selection, hit tests, paging, cell editing and painting. The parent's
 * callback answers each request for a cell from its row and column numbers and records which rows
 * were asked for, which lets tests tell whether the list stays within the rows on screen. Other
 * notifications become text notes that are compared with strings built in the same format.
 * MakeList has to run first; it also empties the notes, so what a test reads later comes from its
 * own actions.
 */
#include "platform/ui/bitmap.h"
#include "platform/ui/edit.h"
#include "platform/ui/font.h"
#include "platform/ui/image_list.h"
#include "platform/ui/list_view.h"
#include "platform/ui/sys_colors.h"
#include "platform/ui/testing/list_probe.h"
#include "platform/ui/testing/simulation.h"
#include "tests/platform/ui/list_fixture.h"
#include "tests/support/surface_dump.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

// Builds the text CNotesWnd::WindowProc writes for a state change, with the code cast to int as it
// is there so that both print alike. For id 601, item 2, from 0 to 3, the note ends in "item 2
// 0->3".
std::string Changed(int id, int item, UINT from, UINT to) {
    char note[96];
    std::snprintf(note, sizeof note, "notify %d:%d item %d %u->%u", id, static_cast<int>(LVN_ITEMCHANGED),
                  item, from, to);
    return note;
}

// Matches the note for a click or double-click, which has the column after a dot: row 6, column 2
// ends in "item 6.2", and a point outside the rows ends in "item -1.0".
std::string Activated(int id, UINT code, int item, int subItem) {
    char note[96];
    std::snprintf(note, sizeof note, "notify %d:%d item %d.%d", id, static_cast<int>(code), item, subItem);
    return note;
}

// The header's notification as the parent writes it down.
std::string HeaderNote(UINT code) {
    // The text ends after the code because WindowProc adds item details only for list changes and
    // clicks, so it can be compared with a whole note.
    char note[64];
    std::snprintf(note, sizeof note, "notify 0:%d", static_cast<int>(code));
    return note;
}

// Whether the notes hold one that starts with the code's.
bool HasCode(const std::vector<std::string>& notes, UINT code) {
    char prefix[32];
    // Searching from the colon on leaves out the control id in front of it, so the code is found
    // whichever control sent it.
    std::snprintf(prefix, sizeof prefix, ":%d", static_cast<int>(code));
    return std::any_of(notes.begin(), notes.end(),
                       [&](const std::string& note) { return note.find(prefix) != std::string::npos; });
}

constexpr UINT kBoth = LVIS_SELECTED | LVIS_FOCUSED;

// An owner-data list of four columns whose parent answers every cell ("row.column") and notes the rows
// it was asked for.
class ListViewTest : public ListControlTest {
protected:
    void SetUp() override {
        ListControlTest::SetUp();
        m_font.CreatePointFont(80, "MS Sans Serif");
        // Takes only requests for cell data; false sends every other message on to the framework.
        // A request that is taken is answered with m_result, which stays 0.
        m_parent->m_onMessage = [this](UINT message, WPARAM, LPARAM lParam) {
            if (message != WM_NOTIFY || reinterpret_cast<const NMHDR*>(lParam)->code != LVN_GETDISPINFO)
                return false;
            auto* info = reinterpret_cast<NMLVDISPINFO*>(lParam);
            m_asked.insert(info->item.iItem);
            ++m_asks;
            // The mask names the fields the list wants, and only those are filled. Text is cut to
            // the buffer size the list gives, including the terminating zero.
            if (info->item.mask & LVIF_TEXT)
                std::snprintf(info->item.pszText, static_cast<std::size_t>(info->item.cchTextMax), "%d.%d",
                              info->item.iItem, info->item.iSubItem);
            // Images repeat every three rows and indents every two: row 2 gets image 2 and indent
            // 0, row 3 gets image 0 and indent 1. The painting test relies on both.
            if (info->item.mask & LVIF_IMAGE)
                info->item.iImage = info->item.iItem % 3;
            if (info->item.mask & LVIF_INDENT)
                info->item.iIndent = info->item.iItem % 2;
            return true;
        };
    }
    void TearDown() override {
        // The list goes first, while its parent window and the callback that answers it still
        // exist.
        m_list.reset();
        ListControlTest::TearDown();
    }
    // Creates the list in m_list, or in the caller's object, which the caller then keeps and must
    // take down. In the second case m_list stays empty, so List(), CellPoint() and Click() can't
    // be used. The tests count on the column widths 100, 90, 60 and 120, which add up to 370.
    void MakeList(DWORD style, int count, CListCtrl* list = nullptr) {
        if (!list) {
            m_list = std::make_unique<CListCtrl>();
            list = m_list.get();
        }
        ASSERT_TRUE(list->Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA | style,
                                 CRect(10, 10, 400, 300), m_parent.get(), 601));
        list->ModifyStyleEx(0, WS_EX_CLIENTEDGE);
        list->SetFont(&m_font);
        list->SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP);
        list->InsertColumn(0, "Status", LVCFMT_LEFT, 100);
        list->InsertColumn(1, "Position", LVCFMT_LEFT, 90);
        list->InsertColumn(2, "Channel", LVCFMT_RIGHT, 60);
        list->InsertColumn(3, "Comment", LVCFMT_LEFT, 120);
        list->SetItemCount(count);
        // Throws away whatever the parent noted while the list was being built.
        Notes();
    }
    CListCtrl& List() { return *m_list; }
    // Gives client coordinates taken from the cell's current rectangle, so the point follows
    // column order, widths and scrolling.
    CPoint CellPoint(int item, int subItem) {
        CRect rect;
        EXPECT_TRUE(List().GetSubItemRect(item, subItem, LVIR_LABEL, rect));
        return rect.CenterPoint();
    }
    void Click(CPoint point) {
        SimulateMouse(m_list.get(), WM_LBUTTONDOWN, point);
        SimulateMouse(m_list.get(), WM_LBUTTONUP, point);
    }
    // Keeps state changes and double-clicks. Since Notes() hands over everything, notes of other
    // kinds are lost to later calls as well.
    std::vector<std::string> ItemNotes() {
        std::vector<std::string> kept;
        for (const std::string& note : Notes()) {
            if (HasCode({note}, LVN_ITEMCHANGED) || HasCode({note}, NM_DBLCLK))
                kept.push_back(note);
        }
        return kept;
    }
    // Paints what is shown and gives the rows asked for meanwhile.
    std::set<int> PaintAndTakeAsked() {
        // Rows asked for before this point, by a key press or a scroll for instance, must not
        // count towards the paint.
        m_asked.clear();
        CBitmap picture;
        EXPECT_TRUE(CopyWindowSurface(m_list.get(), picture));
        std::set<int> asked;
        asked.swap(m_asked);
        return asked;
    }

    CFont m_font;
    std::unique_ptr<CListCtrl> m_list;
    std::set<int> m_asked;
    // Counts every request, while m_asked holds each row once: four separate requests for the
    // cells of one row add 4 here and one entry there.
    long m_asks = 0;
};

TEST_F(ListViewTest, ColumnsKeepTheirWidthsAndTakeOnlyAPermutationAsTheirOrder) {
    MakeList(LVS_SINGLESEL, 10);
    CHeaderCtrl* header = List().GetHeaderCtrl();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->GetItemCount(), 4);
    EXPECT_EQ(List().GetColumnWidth(0), 100);
    EXPECT_EQ(List().GetColumnWidth(2), 60);
    EXPECT_TRUE(List().SetColumnWidth(2, 75));
    EXPECT_EQ(List().GetColumnWidth(2), 75);
    HDITEM item;
    // The header is asked directly, to show that a width set through the list reaches it too.
    item.mask = HDI_WIDTH;
    ASSERT_TRUE(header->GetItem(2, &item));
    EXPECT_EQ(item.cxy, 75);

    int order[4] = {3, 0, 2, 1};
    // The array names columns from left to right, so {3, 0, 2, 1} puts column 3 at the far left
    // and OrderToIndex(0) gives 3.
    EXPECT_TRUE(List().SetColumnOrderArray(4, order));
    int read[4] = {};
    EXPECT_TRUE(List().GetColumnOrderArray(read, 4));
    EXPECT_EQ(std::vector<int>(read, read + 4), (std::vector<int>{3, 0, 2, 1}));
    EXPECT_EQ(header->OrderToIndex(0), 3);
    // Not a permutation, or not as many as there are columns: refused, nothing changes.
    for (const std::vector<int>& bad : {std::vector<int>{0, 0, 1, 2}, std::vector<int>{0, 1, 2, 4},
                                        std::vector<int>{-1, 0, 1, 2}, std::vector<int>{0, 1, 2}}) {
        // The loop's vectors are const, and the call is given a writable array.
        std::vector<int> copy = bad;
        EXPECT_FALSE(List().SetColumnOrderArray(static_cast<int>(copy.size()), copy.data()));
    }
    // Reading needs room for exactly as many entries as there are columns, so 3 is refused for
    // four columns.
    EXPECT_FALSE(List().GetColumnOrderArray(read, 3));
    List().GetColumnOrderArray(read, 4);
    EXPECT_EQ(std::vector<int>(read, read + 4), (std::vector<int>{3, 0, 2, 1}));
    // The cells follow the order: column 3 is shown first.
    CRect first;
    CRect status;
    List().GetSubItemRect(0, 3, LVIR_LABEL, first);
    List().GetSubItemRect(0, 0, LVIR_LABEL, status);
    EXPECT_LT(first.left, status.left);
    EXPECT_TRUE(List().DeleteColumn(3));
    EXPECT_EQ(header->GetItemCount(), 3);
}

TEST_F(ListViewTest, OwnerDataOfAHundredThousandRowsAsksOnlyForTheRowsShown) {
    MakeList(LVS_SINGLESEL | LVS_SHOWSELALWAYS, 100000);
    EXPECT_EQ(List().GetItemCount(), 100000);
    const int page = List().GetCountPerPage();
    EXPECT_GE(page, 10);
    std::set<int> asked = PaintAndTakeAsked();
    ASSERT_FALSE(asked.empty());
    // The set is sorted, so its last entry is the highest row asked for. Rows 0 to page - 1 fit
    // whole and the next may show in part; the bound leaves one more.
    EXPECT_LE(*asked.rbegin(), page + 1);
    EXPECT_GE(*asked.begin(), 0);

    EXPECT_TRUE(List().EnsureVisible(99999, FALSE));
    // With row 99999 at the bottom and 15 rows to a page, the top row is 99985, and the bound of
    // 99984 allows for one row more.
    EXPECT_GE(List().GetTopIndex(), 99999 - page);
    asked = PaintAndTakeAsked();
    ASSERT_FALSE(asked.empty());
    EXPECT_GE(*asked.begin(), 99999 - page - 1);
    DumpSurface(m_list.get(), "list_view_at_the_end");

    // Paging through a thousand rows, painting every page, stays within the rows on screen.
    List().SetFocus();
    List().EnsureVisible(0, FALSE);
    List().SetItemState(0, kBoth, kBoth);
    // Reset after the jumps above, so that the total covers the paging loop alone.
    m_asks = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 1000 / page; ++i) {
        SimulateKeyStroke(m_list.get(), VK_NEXT);
        asked = PaintAndTakeAsked();
        const int top = List().GetTopIndex();
        ASSERT_FALSE(asked.empty());
        EXPECT_GE(*asked.begin(), top - 1);
        EXPECT_LE(*asked.rbegin(), top + page + 1);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Allows three requests for each of the four cells in page + 2 rows. With 15 rows to a page
    // that is 66 * 17 * 4 * 3 = 13464 requests, far fewer than the list has cells.
    EXPECT_LT(m_asks, static_cast<long>(1000 / page) * (page + 2) * 4 * 3);
    EXPECT_LT(seconds, 5.0);
    // Each Page Down advances page - 1 rows, since one row stays in view. With 15 rows, 66 strokes
    // reach row 924; with the smallest page accepted above, 10, 100 strokes reach exactly 900.
    EXPECT_GE(List().GetNextItem(-1, LVNI_SELECTED), 900);
}

TEST_F(ListViewTest, SelectionChangesTellEveryItemWhoseStateChangedLosersFirst) {
    MakeList(LVS_SINGLESEL | LVS_SHOWSELALWAYS, 10);
    Click(CellPoint(2, 1));
    EXPECT_EQ(ItemNotes(), (std::vector<std::string>{Changed(601, 2, 0, kBoth)}));
    EXPECT_EQ(List().GetNextItem(-1, LVNI_SELECTED), 2);
    Click(CellPoint(5, 3));
    // Row 2 must lose its state before row 5 gains it, so the order of the two notes matters as
    // well as their content.
    EXPECT_EQ(ItemNotes(), (std::vector<std::string>{Changed(601, 2, kBoth, 0), Changed(601, 5, 0, kBoth)}));

    // The program's changes are told too; a single-selection list deselects the other item.
    List().SetItemState(7, LVIS_SELECTED, LVIS_SELECTED);
    // Only the selected bit was set on row 7, so the focus stays on row 5, which changes from both
    // bits to the focused one.
    EXPECT_EQ(ItemNotes(), (std::vector<std::string>{Changed(601, 5, kBoth, LVIS_FOCUSED),
                                                     Changed(601, 7, 0, LVIS_SELECTED)}));
    EXPECT_EQ(List().GetSelectedCount(), 1u);
    EXPECT_EQ(List().GetNextItem(-1, LVNI_FOCUSED), 5);
    // The last argument is the mask of bits to change and the middle one their new values, so this
    // clears both. Row 7 had only the selected bit, which is why its old state is LVIS_SELECTED.
    List().SetItemState(7, 0, kBoth);
    EXPECT_EQ(ItemNotes(), (std::vector<std::string>{Changed(601, 7, LVIS_SELECTED, 0)}));

    // The arrow key starts from the focused row 5, not from row 7, which was selected last, and so
    // lands on row 6.
    SimulateKeyStroke(m_list.get(), VK_DOWN);
    EXPECT_EQ(ItemNotes(),
              (std::vector<std::string>{Changed(601, 5, LVIS_FOCUSED, 0), Changed(601, 6, 0, kBoth)}));

    // Row 6 already has both bits, so the double-click adds no state change and its own note
    // stands alone.
    SimulateMouse(m_list.get(), WM_LBUTTONDBLCLK, CellPoint(6, 2));
    SimulateMouse(m_list.get(), WM_LBUTTONUP, CellPoint(6, 2));
    EXPECT_EQ(ItemNotes(), (std::vector<std::string>{Activated(601, NM_DBLCLK, 6, 2)}));

    // A press below the items takes the selection away.
    Click(CPoint(50, 280));
    // Clicking empty space clears the selection but leaves the focus on row 6, so the keyboard
    // still has a place to start from.
    EXPECT_EQ(ItemNotes(), (std::vector<std::string>{Changed(601, 6, kBoth, LVIS_FOCUSED)}));
    EXPECT_EQ(List().GetNextItem(-1, LVNI_SELECTED), -1);
    SimulateMouse(m_list.get(), WM_LBUTTONDBLCLK, CPoint(50, 280));
    SimulateMouse(m_list.get(), WM_LBUTTONUP, CPoint(50, 280));
    EXPECT_EQ(ItemNotes(), (std::vector<std::string>{Activated(601, NM_DBLCLK, -1, 0)}));
}

TEST_F(ListViewTest, HitTestsAndRectanglesFindCellsBelowTheHeader) {
    MakeList(LVS_SINGLESEL, 30);
    CRect row;
    ASSERT_TRUE(List().GetItemRect(3, &row, LVIR_BOUNDS));
    CRect cell;
    ASSERT_TRUE(List().GetSubItemRect(3, 1, LVIR_BOUNDS, cell));
    EXPECT_EQ(cell.Width(), 90);
    // Column 1 begins where column 0, 100 pixels wide, ends.
    EXPECT_EQ(cell.left, row.left + 100);
    EXPECT_EQ(cell.top, row.top);
    CRect header;
    List().GetHeaderCtrl()->GetWindowRect(&header);
    // The header's rectangle comes in screen coordinates and has to be converted before it can be
    // compared with the row rectangles.
    List().ScreenToClient(&header);
    CRect first;
    List().GetItemRect(0, &first, LVIR_BOUNDS);
    EXPECT_EQ(first.top, header.bottom);
    EXPECT_EQ(row.top, first.top + 3 * first.Height());
    // Column 0 with LVIR_BOUNDS is the whole row, as the classic list answers.
    CRect whole;
    List().GetSubItemRect(3, 0, LVIR_BOUNDS, whole);
    EXPECT_EQ(whole, row);
    EXPECT_EQ(whole.Width(), 100 + 90 + 60 + 120);

    // Each point is paired with the row and column expected there. Columns start at 0, 100, 190
    // and 250 from the row's left edge, so an offset of 300 falls in column 3 and 375 lies past
    // the last column, which ends at 370.
    const std::vector<std::pair<CPoint, std::vector<int>>> hits = {
        {cell.CenterPoint(), {3, 1}},
        {CPoint(cell.left + 1, cell.top + 1), {3, 1}},
        {CPoint(row.left + 5, row.top + 2), {3, 0}},
        {CPoint(row.left + 300, row.top + 2), {3, 3}},
        {CPoint(row.left + 375, row.top + 2), {-1, 0}}, // over the vertical scroll bar
        {CPoint(50, header.top + 2), {-1, 0}},
    };
    for (const auto& [point, want] : hits) {
        LVHITTESTINFO info;
        info.pt = point;
        EXPECT_EQ(List().SubItemHitTest(&info), want[0]) << point.x << "," << point.y;
        EXPECT_EQ(info.iSubItem, want[1]) << point.x << "," << point.y;
    }
    // A point on the header lies inside the list's window but counts as above the rows.
    LVHITTESTINFO above;
    above.pt = CPoint(50, header.top + 2);
    List().SubItemHitTest(&above);
    EXPECT_EQ(above.flags, LVHT_ABOVE);
    // With 30 rows the last index is 29, so row 30 has no rectangle.
    EXPECT_FALSE(List().GetSubItemRect(30, 1, LVIR_BOUNDS, cell));
}

TEST_F(ListViewTest, TheUserDragsAColumnToTheFrontAndResizesOneByItsDivider) {
    MakeList(LVS_SINGLESEL, 5);
    CHeaderCtrl* header = List().GetHeaderCtrl();
    CRect channel;
    header->GetItemRect(2, &channel);
    const CPoint grab(channel.CenterPoint().x, channel.CenterPoint().y);
    SimulateMouse(header, WM_LBUTTONDOWN, grab);
    // Moves in steps, as a hand would, and stops before going below 4. From a centre at 220 the
    // last step is at 20, so the separate move after the loop brings the pointer to exactly 4.
    for (int x = grab.x; x >= 4; x -= 20)
        SimulateMouse(header, WM_MOUSEMOVE, CPoint(x, grab.y));
    SimulateMouse(header, WM_MOUSEMOVE, CPoint(4, grab.y));
    SimulateMouse(header, WM_LBUTTONUP, CPoint(4, grab.y));
    int order[4] = {};
    List().GetColumnOrderArray(order, 4);
    // Column 2 moves to the front and the others keep their order among themselves.
    EXPECT_EQ(std::vector<int>(order, order + 4), (std::vector<int>{2, 0, 1, 3}));
    const std::string endDrag = HeaderNote(HDN_ENDDRAG);
    // Taking the notes here also empties them, so the search after the resize can't be satisfied
    // by something the drag sent.
    std::vector<std::string> notes = Notes();
    EXPECT_NE(std::find(notes.begin(), notes.end(), endDrag), notes.end());

    // The divider at the right edge of "Status" (now the second column).
    CRect status;
    header->GetItemRect(0, &status);
    // The point lies one pixel inside the column's right edge, close enough to take hold of the
    // divider instead of the column.
    const CPoint divider(status.right - 1, status.CenterPoint().y);
    SimulateMouse(header, WM_LBUTTONDOWN, divider);
    SimulateMouse(header, WM_MOUSEMOVE, divider + CSize(15, 0));
    SimulateMouse(header, WM_MOUSEMOVE, divider + CSize(30, 0));
    SimulateMouse(header, WM_LBUTTONUP, divider + CSize(30, 0));
    // The width grows by the distance dragged: 100 + 30.
    EXPECT_EQ(List().GetColumnWidth(0), 130);
    const std::string changed = HeaderNote(HDN_ITEMCHANGED);
    notes = Notes();
    EXPECT_NE(std::find(notes.begin(), notes.end(), changed), notes.end());
}

// With 15 rows to a page, the first Page Down goes to row 14 without scrolling, and the second to
// row 28 with row 14 at the top. Page Up then goes to that top row. At the last row, Page Down
// changes nothing.
TEST_F(ListViewTest, PageDownMovesToTheBottomOfThePageFirstThenAPageOn) {
    MakeList(LVS_SINGLESEL, 100);
    const int page = List().GetCountPerPage();
    List().SetFocus();
    List().SetItemState(0, kBoth, kBoth);
    SimulateKeyStroke(m_list.get(), VK_NEXT);
    EXPECT_EQ(List().GetNextItem(-1, LVNI_FOCUSED), page - 1);
    EXPECT_EQ(List().GetTopIndex(), 0);
    SimulateKeyStroke(m_list.get(), VK_NEXT);
    EXPECT_EQ(List().GetNextItem(-1, LVNI_SELECTED), 2 * (page - 1));
    EXPECT_EQ(List().GetTopIndex(), page - 1);
    SimulateKeyStroke(m_list.get(), VK_PRIOR);
    EXPECT_EQ(List().GetNextItem(-1, LVNI_FOCUSED), page - 1);
    SimulateKeyStroke(m_list.get(), VK_END);
    EXPECT_EQ(List().GetNextItem(-1, LVNI_SELECTED), 99);
    SimulateKeyStroke(m_list.get(), VK_NEXT);
    EXPECT_EQ(List().GetNextItem(-1, LVNI_SELECTED), 99);
}

// A list whose press on the Position column opens an edit over the cell and hands it the press, as
// the event list's cell editors do.
class CEditingList : public CListCtrl {
public:
    // Holds the open editor. While it is set, further presses are handled as ordinary list clicks,
    // so it must be reset before another press can open a new one.
    std::unique_ptr<CEdit> m_editor;
    CRect m_cell;

protected:
    void OnLButtonDown(UINT nFlags, CPoint point) override {
        LVHITTESTINFO hit;
        hit.pt = point;
        // The list's own handling takes presses outside the rows, on other columns, or while an
        // editor is open.
        if (SubItemHitTest(&hit) < 0 || hit.iSubItem != 1 || m_editor) {
            CListCtrl::OnLButtonDown(nFlags, point);
            return;
        }
        GetSubItemRect(hit.iItem, 1, LVIR_BOUNDS, m_cell);
        m_cell.DeflateRect(0, 1);
        m_editor = std::make_unique<CEdit>();
        m_editor->Create(WS_CHILD | WS_VISIBLE, m_cell, this, 1001);
        m_editor->SetWindowText("1234");
        m_editor->SetFocus();
        // The press is in the list's client coordinates and the editor expects its own, so the
        // cell's corner is subtracted: x 187 in a cell that starts at 100 becomes 87. The list has
        // already received this press, so it is passed on by hand.
        const CPoint inside(point.x - m_cell.left, point.y - m_cell.top);
        m_editor->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(inside.x, inside.y));
    }
};

TEST_F(ListViewTest, AnEditorOverACellGetsThePressThatOpenedIt) {
    auto list = std::make_unique<CEditingList>();
    MakeList(LVS_SINGLESEL | LVS_SHOWSELALWAYS, 10, list.get());
    list->SetItemState(3, kBoth, kBoth);
    Notes();
    CRect cell;
    list->GetSubItemRect(3, 1, LVIR_BOUNDS, cell);
    // Far to the right of the text: the caret goes to its end.
    const CPoint press(cell.right - 3, cell.CenterPoint().y);
    SimulateMouse(list.get(), WM_LBUTTONDOWN, press);
    ASSERT_TRUE(list->m_editor);
    CEdit& editor = *list->m_editor;
    EXPECT_EQ(CWnd::GetFocus(), &editor);
    EXPECT_EQ(CWnd::GetCapture(), &editor);
    // The release is simulated on the list, but the editor holds the capture and must let go of
    // it.
    SimulateMouse(list.get(), WM_LBUTTONUP, press);
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    int start = -1;
    int end = -1;
    editor.GetSel(start, end);
    // Equal ends mean a bare caret, and 4 is the position after the last character of "1234".
    EXPECT_EQ(start, 4);
    EXPECT_EQ(end, 4);
    // The press went to the editor, not to the rows: the selection did not move.
    EXPECT_EQ(list->GetNextItem(-1, LVNI_SELECTED), 3);
    // The editor lies over the rows and takes the mouse where it is.
    CPoint screen = press;
    list->ClientToScreen(&screen);
    EXPECT_EQ(CWnd::WindowFromPoint(screen), &editor);
    SimulateKeyStroke(&editor, VK_HOME);
    SimulateKeyStroke(&editor, '9', "9");
    CString text;
    editor.GetWindowText(text);
    EXPECT_EQ(text, CString("91234"));
    // A press at the start of the text puts the caret there.
    editor.DestroyWindow();
    // From here on the editor reference is dead. Without the reset, the next press would find
    // m_editor set and no new editor would open.
    list->m_editor.reset();
    SimulateMouse(list.get(), WM_LBUTTONDOWN, CPoint(cell.left + 2, cell.CenterPoint().y));
    SimulateMouse(list.get(), WM_LBUTTONUP, CPoint(cell.left + 2, cell.CenterPoint().y));
    ASSERT_TRUE(list->m_editor);
    list->m_editor->GetSel(start, end);
    EXPECT_EQ(start, 0);
    DumpSurface(m_parent.get(), "list_view_with_editor");
    // The list belongs to this test and not to m_list, so TearDown doesn't cover it; its window
    // goes here while the parent still exists.
    list->DestroyWindow();
}

TEST_F(ListViewTest, AFullRowSelectionStaysShownWithoutTheFocus) {
    CBitmap strip;
    // Three 16 by 16 images side by side, each a 10 by 10 square starting at pixel 3 on a grey
    // ground. The grey equals RGB(192, 192, 192), passed to Add as the mask colour, so it turns
    // transparent.
    std::vector<std::uint32_t> pixels(48 * 16, 0x00C0C0C0);
    for (int image = 0; image < 3; ++image)
        for (int y = 3; y < 13; ++y)
            for (int x = 3; x < 13; ++x)
                pixels[static_cast<std::size_t>(y * 48 + image * 16 + x)] =
                    image == 0 ? 0xFF0000 : (image == 1 ? 0x00FF00 : 0x0000FF);
    ASSERT_TRUE(strip.CreateBitmap(48, 16, 1, 32, pixels.data()));
    CImageList images;
    ASSERT_TRUE(images.Create(16, 16, ILC_MASK | ILC_COLOR32, 3, 0));
    EXPECT_EQ(images.Add(&strip, RGB(192, 192, 192)), 0);
    EXPECT_EQ(images.GetImageCount(), 3);

    MakeList(LVS_SINGLESEL | LVS_SHOWSELALWAYS, 12);
    List().SetImageList(&images, LVSIL_SMALL);
    EXPECT_EQ(List().GetImageList(LVSIL_SMALL), &images);
    List().SetItemState(1, kBoth, kBoth);
    CRect row;
    List().GetItemRect(1, &row, LVIR_BOUNDS);
    EXPECT_EQ(row.Height(), 17); // the images' height and a pixel
    // An offset of 330 lies in column 3, 80 pixels past its start and well clear of its short
    // text, so the sample shows the row's background.
    const CPoint inRow(row.left + 330, row.top + 2);

    // Takes a new picture for every sample, so each one shows the state after the latest change of
    // focus or style.
    auto pixelAt = [this](CPoint point) {
        CBitmap picture;
        EXPECT_TRUE(CopyWindowSurface(m_list.get(), picture));
        return picture.GetPixel(point.x, point.y);
    };
    m_parent->SetFocus();
    EXPECT_EQ(pixelAt(inRow), GetSysColor(COLOR_BTNFACE));
    List().SetFocus();
    EXPECT_EQ(pixelAt(inRow), GetSysColor(COLOR_HIGHLIGHT));
    // Row 2 shows image 2 (blue), row 3 image 0 (red) after its indent of one image width; their
    // transparent corners show the row.
    CRect icon;
    // The square covers pixels 3 to 12 of the image: offset 8 hits its colour, while offset 1 hits
    // the transparent border, where the unselected row shows through.
    List().GetSubItemRect(2, 0, LVIR_ICON, icon);
    EXPECT_EQ(pixelAt(CPoint(icon.left + 8, icon.top + 8)), RGB(0, 0, 255));
    EXPECT_EQ(pixelAt(CPoint(icon.left + 1, icon.top + 1)), GetSysColor(COLOR_WINDOW));
    CRect indented;
    List().GetSubItemRect(3, 0, LVIR_ICON, indented);
    EXPECT_EQ(indented.left, icon.left + 16);
    EXPECT_EQ(pixelAt(CPoint(indented.left + 8, indented.top + 8)), RGB(255, 0, 0));
    DumpSurface(m_parent.get(), "list_view");

    // Without LVS_SHOWSELALWAYS the selection hides with the focus.
    List().ModifyStyle(LVS_SHOWSELALWAYS, 0);
    m_parent->SetFocus();
    EXPECT_EQ(pixelAt(inRow), GetSysColor(COLOR_WINDOW));
    // The image list is a local that ends with this test, while m_list lives until TearDown, so
    // the list has to let go of it here.
    List().SetImageList(nullptr, LVSIL_SMALL);
}

TEST_F(ListViewTest, RedrawOffStopsPaintingAndAutoSizeFitsTheShownCells) {
    MakeList(LVS_SINGLESEL, 50);
    List().SetRedraw(FALSE);
    EXPECT_TRUE(IsListPaintingSuspended(m_list.get()));
    List().SetRedraw(TRUE);
    EXPECT_FALSE(IsListPaintingSuspended(m_list.get()));
    // "49.3" is the widest text of column 3 only below the shown rows: the fit asks only for those.
    m_asked.clear();
    EXPECT_TRUE(List().SetColumnWidth(3, LVSCW_AUTOSIZE));
    // The limits are loose because the exact width depends on the font; they show that the column
    // shrank from 120 without collapsing.
    EXPECT_LT(List().GetColumnWidth(3), 60);
    EXPECT_GT(List().GetColumnWidth(3), 20);
    EXPECT_LE(*m_asked.rbegin(), List().GetCountPerPage() + 1);
    EXPECT_TRUE(List().SetColumnWidth(3, LVSCW_AUTOSIZE_USEHEADER));
    EXPECT_GT(List().GetColumnWidth(3), 50); // "Comment" is wider than its cells
}

} // namespace
