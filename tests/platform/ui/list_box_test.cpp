/*
 * Exercises list boxes and check lists both through their own calls and through simulated clicks
 * and keys, then checks contents, selection, geometry, painted pixels and the notifications sent
 * to the parent. The lists are children of the fixture's m_parent, and the parent's notifications
 * are read with Notes(), which returns those since its previous call. A bare Notes() therefore
 * drops what the setup caused, and it has to come before the input under test. Mouse points are
 * derived from the current item rectangles, so they follow changes of font, height or scroll
 * position.
 */
#include "platform/ui/bitmap.h"
#include "platform/ui/font.h"
#include "platform/ui/gdi_objects.h"
#include "platform/ui/list_box.h"
#include "platform/ui/testing/list_probe.h"
#include "platform/ui/testing/simulation.h"
#include "tests/platform/ui/list_fixture.h"
#include "tests/support/surface_dump.h"

#include <string>
#include <vector>

namespace {

std::vector<std::string> Texts(const CListBox& list) {
    std::vector<std::string> texts;
    for (int i = 0; i < list.GetCount(); ++i) {
        CString text;
        list.GetText(i, text);
        texts.emplace_back(text.GetString());
    }
    return texts;
}

CString Numbered(const char* format, int n) {
    CString text;
    text.Format(format, n);
    return text;
}

// Builds the form in which Notes() reports a notification: id 201 with code 1 becomes "201:1".
std::string Note(int id, UINT code) {
    return std::to_string(id) + ":" + std::to_string(code);
}

class ListBoxTest : public ListControlTest {
protected:
    // Lists that live at the same time need different ids, since the id is what tells their
    // notifications apart. A failed creation is recorded, but the list is still returned, because
    // ASSERT_TRUE can't be used in a function that returns a value.
    std::unique_ptr<CListBox> MakeList(DWORD style, UINT id = 201) {
        auto list = std::make_unique<CListBox>();
        EXPECT_TRUE(list->Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | style, CRect(10, 10, 210, 110),
                                 m_parent.get(), id));
        list->ModifyStyleEx(0, WS_EX_CLIENTEDGE);
        return list;
    }
    // The middle of an item, in the list's client coordinates.
    static CPoint ItemPoint(const CListBox& list, int index, int x = 40) {
        // The rectangle reflects the present scroll position and item height, so compute the point
        // after changing either. The default x of 40 falls on the text, to the right of a check
        // list's box.
        CRect rect;
        list.GetItemRect(index, &rect);
        return CPoint(rect.left + x, rect.top + rect.Height() / 2);
    }
    // Both halves are needed: the press selects, but LBN_SELCHANGE is sent at the release.
    void Click(CListBox& list, CPoint point) {
        SimulateMouse(&list, WM_LBUTTONDOWN, point);
        SimulateMouse(&list, WM_LBUTTONUP, point);
    }
};

// One sorting scenario. An entry in indexes is the position at the moment of insertion; later
// texts may push that item further down.
struct tagSortCase {
    std::vector<const char*> texts; // added in this order
    std::vector<int> indexes;       // what each LB_ADDSTRING answered
    std::vector<std::string> order; // the list afterwards
};

// In the first case "Snare", "kick" and "Kick" answer 0, 0, 1, as lower case wins the tie.
// "\xC3\x84ther" goes to 0 and "Hat" to 1. The second "kick" passes its equal at 2 and stops
// before "Kick", which gives 3.
TEST_F(ListBoxTest, SortedListsInsertEachTextBeforeTheFirstThatOrdersAfterIt) {
    // The guillemet before "All Groups" is a literal of its own because 'A' is a hex digit and
    // would otherwise be read as part of the \xAB escape.
    const std::vector<tagSortCase> cases = {
        // Case and accents decide only on a tie; equal texts keep the order they came in.
        {{"Snare", "kick", "Kick", "\xC3\x84ther", "Hat", "kick"},
         {0, 0, 1, 0, 1, 3},
         {"\xC3\x84ther", "Hat", "kick", "kick", "Kick", "Snare"}},
        // The guillemet entries lead, then marks, digits and letters.
        {{"Toms", "\xC2\xABNot assigned\xC2\xBB", "808", "(misc)",
          "\xC2\xAB"
          "All Groups\xC2\xBB",
          " Zed"},
         {0, 0, 1, 1, 0, 0},
         {" Zed",
          "\xC2\xAB"
          "All Groups\xC2\xBB",
          "\xC2\xABNot assigned\xC2\xBB", "(misc)", "808", "Toms"}},
        // Digits count as characters: "10" orders before "9".
        {{"9 Bells", "10 Bells", "1 Bell"}, {0, 0, 0}, {"1 Bell", "10 Bells", "9 Bells"}},
    };
    for (const tagSortCase& c : cases) {
        // A fresh list for each case; the previous one is gone by then, so the default id can be
        // reused.
        auto list = MakeList(LBS_SORT);
        std::vector<int> indexes;
        for (const char* text : c.texts)
            indexes.push_back(list->AddString(text));
        EXPECT_EQ(indexes, c.indexes) << c.texts.front();
        EXPECT_EQ(Texts(*list), c.order) << c.texts.front();
    }
}

TEST_F(ListBoxTest, UnsortedListsInsertAtTheIndexAndItemDataFollowsItsItem) {
    auto list = MakeList(0);
    EXPECT_EQ(list->AddString("b"), 0);
    EXPECT_EQ(list->AddString("a"), 1);
    EXPECT_EQ(list->InsertString(0, "first"), 0);
    // Index -1 appends. Index 9 is past the end of the four items and is refused without changing
    // the list.
    EXPECT_EQ(list->InsertString(-1, "last"), 3);
    EXPECT_EQ(list->InsertString(9, "nowhere"), LB_ERR);
    EXPECT_EQ(Texts(*list), (std::vector<std::string>{"first", "b", "a", "last"}));
    // Sorting is the LBS_SORT style's, and only for LB_ADDSTRING.
    auto sorted = MakeList(LBS_SORT, 202);
    sorted->AddString("m");
    EXPECT_EQ(sorted->InsertString(0, "z"), 0);

    for (int i = 0; i < list->GetCount(); ++i)
        list->SetItemData(i, 100 + i);
    // The data was 100, 101, 102, 103. Deleting item 1 drops 101 and leaves three items; the one
    // inserted there starts with 0, which gives 100, 0, 102, 103.
    EXPECT_EQ(list->DeleteString(1), 3);
    EXPECT_EQ(list->InsertString(1, "new"), 1);
    EXPECT_EQ(list->GetItemData(0), 100u);
    EXPECT_EQ(list->GetItemData(1), 0u);
    EXPECT_EQ(list->GetItemData(2), 102u);
    EXPECT_EQ(list->GetItemData(3), 103u);
    // Item data is unsigned, so the error value has to be cast back to int before it equals
    // LB_ERR.
    EXPECT_EQ(static_cast<int>(list->GetItemData(7)), LB_ERR);
    EXPECT_EQ(list->DeleteString(7), LB_ERR);

    int value = 0;
    list->SetItemDataPtr(2, &value);
    EXPECT_EQ(list->GetItemDataPtr(2), &value);
    list->ResetContent();
    EXPECT_EQ(list->GetCount(), 0);
}

TEST_F(ListBoxTest, FindingMatchesTheStartOrTheWholeTextRegardlessOfCaseAndGoesRound) {
    auto list = MakeList(0);
    for (const char* text : {"Bass Drum", "bass", "Snare", "Bassoon"})
        list->AddString(text);
    // The search begins after the given index, so -1 starts at the first item. Starting after 0
    // finds "bass" at 1, after 1 finds "Bassoon" at 3, and after 3 wraps to 0.
    EXPECT_EQ(list->FindString(-1, "BASS"), 0);
    EXPECT_EQ(list->FindString(0, "bass"), 1);
    EXPECT_EQ(list->FindString(1, "bass"), 3);
    EXPECT_EQ(list->FindString(3, "bass"), 0); // round from the end
    // "Bass Drum" at 0 merely starts with the text, so the exact search goes on to 1.
    EXPECT_EQ(list->FindStringExact(-1, "BASS"), 1);
    EXPECT_EQ(list->FindStringExact(-1, "Bas"), LB_ERR);
    EXPECT_EQ(list->FindString(-1, "tom"), LB_ERR);
    // Matches by prefix like FindString and also selects the item it finds.
    EXPECT_EQ(list->SelectString(-1, "sn"), 2);
    EXPECT_EQ(list->GetCurSel(), 2);
}

TEST_F(ListBoxTest, TheUsersSelectionNotifiesAndTheProgramsDoesNot) {
    auto list = MakeList(LBS_NOTIFY);
    for (const char* text : {"one", "two", "three"})
        list->AddString(text);
    Notes();

    EXPECT_EQ(list->SetCurSel(1), 1);
    EXPECT_EQ(list->GetCurSel(), 1);
    // Clearing the selection answers LB_ERR although it succeeds, so the return value can't tell
    // it from a bad index.
    EXPECT_EQ(list->SetCurSel(-1), LB_ERR);
    EXPECT_EQ(list->GetCurSel(), LB_ERR);
    EXPECT_TRUE(Notes().empty());

    // A press selects at once and tells it at the release.
    SimulateMouse(list.get(), WM_LBUTTONDOWN, ItemPoint(*list, 2));
    EXPECT_EQ(list->GetCurSel(), 2);
    // The press also takes the focus, and that is told at once; the selection change waits for the
    // release.
    EXPECT_EQ(Notes(), (std::vector<std::string>{Note(201, LBN_SETFOCUS)}));
    SimulateMouse(list.get(), WM_LBUTTONUP, ItemPoint(*list, 2));
    EXPECT_EQ(Notes(), (std::vector<std::string>{Note(201, LBN_SELCHANGE)}));

    // A press on the selected item changes nothing, so it tells nothing.
    Click(*list, ItemPoint(*list, 2));
    EXPECT_EQ(Notes(), std::vector<std::string>());

    SimulateKeyStroke(list.get(), VK_UP);
    EXPECT_EQ(list->GetCurSel(), 1);
    EXPECT_EQ(Notes(), (std::vector<std::string>{Note(201, LBN_SELCHANGE)}));
    // The search starts after the selected "two" at 1, so it finds "three" at 2 and not "two"
    // again.
    SimulateKeyStroke(list.get(), 'T', "t"); // the next item that starts with the letter
    EXPECT_EQ(list->GetCurSel(), 2);
    EXPECT_EQ(Notes(), (std::vector<std::string>{Note(201, LBN_SELCHANGE)}));

    SimulateMouse(list.get(), WM_LBUTTONDBLCLK, ItemPoint(*list, 0));
    SimulateMouse(list.get(), WM_LBUTTONUP, ItemPoint(*list, 0));
    // The double click lands on an unselected item, so the change from 2 to 0 is told before the
    // double click itself.
    EXPECT_EQ(Notes(), (std::vector<std::string>{Note(201, LBN_SELCHANGE), Note(201, LBN_DBLCLK)}));

    // Without LBS_NOTIFY the parent hears nothing.
    auto quiet = MakeList(0, 202);
    quiet->AddString("a");
    quiet->AddString("b");
    Notes();
    Click(*quiet, ItemPoint(*quiet, 1));
    SimulateMouse(quiet.get(), WM_LBUTTONDBLCLK, ItemPoint(*quiet, 1));
    SimulateMouse(quiet.get(), WM_LBUTTONUP, ItemPoint(*quiet, 1));
    EXPECT_EQ(quiet->GetCurSel(), 1);
    // The click took the focus from the first list, which has LBS_NOTIFY and reports the loss. The
    // quiet list sends neither its focus nor its selection change.
    EXPECT_EQ(Notes(), (std::vector<std::string>{Note(201, LBN_KILLFOCUS)})); // the first list's
}

TEST_F(ListBoxTest, DeletingTheSelectedItemLeavesNoSelection) {
    auto list = MakeList(0);
    for (const char* text : {"one", "two", "three"})
        list->AddString(text);
    list->SetCurSel(2);
    list->DeleteString(0);
    EXPECT_EQ(list->GetCurSel(), 1); // the selection moves with its item
    // The list is now "two", "three" with "three" selected at 1. Deleting the selected item passes
    // the selection to no neighbour.
    list->DeleteString(1);
    EXPECT_EQ(list->GetCurSel(), LB_ERR);
    EXPECT_EQ(list->SetCurSel(5), LB_ERR);
}

TEST_F(ListBoxTest, ItemHeightsPlaceTheItemsAndPointsFindThem) {
    auto list = MakeList(0);
    CFont font;
    // The size is in tenths of a point, so 80 means 8 points.
    font.CreatePointFont(80, "MS Sans Serif");
    list->SetFont(&font);
    for (int i = 0; i < 20; ++i)
        list->AddString(Numbered("item %d", i));
    const int fontHeight = list->GetItemHeight(0);
    EXPECT_GE(fontHeight, 12);
    EXPECT_LE(fontHeight, 16);
    // The height set through index 0 applies to the other rows too: item 2 lies two full rows of
    // the new height below item 0.
    EXPECT_EQ(list->SetItemHeight(0, fontHeight + 2), LB_OKAY);
    EXPECT_EQ(list->GetItemHeight(0), fontHeight + 2);
    // A height of zero is refused.
    EXPECT_EQ(list->SetItemHeight(0, 0), LB_ERR);
    CRect first;
    CRect third;
    list->GetItemRect(0, &first);
    list->GetItemRect(2, &third);
    EXPECT_EQ(first.Height(), fontHeight + 2);
    EXPECT_EQ(third.top - first.top, 2 * (fontHeight + 2));
    EXPECT_EQ(first.left, 2); // inside the sunken edge

    // Starts as TRUE so that the check below proves the call wrote FALSE.
    BOOL outside = TRUE;
    EXPECT_EQ(list->ItemFromPoint(CPoint(30, third.top + 1), outside), 2u);
    EXPECT_FALSE(outside);

    // The list is 100 pixels high and shows about five or six of the 20 rows, so item 5 can really
    // be scrolled to the top.
    EXPECT_EQ(list->SetTopIndex(5), LB_OKAY);
    EXPECT_EQ(list->GetTopIndex(), 5);
}

TEST_F(ListBoxTest, RedrawOffStopsPaintingWhileTheItemsStillChange) {
    auto list = MakeList(LBS_SORT);
    list->SetRedraw(FALSE);
    EXPECT_TRUE(IsListPaintingSuspended(list.get()));
    // Added from "199" down to "000", so each new text belongs in front of the others. The zero
    // padding makes text order equal number order.
    for (int i = 0; i < 200; ++i)
        list->AddString(Numbered("%03d", 199 - i));
    EXPECT_EQ(list->GetCount(), 200);
    CString first;
    list->GetText(0, first);
    EXPECT_EQ(first, CString("000"));
    list->SetRedraw(TRUE);
    EXPECT_FALSE(IsListPaintingSuspended(list.get()));
}

// --- The check list ---

class CheckListTest : public ListBoxTest {
protected:
    // The base set-up has to run first, because it provides the m_parent that the list is created
    // in.
    void SetUp() override {
        ListBoxTest::SetUp();
        m_list = std::make_unique<CCheckListBox>();
        ASSERT_TRUE(m_list->Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY, CRect(10, 10, 230, 130),
                                   m_parent.get(), 301));
        m_list->ModifyStyleEx(0, WS_EX_CLIENTEDGE);
        for (const char* text : {" Synthesizer", " Mixer", " Sequencer"})
            m_list->AddString(text);
        Notes();
    }
    void TearDown() override {
        m_list.reset();
        ListBoxTest::TearDown();
    }
    // An x of 7 from the item's left edge falls inside the check box.
    CPoint BoxPoint(int index) { return ItemPoint(*m_list, index, 7); }
    std::unique_ptr<CCheckListBox> m_list;
};

TEST_F(CheckListTest, APressOnTheBoxTogglesTheCheckAndSelectsTheItem) {
    Click(*m_list, BoxPoint(1));
    EXPECT_EQ(m_list->GetCheck(1), 1);
    EXPECT_EQ(m_list->GetCurSel(), 1);
    // The first click brings three notes in this order: focus, check, selection. The second click
    // finds the item focused and selected already, so just the check is told.
    EXPECT_EQ(Notes(), (std::vector<std::string>{Note(301, LBN_SETFOCUS), Note(301, CLBN_CHKCHANGE),
                                                 Note(301, LBN_SELCHANGE)}));
    Click(*m_list, BoxPoint(1));
    EXPECT_EQ(m_list->GetCheck(1), 0);
    EXPECT_EQ(Notes(), (std::vector<std::string>{Note(301, CLBN_CHKCHANGE)}));

    // A press on the text selects only.
    Click(*m_list, ItemPoint(*m_list, 2));
    EXPECT_EQ(m_list->GetCheck(2), 0);
    EXPECT_EQ(m_list->GetCurSel(), 2);
    EXPECT_EQ(Notes(), (std::vector<std::string>{Note(301, LBN_SELCHANGE)}));

    // Space toggles the item with the caret.
    SimulateKeyStroke(m_list.get(), VK_SPACE);
    EXPECT_EQ(m_list->GetCheck(2), 1);
    EXPECT_EQ(Notes(), (std::vector<std::string>{Note(301, CLBN_CHKCHANGE)}));
}

TEST_F(CheckListTest, DisabledItemsKeepTheirCheckAndTellNothing) {
    m_list->SetCheck(0, 1);
    m_list->Enable(0, FALSE);
    EXPECT_FALSE(m_list->IsEnabled(0));
    EXPECT_TRUE(m_list->IsEnabled(1));
    Click(*m_list, BoxPoint(0));
    EXPECT_EQ(m_list->GetCheck(0), 1);
    SimulateKeyStroke(m_list.get(), VK_SPACE);
    EXPECT_EQ(m_list->GetCheck(0), 1);
    // Other notes, such as the one for the focus, are allowed here; just a check change would be
    // wrong.
    for (const std::string& note : Notes())
        EXPECT_NE(note, Note(301, CLBN_CHKCHANGE));
    // The program still sets it.
    m_list->SetCheck(0, 0);
    EXPECT_EQ(m_list->GetCheck(0), 0);
    // An index past the end answers -1, which can't be confused with the states 0 and 1.
    EXPECT_EQ(m_list->GetCheck(9), -1);
}

TEST_F(CheckListTest, ItemsAreThreePixelsTallerThanTheFontAndATemplateListBecomesACheckList) {
    auto plain = MakeList(LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, 302);
    // The list is still empty, yet index 0 gives the row height that new items will get.
    const int plainHeight = plain->GetItemHeight(0);
    EXPECT_EQ(m_list->GetItemHeight(0), plainHeight + 3);

    // A list box made by someone else (a dialog template) and subclassed by a check list.
    plain->AddString("made elsewhere");
    // Detaches the window from its object without destroying it. This must come before
    // SubclassWindow, since a handle can belong to one CWnd at a time.
    const HWND hWnd = plain->UnsubclassWindow();
    CCheckListBox checks;
    ASSERT_TRUE(checks.SubclassWindow(hWnd));
    EXPECT_EQ(checks.GetItemHeight(0), plainHeight + 3);
    Notes();
    // The item was added before the check list took over, and its box must work all the same.
    Click(checks, ItemPoint(checks, 0, 7));
    EXPECT_EQ(checks.GetCheck(0), 1);
    checks.DestroyWindow();
}

TEST_F(CheckListTest, DrawsBoxesTextsAndTheSelection) {
    CFont font;
    font.CreatePointFont(80, "MS Sans Serif");
    m_list->SetFont(&font);
    // Read after SetFont, so the two extra pixels are added to the height that belongs to the new
    // font.
    m_list->SetItemHeight(0, m_list->GetItemHeight(0) + 2);
    m_list->SetCheck(0, 1);
    m_list->SetCheck(2, 1);
    m_list->Enable(2, FALSE);
    m_list->SetCurSel(1);
    auto list = MakeList(LBS_SORT, 302);
    list->MoveWindow(240, 10, 160, 120);
    list->SetFont(&font);
    for (const char* text : {"Kick",
                             "\xC2\xAB"
                             "All Groups\xC2\xBB",
                             "Snare", "Hat"})
        list->AddString(text);
    list->SetCurSel(2);
    DumpSurface(m_parent.get(), "check_list_and_list_box");

    CBitmap picture;
    ASSERT_TRUE(CopyWindowSurface(m_parent.get(), picture));
    // The first box is white with a black tick; the selected text of the second item is highlighted.
    const CPoint box = BoxPoint(0) + CSize(10, 10);
    // Three pixels up and left of the middle is still inside the box but clear of the tick.
    EXPECT_EQ(picture.GetPixel(box.x - 3, box.y - 3), RGB(255, 255, 255));
    bool tick = false;
    // Scans seven pixels across the box's middle row, so the test doesn't depend on the exact
    // column where the tick crosses it.
    for (int x = -3; x <= 3; ++x)
        tick = tick || picture.GetPixel(box.x + x, box.y) == RGB(0, 0, 0);
    EXPECT_TRUE(tick);
    // The list sits at (10, 10) in the parent, hence the added size: x is 2 + 150 + 10 = 162. That
    // is well right of the short text " Mixer", so the pixel shows the highlight's background and
    // not a letter.
    const CPoint text = ItemPoint(*m_list, 1, 150) + CSize(10, 10);
    EXPECT_EQ(picture.GetPixel(text.x, text.y), RGB(0, 0, 128));
}

} // namespace
