/*
 * Pins down how a selection over a fixed array moves its index by clamped steps, refuses direct
 * picks outside the array, and raises on a loaded index the array cannot hold.
 */
#include "model/bank_selection.h"

#include <gtest/gtest.h>

TEST(BankSelection, StepClampsToTheBank) {
    int waves[256] = {};
    CBankSelection<int> selection(waves, 256);
    ASSERT_TRUE(selection.Select(254));
    // 254 + 5 is 259, cut to the last index 255. The result tells whether the index moved, so a
    // further step at the end gives false.
    EXPECT_TRUE(selection.Step(5));
    EXPECT_EQ(selection.GetIndex(), 255);
    EXPECT_EQ(selection.GetCurrent(), &waves[255]);
    EXPECT_FALSE(selection.Step(1));
    EXPECT_TRUE(selection.Step(-1000));
    EXPECT_EQ(selection.GetIndex(), 0);
    EXPECT_FALSE(selection.Step(-1));
    EXPECT_TRUE(selection.Step(0x7FFFFFFF));
    EXPECT_EQ(selection.GetIndex(), 255);
}

TEST(BankSelection, SelectRefusesTheCurrentAndOutsideIndexes) {
    struct Case {
        int index;
        bool result;
        int current;
    };
    // A new selection stands on index 0, so picking 0 is refused as no change; 16 is one past the
    // end.
    const Case cases[] = {{0, false, 0}, {-1, false, 0}, {16, false, 0}, {15, true, 15}, {3, true, 3}};
    for (const Case& c : cases) {
        int parts[16] = {};
        CBankSelection<int> selection(parts, 16);
        EXPECT_EQ(selection.Select(c.index), c.result) << c.index;
        EXPECT_EQ(selection.GetIndex(), c.current) << c.index;
        EXPECT_EQ(selection.GetCurrent(), &parts[c.current]) << c.index;
    }
}

TEST(BankSelection, LoadedIndexOutsideTheBankIsADamagedFile) {
    int items[128] = {};
    CBankSelection<int> selection(items, 128);
    for (const int bad : {-1, 128, 0x7FFFFFFF}) {
        try {
            selection.CheckLoadedIndex(bad);
            ADD_FAILURE() << bad << " accepted";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, CArchiveException::badIndex);
        }
    }
    selection.CheckLoadedIndex(127);
    selection.SetLoadedIndex(127);
    EXPECT_EQ(selection.GetCurrent(), &items[127]);
}
