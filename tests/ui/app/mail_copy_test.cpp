/*
 * Checks the file name made for a mailed copy, the copy and the arguments handed to the mail
 * program, and what happens when there is no such program. A recording launcher takes the place of
 * the process launcher, so no program is started and its arguments can be read. It lives on the
 * test's stack, so the tests that install it put the previous one back at the end.
 */
#include "ui/app/mail_copy.h"

#include "model/project.h"
#include "model/project_file.h"
#include "platform/shell/process_launcher.h"
#include "platform/ui/message_box.h"
#include "ui/documents/main_doc.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace {

class CRecordingLauncher : public CProcessLauncher {
public:
    CString FindProgram(const char* pszName) const override {
        // An empty path stands for a program that is not installed.
        return m_bHasMail ? CString("/usr/bin/") + pszName : CString();
    }
    bool Start(const CString& strProgram, const std::vector<CString>& arguments) override {
        m_program = strProgram;
        m_arguments = arguments;
        return true;
    }
    bool m_bHasMail = true;
    CString m_program;
    std::vector<CString> m_arguments;
};

TEST(MailCopyTest, TheCopysNameIsATitleThatCannotLeaveItsFolder) {
    const struct {
        const char* pszTitle;
        const char* pszName;
    } kCases[] = {
        {"song.qv7", "song.qv7"}, {"Untitled", "Untitled.qv7"}, {"../etc/passwd", "_etc_passwd.qv7"},
        {"-rf", "rf.qv7"},        {"a\nb", "a_b.qv7"},          {"", "project.qv7"}};
    // Separators and line breaks become underscores, and leading dots and hyphens go, so "-rf"
    // cannot be read as an option. An empty title gets a name of its own.
    for (const auto& c : kCases)
        EXPECT_STREQ(MakeMailCopyName(c.pszTitle), c.pszName) << c.pszTitle;
}

TEST(MailCopyTest, SendMailAttachesAPrivateCopyThatOpensAsTheProject) {
    CRecordingLauncher launcher;
    CProcessLauncher* previous = SetProcessLauncher(&launcher);
    CMainDoc document;
    document.SetTitle("Demo");
    ASSERT_TRUE(SendDocumentByMail(document));
    ASSERT_EQ(launcher.m_arguments.size(), 3u);
    EXPECT_STREQ(launcher.m_program, "/usr/bin/xdg-email");
    EXPECT_STREQ(launcher.m_arguments[1], "--attach");
    const std::filesystem::path copy(launcher.m_arguments[2].GetString());
    EXPECT_EQ(copy.filename(), "Demo.qv7");
    // Checks that users outside the owner and group have no rights on the folder.
    EXPECT_EQ(std::filesystem::status(copy.parent_path()).permissions() & std::filesystem::perms::others_all,
              std::filesystem::perms::none);
    CProject reread;
    EXPECT_TRUE(OpenProjectFile(reread, copy.string().c_str(), 15).Succeeded());
    EXPECT_TRUE(document.GetPathName().IsEmpty()) << "the document keeps its own path";
    // Sending leaves the copy in place for the mail program to read, so the test removes its
    // folder.
    std::filesystem::remove_all(copy.parent_path());
    SetProcessLauncher(previous);
}

TEST(MailCopyTest, WithoutAMailProgramTheUserIsTold) {
    CRecordingLauncher launcher;
    launcher.m_bHasMail = false;
    CProcessLauncher* previous = SetProcessLauncher(&launcher);
    std::vector<CString> messages;
    SetMessageBoxAnswerer([&messages](const tagMessageBoxRequest& request) {
        messages.push_back(request.strText);
        return IDOK;
    });
    CMainDoc document;
    EXPECT_FALSE(SendDocumentByMail(document));
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_TRUE(launcher.m_program.IsEmpty());
    // The answerer refers to the local list of messages and must go before that does.
    SetMessageBoxAnswerer({});
    SetProcessLauncher(previous);
}

} // namespace
