/*
 * Checks the bytes a CName stores and what it holds after loading, damage or renaming. The
 * expected records are written by hand as a flag word followed by a name field, so Store is
 * compared with fixed bytes and Load is fed records that the class did not write itself. The
 * renaming test runs on the ModelTest fixture because it counts modified marks on the fake
 * document.
 */
#include "model/name.h"

#include "tests/model/model_test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Flag word 0x130 of a new object, low byte first.
const Bytes kFreshFlags = {0x30, 0x01, 0x00, 0x00};

Bytes Concat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace

TEST(Name, StoresTheFlagWordThenTheLengthPrefixedName) {
    struct Case {
        int length;
        Bytes prefix;
    };
    // Lengths up to 254 take one byte. From 255 on, 0xFF is an escape and a 16-bit length follows,
    // low byte first: 300 is 0x012C, hence 0xFF, 0x2C, 0x01.
    const Case cases[] = {
        {0, {0x00}}, {5, {0x05}}, {254, {0xFE}}, {255, {0xFF, 0xFF, 0x00}}, {300, {0xFF, 0x2C, 0x01}},
    };
    for (const Case& c : cases) {
        const std::string text(static_cast<std::size_t>(c.length), 'n');
        CName name(text.c_str());
        Bytes expected = Concat(kFreshFlags, c.prefix);
        expected.insert(expected.end(), text.begin(), text.end());
        const Bytes bytes = Store(name);
        EXPECT_EQ(bytes, expected) << c.length;

        CName loaded;
        Load(loaded, bytes);
        EXPECT_EQ(loaded.GetName(), text.c_str()) << c.length;
        EXPECT_EQ(loaded.GetFlagWord(), 0x130u);
    }
}

TEST(Name, LoadsTheWideFormAsTheSameText) {
    // 0xFF, 0xFFFE, length 4, then "Bass" in UTF-16.
    const Bytes bytes =
        Concat({0x30, 0x01, 0x02, 0x00}, {0xFF, 0xFE, 0xFF, 0x04, 'B', 0, 'a', 0, 's', 0, 's', 0});
    CName name;
    Load(name, bytes);
    EXPECT_EQ(name.GetName(), "Bass");
    // The flag word comes from the record: its third byte, 0x02, lands in bits 16 to 23.
    EXPECT_EQ(name.GetFlagWord(), 0x20130u);
    // Stored again it takes the 8-bit form.
    EXPECT_EQ(Store(name), Concat({0x30, 0x01, 0x02, 0x00}, {0x04, 'B', 'a', 's', 's'}));
}

TEST(Name, LoadsAWideNameWithAWindows1252Character) {
    // "Caf\u00e9" in the wide form loads as the same text a narrow 0xE9 gives.
    CName wide;
    Load(wide, Concat(kFreshFlags, {0xFF, 0xFE, 0xFF, 0x04, 'C', 0, 'a', 0, 'f', 0, 0xE9, 0}));
    CName narrow;
    Load(narrow, Concat(kFreshFlags, {0x04, 'C', 'a', 'f', 0xE9}));
    EXPECT_EQ(wide.GetName(), narrow.GetName());
    // The Windows-1252 byte 0xE9 comes out of GetName as the UTF-8 pair 0xC3 0xA9.
    EXPECT_EQ(wide.GetName(), "Caf\xC3\xA9");
}

TEST(Name, NameOutsideWindows1252RoundTripsInTheWideForm) {
    CName name("\xCE\xA9 Bass"); // starts with U+03A9
    const Bytes bytes = Store(name);
    // The length counts UTF-16 units, six here, although the UTF-8 text has seven bytes.
    EXPECT_EQ(bytes, Concat(kFreshFlags,
                            {0xFF, 0xFE, 0xFF, 0x06, 0xA9, 0x03, ' ', 0, 'B', 0, 'a', 0, 's', 0, 's', 0}));
    CName loaded;
    Load(loaded, bytes);
    EXPECT_EQ(loaded.GetName(), name.GetName());
}

TEST(Name, TruncatedRecordRaisesAndKeepsTheName) {
    // The records end, in turn, inside the flag word, before the length, after two of five
    // promised characters, and inside the 16-bit length.
    const std::vector<Bytes> damaged = {
        {0x30, 0x01},
        Concat(kFreshFlags, {}),
        Concat(kFreshFlags, {0x05, 'a', 'b'}),
        Concat(kFreshFlags, {0xFF, 0x00}),
    };
    for (const Bytes& bytes : damaged) {
        CName name("Kept");
        EXPECT_THROW(Load(name, bytes), CArchiveException) << bytes.size();
        EXPECT_EQ(name.GetName(), "Kept");
        EXPECT_EQ(name.GetFlagWord(), 0x130u);
    }
}

using NameTest = ModelTest;

TEST_F(NameTest, SetNameReportsOnlyAChange) {
    CName name("Lead");
    EXPECT_FALSE(name.SetName("Lead"));
    EXPECT_EQ(m_document.m_nModified, 0);
    EXPECT_TRUE(name.SetName("Pad"));
    EXPECT_EQ(name.GetName(), "Pad");
    EXPECT_EQ(m_document.m_nModified, 1);
    // Without a registered document a rename must still work and report the change.
    SetDocumentLink(nullptr);
    EXPECT_TRUE(name.SetName("Bass"));
}

TEST(Name, IsCreatableByName) {
    std::unique_ptr<CObject> object(CRuntimeClass::CreateObject("CName"));
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(object->IsKindOf(RUNTIME_CLASS(CObjectRecord)));
}
