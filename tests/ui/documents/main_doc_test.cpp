// The main document: new documents from the default project, opening that replaces the project whole
// or gives a fresh document, saving, the title's modified mark, and Last Version.

#include "tests/ui/documents/main_doc_fixture.h"

#include "model/model_context.h"
#include "model/project_file.h"
#include "platform/ui/message_box.h"
#include "platform/ui/standard_ids.h"
#include "tests/model/project_test_support.h"
#include "ui/settings/app_settings.h"

#include <gtest/gtest.h>

namespace {

constexpr const char* kUntitledTitle = "Veltrani QV-7 - Untitled";

// A project file written by a project of its own, before the program's document exists: the content
// project, or with the timbre name given, one that differs from it in that one name.
Bytes WriteProjectFile(const std::string& path, const char* pszTimbreName = nullptr) {
    CProject project;
    FillWithContent(project);
    if (pszTimbreName)
        project.GetTimbreBank().GetTimbre(10)->SetName(pszTimbreName);
    EXPECT_TRUE(SaveProjectFile(project, path.c_str()).Succeeded());
    return StoreProject(project);
}

Bytes ResetProjectBytes() {
    CProject project;
    project.Reset(kDefaultGlobalMidiChannel);
    return StoreProject(project);
}

Bytes ReadBytes(const std::string& path) {
    return ReadAllBytes(path);
}

void WriteBytes(const std::string& path, const Bytes& bytes) {
    CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
    file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    file.Close();
}

} // namespace

TEST_F(MainDocTest, NewStartsFromTheDefaultProjectUntitledAndUnmodified) {
    const Bytes reset = ResetProjectBytes();
    const Bytes content = WriteProjectFile(File("content.qv7"));
    Bytes damaged = content;
    damaged[0] ^= 0x01; // the first signature

    struct CCase {
        const char* name;
        const Bytes* file; // null: no default project file
        const Bytes* project;
        std::vector<std::string> prompts;
    };
    // The reset rows first: a reset keeps the pattern names and track flags of the project before.
    const CCase cases[] = {
        {"missing", nullptr, &reset, {}},
        {"damaged", &damaged, &reset, {"Unexpected file format."}},
        {"damaged again: told once", &damaged, &reset, {}},
        {"valid", &content, &content, {}},
    };
    StartNew();
    for (const CCase& test : cases) {
        std::filesystem::remove(DefaultProjectPath());
        if (test.file)
            WriteBytes(DefaultProjectPath(), *test.file);
        m_prompts.clear();
        Command(ID_FILE_NEW);
        EXPECT_EQ(StoredProject(), *test.project) << test.name;
        EXPECT_EQ(m_prompts, test.prompts) << test.name;
        EXPECT_FALSE(Doc().IsModified()) << test.name;
        EXPECT_TRUE(Doc().GetPathName().IsEmpty()) << test.name;
        EXPECT_EQ(Title(), kUntitledTitle) << test.name;
    }

    // Untitled, so Save asks for a file and never writes over the default project.
    Doc().SetGlobalChannel(4);
    Command(ID_FILE_SAVE);
    ASSERT_EQ(m_dialogs.size(), 1u);
    EXPECT_FALSE(m_dialogs[0].bOpen);
    EXPECT_EQ(ReadBytes(DefaultProjectPath()), content);
}

TEST_F(MainDocTest, OpenReplacesTheProjectOrGivesAFreshDocumentWithTheMessage) {
    const Bytes defaults = WriteProjectFile(DefaultProjectPath(), "Default Bass");
    const Bytes song = WriteProjectFile(File("song.qv7"));
    Bytes badSignature = song;
    badSignature[0] ^= 0x01;
    WriteBytes(File("signature.qv7"), badSignature);
    WriteBytes(File("truncated.qv7"), Bytes(song.begin(), song.end() - 1));
    Bytes badChannel = song;
    badChannel[16] = 16; // the global channel, one past 15
    WriteBytes(File("channel.qv7"), badChannel);
    StartNew();

    m_prompts.clear();
    ASSERT_NE(m_app.OpenDocumentFile(File("song.qv7").c_str()), nullptr);
    EXPECT_TRUE(m_prompts.empty());
    EXPECT_EQ(StoredProject(), song);
    EXPECT_EQ(Doc().GetGlobalChannel(), -1);
    EXPECT_FALSE(Doc().IsModified());
    EXPECT_EQ(Title(), "Veltrani QV-7 - song.qv7");

    // A load that began and failed: the message, then a fresh document from the default project.
    for (const char* name : {"signature.qv7", "truncated.qv7", "channel.qv7"}) {
        ASSERT_NE(m_app.OpenDocumentFile(File("song.qv7").c_str()), nullptr);
        m_prompts.clear();
        EXPECT_EQ(m_app.OpenDocumentFile(File(name).c_str()), nullptr) << name;
        EXPECT_EQ(m_prompts, (std::vector<std::string>{"Unexpected file format."})) << name;
        EXPECT_EQ(StoredProject(), defaults) << name;
        EXPECT_FALSE(Doc().IsModified()) << name;
        EXPECT_EQ(Title(), kUntitledTitle) << name;
    }

    // A file that cannot be opened changes nothing, not even the modified flag.
    ASSERT_NE(m_app.OpenDocumentFile(File("song.qv7").c_str()), nullptr);
    Doc().SetGlobalChannel(3);
    const Bytes edited = StoredProject();
    m_prompts.clear();
    EXPECT_EQ(m_app.OpenDocumentFile(File("missing.qv7").c_str()), nullptr);
    EXPECT_EQ(m_prompts.back(), "Failed to open document.");
    EXPECT_EQ(StoredProject(), edited);
    EXPECT_TRUE(Doc().IsModified());
    EXPECT_EQ(Title(), "Veltrani QV-7 - song.qv7 *");
}

TEST_F(MainDocTest, SaveLoadSaveGivesTheSameBytesAndTheMarkLeavesTheTitle) {
    const Bytes song = WriteProjectFile(File("song.qv7"));
    StartNew();
    ASSERT_NE(m_app.OpenDocumentFile(File("song.qv7").c_str()), nullptr);
    Command(ID_FILE_SAVE);
    EXPECT_EQ(ReadBytes(File("song.qv7")), song);

    Doc().SetGlobalChannel(-1); // unchanged: still not modified
    EXPECT_EQ(Title(), "Veltrani QV-7 - song.qv7");
    Doc().SetGlobalChannel(0);
    EXPECT_EQ(Title(), "Veltrani QV-7 - song.qv7 *");
    Command(ID_FILE_SAVE);
    EXPECT_EQ(Title(), "Veltrani QV-7 - song.qv7");
    const Bytes saved = ReadBytes(File("song.qv7"));
    EXPECT_EQ(saved, StoredProject());

    Command(ID_FILE_NEW);
    ASSERT_NE(m_app.OpenDocumentFile(File("song.qv7").c_str()), nullptr);
    EXPECT_EQ(Doc().GetGlobalChannel(), 0);
    Doc().SetModifiedFlag();
    Command(ID_FILE_SAVE);
    EXPECT_EQ(ReadBytes(File("song.qv7")), saved);
    EXPECT_TRUE(m_prompts.empty());
}

TEST_F(MainDocTest, TheTitleFollowsEveryChangeOfTheModifiedFlag) {
    StartNew();
    const struct {
        BOOL bModified;
        const char* title;
    } steps[] = {{TRUE, "Veltrani QV-7 - Untitled *"},
                 {TRUE, "Veltrani QV-7 - Untitled *"},
                 {FALSE, kUntitledTitle},
                 {FALSE, kUntitledTitle},
                 {TRUE, "Veltrani QV-7 - Untitled *"}};
    for (const auto& step : steps) {
        Doc().SetModifiedFlag(step.bModified);
        EXPECT_EQ(Title(), step.title);
    }
    // An edit in the model reaches the document through the frame.
    Doc().SetModifiedFlag(FALSE);
    Project().GetTimbreBank().GetTimbre(3)->SetName("Edited");
    EXPECT_EQ(Title(), "Veltrani QV-7 - Untitled *");
}

TEST_F(MainDocTest, LastVersionAsksAndThenReadsTheFileAgain) {
    const Bytes song = WriteProjectFile(File("song.qv7"));
    StartNew();
    ASSERT_NE(m_app.OpenDocumentFile(File("song.qv7").c_str()), nullptr);
    Doc().SetGlobalChannel(7);
    const Bytes edited = StoredProject();

    m_answers = {IDNO};
    Command(ID_FILE_LAST_VERSION);
    EXPECT_EQ(m_prompts, (std::vector<std::string>{g_pszAskLastVersion}));
    EXPECT_EQ(StoredProject(), edited);
    EXPECT_EQ(Title(), "Veltrani QV-7 - song.qv7 *");

    m_answers = {IDYES};
    Command(ID_FILE_LAST_VERSION);
    EXPECT_EQ(StoredProject(), song);
    EXPECT_FALSE(Doc().IsModified());
    EXPECT_EQ(Title(), "Veltrani QV-7 - song.qv7");
}
