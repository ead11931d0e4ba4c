// The timbre panel's menu and cells: texts of 8 x 16 items from the timbre bank, the part's timbre
// the default, and a choice that makes the clicked part current and gives it the timbre.

#include "model/performance.h"
#include "model/timbre_bank.h"
#include "platform/ui/menu.h"
#include "platform/ui/ui_runtime.h"
#include "resources/command_resources.h"
#include "tests/ui/pages/mixer/mixer_model_fixture.h"
#include "ui/pages/mixer/mixer_ids.h"
#include "ui/pages/mixer/timbre_menu.h"

#include <string>

namespace {

// Checks the timbre menu without a page or mouse: item texts are built directly, a loaded menu is
// filled from the bank, and a command is applied to the mixer model. The menu and the command are
// linked only by g_nTimbreMenuPart, the index of the part whose cell was clicked, with -1 for
// none. As it is a global, the fixture resets it before and after each test. The cell geometry
// needs no model and is tested apart from the fixture.
class TimbreMenuTest : public MixerModelTest {
protected:
    void SetUp() override {
        EnsureUiRuntime();
        // Must come before LoadMenu, which looks up the timbre menu among the registered
        // resources.
        RegisterMainCommandResources();
        g_nTimbreMenuPart = -1;
    }
    void TearDown() override {
        g_nTimbreMenuPart = -1;
        MixerModelTest::TearDown();
    }
    static std::string ItemText(HMENU hMenu, UINT nId) {
        CString text;
        GetMenuString(hMenu, nId, text, MF_BYCOMMAND);
        return text.GetString();
    }
};

TEST_F(TimbreMenuTest, ItemsCountFromOneWithDoubledBlanksAndShowAmpersands) {
    // The index counts from 0, the text from 1. Each digit missing from three is filled by two
    // blanks: four before 1, two before 10, none before 128. Blanks inside a name stay as they
    // are, while an ampersand is doubled, because a menu takes a single one as the mark of a
    // shortcut letter.
    EXPECT_EQ(std::string(TimbreMenuItemText(0, "Init")), "    1 - Init");
    EXPECT_EQ(std::string(TimbreMenuItemText(9, "Bass  Line")), "  10 - Bass  Line");
    EXPECT_EQ(std::string(TimbreMenuItemText(127, "Rock & Roll")), "128 - Rock && Roll");
    EXPECT_EQ(std::string(TimbreMenuItemText(99, "")), "100 - ");
}

TEST_F(TimbreMenuTest, TheMenuShowsTheBanksNamesWithThePartsTimbreAsDefault) {
    ASSERT_TRUE(Timbres().GetTimbre(0)->SetName("Piano"));
    ASSERT_TRUE(Timbres().GetTimbre(37)->SetName("Strings & Brass"));
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(kTimbreMenuId));
    const HMENU hPopup = GetSubMenu(menu.GetSafeHmenu(), 0);
    ASSERT_TRUE(FillTimbreMenu(hPopup, Timbres(), 37));
    ASSERT_EQ(GetMenuItemCount(hPopup), 8);
    // The command ids run on from group to group, so an id minus kTimbreCommandFirst is the timbre
    // index. Index 37 is item 5 of group 2, as 2 * 16 + 5 = 37.
    for (int g = 0; g < 8; ++g) {
        const HMENU hGroup = GetSubMenu(hPopup, g);
        ASSERT_EQ(GetMenuItemCount(hGroup), 16);
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(GetMenuItemID(hGroup, i), kTimbreCommandFirst + static_cast<UINT>(16 * g + i));
    }
    const HMENU hFirst = GetSubMenu(hPopup, 0);
    const HMENU hThird = GetSubMenu(hPopup, 2);
    EXPECT_EQ(ItemText(hFirst, kTimbreCommandFirst), "    1 - Piano");
    EXPECT_EQ(ItemText(hThird, kTimbreCommandFirst + 37), "  38 - Strings && Brass");
    EXPECT_EQ(GetMenuDefaultItem(hThird, FALSE, 0), kTimbreCommandFirst + 37);
    // Each group is a menu with a default of its own, and (UINT)-1 means it has none. Only the
    // group that holds the part's timbre may mark one.
    EXPECT_EQ(GetMenuDefaultItem(hFirst, FALSE, 0), static_cast<UINT>(-1));
    // A menu of another shape is refused.
    CMenu other;
    ASSERT_TRUE(other.CreatePopupMenu());
    // An empty popup has no groups to fill, so the call reports failure.
    EXPECT_FALSE(FillTimbreMenu(other.GetSafeHmenu(), Timbres(), 0));
}

TEST_F(TimbreMenuTest, AChoiceGoesToThePartWhoseCellWasClicked) {
    // No cell clicked yet: nothing happens.
    EXPECT_FALSE(ApplyTimbreCommand(Mixer(), kTimbreCommandFirst + 5));
    EXPECT_EQ(Performance().GetPart(0)->GetTimbreIndex(), 0);
    // Part 3 muted; then the menu opened on part 5 makes part 5 current and gives it the timbre.
    ASSERT_TRUE(Performance().GetPart(2)->SetMute(true));
    // Stands in for the click on the cell: the command carries only the timbre, and the part comes
    // from this global.
    g_nTimbreMenuPart = 4;
    EXPECT_TRUE(ApplyTimbreCommand(Mixer(), kTimbreCommandFirst + 127));
    EXPECT_EQ(Performance().GetCurrentPartIndex(), 4);
    EXPECT_EQ(Performance().GetPart(4)->GetTimbreIndex(), 127);
    EXPECT_EQ(Performance().GetPart(4)->GetTimbre(), Timbres().GetTimbre(127));
    // One id past the last item is turned down, and the timbre chosen before stays.
    EXPECT_FALSE(ApplyTimbreCommand(Mixer(), kTimbreCommandLast + 1));
    EXPECT_EQ(Performance().GetPart(4)->GetTimbreIndex(), 127);
}

TEST(TimbreCells, EveryPointHitsAtMostOneCellAndTheGapBetweenTheRowsNone) {
    // Cell i starts at x = 48 * i and is 92 by 13 pixels. Odd cells lie in the upper row and even
    // ones in the lower, so neighbours overlap in x but not in y. Within a row the cells start 96
    // apart, which leaves gaps of 4 pixels.
    EXPECT_EQ(TimbreCellRect(0), CRect(0, 17, 92, 30));
    EXPECT_EQ(TimbreCellRect(1), CRect(48, 0, 140, 13));
    EXPECT_EQ(TimbreCellRect(15), CRect(720, 0, 812, 13));
    for (int x = 0; x < 812; ++x) {
        for (int y = 0; y < 30; ++y) {
            int nHits = 0;
            for (int i = 0; i < 16; ++i)
                nHits += TimbreCellRect(i).PtInRect(CPoint(x, y)) ? 1 : 0;
            ASSERT_LE(nHits, 1) << x << "," << y;
            const int nCell = TimbreCellAt(x, y);
            // Compares the lookup with the rectangles at each point: it must find a cell exactly
            // where one rectangle is hit. The 4-pixel gaps within a row count too, such as x = 92
            // to 95 in the lower row.
            ASSERT_EQ(nCell >= 0, nHits == 1) << x << "," << y;
            if (y >= 13 && y < 17) {
                ASSERT_EQ(nCell, -1) << x << "," << y;
            }
        }
    }
    // At x = 50 both cell 0 (0 to 92) and cell 1 (48 to 140) are candidates, and y decides. The
    // lower row ends with cell 14, which covers 672 to 764.
    EXPECT_EQ(TimbreCellAt(50, 5), 1);
    EXPECT_EQ(TimbreCellAt(50, 20), 0);
    EXPECT_EQ(TimbreCellAt(100, 20), 2);
    EXPECT_EQ(TimbreCellAt(811, 20), -1); // the last even cell ends at 812 in the upper row only
}

} // namespace
