/*
 * Pins down, byte by byte, the format CArchive stores and loads: little-endian integers, raw float
 * bits, and text behind a length prefix that grows with the text. Store runs a writer over a
 * memory file and hands back its bytes, Load runs a reader over such bytes and checks that it used
 * them all, and LoadCause reports how a reader failed. Expected bytes are mostly written out by
 * hand, so a matching mistake in writing and reading cannot cancel itself out.
 */
#include "platform/base/archive.h"
#include "platform/base/file.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

// Close has to come before Detach: the archive buffers, so until then the file may lack the last
// bytes written.
Bytes Store(const std::function<void(CArchive&)>& write) {
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    write(ar);
    ar.Close();
    return file.Detach();
}

// Loads from a copy of the bytes and checks that the reader used all of them.
void Load(const Bytes& bytes, const std::function<void(CArchive&)>& read) {
    CMemFile file(bytes.data(), bytes.size());
    CArchive ar(&file, CArchive::load);
    read(ar);
    // The archive may have read ahead of its reader. Close moves the file back to where the reader
    // stopped, so the position compared next is the reader's own.
    ar.Close();
    EXPECT_EQ(file.GetPosition(), bytes.size()) << "reader left bytes behind";
}

CString LoadString(const Bytes& bytes) {
    CString s;
    Load(bytes, [&](CArchive& ar) { ar >> s; });
    return s;
}

Bytes Concat(Bytes prefix, const std::string& body) {
    prefix.insert(prefix.end(), body.begin(), body.end());
    return prefix;
}

// Catches CArchiveException only; any other exception, such as std::bad_alloc, escapes and fails
// the calling test. A reader that finishes gives none, and bytes left over are not checked here.
int LoadCause(const Bytes& bytes, const std::function<void(CArchive&)>& read) {
    CMemFile file(bytes.data(), bytes.size());
    CArchive ar(&file, CArchive::load);
    try {
        read(ar);
    } catch (const CArchiveException& e) {
        return e.m_cause;
    }
    return CArchiveException::none;
}

} // namespace

TEST(Archive, IntegersAreLittleEndianWhateverTheHost) {
    const Bytes bytes = Store([](CArchive& ar) {
        ar << static_cast<BYTE>(0xAB) << static_cast<std::int8_t>(-2) << static_cast<WORD>(0x1234)
           << static_cast<std::int16_t>(-2) << static_cast<DWORD>(0x12345678) << static_cast<LONG>(-3)
           << static_cast<std::uint64_t>(0x0102030405060708ULL) << static_cast<std::int64_t>(-1);
    });
    // In writing order, 1+1+2+2+4+4+8+8 = 30 bytes. The WORD 0x1234 becomes 34 12, and -2 is FE as
    // an int8 but FE FF as an int16.
    const Bytes expected = {0xAB, 0xFE, 0x34, 0x12, 0xFE, 0xFF, 0x78, 0x56, 0x34, 0x12,
                            0xFD, 0xFF, 0xFF, 0xFF, 0x08, 0x07, 0x06, 0x05, 0x04, 0x03,
                            0x02, 0x01, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(bytes, expected);

    Load(bytes, [](CArchive& ar) {
        BYTE b = 0;
        std::int8_t c = 0;
        WORD w = 0;
        std::int16_t s = 0;
        DWORD d = 0;
        LONG l = 0;
        std::uint64_t u = 0;
        std::int64_t i = 0;
        ar >> b >> c >> w >> s >> d >> l >> u >> i;
        EXPECT_EQ(b, 0xAB);
        EXPECT_EQ(c, -2);
        EXPECT_EQ(w, 0x1234);
        EXPECT_EQ(s, -2);
        EXPECT_EQ(d, 0x12345678u);
        EXPECT_EQ(l, -3);
        EXPECT_EQ(u, 0x0102030405060708ULL);
        EXPECT_EQ(i, -1);
    });
}

// The first float is 0x7FA12345, a NaN whose quiet bit is clear. Arithmetic or a conversion on the
// way could set that bit and turn A1 into E1. NaN never equals itself, so the values get isnan and
// the exact bits are compared after storing them again.
TEST(Archive, FloatsMoveAsRawBitsIncludingNanPayloads) {
    const Bytes original = {
        0x45, 0x23, 0xA1, 0x7F,                         // float signalling NaN with a payload
        0x01, 0x00, 0x00, 0x80,                         // float negative denormal
        0x00, 0x00, 0x00, 0x80,                         // float -0
        0x21, 0x43, 0x65, 0x87, 0x09, 0xBA, 0xFA, 0xFF, // double negative quiet NaN with a payload
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F, // double 1.0
    };
    float f[3] = {};
    double d[2] = {};
    Load(original, [&](CArchive& ar) { ar >> f[0] >> f[1] >> f[2] >> d[0] >> d[1]; });
    EXPECT_TRUE(std::isnan(f[0]));
    EXPECT_TRUE(std::signbit(f[2]));
    EXPECT_EQ(d[1], 1.0);
    const Bytes again = Store([&](CArchive& ar) { ar << f[0] << f[1] << f[2] << d[0] << d[1]; });
    EXPECT_EQ(again, original);
}

TEST(Archive, TextLengthPrefixesAtEveryBoundary) {
    struct Case {
        std::size_t length;
        Bytes prefix;
    };
    // Lengths up to 254 take one byte. FF announces a 16-bit length, and FF FF FF a 32-bit one.
    // 0xFFFE already needs the 32-bit form, because FF FE FF is the marker for wide text.
    const Case cases[] = {
        {0, {0x00}},
        {254, {0xFE}},
        {255, {0xFF, 0xFF, 0x00}},
        {0xFFFD, {0xFF, 0xFD, 0xFF}},
        {0xFFFE, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
        {0x10000, {0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x01, 0x00}},
    };
    for (const Case& c : cases) {
        // The last character is one stored byte but two in UTF-8, which shows what the prefix
        // counts. The 254 case holds 255 UTF-8 bytes and must still get the prefix FE.
        std::string body(c.length, 'x');
        if (c.length > 0)
            body[c.length - 1] = '\xE9'; // é, one byte in Windows-1252
        const CString text =
            CString(std::string(c.length ? c.length - 1 : 0, 'x')) + (c.length ? "\xC3\xA9" : "");
        const Bytes bytes = Store([&](CArchive& ar) { ar << text; });
        EXPECT_EQ(bytes, Concat(c.prefix, body)) << "length " << c.length;
        EXPECT_EQ(LoadString(bytes), text) << "length " << c.length;
    }
}

// One character without a Windows-1252 byte turns the whole text wide: the marker FF FE FF, a
// length in UTF-16 units rather than bytes, then each unit low byte first.
TEST(Archive, TextOutsideWindows1252IsStoredWide) {
    struct Case {
        const char* text;
        Bytes bytes;
    };
    const Case cases[] = {
        // "a→": U+2192 has no Windows-1252 byte.
        {"a\xE2\x86\x92", {0xFF, 0xFE, 0xFF, 0x02, 0x61, 0x00, 0x92, 0x21}},
        // One character outside the BMP: a surrogate pair, two code units.
        {"\xF0\x9F\x8E\xB9", {0xFF, 0xFE, 0xFF, 0x02, 0x3C, 0xD8, 0xB9, 0xDF}},
    };
    for (const Case& c : cases) {
        const Bytes bytes = Store([&](CArchive& ar) { ar << CString(c.text); });
        EXPECT_EQ(bytes, c.bytes) << c.text;
        EXPECT_EQ(LoadString(bytes), c.text);
    }

    // A long wide text uses the long length prefix after the marker.
    std::string longText;
    for (int i = 0; i < 300; ++i)
        longText += "\xE2\x86\x92";
    const Bytes bytes = Store([&](CArchive& ar) { ar << CString(longText); });
    // Marker (3 bytes), FF, and 300 as 2C 01 make 6 bytes, followed by 300 units of 2 bytes each.
    ASSERT_EQ(bytes.size(), 6u + 600u);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 6), (Bytes{0xFF, 0xFE, 0xFF, 0xFF, 0x2C, 0x01}));
    EXPECT_EQ(LoadString(bytes), longText);
}

// The form is chosen from the text when storing, not remembered from loading. The euro sign comes
// in as the unit AC 20 and goes out as the single byte 80.
TEST(Archive, WideFormOfWindows1252TextLoadsAsTheSameText) {
    // "Bass €": 0xFF, marker 0xFFFE, six UTF-16 units.
    const Bytes wide = {0xFF, 0xFE, 0xFF, 0x06, 'B', 0, 'a', 0, 's', 0, 's', 0, ' ', 0, 0xAC, 0x20};
    const CString text = LoadString(wide);
    EXPECT_EQ(text, "Bass \xE2\x82\xAC");
    EXPECT_EQ(Store([&](CArchive& ar) { ar << text; }), (Bytes{0x06, 'B', 'a', 's', 's', ' ', 0x80}))
        << "stored again in the 8-bit form";
    // The wide marker followed by the long prefix.
    const Bytes longPrefix = {0xFF, 0xFE, 0xFF, 0xFF, 0x01, 0x00, 'Z', 0};
    EXPECT_EQ(LoadString(longPrefix), "Z");
}

// The record is 4+5+8+6+2 = 25 bytes, so the cuts run from 0 to 24 and fall inside numbers,
// prefixes, the wide marker and text alike. A cut at 18, for example, keeps just the first FF of
// the marker.
TEST(Archive, TruncatedRecordRaisesEndOfFileAtEveryCut) {
    const Bytes record = Store([](CArchive& ar) {
        ar << static_cast<DWORD>(0x130) << CString("Lead") << 0.5 << CString("\xE2\x86\x92")
           << static_cast<WORD>(7);
    });
    for (std::size_t cut = 0; cut < record.size(); ++cut) {
        const Bytes truncated(record.begin(), record.begin() + static_cast<std::ptrdiff_t>(cut));
        const int cause = LoadCause(truncated, [](CArchive& ar) {
            DWORD flags = 0;
            CString name, wide;
            double level = 0;
            WORD tail = 0;
            ar >> flags >> name >> level >> wide >> tail;
        });
        EXPECT_EQ(cause, CArchiveException::endOfFile) << "cut at " << cut;
    }
}

TEST(Archive, ImpossibleLengthsAreRejectedBeforeAllocating) {
    struct Case {
        const char* what;
        Bytes bytes;
        int cause;
    };
    // The first length is 0x7FFFFFFF with a single byte left. In the second row 'a' is the top
    // byte of the length, 0x61FFFFFF units. Two wide units need 4 bytes where the odd row has 3. A
    // repeated marker is a format error and not a short file, hence the different cause.
    const Case cases[] = {
        {"32-bit length beyond the file",
         {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 'a'},
         CArchiveException::endOfFile},
        {"wide length beyond the file",
         {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 'a', 0},
         CArchiveException::endOfFile},
        {"one byte too few", {0x03, 'a', 'b'}, CArchiveException::endOfFile},
        {"odd byte of a wide text", {0xFF, 0xFE, 0xFF, 0x02, 'a', 0, 'b'}, CArchiveException::endOfFile},
        {"wide marker twice",
         {0xFF, 0xFE, 0xFF, 0xFF, 0xFE, 0xFF, 0x00},
         CArchiveException::genericException},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LoadCause(c.bytes,
                            [](CArchive& ar) {
                                CString s;
                                ar >> s;
                            }),
                  c.cause)
            << c.what;
    }
}

// Reading 4 of the 16 bytes leaves 12, so 3 x 4 fits and 4 x 4 does not. 0x4000000000000001 x 4
// wraps to 4 in 64 bits, which would pass a check that simply multiplied.
TEST(Archive, EnsureAvailableChecksCountsWithoutOverflow) {
    const Bytes bytes(16, 0);
    CMemFile file(bytes.data(), bytes.size());
    // The 8 asks for a buffer smaller than the data, so the bytes still in the file have to be
    // counted too.
    CArchive ar(&file, CArchive::load, 8);
    DWORD first = 0;
    ar >> first;
    EXPECT_NO_THROW(ar.EnsureAvailable(3, 4));
    EXPECT_THROW(ar.EnsureAvailable(4, 4), CArchiveException);
    EXPECT_THROW(ar.EnsureAvailable(0x4000000000000001ULL, 4), CArchiveException) << "count x size overflows";
}

// The cause names what the archive is, not what was tried: reading from a storing archive gives
// writeOnly, writing to a loading one gives readOnly.
TEST(Archive, ModeMisuseRaisesTheMatchingCause) {
    CMemFile file;
    CArchive storing(&file, CArchive::store);
    DWORD d = 0;
    try {
        storing >> d;
        ADD_FAILURE() << "read from a storing archive";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::writeOnly);
    }
    storing.Abort();

    const BYTE one[4] = {1, 0, 0, 0};
    CMemFile source(one, sizeof one);
    CArchive loading(&source, CArchive::load);
    try {
        loading << d;
        ADD_FAILURE() << "write to a loading archive";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::readOnly);
    }
}

// All 12 bytes may already sit in the first archive's buffer after one value is read. Close gives
// the unread 8 back, so the file stands at 4 and a second archive carries on with the next value.
TEST(Archive, ClosingALoadingArchiveLeavesTheFileAtTheReader) {
    const Bytes bytes = Store([](CArchive& ar) { ar << DWORD{1} << DWORD{2} << DWORD{3}; });
    CMemFile file(bytes.data(), bytes.size());
    {
        CArchive ar(&file, CArchive::load);
        DWORD value = 0;
        ar >> value;
        ar.Close();
    }
    EXPECT_EQ(file.GetPosition(), 4u);
    CArchive again(&file, CArchive::load);
    DWORD second = 0;
    again >> second;
    EXPECT_EQ(second, 2u);
}

TEST(Archive, LargeBlocksPassTheBufferInOrder) {
    // Far larger than one would expect a buffer to be. As 7 is odd, i * 7 takes 256 different byte
    // values before it repeats, so a piece lost or moved shows up unless the shift is a multiple
    // of 256.
    std::vector<BYTE> block(10000);
    for (std::size_t i = 0; i < block.size(); ++i)
        block[i] = static_cast<BYTE>(i * 7);
    const Bytes bytes = Store([&](CArchive& ar) {
        // The single byte before and after the block makes buffered and bulk data mix. Written or
        // read out of order, head or tail would land in the wrong place.
        ar << BYTE{1};
        ar.Write(block.data(), block.size());
        ar << BYTE{2};
    });
    ASSERT_EQ(bytes.size(), block.size() + 2);
    Load(bytes, [&](CArchive& ar) {
        BYTE head = 0, tail = 0;
        std::vector<BYTE> back(block.size());
        ar >> head;
        ar.ReadExact(back.data(), back.size());
        ar >> tail;
        EXPECT_EQ(head, 1);
        EXPECT_EQ(back, block);
        EXPECT_EQ(tail, 2);
    });
}
