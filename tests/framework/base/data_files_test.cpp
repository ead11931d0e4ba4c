/*
 * Checks where FindDataFile looks, using a scratch tree with a bin folder and a share/qv-7 folder
 * next to it. The test adds the file to one place after the other, so the order of its steps
 * matters: first nowhere, then shared, then beside the program as well.
 */
#include "framework/base/data_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

class DataFilesTest : public testing::Test {
protected:
    void SetUp() override {
        m_root = std::filesystem::temp_directory_path() / "qv7-data-files";
        std::filesystem::remove_all(m_root);
        std::filesystem::create_directories(m_root / "bin");
        std::filesystem::create_directories(m_root / "share" / "qv-7");
    }
    void TearDown() override { std::filesystem::remove_all(m_root); }

    static void Touch(const std::filesystem::path& path) { std::ofstream(path) << "x"; }
    CString Bin() const { return CString((m_root / "bin").string()); }

    std::filesystem::path m_root;
};

} // namespace

TEST_F(DataFilesTest, BesideTheProgramComesFirstThenTheInstalledShareFolder) {
    const CString beside = Bin() + "/default.qv7";
    // Neither: the place beside the program.
    EXPECT_EQ(FindDataFile(Bin(), "default.qv7"), beside);

    Touch(m_root / "share" / "qv-7" / "default.qv7");
    const CString found = FindDataFile(Bin(), "default.qv7");
    // Compares the files themselves, not the path texts, so the result may spell the way to the
    // share folder differently.
    EXPECT_TRUE(std::filesystem::equivalent(found.GetString(), m_root / "share" / "qv-7" / "default.qv7"));

    Touch(m_root / "bin" / "default.qv7");
    // Both files exist now, and the one beside the program wins.
    EXPECT_EQ(FindDataFile(Bin(), "default.qv7"), beside);
    // A trailing separator changes nothing.
    EXPECT_EQ(FindDataFile(Bin() + "/", "default.qv7"), beside);
}
