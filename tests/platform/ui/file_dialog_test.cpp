// File dialogs: filters, the default extension, the existence checks and the overwrite question.
#include "platform/ui/file_dialog.h"
#include "platform/ui/message_box.h"
#include "platform/ui/testing/qt_dialog_probe.h"
#include "platform/ui/testing/qt_probe.h"
#include "tests/support/ui_test_fixture.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Names and patterns alternate between bars, and a double bar closes the list. One entry can hold
// several patterns separated by semicolons, here with a space after one to show that it is
// trimmed.
constexpr const char* kProjectFilter =
    "Projects (*.qv7)|*.qv7|Songs and patterns|*.qvs; *.qvp|All files (*.*)|*.*||";

// Stands in for the user. Each time a file dialog would be shown, the next entry of m_answers is
// taken as the chosen path, and an empty queue means Cancel. Message boxes all get m_boxAnswer,
// and both kinds of question are recorded for the tests to compare.
class FileDialogTest : public CUiTest {
protected:
    void SetUp() override {
        CUiTest::SetUp();
        // A writable array, because mkdtemp replaces the X characters in place with the name it
        // chose.
        char folder[] = "/tmp/qv7_files_XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        m_folder = folder;
        // The temporary stream closes at the end of the statement, so the file is on disk before
        // any dialog looks for it.
        std::ofstream(m_folder + "/song.qv7") << "x";
        SetFileDialogAnswerer([this](const tagFileDialogRequest& request, CString& path, int& filter) {
            // Recorded before the queue is checked, so a cancelled dialog leaves its request
            // behind too.
            m_requests.push_back(request);
            if (m_answers.empty())
                return false;
            path = m_answers.front().c_str();
            m_answers.pop_front();
            // Counts from 0, whereas nFilterIndex in m_ofn counts from 1.
            filter = m_filter;
            return true;
        });
        SetMessageBoxAnswerer([this](const tagMessageBoxRequest& request) {
            m_prompts.push_back(request.strText.ToStdString());
            return m_boxAnswer;
        });
    }
    void TearDown() override {
        // Both answerers hold a pointer to this fixture and must be gone before it is destroyed.
        SetFileDialogAnswerer(nullptr);
        SetMessageBoxAnswerer(nullptr);
        std::filesystem::remove_all(m_folder);
        CUiTest::TearDown();
    }
    // Only builds the path; the file need not exist.
    std::string In(const char* name) const { return m_folder + "/" + name; }

    std::string m_folder;
    std::deque<std::string> m_answers;
    int m_filter = 0;
    std::vector<tagFileDialogRequest> m_requests;
    std::vector<std::string> m_prompts;
    int m_boxAnswer = IDYES;
};

TEST_F(FileDialogTest, FiltersAreReadFromTheClassicForm) {
    const std::vector<tagFileFilter> filters = ParseFileFilters(kProjectFilter);
    // Three pairs and no empty fourth one from the closing bars.
    ASSERT_EQ(filters.size(), 3u);
    EXPECT_EQ(filters[0].strName, "Projects (*.qv7)");
    EXPECT_EQ(filters[0].patterns, (std::vector<CString>{"*.qv7"}));
    EXPECT_EQ(filters[1].patterns, (std::vector<CString>{"*.qvs", "*.qvp"}));
    EXPECT_EQ(filters[2].strName, "All files (*.*)");
    EXPECT_TRUE(ParseFileFilters(nullptr).empty());
    EXPECT_TRUE(ParseFileFilters("||").empty());
    EXPECT_EQ(ParseFileFilters("Waves|*.wav").size(), 1u); // without the closing pair
}

TEST_F(FileDialogTest, ASaveGetsTheDefaultExtensionAndAsksBeforeReplacing) {
    CFileDialog dialog(FALSE, "qv7", "untitled", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kProjectFilter);
    dialog.m_ofn.lpstrInitialDir = m_folder.c_str();
    // "song" becomes song.qv7, which SetUp created, so the question comes up and is answered No.
    // The dialog then opens again and takes "new", and as new.qv7 does not exist nothing more is
    // asked.
    m_answers = {In("song"), In("new")};
    m_boxAnswer = IDNO;
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // "song" became song.qv7, which exists: No asks again, from there.
    ASSERT_EQ(m_prompts.size(), 1u);
    EXPECT_EQ(m_prompts[0], In("song.qv7") + " exists already.\nDo you want to replace it?");
    ASSERT_EQ(m_requests.size(), 2u);
    EXPECT_FALSE(m_requests[0].bOpen);
    EXPECT_EQ(m_requests[0].strTitle, "Save As");
    // The suggested name is joined to the initial folder.
    EXPECT_EQ(m_requests[0].strInitialPath, In("untitled").c_str());
    EXPECT_EQ(m_requests[0].strDefExt, "qv7");
    // The second round starts from the name as it was typed, without the extension added for the
    // check.
    EXPECT_EQ(m_requests[1].strInitialPath, In("song").c_str());
    EXPECT_EQ(dialog.GetPathName(), In("new.qv7").c_str());
    EXPECT_EQ(dialog.GetFileName(), "new.qv7");
    EXPECT_EQ(dialog.GetFileExt(), "qv7");
    EXPECT_EQ(dialog.GetFileTitle(), "new");
    EXPECT_EQ(dialog.GetFolderPath(), m_folder.c_str());
}

TEST_F(FileDialogTest, YesReplacesAnExistingFile) {
    CFileDialog dialog(FALSE, "qv7", nullptr, OFN_OVERWRITEPROMPT, kProjectFilter);
    m_answers = {In("song.qv7")};
    m_boxAnswer = IDYES;
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // One question, and since the answer is Yes the single queued path is enough.
    EXPECT_EQ(m_prompts.size(), 1u);
    EXPECT_EQ(dialog.GetPathName(), In("song.qv7").c_str());
}

TEST_F(FileDialogTest, AnOpenRefusesAMissingFileAndFindsTheNameWithTheDefaultExtension) {
    CFileDialog dialog(TRUE, "qv7", nullptr, OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST, kProjectFilter);
    // The first two answers are refused with a message and the dialog asks again. The third has no
    // extension; song.qv7 is found for it and ends the loop.
    m_answers = {In("missing.qv7"), In("nowhere/song.qv7"), In("song")};
    m_filter = 2;
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // The second path lacks both folder and file, and only the folder is reported.
    EXPECT_EQ(m_prompts,
              (std::vector<std::string>{
                  In("missing.qv7") + "\nThe file does not exist. Check the name and try again.",
                  In("nowhere/song.qv7") + "\nThe folder does not exist. Check the name and try again."}));
    EXPECT_EQ(dialog.GetPathName(), In("song.qv7").c_str());
    EXPECT_EQ(m_requests[0].strTitle, "Open");
    // The answerer chose 2 counting from 0, which is 3 counting from 1.
    EXPECT_EQ(dialog.m_ofn.nFilterIndex, 3u);
}

TEST_F(FileDialogTest, CancelAnswersCancelAndKeepsNoPath) {
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST, kProjectFilter);
    dialog.m_ofn.nFilterIndex = 2;
    // No answers are queued, so the answerer reports Cancel.
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    ASSERT_EQ(m_requests.size(), 1u);
    // The same shift in the other direction: 2 in m_ofn reaches the request as 1.
    EXPECT_EQ(m_requests[0].nFilterIndex, 1);
    EXPECT_TRUE(dialog.GetPathName().IsEmpty());
}

TEST_F(FileDialogTest, TheQtDialogRunsModalAndItsChoiceIsChecked) {
    // Without an answerer DoModal shows the real Qt dialog.
    SetFileDialogAnswerer(nullptr);
    CFileDialog dialog(TRUE, "qv7", nullptr, OFN_FILEMUSTEXIST, kProjectFilter, m_pTop.get());
    dialog.m_ofn.lpstrInitialDir = m_folder.c_str();
    bool ownerDisabled = false;
    const std::string path = In("song.qv7");
    // Posted before DoModal because that call does not return until the dialog closes; the timer
    // fires inside its modal loop.
    PostZeroTimeQtTimer([&] {
        // Read while the dialog is open, since the owner is enabled again by the time DoModal
        // returns.
        ownerDisabled = !m_pTop->IsWindowEnabled();
        tagOpenQtDialog open;
        if (GetOpenQtDialog(open) && open.bFileDialog)
            AcceptOpenQtFileDialog(path.c_str());
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(ownerDisabled);
    EXPECT_TRUE(m_pTop->IsWindowEnabled());
    EXPECT_EQ(dialog.GetPathName(), path.c_str());
}

} // namespace
