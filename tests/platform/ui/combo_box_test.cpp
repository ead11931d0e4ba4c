/*
 * Drives combo boxes through program calls, simulated mouse and keys, and probes of the dropped
 * list, then checks texts, selection and the notifications the parent received. The tests share a
 * font and a parent window, and tend to empty the recorded notes before the step they examine,
 * because each comparison covers everything noted since the last call of Notes. Program changes
 * are expected to stay silent, while user actions must notify in a fixed order.
 */
#include "platform/ui/bitmap.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/edit.h"
#include "platform/ui/font.h"
#include "platform/ui/testing/list_probe.h"
#include "platform/ui/testing/simulation.h"
#include "tests/platform/ui/list_fixture.h"
#include "tests/support/surface_dump.h"

#include <string>
#include <vector>

namespace {

// Builds the "id:code" form in which the expected notes are written, so a comparison checks
// sender, code and order at once.
std::string Note(int id, UINT code) {
    return std::to_string(id) + ":" + std::to_string(code);
}

std::vector<std::string> Texts(const CComboBox& combo) {
    std::vector<std::string> texts;
    for (int i = 0; i < combo.GetCount(); ++i) {
        CString text;
        combo.GetLBText(i, text);
        texts.emplace_back(text.GetString());
    }
    return texts;
}

CString TextOf(const CWnd& wnd) {
    CString text;
    wnd.GetWindowText(text);
    return text;
}

// The literal is split because a hex escape takes every hex digit that follows: joined, \xAB would
// swallow the A of "All". The N of the next constant is no hex digit, so that one needs no split.
constexpr const char* kAllGroups = "\xC2\xAB"
                                   "All Groups\xC2\xBB";
constexpr const char* kNotAssigned = "\xC2\xABNot assigned\xC2\xBB";

class ComboBoxTest : public ListControlTest {
protected:
    std::unique_ptr<CComboBox> MakeCombo(DWORD style, UINT id = 401, CRect rect = CRect(10, 10, 190, 150)) {
        auto combo = std::make_unique<CComboBox>();
        EXPECT_TRUE(combo->Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | style, rect, m_parent.get(), id));
        combo->SetFont(&m_font);
        return combo;
    }
    void SetUp() override {
        ListControlTest::SetUp();
        m_font.CreatePointFont(80, "MS Sans Serif");
    }
    void TearDown() override {
        // An open list is closed while its combo still exists, and the combos go before the base
        // class clears up what it set up.
        for (CComboBox* combo : {m_list.get(), m_editable.get()})
            if (combo)
                DismissDroppedList(combo);
        m_list.reset();
        m_editable.reset();
        ListControlTest::TearDown();
    }
    // The wave selection's group list: its entries and their item values.
    void FillGroups(CComboBox& combo) {
        const std::vector<std::pair<const char*, DWORD_PTR>> groups = {
            {kAllGroups, 1}, {"Toms", 0}, {"Bass", 0}, {kNotAssigned, 2}, {"808 Kit", 0}};
        // AddString returns the place the item was given, which in a sorted list need not be the
        // end, so the value is attached to the right item at once.
        for (const auto& [text, value] : groups)
            combo.SetItemData(combo.AddString(text), value);
    }
    CFont m_font;
    std::unique_ptr<CComboBox> m_list;
    std::unique_ptr<CComboBox> m_editable;
};

TEST_F(ComboBoxTest, ASortedListPutsTheGuillemetEntriesFirstAndKeepsEachItemsData) {
    m_list = MakeCombo(CBS_DROPDOWNLIST | CBS_SORT);
    FillGroups(*m_list);
    // This is not byte order: the first byte of a guillemet, 0xC2, is greater than that of any
    // digit or letter here and would put these entries last.
    EXPECT_EQ(Texts(*m_list),
              (std::vector<std::string>{kAllGroups, kNotAssigned, "808 Kit", "Bass", "Toms"}));
    const std::vector<DWORD_PTR> values = {1, 2, 0, 0, 0};
    for (int i = 0; i < m_list->GetCount(); ++i)
        EXPECT_EQ(m_list->GetItemData(i), values[static_cast<std::size_t>(i)]) << i;
    // Adding selected nothing; position 0 is the entry for every group.
    EXPECT_EQ(m_list->GetCurSel(), CB_ERR);
    EXPECT_EQ(TextOf(*m_list), CString());
    EXPECT_EQ(m_list->SetCurSel(0), 0);
    EXPECT_EQ(TextOf(*m_list), CString(kAllGroups));

    // Unsorted: at the index, -1 at the end, never past it.
    auto plain = MakeCombo(CBS_DROPDOWNLIST, 402);
    plain->AddString("b");
    EXPECT_EQ(plain->InsertString(0, "a"), 0);
    EXPECT_EQ(plain->InsertString(-1, "c"), 2);
    // The list holds three items, so 7 lies past the end and nothing is added. The next AddString
    // therefore returns 3, and "0" stays last because this list is not sorted.
    EXPECT_EQ(plain->InsertString(7, "x"), CB_ERR);
    EXPECT_EQ(plain->AddString("0"), 3);
    EXPECT_EQ(Texts(*plain), (std::vector<std::string>{"a", "b", "c", "0"}));
    // Case is ignored even in an exact search, and -1 starts it at the first item.
    EXPECT_EQ(plain->FindStringExact(-1, "C"), 2);
    // The search begins after index 2, looks at "0" and then wraps round to find "a" at 0.
    EXPECT_EQ(plain->FindString(2, "a"), 0);
}

TEST_F(ComboBoxTest, TheProgramsSelectionTellsNothingAndDeletingTheSelectedItemLeavesNone) {
    m_list = MakeCombo(CBS_DROPDOWNLIST | CBS_SORT);
    FillGroups(*m_list);
    Notes();
    EXPECT_EQ(m_list->SetCurSel(3), 3);
    // An index out of range does not leave the old selection alone: it clears it.
    EXPECT_EQ(m_list->SetCurSel(9), CB_ERR);
    EXPECT_EQ(m_list->GetCurSel(), CB_ERR);
    m_list->SetCurSel(3);
    // "Bass" was selected at 3 and moves to 2. Deleting it there returns the count of three that
    // remain, the last of them "Toms", which "to" then finds at 2.
    m_list->DeleteString(0);
    EXPECT_EQ(m_list->GetCurSel(), 2); // the selection moves with its item
    EXPECT_EQ(m_list->DeleteString(2), 3);
    EXPECT_EQ(m_list->GetCurSel(), CB_ERR);
    EXPECT_EQ(m_list->SelectString(-1, "to"), 2);
    m_list->ResetContent();
    EXPECT_EQ(m_list->GetCount(), 0);
    EXPECT_EQ(m_list->GetCurSel(), CB_ERR);
    EXPECT_TRUE(Notes().empty());
}

TEST_F(ComboBoxTest, AChoiceInTheDroppedListNotifiesInOrder) {
    m_list = MakeCombo(CBS_DROPDOWNLIST | CBS_SORT);
    FillGroups(*m_list);
    m_list->SetCurSel(0);
    Notes();
    SimulateMouse(m_list.get(), WM_LBUTTONDOWN, CPoint(20, 8));
    EXPECT_TRUE(m_list->GetDroppedState());
    EXPECT_TRUE(IsDroppedListVisible(m_list.get()));
    EXPECT_EQ(Notes(), (std::vector<std::string>{Note(401, CBN_SETFOCUS), Note(401, CBN_DROPDOWN)}));
    ASSERT_TRUE(ChooseInDroppedList(m_list.get(), 3));
    EXPECT_FALSE(m_list->GetDroppedState());
    EXPECT_EQ(m_list->GetCurSel(), 3);
    EXPECT_EQ(TextOf(*m_list), CString("Bass"));
    // The list is reported closed before the selection change, so a handler of CBN_SELCHANGE
    // already finds it shut.
    EXPECT_EQ(Notes(), (std::vector<std::string>{Note(401, CBN_CLOSEUP), Note(401, CBN_SELCHANGE),
                                                 Note(401, CBN_SELENDOK)}));

    // Closing without a choice changes nothing.
    m_list->ShowDropDown(TRUE);
    ASSERT_TRUE(DismissDroppedList(m_list.get()));
    EXPECT_EQ(m_list->GetCurSel(), 3);
    EXPECT_EQ(Notes(), (std::vector<std::string>{Note(401, CBN_DROPDOWN), Note(401, CBN_CLOSEUP)}));
}

TEST_F(ComboBoxTest, KeysOnTheClosedListChooseAsTheUser) {
    m_list = MakeCombo(CBS_DROPDOWNLIST | CBS_SORT);
    FillGroups(*m_list);
    m_list->SetFocus();
    m_list->SetCurSel(2);
    Notes();
    // The arrow moves the selection without dropping the list, yet it notifies like a choice by
    // the user, unlike SetCurSel.
    SimulateKeyStroke(m_list.get(), VK_DOWN);
    EXPECT_EQ(m_list->GetCurSel(), 3);
    EXPECT_EQ(Notes(), (std::vector<std::string>{Note(401, CBN_SELCHANGE), Note(401, CBN_SELENDOK)}));
    // A typed letter picks the entry that starts with it, whatever its case: "Toms" at 4.
    SimulateKeyStroke(m_list.get(), 'T', "t");
    EXPECT_EQ(m_list->GetCurSel(), 4);
    Notes();
    SimulateKeyStroke(m_list.get(), VK_F4);
    EXPECT_TRUE(m_list->GetDroppedState());
    EXPECT_EQ(Notes(), (std::vector<std::string>{Note(401, CBN_DROPDOWN)}));
}

TEST_F(ComboBoxTest, TheEditPartIsAnEditWindowWhoseTypingAndArrowsWorkTheCombo) {
    m_editable = MakeCombo(CBS_DROPDOWN);
    for (const char* text : {"44100", "48000", "96000"})
        m_editable->AddString(text);
    CWnd* edit = m_editable->GetDlgItem(static_cast<int>(kComboEditId));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->GetClassName(), CString("Edit"));
    CRect face;
    CRect field;
    m_editable->GetWindowRect(&face);
    edit->GetWindowRect(&field);
    // Both rectangles are in screen coordinates, so they can be compared directly: the field must
    // overlap the face and end more than 8 pixels before its right edge.
    EXPECT_TRUE(CRect().IntersectRect(face, field));
    EXPECT_LT(field.right, face.right - 8); // the arrow button stays free

    m_editable->SetFocus();
    // The combo hands the focus to its edit window, and the parent must still hear of it just
    // once.
    EXPECT_EQ(CWnd::GetFocus(), edit);
    EXPECT_EQ(Notes(), (std::vector<std::string>{Note(401, CBN_SETFOCUS)}));
    SimulateKeyStroke(edit, '2', "2");
    EXPECT_EQ(TextOf(*m_editable), CString("2"));
    EXPECT_EQ(Notes(), (std::vector<std::string>{Note(401, CBN_EDITUPDATE), Note(401, CBN_EDITCHANGE)}));

    SimulateKeyStroke(edit, VK_DOWN);
    // Typing "2" had selected no item, so the arrow begins at the first one and replaces the typed
    // text.
    EXPECT_EQ(m_editable->GetCurSel(), 0);
    EXPECT_EQ(TextOf(*m_editable), CString("44100"));
    // The low word is the start and the high word the end of the selection; 5 is the length of
    // "44100".
    EXPECT_EQ(m_editable->GetEditSel(), MAKELONG(0, 5)); // all selected
    EXPECT_EQ(Notes(), (std::vector<std::string>{Note(401, CBN_SELCHANGE), Note(401, CBN_SELENDOK)}));

    m_editable->SetCurSel(2);
    EXPECT_EQ(TextOf(*edit), CString("96000"));
    m_editable->SetWindowText("22050");
    EXPECT_EQ(TextOf(*edit), CString("22050"));
    // The two calls above changed the text of the edit, but from the program, so no edit
    // notification may reach the parent.
    EXPECT_TRUE(Notes().empty());

    m_parent->SetFocus();
    EXPECT_EQ(Notes(), (std::vector<std::string>{Note(401, CBN_KILLFOCUS)}));
    m_editable->ResetContent();
    EXPECT_EQ(TextOf(*edit), CString());
}

TEST_F(ComboBoxTest, TheWindowIsAsTallAsItsFaceAndTheListAsTheRest) {
    m_list = MakeCombo(CBS_DROPDOWNLIST, 401, CRect(10, 10, 190, 200));
    CRect rect;
    m_list->GetWindowRect(&rect);
    // The rectangle asked for is 190 high, yet the window takes only the height of its face; the
    // bounds leave room for differences in the font.
    EXPECT_GE(rect.Height(), 16);
    EXPECT_LE(rect.Height(), 28);
    // Moving it to a new height gives the list that height and leaves the face as it was.
    m_list->MoveWindow(10, 10, 180, 300);
    CRect moved;
    m_list->GetWindowRect(&moved);
    EXPECT_EQ(moved.Height(), rect.Height());
}

TEST_F(ComboBoxTest, DrawsTheFacesAndTheDroppedList) {
    m_list = MakeCombo(CBS_DROPDOWNLIST | CBS_SORT);
    FillGroups(*m_list);
    m_list->SetCurSel(0);
    m_editable = MakeCombo(CBS_DROPDOWN, 402, CRect(10, 50, 190, 150));
    m_editable->AddString("44100");
    m_editable->SetCurSel(0);
    m_list->SetFocus(); // a focused drop-down list shows its text selected
    DumpSurface(m_parent.get(), "combo_faces");
    m_list->ShowDropDown(TRUE);
    CBitmap dropped;
    // The copy is taken while the list is still dropped; TearDown closes it afterwards.
    ASSERT_TRUE(CopyDroppedList(m_list.get(), dropped));
    DumpBitmap(dropped, "combo_dropped_list");
    // Room for the five groups at no less than 13 pixels a row, 65 in all.
    EXPECT_GE(dropped.GetSize().cy, 5 * 13);
}

} // namespace
