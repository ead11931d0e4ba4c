/*
 * Starts real child processes and checks what reaches them, then checks the PATH lookup in a
 * scratch folder. The starting tests create a FIFO, let a shell script write into it and read
 * until the script closes it, so the text shows which arguments and input the child got. The FIFO
 * must exist before the start, since a redirection to a missing path would create a plain file.
 */
#include "platform/shell/process_launcher.h"

#include "tests/devices/test_files.h"
#include "tests/support/scoped_environment.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

// Everything a child writes into the FIFO until it closes it; empty when nothing arrives within the
// time limit (a child that never starts must not hang the test).
std::string ReadFifoUntilClosed(const std::string& strFifo) {
    // Without O_NONBLOCK the open would wait for a writer, forever if the child never starts.
    const int fd = ::open(strFifo.c_str(), O_RDONLY | O_NONBLOCK);
    if (fd < 0)
        return {};
    std::string text;
    for (;;) {
        pollfd ready{fd, POLLIN, 0};
        // The ten seconds apply to each wait, not to the whole read; after a timeout the text
        // gathered so far is returned.
        if (::poll(&ready, 1, 10000) <= 0)
            break;
        char buffer[256];
        // Zero means the last writer has closed the FIFO. A negative result, such as EAGAIN, leads
        // to another poll.
        const ssize_t nRead = ::read(fd, buffer, sizeof(buffer));
        if (nRead > 0)
            text.append(buffer, static_cast<std::size_t>(nRead));
        else if (nRead == 0)
            break;
    }
    ::close(fd);
    return text;
}

void MakeExecutable(const std::string& strPath) {
    std::ofstream(strPath) << "#!/bin/sh\n";
    ::chmod(strPath.c_str(), 0755);
}

TEST(ProcessLauncher, ArgumentsReachTheProgramWordForWordWithoutAShell) {
    CScratchFolder folder;
    const std::string strFifo = folder.File("out");
    ASSERT_EQ(::mkfifo(strFifo.c_str(), 0600), 0);
    // The script prints each argument on a line; none of them may be split, expanded or run.
    const std::vector<CString> arguments = {
        CString("/bin/sh"),   CString("-c"),  CString("printf '%s\\n' \"$@\" > \"$0\""),
        CString(strFifo),     CString("a b"), CString("$HOME"),
        CString("; touch x"), CString("`id`")};
    // After -c and the script, sh takes the next argument as $0, here the FIFO, and the last four
    // as $@.
    ASSERT_TRUE(GetProcessLauncher().Start(CString("/bin/sh"), arguments));
    EXPECT_EQ(ReadFifoUntilClosed(strFifo), "a b\n$HOME\n; touch x\n`id`\n");
    EXPECT_FALSE(std::filesystem::exists(folder.File("x")));
}

TEST(ProcessLauncher, ChildReadsNothingFromOurInput) {
    CScratchFolder folder;
    const std::string strFifo = folder.File("out");
    ASSERT_EQ(::mkfifo(strFifo.c_str(), 0600), 0);
    // On empty input cat ends at once; on an inherited terminal it would wait and no end line
    // would come.
    ASSERT_TRUE(GetProcessLauncher().Start(
        CString("/bin/sh"),
        {CString("/bin/sh"), CString("-c"), CString("{ cat; echo end; } > \"$0\""), CString(strFifo)}));
    EXPECT_EQ(ReadFifoUntilClosed(strFifo), "end\n");
}

TEST(ProcessLauncher, RelativeOrMissingProgramDoesNotStart) {
    EXPECT_FALSE(GetProcessLauncher().Start(CString("sh"), {CString("sh")}));
    EXPECT_FALSE(GetProcessLauncher().Start(CString("/no/such/program"), {CString("/no/such/program")}));
    EXPECT_FALSE(GetProcessLauncher().Start(CString("/bin/sh"), {}));
}

TEST(ProcessLauncher, ProgramsAreFoundOnlyInAbsolutePathFolders) {
    CScratchFolder folder;
    std::filesystem::create_directories(folder.File("bin"));
    std::filesystem::create_directories(folder.File("other"));
    MakeExecutable(folder.File("bin/xdg-email"));
    MakeExecutable(folder.File("other/xdg-email"));
    std::ofstream(folder.File("bin/plain")) << "not executable";
    // Four entries: a relative one, bin, an empty one, which by convention means the working
    // folder, and other.
    const std::string strPath = "relative:" + folder.File("bin") + "::" + folder.File("other");
    CScopedEnvironment path("PATH", strPath.c_str());

    // Both bin and other hold the name; the earlier entry wins.
    EXPECT_EQ(std::string(FindProgramOnPath("xdg-email")), folder.File("bin/xdg-email"));
    EXPECT_TRUE(FindProgramOnPath("plain").IsEmpty());
    EXPECT_TRUE(FindProgramOnPath("missing").IsEmpty());
    EXPECT_TRUE(FindProgramOnPath("bin/xdg-email").IsEmpty());
    EXPECT_TRUE(FindProgramOnPath("").IsEmpty());

    // The working folder is never searched, even when it holds the program.
    std::filesystem::create_directories(folder.File("relative"));
    MakeExecutable(folder.File("relative/tool"));
    const std::filesystem::path previous = std::filesystem::current_path();
    // From here the relative PATH entry would lead to the folder that holds tool.
    std::filesystem::current_path(folder.File(""));
    EXPECT_TRUE(FindProgramOnPath("tool").IsEmpty());
    // The working folder belongs to the whole process, so later tests would inherit a change.
    std::filesystem::current_path(previous);
}

} // namespace
