/*
 * Checks a settings store that keeps sections and keys as text in an INI file named after the
 * organisation and the application. The round-trip tests write through one CProfileStore and read
 * through another opened on the same scratch folder, so the values must have reached the disk.
 * Other tests plant raw text with WriteIni, or block the folder, to pin down what malformed values
 * and failed writes lead to. Reads then fall back to the caller's default or report a missing
 * value, and writes return false.
 */
#include "platform/settings/profile_store.h"

#include "tests/devices/test_files.h"
#include "tests/support/scoped_environment.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>

namespace {

constexpr const char* kOrganisation = "Veltrani";
constexpr const char* kApplication = "Veltrani QV-7";

class ProfileStoreTest : public ::testing::Test {
protected:
    // A store on the scratch folder, as a fresh start of the program would open it.
    CProfileStore Reopen() const {
        return CProfileStore(kOrganisation, kApplication, m_folder.File("").c_str());
    }

    // Goes around the store to plant exact text. The folder is made first because ofstream does
    // not create one, and the stream is a temporary, so the file is flushed and closed before the
    // function returns.
    void WriteIni(const std::string& text) const {
        std::filesystem::create_directories(m_folder.File(kOrganisation));
        std::ofstream(m_folder.File("Veltrani/Veltrani QV-7.ini")) << text;
    }

    CScratchFolder m_folder;
};

TEST_F(ProfileStoreTest, FileLivesUnderOrganisationFolderOfTheGivenFolder) {
    CProfileStore store = Reopen();
    // The path is known as soon as the store is built; the write below is what has to leave a
    // regular file there.
    EXPECT_EQ(std::string(store.GetFilePath()), m_folder.File("Veltrani/Veltrani QV-7.ini"));
    ASSERT_TRUE(store.WriteProfileInt("Settings", "Flags", 25));
    EXPECT_TRUE(std::filesystem::is_regular_file(store.GetFilePath().GetString()));
}

TEST_F(ProfileStoreTest, WithoutFolderTheUsersXdgConfigFolderHoldsTheFile) {
    CScopedEnvironment config("XDG_CONFIG_HOME", m_folder.File("config").c_str());
    CProfileStore store(kOrganisation, kApplication);
    EXPECT_EQ(std::string(store.GetFilePath()), m_folder.File("config/Veltrani/Veltrani QV-7.ini"));
}

TEST_F(ProfileStoreTest, WithoutAnyKnownFolderReadsGiveDefaultsAndWritesFail) {
    CScopedEnvironment config("XDG_CONFIG_HOME", nullptr);
    CScopedEnvironment home("HOME", nullptr);
    CProfileStore store(kOrganisation, kApplication);
    // With neither variable to go by, the path stays empty, so the write is refused and the read
    // hands back its default, 7.
    EXPECT_TRUE(store.GetFilePath().IsEmpty());
    EXPECT_FALSE(store.WriteProfileInt("Settings", "Flags", 1));
    EXPECT_EQ(store.GetProfileInt("Settings", "Flags", 7), 7);
}

TEST_F(ProfileStoreTest, IntegersRoundTripAsSigned32Bit) {
    // The list includes both ends of the int range. The default used when reading, 12345, is not
    // among the values, so a lost key cannot pass for a stored one.
    const int values[] = {0, 1, -1, 32, INT_MIN, INT_MAX};
    {
        // The inner scope destroys the writing store before the reading one is opened, so nothing
        // can be carried over in memory. The string and binary round trips below do the same.
        CProfileStore store = Reopen();
        for (int i = 0; i < 6; ++i)
            ASSERT_TRUE(store.WriteProfileInt("Settings", ("Value" + std::to_string(i)).c_str(), values[i]));
    }
    const CProfileStore store = Reopen();
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(store.GetProfileInt("Settings", ("Value" + std::to_string(i)).c_str(), 12345), values[i])
            << i;
}

TEST_F(ProfileStoreTest, StoredIntegerTextIsReadLikeAnUnsignedWordOrIgnored) {
    // 4294967295 is 2^32 - 1 and comes back as -1 in a signed 32-bit int; 4294967296 no longer
    // fits and counts as no number. Spaces around 12 are dropped, but letters, an empty value and
    // a list each give the default.
    WriteIni("[Settings]\nWord=4294967295\nPadded= 12 \nText=abc\nHuge=4294967296\nEmpty=\nList=1, 2\n");
    const CProfileStore store = Reopen();
    EXPECT_EQ(store.GetProfileInt("Settings", "Word", 0), -1);
    EXPECT_EQ(store.GetProfileInt("Settings", "Padded", 0), 12);
    for (const char* pszKey : {"Text", "Huge", "Empty", "List", "Missing"})
        EXPECT_EQ(store.GetProfileInt("Settings", pszKey, 77), 77) << pszKey;
    EXPECT_EQ(store.GetProfileInt("Other", "Word", 78), 78);
}

TEST_F(ProfileStoreTest, StringsRoundTripAsUtf8WhateverTheyHold) {
    // Many of these hold characters with a meaning in INI text, such as = ; # quotes, brackets and
    // line breaks, or outer spaces that a plain reader would trim. The empty text must come back
    // empty and not as the default.
    const char* texts[] = {"",
                           "/home/anna/Musik/Grüße 🎹.qv7",
                           "a, b",
                           "x=y;z #not a comment",
                           "\"quoted\"",
                           "@Variant(0)",
                           "  padded  ",
                           "back\\slash",
                           "line\nbreak\ttab",
                           "[Section]"};
    {
        CProfileStore store = Reopen();
        for (std::size_t i = 0; i < std::size(texts); ++i)
            ASSERT_TRUE(store.WriteProfileString("Settings", ("Text" + std::to_string(i)).c_str(), texts[i]));
    }
    const CProfileStore store = Reopen();
    for (std::size_t i = 0; i < std::size(texts); ++i)
        EXPECT_EQ(
            std::string(store.GetProfileString("Settings", ("Text" + std::to_string(i)).c_str(), "default")),
            texts[i])
            << i;
    // A key that was never written gives the default, or an empty string if none is passed. Only a
    // default that is not empty can tell it apart from a key stored empty, such as Text0.
    EXPECT_EQ(std::string(store.GetProfileString("Settings", "Missing", "default")), "default");
    EXPECT_TRUE(store.GetProfileString("Settings", "Missing").IsEmpty());
}

TEST_F(ProfileStoreTest, BinaryValuesKeepTheirExactLength) {
    std::vector<BYTE> all(256);
    for (int i = 0; i < 256; ++i)
        all[static_cast<std::size_t>(i)] = static_cast<BYTE>(i);
    // The lengths are 0, 23, 24, 25 and 256. The block of zeros shows that a zero byte does not
    // end the data, and the last one holds every byte value once.
    const std::vector<std::vector<BYTE>> values = {
        {}, std::vector<BYTE>(23, 0xAB), std::vector<BYTE>(24, 0x00), std::vector<BYTE>(25, 0xFF), all};
    {
        CProfileStore store = Reopen();
        for (std::size_t i = 0; i < values.size(); ++i)
            ASSERT_TRUE(store.WriteProfileBinary("Settings", ("Bytes" + std::to_string(i)).c_str(),
                                                 values[i].data(), static_cast<UINT>(values[i].size())));
    }
    const CProfileStore store = Reopen();
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Filled beforehand so that leftovers would show: the call must replace the content, even
        // when the stored value has no bytes.
        std::vector<BYTE> read = {1, 2, 3};
        ASSERT_TRUE(store.GetProfileBinary("Settings", ("Bytes" + std::to_string(i)).c_str(), read)) << i;
        EXPECT_EQ(read, values[i]) << i;
    }
}

TEST_F(ProfileStoreTest, BinaryIsStoredAsHexText) {
    CProfileStore store = Reopen();
    const BYTE bytes[] = {0x02, 0x00, 0xAC, 0x44};
    ASSERT_TRUE(store.WriteProfileBinary("Settings", "Config", bytes, 4));
    // Two lower-case digits per byte, in order and with leading zeros kept, so 02 00 AC 44 becomes
    // 0200ac44. Reading takes upper-case digits as well, as the next test shows.
    EXPECT_EQ(std::string(store.GetProfileString("Settings", "Config")), "0200ac44");
}

TEST_F(ProfileStoreTest, BinaryThatIsNoHexReadsAsMissing) {
    WriteIni("[Settings]\nOdd=abc\nForeign=zz00\nUpper=0A0B\n");
    const CProfileStore store = Reopen();
    std::vector<BYTE> data;
    // abc has an odd number of digits and z is no hex digit. Neither value is decoded in part: the
    // call fails and data stays empty.
    for (const char* pszKey : {"Odd", "Foreign", "Missing"}) {
        EXPECT_FALSE(store.GetProfileBinary("Settings", pszKey, data)) << pszKey;
        EXPECT_TRUE(data.empty());
    }
    ASSERT_TRUE(store.GetProfileBinary("Settings", "Upper", data));
    EXPECT_EQ(data, (std::vector<BYTE>{0x0A, 0x0B}));
}

TEST_F(ProfileStoreTest, ClassLibraryBinaryFormHandsOverAnArray) {
    CProfileStore store = Reopen();
    const BYTE bytes[] = {9, 8, 7};
    ASSERT_TRUE(store.WriteProfileBinary("Settings", "Three", bytes, 3));
    // In this form the store allocates the array and the caller owns it, so it must be released
    // with delete[].
    BYTE* pData = nullptr;
    UINT nBytes = 0;
    ASSERT_TRUE(store.GetProfileBinary("Settings", "Three", &pData, &nBytes));
    ASSERT_EQ(nBytes, 3u);
    EXPECT_EQ(pData[0], 9);
    EXPECT_EQ(pData[2], 7);
    delete[] pData;
    // pData still holds the freed address here. The failing call has to overwrite it with null and
    // set the count to zero, or a caller could free the array twice.
    EXPECT_FALSE(store.GetProfileBinary("Settings", "Missing", &pData, &nBytes));
    EXPECT_EQ(pData, nullptr);
    EXPECT_EQ(nBytes, 0u);
}

TEST_F(ProfileStoreTest, NullValueRemovesTheKeyAndNullEntryTheSection) {
    CProfileStore store = Reopen();
    ASSERT_TRUE(store.WriteProfileString("List", "File1", "a"));
    ASSERT_TRUE(store.WriteProfileString("List", "File2", "b"));
    ASSERT_TRUE(store.WriteProfileInt("Settings", "Flags", 3));
    // A null value is not an empty text: it removes this one key and leaves its neighbour File2
    // alone.
    ASSERT_TRUE(store.WriteProfileString("List", "File1", nullptr));
    EXPECT_EQ(std::string(store.GetProfileString("List", "File1", "gone")), "gone");
    EXPECT_EQ(std::string(store.GetProfileString("List", "File2")), "b");
    // With a null entry name the whole section goes. The reopened store shows that this reached
    // the file and that Settings was left as it was.
    ASSERT_TRUE(store.WriteProfileString("List", nullptr, nullptr));
    const CProfileStore reopened = Reopen();
    EXPECT_EQ(std::string(reopened.GetProfileString("List", "File2", "gone")), "gone");
    EXPECT_EQ(reopened.GetProfileInt("Settings", "Flags", 0), 3);
}

TEST_F(ProfileStoreTest, FailedWriteIsReportedLeavesTheValueAndLaterWritesWork) {
    // A file where the organisation's folder should be: nothing can be stored beneath it.
    std::ofstream(m_folder.File(kOrganisation)) << "in the way";
    CProfileStore store = Reopen();
    EXPECT_FALSE(store.WriteProfileInt("Settings", "Flags", 3));
    // The refused 3 must not linger in memory, so this read gives the caller's default, 25.
    EXPECT_EQ(store.GetProfileInt("Settings", "Flags", 25), 25);
    const BYTE bytes[] = {1};
    EXPECT_FALSE(store.WriteProfileBinary("Settings", "Config", bytes, 1));
    EXPECT_FALSE(store.WriteProfileString("Settings", "Path", "x"));

    std::filesystem::remove(m_folder.File(kOrganisation));
    // The same store object is used again without reopening: an earlier failure does not stop
    // later writes, and a fresh store then finds 3 on disk.
    EXPECT_TRUE(store.WriteProfileInt("Settings", "Flags", 3));
    EXPECT_EQ(Reopen().GetProfileInt("Settings", "Flags", 25), 3);
}

TEST_F(ProfileStoreTest, MissingSectionOrEntryNamesAreRefused) {
    CProfileStore store = Reopen();
    // Both null and empty names are refused. The one null name with a meaning is the entry passed
    // to WriteProfileString, which removes the section.
    EXPECT_FALSE(store.WriteProfileInt(nullptr, "Flags", 1));
    EXPECT_FALSE(store.WriteProfileInt("Settings", "", 1));
    EXPECT_FALSE(store.WriteProfileString("", "Key", "x"));
    EXPECT_FALSE(store.WriteProfileBinary("Settings", nullptr, nullptr, 0));
    EXPECT_EQ(store.GetProfileInt("Settings", nullptr, 5), 5);
}

} // namespace
