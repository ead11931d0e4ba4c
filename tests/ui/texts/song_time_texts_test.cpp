/*
 * Turns tick counts and milliseconds into display texts and compares them with exact strings,
 * blanks included. Ticks are split by a metre into bar, beat, step and tick; the metre is either
 * passed in or taken from the document song, which is shared state that a test has to clear again.
 * The formatting functions return a reference to one common string, so each result is copied or
 * compared before the next call.
 */
#include "ui/texts/song_time_texts.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// 4/4 at 768 ticks per whole note with a grid of 16: 768 ticks a bar, 192 a beat, 48 a step.
constexpr tagSongMetre kFourFour{768, 4, 4, 16};

// 1013 ticks are one bar of 768, one beat of 192, one step of 48 and 5 ticks. A position counts
// every field from 1 and reads 0002 02 02 006; a length counts from 0 and reads 0001 01 01 005.
// Padding replaces leading zeros by blanks, and in a length it also blanks the zero fields before
// the first one in use. Negative input reads as zero.
TEST(SongTimeTexts, TextsOfEachForm) {
    const struct {
        const char* pszName;
        bool bLength;
        std::int32_t nTicks;
        bool bPadded;
        bool bDoubleBlanks;
        const char* pszText;
    } cases[] = {
        {"position 0", false, 0, false, false, "0001 01 01 001"},
        {"position 1013", false, 1013, false, false, "0002 02 02 006"},
        {"position 1013 padded", false, 1013, true, false, "   2  2  2   6"},
        {"position 0 padded, double blanks", false, 0, true, true, "      1   1   1     1"},
        {"position of bar 10000", false, 768 * 9999, false, false, "10000 01 01 001"},
        {"length 1013", true, 1013, false, false, "0001 01 01 005"},
        {"length 192 padded", true, 192, true, false, "      1  0   0"},
        {"length 192 padded, double blanks", true, 192, true, true, "           1   0     0"},
        {"length 0 padded", true, 0, true, false, "              "},
        {"length 0", true, 0, false, false, "0000 00 00 000"},
        {"length 5 padded", true, 5, true, false, "             5"},
        {"length 768 padded", true, 768, true, false, "   1  0  0   0"},
        {"negative position", false, -1, false, false, "0001 01 01 001"},
        {"negative length", true, -5000, true, false, "              "},
    };
    for (const auto& c : cases) {
        const CString& strText = c.bLength
                                     ? FormatSongLength(kFourFour, c.nTicks, c.bPadded, c.bDoubleBlanks)
                                     : FormatSongPosition(kFourFour, c.nTicks, c.bPadded, c.bDoubleBlanks);
        EXPECT_EQ(std::string(strText), c.pszText) << c.pszName;
    }
}

// 3723004 is 1 x 3600000 + 2 x 60000 + 3 x 1000 + 4. Hours may grow past two digits, and negative
// input reads as zero.
TEST(SongTimeTexts, MillisecondsReadAsHoursMinutesSeconds) {
    const struct {
        std::int32_t nMilliseconds;
        const char* pszText;
    } cases[] = {
        {3723004, "01 : 02 : 03.004"},        {0, "00 : 00 : 00.000"},  {59999, "00 : 00 : 59.999"},
        {100 * 3600000, "100 : 00 : 00.000"}, {-1, "00 : 00 : 00.000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::string(FormatMilliseconds(c.nMilliseconds)), c.pszText) << c.nMilliseconds;
}

TEST(SongTimeTexts, MetreWithoutDivisorsNeverDividesByZero) {
    // Besides the plain zeros, {96, 4, 4, 192} has a grid finer than its ticks: 96 / 192 is 0 in
    // integers, so the step length becomes zero.
    const tagSongMetre broken[] = {
        {768, 4, 0, 16}, {768, 4, 4, 0}, {0, 4, 4, 16}, {96, 4, 4, 192}, {768, 0, 4, 16}};
    for (const tagSongMetre& metre : broken) {
        const tagSongTime time = SplitSongTicks(1013, metre);
        EXPECT_GE(time.nBar, 0);
        EXPECT_GE(time.nTick, 0);
        EXPECT_EQ(std::string(FormatSongLength(metre, 1013, false, false)).find('-'), std::string::npos);
    }
    // Without a grid the ticks past the beat stay ticks.
    const tagSongTime time = SplitSongTicks(1013, {768, 4, 4, 0});
    EXPECT_EQ(time.nBar, 1);
    EXPECT_EQ(time.nBeat, 1);
    EXPECT_EQ(time.nStep, 0);
    // 1013 - 768 - 192 = 53, with no step taken out.
    EXPECT_EQ(time.nTick, 53);
}

TEST(SongTimeTexts, DocumentSongGivesTheMetre) {
    // With no song set, the metre falls back to one that reads 1013 just as 4/4 does above.
    SetDocumentSong(nullptr);
    EXPECT_EQ(std::string(FormatSongPosition(1013, false, false)), "0002 02 02 006");
    CSong song;
    ASSERT_TRUE(song.SetNumerator(3));
    SetDocumentSong(&song);
    // 3/4: 576 ticks a bar.
    EXPECT_EQ(std::string(FormatSongPosition(576 + 5, false, false)), "0002 01 01 006");
    EXPECT_EQ(std::string(FormatSongLength(576, false, false)), "0001 00 00 000");
    // The song is a local object, so the shared pointer must be cleared before it goes out of
    // scope. The ASSERT above comes before the pointer is set, so an early exit there leaves
    // nothing behind.
    SetDocumentSong(nullptr);
}

TEST(SongTimeTexts, ResultIsTheSharedScratchString) {
    const CString& strFirst = FormatSongPosition(kFourFour, 0, false, false);
    const CString& strSecond = FormatMilliseconds(1);
    // The second call overwrote the first text, so a caller that needs both must copy the first.
    EXPECT_EQ(&strFirst, &strSecond);
    EXPECT_EQ(std::string(strFirst), "00 : 00 : 00.001");
}

} // namespace
