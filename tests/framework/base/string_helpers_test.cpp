/*
 * Runs the text helpers over tables of inputs and expected results, then checks growth of the
 * string array they fill. The tables concentrate on the edges: empty text, empty fields, trailing
 * separators, notes below zero and blanked zeros. Failure output carries the input, because the
 * cases share one assertion line.
 */
#include "framework/base/string_helpers.h"

#include <gtest/gtest.h>

#include <vector>

// Fields count from zero, and two separators in a row enclose an empty one. An index past the last
// field also gives empty text, so a caller cannot tell a missing field from an empty one.
TEST(ExtractField, PicksTheNthSeparatedField) {
    struct Case {
        const char* text;
        int n;
        char separator;
        const char* expected;
    };
    const Case cases[] = {
        {"2006-01-01\t1.3\t70108", 0, '\t', "2006-01-01"},
        {"2006-01-01\t1.3\t70108", 1, '\t', "1.3"},
        {"2006-01-01\t1.3\t70108", 2, '\t', "70108"},
        {"2006-01-01\t1.3\t70108", 3, '\t', ""},
        {"a,,b", 1, ',', ""},
        {"a,,b", 2, ',', "b"},
        {"a,b,", 2, ',', ""},
        {",a", 0, ',', ""},
        {",a", 1, ',', "a"},
        {"", 0, ',', ""},
        {"plain", 0, ',', "plain"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExtractField(c.text, c.n, c.separator), c.expected) << c.text << " field " << c.n;
}

// A separator ends a piece, so a trailing one adds nothing: "a,,b," gives three pieces and ","
// gives a single empty one.
TEST(SplitString, AppendsThePiecesInOrder) {
    struct Case {
        const char* text;
        std::vector<const char*> pieces;
    };
    const Case cases[] = {
        {"a,,b,", {"a", "", "b"}},  {"", {}}, {",a", {"", "a"}}, {",", {""}}, {"one", {"one"}},
        {"x,y,z", {"x", "y", "z"}},
    };
    for (const Case& c : cases) {
        CStringArrayEx array(4);
        // This string must be gone afterwards: the count has to equal the number of pieces alone.
        array.Add("left over from before");
        EXPECT_EQ(SplitString(c.text, array, ','), static_cast<int>(c.pieces.size())) << c.text;
        ASSERT_EQ(array.GetCount(), static_cast<int>(c.pieces.size())) << c.text;
        for (int i = 0; i < array.GetCount(); ++i)
            EXPECT_EQ(array[i], c.pieces[i]) << c.text << " piece " << i;
    }
}

TEST(SplitString, FillsPastSeveralGrowSteps) {
    CString text;
    for (int i = 0; i < 150; ++i)
        text.AppendFormat("%d;", i);
    CStringArrayEx array(64);
    ASSERT_EQ(SplitString(text, array, ';'), 150);
    // Capacity rises in steps of 64, so 150 pieces need 64, 128, then 192.
    EXPECT_EQ(array.GetCapacity(), 192);
    EXPECT_EQ(array[149], "149");
}

TEST(StringArray, GrowingKeepsEveryString) {
    CStringArrayEx array(64);
    for (int i = 0; i < 64; ++i) {
        CString text;
        text.Format("string number %d, long enough not to fit a small buffer", i);
        array.Add(text);
    }
    ASSERT_EQ(array.GetCapacity(), 64);
    ASSERT_TRUE(array.Grow());
    EXPECT_EQ(array.GetCapacity(), 128);
    ASSERT_EQ(array.GetCount(), 64);
    for (int i = 0; i < 64; ++i) {
        CString expected;
        expected.Format("string number %d, long enough not to fit a small buffer", i);
        EXPECT_EQ(array[i], expected);
    }
}

TEST(GetNoteName, NamesNoteAndOctave) {
    struct Case {
        int note;
        const char* name;
    };
    // The octave is note / 12 - 2: 61 / 12 is 5 with remainder 1, hence C#3.
    const Case cases[] = {
        {0, "C-2"}, {11, "B-2"}, {12, "C-1"}, {24, "C0"}, {60, "C3"}, {61, "C#3"}, {69, "A3"}, {127, "G8"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetNoteName(c.note), c.name) << c.note;
}

TEST(GetNoteName, NoteBelowRangeStillNamesANote) {
    // Needs rounding down: -1 lies in octave -3 at semitone 11, whereas plain C++ division would
    // give 0 remainder -1.
    EXPECT_EQ(GetNoteName(-1), "B-3");
}

TEST(FormatNumber, BlanksOnlyAZeroWhenAsked) {
    struct Case {
        int number;
        bool blankZero;
        const char* text;
    };
    const Case cases[] = {{0, true, ""}, {0, false, "0"}, {-7, true, "-7"}, {120, false, "120"}};
    for (const Case& c : cases)
        EXPECT_EQ(FormatNumber(c.number, c.blankZero), c.text) << c.number << " " << c.blankZero;
}

// Both results are held before comparing; a shared buffer would make the first read "2".
TEST(FormatNumber, EachCallReturnsItsOwnText) {
    const CString first = FormatNumber(1, false);
    const CString second = FormatNumber(2, false);
    EXPECT_EQ(first, "1");
    EXPECT_EQ(second, "2");
}
