/*
 * Exercises CString as a byte string holding UTF-8: formatting, indexing, comparison, searching
 * and editing. Positions and lengths count bytes, and positions outside the text are clamped,
 * ignored or answered with a neutral value instead of failing.
 */
#include "platform/base/cstring.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

TEST(CString, FormatIsPrintfStyleAndAppendFormatAppends) {
    CString s;
    s.Format("%04d %02d %02d %03d", 1, 2, 3, 4);
    EXPECT_EQ(s, "0001 02 03 004");
    s.AppendFormat(" %s=%.2f", "x", 1.5);
    EXPECT_EQ(s, "0001 02 03 004 x=1.50");
    s.Format("%s", "");
    EXPECT_TRUE(s.IsEmpty());
    const std::string big(5000, 'a');
    s.Format("[%s]", big.c_str());
    EXPECT_EQ(s.GetLength(), 5002) << "longer than any fixed buffer";
}

TEST(CString, ConstructionAndLengthCountBytes) {
    EXPECT_EQ(CString('-', 3), "---");
    EXPECT_TRUE(CString('-', 0).IsEmpty());
    EXPECT_EQ(CString("abcdef", 3), "abc");
    // A null pointer counts as empty text.
    EXPECT_EQ(CString(static_cast<const char*>(nullptr)), "");
    EXPECT_EQ(CString(std::string("std")), "std");
    EXPECT_EQ(CString("\xE2\x80\x93").GetLength(), 3) << "an en dash is three UTF-8 bytes";
    CString s("abc");
    s.Empty();
    EXPECT_TRUE(s.IsEmpty());
}

TEST(CString, IndexingIsBoundsSafe) {
    CString s("abc");
    EXPECT_EQ(s[1], 'b');
    EXPECT_EQ(s[1u], 'b');
    EXPECT_EQ(s[std::size_t{2}], 'c');
    // Index 3 is one past the end; reading there gives 0, and SetAt(9) below leaves the text as it
    // was.
    EXPECT_EQ(s.GetAt(3), 0);
    EXPECT_EQ(s.GetAt(-1), 0);
    s.SetAt(0, 'X');
    s.SetAt(9, 'Y');
    EXPECT_EQ(s, "Xbc");
}

TEST(CString, ConcatenationAndComparison) {
    CString s("ab");
    s += "c";
    s += 'd';
    s += CString("e");
    EXPECT_EQ(s, "abcde");
    EXPECT_EQ("<" + s + '>', "<abcde>");
    EXPECT_EQ(s + CString("!"), CString("abcde!"));
    EXPECT_TRUE("abcde" == s);
    EXPECT_TRUE(s != "abcd");
    EXPECT_TRUE(CString("a") < CString("b"));
    EXPECT_TRUE(CString("a") < "b");
    EXPECT_TRUE("a" < CString("b"));
    EXPECT_LT(CString("abc").Compare("abd"), 0);
    EXPECT_EQ(CString("Timbre").CompareNoCase("TIMBRE"), 0);
    EXPECT_GT(CString("b").CompareNoCase("A"), 0);
    EXPECT_EQ(s.ToStdString(), std::string("abcde"));

    std::map<CString, int> byName{{"b", 2}, {"a", 1}};
    // The map sorts by operator<, so "a" comes first although "b" was listed first.
    EXPECT_EQ(byName.begin()->second, 1);
}

TEST(CString, SubstringsClampToTheText) {
    struct Case {
        CString actual;
        const char* expected;
    };
    const CString s("Hello");
    // Counts are cut to what is there. A negative start moves to 0 but keeps its count, so Mid(-2,
    // 2) gives two characters, not none.
    const Case cases[] = {
        {s.Left(2), "He"},      {s.Left(99), "Hello"}, {s.Left(-1), ""},     {s.Right(3), "llo"},
        {s.Right(99), "Hello"}, {s.Mid(1), "ello"},    {s.Mid(1, 3), "ell"}, {s.Mid(4, 9), "o"},
        {s.Mid(9), ""},         {s.Mid(-2, 2), "He"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.actual, c.expected);
}

TEST(CString, FindAndReverseFind) {
    const CString s("a/b/c.txt");
    EXPECT_EQ(s.Find('/'), 1);
    EXPECT_EQ(s.Find('/', 2), 3);
    EXPECT_EQ(s.Find("c."), 4);
    EXPECT_EQ(s.Find('z'), -1);
    EXPECT_EQ(s.Find('a', 99), -1);
    EXPECT_EQ(s.ReverseFind('/'), 3);
    EXPECT_EQ(s.ReverseFind("/"), 3);
    EXPECT_EQ(s.ReverseFind('z'), -1);
    // The earliest match in the text wins, not the first in the set: 'c' is at 4, '.' at 5.
    EXPECT_EQ(s.FindOneOf(".c"), 4);
}

// The bytes of ü and ß must pass unchanged; altering one of them alone would break the UTF-8
// sequence.
TEST(CString, CaseChangesOnlyAsciiLetters) {
    CString s("Grüße 1a");
    s.MakeUpper();
    EXPECT_EQ(s, "GRüßE 1A");
    s.MakeLower();
    EXPECT_EQ(s, "grüße 1a");
}

TEST(CString, TrimAndReplace) {
    CString s(" \t line \r\n");
    s.Trim();
    EXPECT_EQ(s, "line");
    CString dots("..x..");
    dots.TrimLeft('.');
    EXPECT_EQ(dots, "x..");
    dots.TrimRight(".");
    EXPECT_EQ(dots, "x");
    CString blank("   ");
    blank.Trim();
    EXPECT_TRUE(blank.IsEmpty());

    CString r("a,b,,c");
    EXPECT_EQ(r.Replace(",", ", "), 3);
    EXPECT_EQ(r, "a, b, , c");
    // An empty search text matches nothing; otherwise it would match at every position.
    EXPECT_EQ(r.Replace("", "x"), 0);
    EXPECT_EQ(r.Replace(' ', '_'), 3);
    EXPECT_EQ(r, "a,_b,_,_c");
    EXPECT_EQ(r.Remove('_'), 3);
    EXPECT_EQ(r, "a,b,,c");
    CString grow("aa");
    EXPECT_EQ(grow.Replace("a", "aa"), 2) << "replaced text is not searched again";
    EXPECT_EQ(grow, "aaaa");
}

TEST(CString, InsertDeleteAndTokenize) {
    CString s("ace");
    s.Insert(1, 'b');
    // A position past the end appends.
    s.Insert(99, "f");
    EXPECT_EQ(s, "abcef");
    s.Delete(3, 1);
    EXPECT_EQ(s, "abcf");
    s.Delete(2, 99);
    EXPECT_EQ(s, "ab");

    const CString line(",one,,two;three");
    int pos = 0;
    std::vector<CString> pieces;
    // The loop must test pos, which turns negative only on the call after the last piece. Testing
    // pos after "three" must still succeed, or that piece would be lost. Leading and doubled
    // separators yield no empty pieces.
    for (CString piece = line.Tokenize(",;", pos); pos >= 0; piece = line.Tokenize(",;", pos))
        pieces.push_back(piece);
    EXPECT_EQ(pieces, (std::vector<CString>{"one", "two", "three"}));
}
