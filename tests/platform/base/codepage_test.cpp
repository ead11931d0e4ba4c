/*
 * Checks the conversions between UTF-8, Windows-1252 and UTF-16, both on text that survives the
 * round trip and on text that cannot. Lossy input still produces output with substitutes; for
 * Windows-1252 the return value tells the caller about it.
 */
#include "platform/base/codepage.h"

#include <gtest/gtest.h>

#include <string>

TEST(Codepage, Windows1252HighBytesMapBothWays) {
    struct Case {
        unsigned char byte;
        const char* utf8;
    };
    // 81, 8D, 8F, 90 and 9D have no printable character, so they map to the control code of the
    // same number. Without that the round trip of all 256 bytes would fail.
    const Case cases[] = {
        {0x41, "A"},        {0x80, "\xE2\x82\xAC"}, {0x96, "\xE2\x80\x93"}, {0x9F, "\xC5\xB8"},
        {0xA0, "\xC2\xA0"}, {0xE9, "\xC3\xA9"},     {0xFF, "\xC3\xBF"},     {0x81, "\xC2\x81"},
        {0x8D, "\xC2\x8D"}, {0x8F, "\xC2\x8F"},     {0x90, "\xC2\x90"},     {0x9D, "\xC2\x9D"},
    };
    for (const Case& c : cases) {
        const std::string byte(1, static_cast<char>(c.byte));
        EXPECT_EQ(Windows1252ToUtf8(byte), c.utf8) << int(c.byte);
        std::string back;
        EXPECT_TRUE(Utf8ToWindows1252(c.utf8, back)) << int(c.byte);
        EXPECT_EQ(back, byte);
    }
}

TEST(Codepage, EveryByteStringRoundTrips) {
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    std::string back;
    EXPECT_TRUE(Utf8ToWindows1252(Windows1252ToUtf8(all), back));
    EXPECT_EQ(back, all);
}

TEST(Codepage, UnrepresentableAndMalformedTextIsReported) {
    struct Case {
        const char* utf8;
        const char* bytes;
    };
    // A character without a byte gives one '?', while malformed input gives one per bad byte, so
    // the three-byte surrogate yields three. U+0080 fails because byte 80 means the euro sign.
    const Case cases[] = {
        {"a\xE2\x86\x92"
         "b",
         "a?b"},                   // U+2192 has no byte
        {"\xF0\x9F\x8E\xB9", "?"}, // outside the BMP
        {"\xC2\x80", "?"},         // U+0080 is not a Windows-1252 character
        {"x\xC3", "x?"},           // truncated sequence
        {"\xC0\xAF", "??"},        // overlong form
        {"\xED\xA0\x80", "???"},   // encoded surrogate
    };
    for (const Case& c : cases) {
        std::string out;
        EXPECT_FALSE(Utf8ToWindows1252(c.utf8, out)) << c.utf8;
        EXPECT_EQ(out, c.bytes);
        EXPECT_FALSE(IsWindows1252Representable(c.utf8));
    }
    EXPECT_TRUE(IsWindows1252Representable("Caf\xC3\xA9 \xE2\x82\xAC"));
}

TEST(Codepage, Utf16WithSurrogatePairs) {
    const std::string utf8 = "A\xC3\xA9\xE2\x86\x92\xF0\x9F\x8E\xB9";
    const std::u16string utf16 = u"A\u00E9\u2192\U0001F3B9";
    EXPECT_EQ(Utf8ToUtf16(utf8), utf16);
    EXPECT_EQ(Utf16ToUtf8(utf16), utf8);
    // Three characters of one unit each plus a surrogate pair.
    EXPECT_EQ(Utf8ToUtf16(utf8).size(), 5u);
}

TEST(Codepage, UnpairedSurrogatesBecomeReplacementCharacters) {
    // A high half followed by 'b' and a low half at the end: each becomes U+FFFD and the letters
    // stay.
    const std::u16string lone = {u'a', char16_t(0xD83C), u'b', char16_t(0xDFB9)};
    EXPECT_EQ(Utf16ToUtf8(lone), "a\xEF\xBF\xBD"
                                 "b\xEF\xBF\xBD");
    EXPECT_EQ(Utf8ToUtf16("\xFF"), std::u16string(1, char16_t(0xFFFD)));
}
