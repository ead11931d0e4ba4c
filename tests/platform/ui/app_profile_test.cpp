// The application's profile functions act on the settings store that SetRegistryKey opens.

#include "platform/settings/app_profile.h"
#include "platform/ui/app.h"
#include "tests/devices/test_files.h"
#include "tests/support/scoped_environment.h"

#include <gtest/gtest.h>

#include <memory>
#include <numeric>

namespace {

// The members depend on their order: m_config needs the path from m_folder. TearDown runs before
// they are destroyed, so the profile is closed while its folder and variable still exist, and the
// next test starts without one.
class AppProfileTest : public ::testing::Test {
protected:
    void TearDown() override { CloseAppProfile(); }

    CScratchFolder m_folder;
    CScopedEnvironment m_config{"XDG_CONFIG_HOME", m_folder.File("config").c_str()};
    CWinApp m_app{"Veltrani QV-7"};
};

TEST_F(AppProfileTest, TheRegistryKeyNamesTheProfileOfTheApplication) {
    m_app.SetRegistryKey("Veltrani");
    ASSERT_NE(GetAppProfile(), nullptr);
    // The path is built from the configuration folder, the registry key and the application's name
    // with .ini added.
    EXPECT_EQ(std::string(GetAppProfile()->GetFilePath()),
              m_folder.File("config/Veltrani/Veltrani QV-7.ini"));
}

TEST_F(AppProfileTest, ValuesRoundTripThroughTheApplication) {
    m_app.SetRegistryKey("Veltrani");
    EXPECT_TRUE(m_app.WriteProfileInt("Settings", "Midi Input", -1));
    // The default 7 differs from the stored -1, so a failed read can't pass for a success.
    EXPECT_EQ(m_app.GetProfileInt("Settings", "Midi Input", 7), -1);
    EXPECT_TRUE(m_app.WriteProfileString("Settings", "Default Project", "/home/ärger/Lieder – ♪.qv7"));
    EXPECT_EQ(std::string(m_app.GetProfileString("Settings", "Default Project")),
              "/home/ärger/Lieder – ♪.qv7");

    // A 24-byte record is told apart from one byte less or more.
    for (UINT nBytes : {23u, 24u, 25u}) {
        std::vector<BYTE> data(nBytes);
        // Fills the record with 1, 2, 3 and so on, so a shifted or cut copy would differ.
        std::iota(data.begin(), data.end(), BYTE{1});
        ASSERT_TRUE(
            m_app.WriteProfileBinary("Settings", "Audio Streamer Configuration", data.data(), nBytes));
        BYTE* pRead = nullptr;
        UINT nRead = 0;
        ASSERT_TRUE(m_app.GetProfileBinary("Settings", "Audio Streamer Configuration", &pRead, &nRead));
        // The caller owns the array that GetProfileBinary hands out and frees it with delete[].
        std::unique_ptr<BYTE[]> owned(pRead);
        EXPECT_EQ(nRead, nBytes);
        EXPECT_EQ(std::vector<BYTE>(pRead, pRead + nRead), data);
    }
}

// SetRegistryKey is not called here, so no store is open.
TEST_F(AppProfileTest, WithoutAProfileReadsGiveTheDefaultAndWritesFail) {
    EXPECT_EQ(m_app.GetProfileInt("Settings", "Flags", 25), 25);
    EXPECT_EQ(std::string(m_app.GetProfileString("Settings", "Default Project", "none")), "none");
    EXPECT_FALSE(m_app.WriteProfileInt("Settings", "Flags", 1));
    // Neither start value is a valid result; the checks below show that a failed read resets both
    // to null and 0.
    BYTE* pRead = reinterpret_cast<BYTE*>(1);
    UINT nRead = 9;
    EXPECT_FALSE(m_app.GetProfileBinary("Settings", "Audio Streamer Configuration", &pRead, &nRead));
    EXPECT_EQ(pRead, nullptr);
    EXPECT_EQ(nRead, 0u);
}

TEST_F(AppProfileTest, TheProgramsPathIsTheExecutablesOwn) {
    EXPECT_EQ(std::string(AfxGetModuleFileName()), std::filesystem::read_symlink("/proc/self/exe").string());
}

} // namespace
