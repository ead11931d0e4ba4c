// Menus as the calls see them: built from a resource table, items by position and by command, and
// every operation that changes them.

#include "platform/ui/menu.h"
#include "platform/ui/resources.h"

#include <gtest/gtest.h>

namespace {

// The next id must stay unregistered, because a test expects loading kFixtureMenu + 1 to fail.
constexpr UINT kFixtureMenu = 9001;

// The first value is the depth. An item belongs to the closest earlier item one level up, so
// "&Import" becomes a pop-up holding the two entries of depth 2. The tests address items by their
// place in this table, so inserting a row shifts the positions they use.
constexpr CMenuTemplateItem kFixture[] = {
    {0, 0, "&File"},
    {1, 57600, "&New\tCtrl+N"},
    {1, 0, nullptr}, // separator
    {1, 0, "&Import"},
    {2, 40040, "&Timbre..."},
    {2, 40041, "Timbre &Bank..."},
    {1, 57665, "E&xit"},
    {0, 0, "&Edit"},
    {1, 57634, "&Copy\tCtrl+C", MF_CHECKED},
    {1, 57637, "&Paste\tCtrl+V", MF_GRAYED},
};

// Registers the table and builds the menu again for every test, so changes made by one don't reach
// the next.
class MenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(RegisterMenuResource(kDeliverableMain, kFixtureMenu, kFixture));
        ASSERT_TRUE(m_bar.LoadMenu(kFixtureMenu));
        m_file = m_bar.GetSubMenu(0);
        ASSERT_NE(m_file, nullptr);
    }
    void TearDown() override {
        m_bar.DestroyMenu();
        UnregisterResource(kDeliverableMain, EResourceKind::Menu, kFixtureMenu);
    }
    CString Text(HMENU menu, UINT item, UINT flags) const {
        CString text;
        GetMenuString(menu, item, text, flags);
        return text;
    }

    CMenu m_bar;
    // Obtained from m_bar, and never deleted or destroyed here; it is only used while the bar
    // exists.
    CMenu* m_file = nullptr;
};

TEST_F(MenuTest, ResourceTableBuildsTheBarWithItsPopups) {
    EXPECT_EQ(m_bar.GetMenuItemCount(), 2);
    // A pop-up item has no command id and reports kMenuFailed, whereas a separator reports 0.
    EXPECT_EQ(m_bar.GetMenuItemID(0), kMenuFailed); // a pop-up item
    EXPECT_STREQ(Text(m_bar, 1, MF_BYPOSITION).GetString(), "&Edit");
    EXPECT_EQ(m_file->GetMenuItemCount(), 4);
    EXPECT_EQ(m_file->GetMenuItemID(0), 57600u);
    EXPECT_EQ(m_file->GetMenuItemID(1), 0u); // separator
    EXPECT_EQ(m_file->GetMenuState(1, MF_BYPOSITION) & MF_SEPARATOR, MF_SEPARATOR);
    // A pop-up item reports MF_POPUP and its sub-menu's count in the high byte.
    EXPECT_EQ(m_file->GetMenuState(2, MF_BYPOSITION), MF_POPUP | (2u << 8));
    // Position 2 of the File menu is "&Import", and position 1 within it is the second Timbre
    // entry.
    EXPECT_EQ(m_file->GetSubMenu(2)->GetMenuItemID(1), 40041u);
    // By command the search goes through the sub-menus.
    EXPECT_STREQ(Text(m_bar, 40041, MF_BYCOMMAND).GetString(), "Timbre &Bank...");
    EXPECT_EQ(m_bar.GetMenuState(57634, MF_BYCOMMAND), MF_CHECKED);
    EXPECT_EQ(m_bar.GetMenuState(57637, MF_BYCOMMAND), MF_GRAYED);
    EXPECT_EQ(m_bar.GetMenuState(12345, MF_BYCOMMAND), kMenuFailed);
    EXPECT_EQ(LoadMenu(kFixtureMenu + 1), kNoMenu);
}

// A table must start at depth 0 and may go down only one level at a time. The first table here
// jumps from 0 to 2 and the second starts at 1.
TEST_F(MenuTest, TablesWhoseDepthsDoNotNestAreRefused) {
    const CMenuTemplateItem jump[] = {{0, 0, "&File"}, {2, 1, "Deep"}};
    const CMenuTemplateItem start[] = {{1, 1, "Orphan"}};
    EXPECT_EQ(BuildMenuFromTemplate(jump), kNoMenu);
    EXPECT_EQ(BuildMenuFromTemplate(start), kNoMenu);
}

TEST_F(MenuTest, ItemsChangeByPositionAndByCommand) {
    // The item is found by its old id and gets a new one, while its position stays the same.
    EXPECT_TRUE(m_file->ModifyMenu(57600, MF_BYCOMMAND | MF_STRING, 57601, "&Open..."));
    EXPECT_EQ(m_file->GetMenuItemID(0), 57601u);
    EXPECT_TRUE(m_file->AppendMenu(MF_STRING, 30100, "&Last Version"));
    // The menu had four items, so the appended one is at position 4.
    EXPECT_EQ(m_file->GetMenuItemID(4), 30100u);
    // Inserting at the front moves everything down by one, which is why "&Import" is found at
    // position 3 below instead of 2.
    EXPECT_TRUE(m_file->InsertMenu(0, MF_BYPOSITION | MF_STRING, 57599, "First"));
    EXPECT_EQ(m_file->GetMenuItemID(0), 57599u);
    // Inserting by command puts the item before that command, in its own sub-menu.
    EXPECT_TRUE(m_bar.InsertMenu(40041, MF_BYCOMMAND | MF_STRING, 40039, "Before"));
    EXPECT_EQ(m_file->GetSubMenu(3)->GetMenuItemID(1), 40039u);
    EXPECT_TRUE(m_file->DeleteMenu(0, MF_BYPOSITION));
    EXPECT_EQ(m_file->GetMenuItemID(0), 57601u);
    EXPECT_FALSE(m_file->DeleteMenu(99, MF_BYPOSITION));
}

// Removing only detaches the sub-menu, so its handle remains valid and can be inserted again.
// Deleting the item destroys the sub-menu with it.
TEST_F(MenuTest, RemovingAPopupItemKeepsItsSubMenuDeletingDestroysIt) {
    const HMENU import = ::GetSubMenu(*m_file, 2);
    EXPECT_TRUE(m_file->RemoveMenu(2, MF_BYPOSITION));
    EXPECT_TRUE(IsMenu(import));
    EXPECT_EQ(m_file->GetMenuItemCount(), 3);
    EXPECT_TRUE(m_file->InsertMenu(0, MF_BYPOSITION | MF_POPUP, import, "&Import"));
    EXPECT_EQ(::GetSubMenu(*m_file, 0), import);
    EXPECT_TRUE(m_file->DeleteMenu(0, MF_BYPOSITION));
    EXPECT_FALSE(IsMenu(import));
}

TEST_F(MenuTest, CheckEnableRadioAndDefaultReportWhatWasBefore) {
    // Each call returns the state before the change, so the second call reports the unchecked
    // state left by the first.
    EXPECT_EQ(m_bar.CheckMenuItem(57634, MF_UNCHECKED), MF_CHECKED);
    EXPECT_EQ(m_bar.CheckMenuItem(57634, MF_CHECKED), MF_UNCHECKED);
    EXPECT_EQ(m_bar.EnableMenuItem(57637, MF_ENABLED), MF_GRAYED);
    EXPECT_EQ(m_bar.EnableMenuItem(57637, MF_DISABLED | MF_GRAYED), MF_ENABLED);
    EXPECT_EQ(m_bar.EnableMenuItem(4242, MF_ENABLED), kMenuFailed);

    CMenu* import = m_file->GetSubMenu(2);
    // The first two ids give the group and the third the item to mark; the others in the group
    // lose their mark. The second call does the same by position and moves the mark back to the
    // first item.
    EXPECT_TRUE(import->CheckMenuRadioItem(40040, 40041, 40041, MF_BYCOMMAND));
    EXPECT_EQ(import->GetMenuState(1, MF_BYPOSITION), MF_CHECKED | MFT_RADIOCHECK);
    EXPECT_TRUE(import->CheckMenuRadioItem(0, 1, 0, MF_BYPOSITION));
    EXPECT_EQ(import->GetMenuState(1, MF_BYPOSITION) & MF_CHECKED, 0u);
    EXPECT_EQ(import->GetMenuState(0, MF_BYPOSITION) & MF_CHECKED, MF_CHECKED);

    EXPECT_EQ(m_file->GetDefaultItem(0), kMenuFailed);
    EXPECT_TRUE(m_file->SetDefaultItem(57665));
    EXPECT_EQ(m_file->GetDefaultItem(0), 57665u);
    // TRUE asks for the position instead of the id: "E&xit" comes after New, the separator and
    // Import, so it is 3.
    EXPECT_EQ(m_file->GetDefaultItem(0, TRUE), 3u);
    // Here 0 is a position, so New becomes the default and "E&xit" loses the mark, as a menu has
    // one default at most.
    EXPECT_TRUE(m_file->SetDefaultItem(0, TRUE));
    EXPECT_EQ(m_file->GetMenuState(3, MF_BYPOSITION) & MF_DEFAULT, 0u);
    // An item of a sub-menu is not this menu's default.
    EXPECT_FALSE(m_file->SetDefaultItem(40040));
}

TEST_F(MenuTest, OwnerDrawnItemsKeepTheirTextAndData) {
    MENUITEMINFO info;
    ASSERT_TRUE(m_file->GetMenuItemInfo(0, &info, TRUE));
    // The mask limits what is written. Only type and data are named, so the text must survive.
    info.fMask = MIIM_FTYPE | MIIM_DATA;
    info.fType |= MF_OWNERDRAW;
    info.dwItemData = 0;
    EXPECT_TRUE(m_file->SetMenuItemInfo(0, &info, TRUE));
    MENUITEMINFO read;
    // Without the third argument the item is looked up by command id instead of position.
    ASSERT_TRUE(m_file->GetMenuItemInfo(57600, &read));
    EXPECT_EQ(read.fType & MF_OWNERDRAW, MF_OWNERDRAW);
    EXPECT_STREQ(read.strTypeData.GetString(), "&New\tCtrl+N");
    info.fMask = MIIM_DATA;
    info.dwItemData = 7;
    m_file->SetMenuItemInfo(0, &info, TRUE);
    // Modifying the item keeps its data.
    m_file->ModifyMenu(0, MF_BYPOSITION | MF_OWNERDRAW, 57600, "&New");
    m_file->GetMenuItemInfo(0, &read, TRUE);
    EXPECT_EQ(read.dwItemData, 7u);
}

// A single ampersand marks a mnemonic in menu text and a doubled one shows as itself, so each is
// doubled: two become four. A null pointer gives an empty string.
TEST(MenuTextTest, AmpersandsFromDataAreEscaped) {
    EXPECT_STREQ(EscapeMenuText("Rock & Roll").GetString(), "Rock && Roll");
    EXPECT_STREQ(EscapeMenuText("&&").GetString(), "&&&&");
    EXPECT_STREQ(EscapeMenuText(nullptr).GetString(), "");
}

// A destroyed handle must fail in every call made with it, and a later menu must not reuse it, or
// an old copy of the handle would reach the wrong menu.
TEST(MenuHandleTest, DestroyedHandlesStayDead) {
    const HMENU popup = CreatePopupMenu();
    AppendMenu(popup, MF_STRING, 1, "One");
    EXPECT_TRUE(DestroyMenu(popup));
    EXPECT_FALSE(IsMenu(popup));
    EXPECT_EQ(GetMenuItemCount(popup), -1);
    EXPECT_FALSE(AppendMenu(popup, MF_STRING, 2, "Two"));
    // A new menu never gets the old handle.
    const HMENU next = CreatePopupMenu();
    EXPECT_NE(next, popup);
    DestroyMenu(next);
}

} // namespace
