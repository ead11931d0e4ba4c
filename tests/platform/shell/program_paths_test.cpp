/*
 * Checks the paths derived from the running executable against the target of /proc/self/exe, which
 * the kernel supplies independently of the tested functions. Names go in as plain file names and
 * come back as full paths, or as an empty string when refused.
 */
#include "platform/shell/program_paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

TEST(ProgramPaths, ExecutableFolderIsTheFolderOfTheRunningProgram) {
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe");
    EXPECT_EQ(std::string(GetExecutablePath()), program.string());
    EXPECT_EQ(std::string(GetExecutableFolder()), program.parent_path().string());
    EXPECT_EQ(std::string(GetProgramBesideExecutable("veltrani")),
              (program.parent_path() / "veltrani").string());
}

TEST(ProgramPaths, NamesThatLeaveTheFolderAreRefused) {
    // Even a name that only leads down into a subfolder is refused.
    for (const char* pszName : {"", "../bin/sh", "/bin/sh", "sub/veltrani"}) {
        EXPECT_TRUE(GetProgramBesideExecutable(pszName).IsEmpty()) << pszName;
        EXPECT_TRUE(FindProgramDataFile(pszName).IsEmpty()) << pszName;
    }
    EXPECT_TRUE(GetProgramBesideExecutable(nullptr).IsEmpty());
}

TEST(ProgramPaths, MissingDataFileIsNamedBesideTheProgram) {
    // A missing file still gives a path, not an empty string.
    EXPECT_EQ(std::string(FindProgramDataFile("no-such-file.qv7")),
              std::string(GetExecutableFolder()) + "/no-such-file.qv7");
    // The expected ending has ten characters, so the comparison starts ten before the end.
    EXPECT_EQ(std::string(GetInstalledDataFolder()).substr(std::string(GetInstalledDataFolder()).size() - 10),
              "share/qv-7");
}

} // namespace
