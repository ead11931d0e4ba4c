/*
 * Checks how the program makes its project files known to a Linux desktop. The first tests look at
 * the generated text of the desktop entry and the MIME package, one of them with the real
 * validator. The DesktopRegistration tests then let RegisterProjectFileType work on a home folder,
 * a system folder and a program inside a scratch folder. A recording launcher notes which cache
 * tools would be started, so the tests can compare both the files written and the launches.
 */
#include "platform/shell/desktop_integration.h"

#include "platform/shell/process_launcher.h"
#include "tests/devices/test_files.h"
#include "tests/platform/shell/recording_launcher.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

std::string ReadText(const std::string& strPath) {
    // A file that cannot be opened reads as empty text, so a missing file shows up as a failed
    // comparison and not as an exception.
    std::ifstream in(strPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteText(const std::string& strPath, const std::string& strText) {
    // The stream creates only the file itself, so the parent folders have to exist before it
    // opens.
    std::filesystem::create_directories(std::filesystem::path(strPath).parent_path());
    std::ofstream(strPath, std::ios::binary) << strText;
}

TEST(DesktopEntry, ExecArgumentIsQuotedAndEscapedTwice) {
    // Two layers apply. Inside the quotes a backslash goes before a quote, dollar, backtick or
    // backslash, and then each backslash is doubled for the entry file. So /a"b becomes /a\"b and
    // then /a\\"b, and a single backslash ends up as four. A percent sign is doubled because it
    // starts a field code, while ; | & need only the quotes.
    const struct {
        const char* pszArgument;
        const char* pszInFile;
    } cases[] = {
        {"/usr/bin/qv-7", "\"/usr/bin/qv-7\""},
        {"/opt/Veltrani QV-7/qv-7", "\"/opt/Veltrani QV-7/qv-7\""},
        {"/a\"b", "\"/a\\\\\"b\""},
        {"/a$HOME", "\"/a\\\\$HOME\""},
        {"/a`id`", "\"/a\\\\`id\\\\`\""},
        {"/a\\b", "\"/a\\\\\\\\b\""},
        {"/100%/qv-7", "\"/100%%/qv-7\""},
        {"/a;b|c&d", "\"/a;b|c&d\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::string(QuoteExecArgument(c.pszArgument)), c.pszInFile) << c.pszArgument;
}

TEST(DesktopEntry, NamesTheProgramTheMimeTypeAndTheFileArgument) {
    const std::string strEntry(MakeDesktopEntry("/opt/q v/qv-7"));
    // rfind limited to position 0 can match only at the start, which makes this a starts-with
    // check.
    EXPECT_EQ(strEntry.rfind("[Desktop Entry]\n", 0), 0u);
    // Exec is a command line, so a path with a space needs quotes; TryExec holds just a path and
    // takes it bare.
    EXPECT_NE(strEntry.find("\nExec=\"/opt/q v/qv-7\" %f\n"), std::string::npos);
    EXPECT_NE(strEntry.find("\nTryExec=/opt/q v/qv-7\n"), std::string::npos);
    EXPECT_NE(strEntry.find("\nMimeType=application/x-qv7-project;\n"), std::string::npos);
    EXPECT_NE(std::string(MakeMimePackage()).find("<glob pattern=\"*.qv7\"/>"), std::string::npos);
}

TEST(DesktopEntry, ProgramWithControlCharactersGetsNoEntry) {
    // A line break in the path would end the Exec line early and turn the rest into a line of its
    // own, so no entry is made at all.
    EXPECT_TRUE(MakeDesktopEntry("/opt/qv\n7").IsEmpty());
    EXPECT_TRUE(MakeDesktopEntry("").IsEmpty());
    EXPECT_TRUE(MakeDesktopEntry(nullptr).IsEmpty());
}

TEST(DesktopEntry, PassesTheDesktopEntryValidator) {
    const CString strValidator = FindProgramOnPath("desktop-file-validate");
    if (strValidator.IsEmpty())
        GTEST_SKIP() << "desktop-file-validate is not installed";
    CScratchFolder folder;
    // The second path puts a space, percent sign, quotes, dollar and backslash together, so the
    // validator judges all the escaping at once.
    for (const char* pszProgram : {kInstalledProgramName, "/opt/Veltrani QV-7/100% \"q\" $v\\7"}) {
        const std::string strPath = folder.File(kDesktopEntryFileName);
        WriteText(strPath, std::string(MakeDesktopEntry(pszProgram)));
        const std::string strCommand = std::string(strValidator) + " '" + strPath + "'";
        EXPECT_EQ(std::system(strCommand.c_str()), 0) << pszProgram;
    }
}

class DesktopRegistration : public ::testing::Test {
protected:
    // The home folder is only named, not created, so a test can tell whether registration made it.
    // The program is a real file with its execute bit set, so that an entry naming it does not
    // count as stale.
    DesktopRegistration() {
        m_folders.strUserFolder = CString(m_folder.File("home"));
        m_folders.systemFolders = {CString(m_folder.File("system"))};
        std::ofstream(m_folder.File("qv-7")) << "#!/bin/sh\n";
        ::chmod(m_folder.File("qv-7").c_str(), 0755);
    }

    std::string Program() const { return m_folder.File("qv-7"); }
    std::string UserEntry() const { return m_folder.File("home/applications/veltrani-qv7.desktop"); }
    std::string UserPackage() const { return m_folder.File("home/mime/packages/veltrani-qv7.xml"); }

    CScratchFolder m_folder;
    tagDataFolders m_folders;
    CRecordingLauncher m_launcher{{"update-mime-database", "update-desktop-database"}};
};

TEST_F(DesktopRegistration, FreshUserGetsBothFilesAndFreshCaches) {
    ASSERT_TRUE(RegisterProjectFileType(m_folders, Program().c_str()));
    EXPECT_EQ(ReadText(UserPackage()), std::string(MakeMimePackage()));
    EXPECT_EQ(ReadText(UserEntry()), std::string(MakeDesktopEntry(Program().c_str())));
    using Vector = std::vector<std::string>;
    // Each record holds the program to start followed by its arguments, the first of which repeats
    // the program. The MIME tool gets the mime folder itself, not the packages folder the file was
    // written to.
    EXPECT_EQ(m_launcher.Started(),
              (std::vector<Vector>{{"/fake/bin/update-mime-database", "/fake/bin/update-mime-database",
                                    m_folder.File("home/mime")},
                                   {"/fake/bin/update-desktop-database", "/fake/bin/update-desktop-database",
                                    m_folder.File("home/applications")}}));
}

TEST_F(DesktopRegistration, SecondStartChangesNothing) {
    ASSERT_TRUE(RegisterProjectFileType(m_folders, Program().c_str()));
    const auto entryTime = std::filesystem::last_write_time(UserEntry());
    // The existing entry names a program that is still there, so a start from another path does
    // not take it over. The two recorded launches both stem from the first call.
    ASSERT_TRUE(RegisterProjectFileType(m_folders, "/another/qv-7"));
    EXPECT_EQ(m_launcher.Started().size(), 2u);
    EXPECT_EQ(std::filesystem::last_write_time(UserEntry()), entryTime);
    EXPECT_NE(ReadText(UserEntry()).find("TryExec=" + Program()), std::string::npos);
}

TEST_F(DesktopRegistration, InstalledSystemFilesAreNotCopiedForTheUser) {
    WriteText(m_folder.File("system/applications/veltrani-qv7.desktop"),
              std::string(MakeDesktopEntry("qv-7")));
    WriteText(m_folder.File("system/mime/packages/veltrani-qv7.xml"), std::string(MakeMimePackage()));
    // Files in a system folder are enough: not even the user's home folder is created, and with
    // nothing written no cache needs refreshing.
    ASSERT_TRUE(RegisterProjectFileType(m_folders, Program().c_str()));
    EXPECT_FALSE(std::filesystem::exists(m_folder.File("home")));
    EXPECT_TRUE(m_launcher.Started().empty());
}

TEST_F(DesktopRegistration, EntryOfAVanishedProgramIsWrittenAnew) {
    // The entry is stale because its program does not exist, while the package below is already
    // right. Only the entry is rewritten, so only the desktop database is refreshed.
    WriteText(UserEntry(), std::string(MakeDesktopEntry("/gone/qv-7")));
    WriteText(UserPackage(), std::string(MakeMimePackage()));
    ASSERT_TRUE(RegisterProjectFileType(m_folders, Program().c_str()));
    EXPECT_EQ(ReadText(UserEntry()), std::string(MakeDesktopEntry(Program().c_str())));
    ASSERT_EQ(m_launcher.Started().size(), 1u);
    EXPECT_EQ(m_launcher.Started()[0][0], "/fake/bin/update-desktop-database");
}

TEST_F(DesktopRegistration, OutdatedUserMimePackageIsRenewed) {
    // Being present is not enough for the package: its text differs from MakeMimePackage, so it
    // gets replaced.
    WriteText(UserPackage(), "<mime-info/>\n");
    ASSERT_TRUE(RegisterProjectFileType(m_folders, Program().c_str()));
    EXPECT_EQ(ReadText(UserPackage()), std::string(MakeMimePackage()));
}

TEST_F(DesktopRegistration, UnwritableDataHomeIsReportedAndStartsNothing) {
    // A file in the place of the home folder keeps any folder from being made beneath it, and the
    // tools must not run for files that were never written.
    std::ofstream(m_folder.File("home")) << "a file, not a folder";
    EXPECT_FALSE(RegisterProjectFileType(m_folders, Program().c_str()));
    EXPECT_TRUE(m_launcher.Started().empty());
    // Empty data folders name no place to write to, which is reported as a failure too.
    EXPECT_FALSE(RegisterProjectFileType(tagDataFolders{}, Program().c_str()));
}

TEST_F(DesktopRegistration, RegisteredTypeIsKnownToSharedMimeInfo) {
    const CString strUpdate = FindProgramOnPath("update-mime-database");
    if (strUpdate.IsEmpty())
        GTEST_SKIP() << "update-mime-database is not installed";
    ASSERT_TRUE(RegisterProjectFileType(m_folders, Program().c_str()));
    // The launcher of the fixture only records, so the real tool has to be run here to build
    // globs2 from the package just written.
    const std::string strCommand = std::string(strUpdate) + " '" + m_folder.File("home/mime") + "'";
    ASSERT_EQ(std::system(strCommand.c_str()), 0);
    const std::string strGlobs = ReadText(m_folder.File("home/mime/globs2"));
    EXPECT_NE(strGlobs.find("application/x-qv7-project:*.qv7"), std::string::npos) << strGlobs;
}

} // namespace
