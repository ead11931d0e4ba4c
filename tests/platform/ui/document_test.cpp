// The single-document sequences: New, Open, Save, Save As and Close with their prompts and failures,
// the recent-file list, the command line and dropped files.

#include "platform/base/archive.h"
#include "platform/base/file.h"
#include "platform/settings/app_profile.h"
#include "platform/settings/recent_file_list.h"
#include "platform/ui/command_line.h"
#include "platform/ui/menu.h"
#include "platform/ui/message_box.h"
#include "platform/ui/standard_ids.h"
#include "platform/ui/testing/frame_probe.h"
#include "tests/platform/ui/document_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using Log = std::vector<std::string>;

// Call this only while a document lives. Tests fetch it anew each time instead of keeping the
// reference, so they follow s_pLive if the document is replaced.
CRecordingDoc& Doc() {
    return *CRecordingDoc::s_pLive;
}

// The texts of a menu's items, in order.
std::vector<std::string> ItemTexts(CMenu& menu) {
    std::vector<std::string> texts;
    for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
        CString text;
        // Asked by position, so separators take a place too and an index in the result equals the
        // item's position in the menu.
        menu.GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
        texts.emplace_back(text.GetString());
    }
    return texts;
}

TEST_F(DocumentTest, NewAsksToSaveAModifiedDocumentThenEmptiesIt) {
    struct CCase {
        int answer;
        bool saved;
        bool renewed;
    };
    // No discards the edit, Cancel stops the command, and Yes saves first. The document has no
    // file yet, so Yes also goes through the file dialog.
    const CCase cases[] = {{IDNO, false, true}, {IDCANCEL, false, false}, {IDYES, true, true}};
    StartNew();
    for (const CCase& test : cases) {
        Doc().m_strText = "edited";
        Doc().SetModifiedFlag();
        m_prompts.clear();
        DocumentLog().clear();
        // Both queues are assigned, not appended to, because the rounds answered No or Cancel
        // never open the dialog and leave their path unused.
        m_answers = {test.answer};
        m_chosenPaths = {File("saved.tst")};
        Command(ID_FILE_NEW);
        EXPECT_EQ(m_prompts, Log{"Save changes to Untitled?"}) << test.answer;
        EXPECT_EQ(std::filesystem::exists(File("saved.tst")), test.saved) << test.answer;
        if (test.renewed) {
            const Log renewed = {"doc:OnNewDocument", "doc:DeleteContents", "view:OnInitialUpdate",
                                 "view:OnUpdate 0"};
            // Only the last four entries are compared, since the Yes round logs its save before
            // them.
            const Log tail(DocumentLog().end() - static_cast<long>(renewed.size()), DocumentLog().end());
            EXPECT_EQ(tail, renewed) << test.answer;
            EXPECT_FALSE(Doc().IsModified());
            EXPECT_EQ(std::string(Doc().GetTitle()), "Untitled");
        } else {
            // An empty log shows that Cancel stops the command before any logged document or view
            // method is called.
            EXPECT_EQ(DocumentLog(), Log{}) << test.answer;
            EXPECT_TRUE(Doc().IsModified());
            EXPECT_EQ(std::string(Doc().m_strText), "edited");
        }
        // Each round must start without the file for the exists check to mean anything. Removing a
        // file that isn't there does no harm.
        std::filesystem::remove(File("saved.tst"));
    }
}

TEST_F(DocumentTest, OpenReportsAFileThatCannotBeOpenedBeforeAnythingChanges) {
    StartNew();
    Doc().m_strText = "kept";
    Doc().SetModifiedFlag();
    // Answers the save prompt, which comes first; the message about the missing file follows as
    // the second box.
    m_answers = {IDNO};
    EXPECT_EQ(m_app.OpenDocumentFile(File("missing.tst").c_str()), nullptr);
    ASSERT_EQ(m_prompts.size(), 2u);
    EXPECT_EQ(m_prompts[0], "Save changes to Untitled?");
    EXPECT_NE(m_prompts[1].find("could not be found"), std::string::npos) << m_prompts[1];
    // DeleteContents is absent: the file is opened before the old contents are given up, so a
    // failure at that point costs nothing.
    EXPECT_EQ(DocumentLog(), Log{"doc:OnOpenDocument"});
    EXPECT_EQ(std::string(Doc().m_strText), "kept");
    EXPECT_TRUE(Doc().IsModified());
    EXPECT_EQ(std::string(Doc().GetTitle()), "Untitled");
}

TEST_F(DocumentTest, OpenEmptiesTheDocumentLoadsTheFileAndTitlesItByTheFile) {
    WriteDocumentFile(File("song.tst"), "hello");
    StartNew();
    m_chosenPaths = {File("song.tst")};
    Command(ID_FILE_OPEN);
    EXPECT_EQ(m_dialogs.size(), 1u);
    // The view is updated last, when the text is already loaded. DeleteContents comes before the
    // read, so nothing of the old document mixes with the new.
    EXPECT_EQ(DocumentLog(), (Log{"doc:OnOpenDocument", "doc:DeleteContents", "doc:read hello",
                                  "view:OnInitialUpdate", "view:OnUpdate 0"}));
    EXPECT_EQ(std::string(Doc().m_strText), "hello");
    EXPECT_FALSE(Doc().IsModified());
    EXPECT_EQ(std::string(Doc().GetPathName()), File("song.tst"));
    EXPECT_EQ(std::string(Doc().GetTitle()), "song.tst");
    CString caption;
    MainFrame()->GetWindowText(caption);
    // The caption is the program's title followed by the document's, which is now the file name
    // without its folder.
    EXPECT_EQ(std::string(caption), "Doc Test - song.tst");
    EXPECT_EQ(std::string((*m_app.GetRecentFileList())[0]), File("song.tst"));
}

TEST_F(DocumentTest, ALoadThatThrowsGivesTheMessageAndAFreshDocument) {
    WriteDocumentFile(File("damaged.tst"), "damaged");
    StartNew();
    // The modified flag stays off, so no save prompt appears and the only box is the one about the
    // format.
    Doc().m_strText = "before";
    EXPECT_EQ(m_app.OpenDocumentFile(File("damaged.tst").c_str()), nullptr);
    // The contents are emptied three times: before the load, after the exception to drop a
    // half-read state, and once more inside OnNewDocument, which gives the user an untitled
    // document to go on with.
    EXPECT_EQ(DocumentLog(),
              (Log{"doc:OnOpenDocument", "doc:DeleteContents", "doc:read damaged", "doc:DeleteContents",
                   "doc:OnNewDocument", "doc:DeleteContents", "view:OnInitialUpdate", "view:OnUpdate 0"}));
    EXPECT_EQ(m_prompts, Log{"Unexpected file format"});
    EXPECT_TRUE(Doc().m_strText.IsEmpty());
    EXPECT_TRUE(Doc().GetPathName().IsEmpty());
    EXPECT_EQ(std::string(Doc().GetTitle()), "Untitled");
    EXPECT_FALSE(Doc().IsModified());
}

TEST_F(DocumentTest, SaveOfAnUntitledDocumentAsksForItsFileAndSaveAsAlwaysAsks) {
    StartNew();
    Doc().m_strText = "first";
    Doc().SetModifiedFlag();
    m_chosenPaths = {File("one.tst")};
    Command(ID_FILE_SAVE);
    ASSERT_EQ(m_dialogs.size(), 1u);
    // rfind with start 0 can match only at the beginning, so this tests for the prefix.
    EXPECT_EQ(m_dialogs[0].rfind("save ", 0), 0u);
    EXPECT_FALSE(Doc().IsModified());
    EXPECT_EQ(std::string(Doc().GetPathName()), File("one.tst"));

    // Save again goes to the same file without asking.
    Doc().m_strText = "second";
    // The flag is off after the first save and setting the text directly doesn't raise it, yet
    // Save still writes: one.tst is read back below as "second".
    Command(ID_FILE_SAVE);
    EXPECT_EQ(m_dialogs.size(), 1u);

    m_chosenPaths = {File("two.tst")};
    Command(ID_FILE_SAVE_AS);
    EXPECT_EQ(m_dialogs.size(), 2u);
    EXPECT_EQ(std::string(Doc().GetTitle()), "two.tst");
    for (const char* name : {"one.tst", "two.tst"}) {
        CFile file(File(name).c_str(), CFile::modeRead);
        CArchive ar(&file, CArchive::load);
        CString text;
        ar >> text;
        EXPECT_EQ(std::string(text), "second") << name;
    }
    // A cancelled dialog saves nothing and keeps the document's file.
    Doc().SetModifiedFlag();
    // Both queued paths are used up by now, so the answerer returns false and the dialog counts as
    // cancelled.
    Command(ID_FILE_SAVE_AS);
    EXPECT_TRUE(Doc().IsModified());
    EXPECT_EQ(std::string(Doc().GetPathName()), File("two.tst"));
}

TEST_F(DocumentTest, AFailedSaveLeavesTheOldFileByteIdenticalAndSaysSo) {
    WriteDocumentFile(File("keep.tst"), "the old contents");
    const std::vector<BYTE> before = ReadAllBytes(File("keep.tst"));
    StartNew();
    // Opening the file first gives the document a path, so the save below goes straight to
    // keep.tst without a dialog.
    ASSERT_NE(m_app.OpenDocumentFile(File("keep.tst").c_str()), nullptr);
    // Serialize throws a disk-full exception for this text after storing it, so the save fails
    // with output already under way.
    Doc().m_strText = "cannot store";
    Doc().SetModifiedFlag();
    Command(ID_FILE_SAVE);
    EXPECT_EQ(m_prompts, Log{"The disk is full"});
    EXPECT_EQ(ReadAllBytes(File("keep.tst")), before);
    EXPECT_TRUE(Doc().IsModified());
    // Nothing of the failed attempt is left beside the file.
    int nFiles = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(File("")))
        nFiles += entry.is_regular_file() ? 1 : 0;
    // The one file is keep.tst. The profile's path lies in the same folder, so the count also
    // relies on the profile not having been written there yet.
    EXPECT_EQ(nFiles, 1);
}

TEST_F(DocumentTest, CloseAsksThenTheFrameAndViewGoThenTheContentsThenTheDocumentThenTheProgram) {
    StartNew();
    Doc().SetModifiedFlag();
    m_answers = {IDCANCEL};
    // Cancel has to stop the close before any window goes, so the frame must still be there
    // afterwards.
    MainFrame()->SendMessage(WM_CLOSE);
    ASSERT_NE(MainFrame(), nullptr);
    EXPECT_EQ(m_prompts, Log{"Save changes to Untitled?"});

    DocumentLog().clear();
    m_answers = {IDNO};
    MainFrame()->SendMessage(WM_CLOSE);
    EXPECT_EQ(m_app.m_pMainWnd, nullptr);
    EXPECT_EQ(m_app.Run(), 0); // ends at once: the main frame's end asked for it
    // The view goes before the document it shows, and the document is emptied before it is
    // deleted. ExitInstance comes from Run, which is why Run is called before the log is compared.
    EXPECT_EQ(DocumentLog(), (Log{"view:deleted", "doc:DeleteContents", "doc:deleted", "app:ExitInstance"}));
}

TEST_F(DocumentTest, ExitClosesTheMainFrameLikeItsCloseButton) {
    StartNew();
    // The new document is unmodified, so Exit goes through without a prompt.
    Command(ID_APP_EXIT);
    EXPECT_EQ(m_app.m_pMainWnd, nullptr);
    EXPECT_EQ(CRecordingDoc::s_pLive, nullptr);
}

TEST_F(DocumentTest, RecentFilesAreListedNewestFirstInTheMenuAndKeptInTheProfile) {
    WriteDocumentFile(File("a.tst"), "a");
    WriteDocumentFile(File("b.tst"), "b");
    StartNew();
    CMenu* file = MainFrame()->GetMenu()->GetSubMenu(0);
    // The recent-file entries are filled in when the popup is about to open. No menu is really
    // opened here, so the test sends the message itself, and again after each change it wants to
    // see.
    MainFrame()->SendMessage(WM_INITMENUPOPUP, file->m_hMenu, 0);
    EXPECT_EQ(ItemTexts(*file)[5], "Last File");
    EXPECT_TRUE(file->GetMenuState(5, MF_BYPOSITION) & MF_GRAYED);

    ASSERT_NE(m_app.OpenDocumentFile(File("a.tst").c_str()), nullptr);
    ASSERT_NE(m_app.OpenDocumentFile(File("b.tst").c_str()), nullptr);
    MainFrame()->SendMessage(WM_INITMENUPOPUP, file->m_hMenu, 0);
    const std::vector<std::string> texts = ItemTexts(*file);
    // The File popup starts with eight items. Two recent files take the placeholder's place plus
    // one more, which makes nine and moves Exit from position 7 to 8.
    ASSERT_EQ(texts.size(), 9u);
    EXPECT_EQ(texts[5].substr(0, 3), "&1 ");
    EXPECT_EQ(texts[5].substr(texts[5].size() - 5), "b.tst");
    EXPECT_EQ(texts[6].substr(0, 3), "&2 ");
    EXPECT_EQ(texts[6].substr(texts[6].size() - 5), "a.tst");
    EXPECT_EQ(file->GetMenuItemID(6), ID_FILE_MRU_FILE1 + 1);
    EXPECT_EQ(texts[8], "E&xit");

    // The second entry is a.tst. Opening it moves it to the front, so the list read back below has
    // a.tst before b.tst.
    Command(ID_FILE_MRU_FILE1 + 1);
    EXPECT_EQ(std::string(Doc().m_strText), "a");
    // Ends the program inside the test, because the profile has to be read while it is still open,
    // before TearDown closes it.
    MainFrame()->DestroyWindow();
    PostQuitMessage(0);
    m_app.Run();
    // The list went to the profile at the program's end and comes back at the next start.
    CRecentFileList read(4);
    read.ReadList(*GetAppProfile());
    ASSERT_EQ(read.GetCount(), 2);
    EXPECT_EQ(std::string(read[0]), File("a.tst"));
    EXPECT_EQ(std::string(read[1]), File("b.tst"));
}

TEST_F(DocumentTest, ARecentFileThatIsGoneLeavesTheListOneThatWasNotOpenedStays) {
    WriteDocumentFile(File("a.tst"), "a");
    WriteDocumentFile(File("b.tst"), "b");
    StartNew();
    ASSERT_NE(m_app.OpenDocumentFile(File("a.tst").c_str()), nullptr);
    // Adds names without opening them. The list is now gone.tst, b.tst, a.tst, and gone.tst was
    // never created.
    m_app.AddToRecentFileList(File("b.tst").c_str());
    m_app.AddToRecentFileList(File("gone.tst").c_str());
    Doc().SetModifiedFlag();
    m_answers = {IDCANCEL};
    Command(ID_FILE_MRU_FILE1 + 1); // b.tst, refused at the save prompt
    EXPECT_EQ(std::string(Doc().m_strText), "a");
    // Refusing the prompt says nothing about the file, so b.tst keeps its entry and all three
    // remain.
    EXPECT_EQ(m_app.GetRecentFileList()->GetCount(), 3);
    // Without this the save prompt would come up again and get in the way of the failing open.
    Doc().SetModifiedFlag(FALSE);
    Command(ID_FILE_MRU_FILE1); // gone.tst
    // The open fails because the file is missing, so its entry is dropped and b.tst moves up to
    // the front.
    ASSERT_EQ(m_app.GetRecentFileList()->GetCount(), 2);
    EXPECT_EQ(std::string((*m_app.GetRecentFileList())[0]), File("b.tst"));
}

TEST_F(DocumentTest, TheCommandLineNamesTheFileToOpenAndOptionsArePassedOver) {
    struct CCase {
        std::vector<CString> arguments;
        CCommandLineInfo::EShellCommand command;
        const char* file;
    };
    // An option such as "-verbose" is skipped and the first plain argument is the file; later ones
    // are ignored. After "--" even "-dash.qv7" is a file name, and so is a lone "-". With no
    // arguments the command is a new document.
    const CCase cases[] = {
        {{}, CCommandLineInfo::FileNew, ""},
        {{"-verbose", "song.qv7", "other.qv7"}, CCommandLineInfo::FileOpen, "song.qv7"},
        {{"--", "-dash.qv7"}, CCommandLineInfo::FileOpen, "-dash.qv7"},
        {{"-"}, CCommandLineInfo::FileOpen, "-"},
    };
    for (const CCase& test : cases) {
        m_app.m_arguments = test.arguments;
        CCommandLineInfo info;
        m_app.ParseCommandLine(info);
        EXPECT_EQ(info.m_nShellCommand, test.command) << test.file;
        EXPECT_EQ(std::string(info.m_strFileName), test.file);
    }
}

TEST_F(DocumentTest, AStartWithAFileThatCannotBeOpenedFailsAndLeavesNothing) {
    CCommandLineInfo info;
    info.m_nShellCommand = CCommandLineInfo::FileOpen;
    info.m_strFileName = File("missing.tst").c_str();
    // At a start there is no earlier document to fall back on, so a failed open must take the new
    // frame and document away again.
    EXPECT_FALSE(m_app.ProcessShellCommand(info));
    EXPECT_EQ(m_app.m_pMainWnd, nullptr);
    EXPECT_EQ(CRecordingDoc::s_pLive, nullptr);
    EXPECT_EQ(m_prompts.size(), 1u);

    WriteDocumentFile(File("start.tst"), "start");
    // The same info is used again with only the name changed, showing that the failed start does
    // not prevent a later one.
    info.m_strFileName = File("start.tst").c_str();
    EXPECT_TRUE(m_app.ProcessShellCommand(info));
    ASSERT_NE(MainFrame(), nullptr);
    EXPECT_EQ(std::string(Doc().m_strText), "start");
}

TEST_F(DocumentTest, ADroppedFileOfTheDocumentsTypeOpensOthersAreRefused) {
    WriteDocumentFile(File("dropped.tst"), "dropped");
    WriteDocumentFile(File("notes.txt"), "notes");
    StartNew();
    MainFrame()->DragAcceptFiles();
    // Starts as true so that the false below must come from the drop itself.
    bool accepted = true;
    SimulateFileDrop(MainFrame(), {File("notes.txt")}, &accepted);
    EXPECT_FALSE(accepted);
    EXPECT_TRUE(Doc().m_strText.IsEmpty());
    // One fitting file is enough for the drop to be accepted, even when it isn't the first;
    // notes.txt is passed over.
    SimulateFileDrop(MainFrame(), {File("notes.txt"), File("dropped.tst")}, &accepted);
    EXPECT_TRUE(accepted);
    EXPECT_EQ(std::string(Doc().m_strText), "dropped");
    MainFrame()->DragAcceptFiles(FALSE);
    // The file type fits, so the refusal comes only from dropping having been switched off.
    SimulateFileDrop(MainFrame(), {File("dropped.tst")}, &accepted);
    EXPECT_FALSE(accepted);
}

} // namespace
