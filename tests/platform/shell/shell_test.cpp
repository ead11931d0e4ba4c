/*
 * Checks which links, documents, programs and mail attachments are accepted, and which argument
 * vector an accepted one leads to. In the tests that launch, a CRecordingLauncher replaces the
 * process launcher for as long as it lives, so no process is started. Its lookup knows only the
 * names it was given and its Start always reports success, so a refusal comes from the shell
 * function or from a failed lookup. A record holds the program and then the argument vector, whose
 * first element is the program again.
 */
#include "platform/shell/shell.h"

#include "tests/devices/test_files.h"
#include "tests/platform/shell/recording_launcher.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

namespace {

using Vector = std::vector<std::string>;

TEST(ShellLinks, OnlyWebAndMailLinksAreOpenable) {
    const struct {
        const char* pszLink;
        bool bOpenable;
    } cases[] = {
        {"http://example.org/", true},
        {"https://example.org/qv7?x=1&y=2", true},
        {"HTTPS://EXAMPLE.ORG", true},
        {"mailto:support@example.org?subject=Support%20for%20QV-7", true},
        {"MailTo:a@b", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.org/", false},
        {"smb://server/share", false},
        {"/usr/bin/xterm", false},
        {"www.example.org", false},
        {"-e http://example.org", false},
        {"--help", false},
        {"http://", false},
        {"http:///etc/passwd", false},
        {"http:example.org", false},
        {"mailto:", false},
        {"http://example.org/a b", true},
        {"http://example.org/\n--help", false},
        {"https://example.org/\x7f", false},
        {"", false},
        {nullptr, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsOpenableLink(c.pszLink), c.bOpenable) << (c.pszLink ? c.pszLink : "(null)");
}

TEST(ShellLinks, OpenableLinkGoesToXdgOpenAsOneEncodedArgument) {
    CRecordingLauncher launcher({"xdg-open"});
    EXPECT_TRUE(ShellOpenLink("https://example.org/a;b&c=$(id)`x`"));
    EXPECT_TRUE(ShellOpenLink("mailto:a@b?subject=Support for QV-7&body=<Please describe your request>"));
    EXPECT_TRUE(ShellOpenLink("https://example.org/Grüße%20x"));
    ASSERT_EQ(launcher.Started().size(), 3u);
    // The backquotes become %60; the semicolon, ampersand, dollar sign and parentheses pass
    // unchanged within the one argument.
    EXPECT_EQ(launcher.Started()[0],
              (Vector{"/fake/bin/xdg-open", "/fake/bin/xdg-open", "https://example.org/a;b&c=$(id)%60x%60"}));
    EXPECT_EQ(launcher.Started()[1][2],
              "mailto:a@b?subject=Support%20for%20QV-7&body=%3CPlease%20describe%20your%20request%3E");
    // Each UTF-8 byte is encoded by itself, so ü (C3 BC) becomes %C3%BC. The %20 already present
    // is kept and not turned into %2520.
    EXPECT_EQ(launcher.Started()[2][2], "https://example.org/Gr%C3%BC%C3%9Fe%20x");
}

TEST(ShellLinks, RefusedLinksStartNothing) {
    CRecordingLauncher launcher({"xdg-open"});
    // The launcher knows xdg-open, so these links fail for what they are and not for want of a
    // program.
    for (const char* pszLink : {"file:///etc/passwd", "javascript:x", "/bin/sh", "--version"})
        EXPECT_FALSE(ShellOpenLink(pszLink)) << pszLink;
    EXPECT_TRUE(launcher.Started().empty());
}

TEST(ShellLinks, WithoutXdgOpenNothingOpens) {
    CRecordingLauncher launcher;
    EXPECT_FALSE(ShellOpenLink("https://example.org/"));
    EXPECT_TRUE(launcher.Started().empty());
}

// Provides a file without execute permission, an executable one and a folder, so that a refusal
// can be tied to a single property of the path.
class ShellFiles : public ::testing::Test {
protected:
    ShellFiles() {
        std::ofstream(m_folder.File("manual.pdf")) << "%PDF";
        std::ofstream(m_folder.File("veltrani")) << "#!/bin/sh\n";
        ::chmod(m_folder.File("veltrani").c_str(), 0755);
        std::filesystem::create_directories(m_folder.File("folder"));
    }
    CScratchFolder m_folder;
};

TEST_F(ShellFiles, DocumentOpensOnlyAsAnExistingAbsoluteFile) {
    CRecordingLauncher launcher({"xdg-open"});
    EXPECT_TRUE(ShellOpenDocument(m_folder.File("manual.pdf").c_str()));
    for (const char* pszPath : {"manual.pdf", "", "/no/such/file.pdf"})
        EXPECT_FALSE(ShellOpenDocument(pszPath)) << pszPath;
    // This path is absolute and exists, but a folder does not count as a document.
    EXPECT_FALSE(ShellOpenDocument(m_folder.File("folder").c_str()));
    EXPECT_FALSE(ShellOpenDocument(nullptr));
    ASSERT_EQ(launcher.Started().size(), 1u);
    EXPECT_EQ(launcher.Started()[0],
              (Vector{"/fake/bin/xdg-open", "/fake/bin/xdg-open", m_folder.File("manual.pdf")}));
}

TEST_F(ShellFiles, ProgramStartsByAbsolutePathWithItsArgumentVector) {
    // No program names are given here: an absolute path is started without any lookup.
    CRecordingLauncher launcher;
    const std::string strProgram = m_folder.File("veltrani");
    EXPECT_TRUE(ShellStartProgram(strProgram.c_str(), {CString("--lang"), CString("de; rm -rf ~")}));
    EXPECT_TRUE(ShellStartProgram(strProgram.c_str()));
    ASSERT_EQ(launcher.Started().size(), 2u);
    // The last argument stays one element, semicolon and blanks included.
    EXPECT_EQ(launcher.Started()[0], (Vector{strProgram, strProgram, "--lang", "de; rm -rf ~"}));
    EXPECT_EQ(launcher.Started()[1], (Vector{strProgram, strProgram}));
}

TEST_F(ShellFiles, ProgramThatIsRelativeMissingOrNotExecutableIsRefused) {
    CRecordingLauncher launcher;
    // The bare name sh is not looked up on PATH. A folder normally carries execute bits too, so
    // those bits alone do not make a program.
    for (const std::string& strProgram :
         {std::string("veltrani"), std::string("sh"), m_folder.File("missing"), m_folder.File("manual.pdf"),
          m_folder.File("folder")})
        EXPECT_FALSE(ShellStartProgram(strProgram.c_str())) << strProgram;
    EXPECT_TRUE(launcher.Started().empty());
}

TEST_F(ShellFiles, SendMailAttachesTheFileThroughXdgEmail) {
    CRecordingLauncher launcher({"xdg-email"});
    EXPECT_TRUE(IsMailAvailable());
    EXPECT_TRUE(SendMailWithAttachment(m_folder.File("manual.pdf").c_str()));
    EXPECT_FALSE(SendMailWithAttachment("manual.pdf"));
    // Two calls but one start: the relative attachment never reached the launcher.
    ASSERT_EQ(launcher.Started().size(), 1u);
    EXPECT_EQ(launcher.Started()[0], (Vector{"/fake/bin/xdg-email", "/fake/bin/xdg-email", "--attach",
                                             m_folder.File("manual.pdf")}));
}

TEST_F(ShellFiles, SendMailIsUnavailableWithoutXdgEmail) {
    // Having xdg-open is not enough, as mail needs xdg-email itself.
    CRecordingLauncher launcher({"xdg-open"});
    EXPECT_FALSE(IsMailAvailable());
    EXPECT_FALSE(SendMailWithAttachment(m_folder.File("manual.pdf").c_str()));
    EXPECT_TRUE(launcher.Started().empty());
}

} // namespace
