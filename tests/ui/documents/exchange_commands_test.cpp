// The Import and Export commands of the seven exchange types, through the document's command route and
// the file dialogs: the dialogs' titles, filters and checks, what an import changes and marks, and
// the player's retiming after every import that was tried.

#include "tests/ui/documents/main_doc_fixture.h"

#include "model/midi_event.h"
#include "model/project_file.h"
#include "platform/ui/message_box.h"
#include "platform/ui/standard_ids.h"
#include "tests/model/project_test_support.h"
#include "ui/documents/exchange_commands.h"

#include <gtest/gtest.h>

namespace {

// The per-type loops below run over this array, so a type missing from it would go untested
// without any failure.
constexpr EExchangeType kAllTypes[] = {
    EExchangeType::kTimbre, EExchangeType::kTimbreBank, EExchangeType::kWaveBank, EExchangeType::kDrumkit,
    EExchangeType::kTrack,  EExchangeType::kPattern,    EExchangeType::kSong};

// Export and Import send the real menu commands, which work on whatever objects are current, so a
// test selects those first. Dialog paths come from the fixture's queue, and a new document starts
// from the one default project file.
class ExchangeCommandsTest : public MainDocTest {
protected:
    // The document holds the content project, unmodified, from the default project file; a copy of
    // it stays in content.qv7.
    void StartWithContent() {
        {
            // The braces end this project's life before StartNew makes the document's own, so the
            // two don't exist at once.
            CProject project;
            FillWithContent(project);
            ASSERT_TRUE(SaveProjectFile(project, File("content.qv7").c_str()).Succeeded());
        }
        StartNew();
        StartAgainWithContent();
    }
    // A new document from the content project, unmodified.
    void StartAgainWithContent() {
        std::filesystem::copy_file(File("content.qv7"), DefaultProjectPath(),
                                   std::filesystem::copy_options::overwrite_existing);
        // With the flag cleared, File New has no unsaved changes to ask about; a question would
        // end up in m_prompts, which the tests check.
        Doc().SetModifiedFlag(FALSE);
        Command(ID_FILE_NEW);
    }
    // Where the content project's current objects are: performance 2, part 3 playing timbre 10;
    // pattern 5, track 2. The document is left unmodified.
    void PointAtTheContent() {
        CPerformanceBank& performances = Project().GetPerformanceBank();
        performances.SelectPerformance(2);
        performances.GetPerformance(2)->SelectPart(3);
        performances.GetPerformance(2)->GetPart(3)->SelectTimbre(10);
        Project().GetPatternBank().SelectPattern(5);
        Project().GetPatternBank().GetPattern(5)->SelectTrack(2);
        // Cleared after the selections, so a mark found later stems from the command under test.
        Doc().SetModifiedFlag(FALSE);
    }
    // A new document from a missing default project: everything reset.
    void StartAgainEmpty() {
        // With the file gone, File New falls back to a reset project. The same places are then
        // selected as for the export, because an import writes to the current objects and the byte
        // comparisons need them to match.
        std::filesystem::remove(DefaultProjectPath());
        Doc().SetModifiedFlag(FALSE);
        Command(ID_FILE_NEW);
        PointAtTheContent();
    }
    void Export(EExchangeType type, const std::string& path) {
        // Queued before the command, since the dialog answerer takes the path while the command is
        // still running.
        m_chosenPaths.push_back(path);
        Command(GetExchangeTypeInfo(type).m_nExportCommand);
    }
    void Import(EExchangeType type, const std::string& path) {
        m_chosenPaths.push_back(path);
        Command(GetExchangeTypeInfo(type).m_nImportCommand);
    }
};

} // namespace

// Each round compares three byte images of the same selected objects: as exported, after a reset,
// and after the import. A new document per round keeps one type's import out of the next type's
// export.
TEST_F(ExchangeCommandsTest, EachTypeExportsThroughItsDialogAndImportsIntoAResetProject) {
    StartWithContent();
    for (const EExchangeType type : kAllTypes) {
        const tagExchangeTypeInfo& info = GetExchangeTypeInfo(type);
        const std::string extension = info.m_pszExtension;
        const std::string name = info.m_pszName;
        const std::string path = File(("exchange." + extension).c_str());
        StartAgainWithContent();
        PointAtTheContent();
        const Bytes wrapped = WrappedObjects(type);

        m_dialogs.clear();
        Export(type, path);
        ASSERT_EQ(m_dialogs.size(), 1u) << name;
        const tagFileDialogRequest& save = m_dialogs[0];
        EXPECT_FALSE(save.bOpen) << name;
        EXPECT_EQ(std::string(save.strTitle), "Export " + name);
        EXPECT_EQ(std::string(save.strDefExt), extension);
        EXPECT_TRUE(save.dwFlags & OFN_OVERWRITEPROMPT) << name;
        ASSERT_EQ(save.filters.size(), 2u) << name;
        EXPECT_EQ(std::string(save.filters[0].strName), "Veltrani QV-7 " + name + "s (*." + extension + ")");
        EXPECT_EQ(std::string(save.filters[0].patterns.at(0)), "*." + extension);
        EXPECT_EQ(std::string(save.filters[1].strName), "All Files (*.*)");
        const Bytes file = ReadAllBytes(path);
        // The whole file is compared, signatures included, so WrappedObjects covers the header as
        // well as the objects.
        EXPECT_EQ(file, wrapped) << name;
        ASSERT_GE(file.size(), 16u);
        // The length 8 is given because the text holds zero bytes that would otherwise end it.
        // Three fields of four bytes follow one another: "VDV", "QV7" and the extension, each with
        // a closing zero, 12 bytes in all.
        EXPECT_EQ(std::string(file.begin(), file.begin() + 12),
                  std::string("VDV\0QV7\0", 8) + extension + '\0');
        EXPECT_FALSE(Doc().IsModified()) << name;

        StartAgainEmpty();
        // If the reset objects already equalled the exported ones, the comparison after the import
        // would pass without an import.
        ASSERT_NE(WrappedObjects(type), wrapped) << name;
        m_dialogs.clear();
        Import(type, path);
        ASSERT_EQ(m_dialogs.size(), 1u) << name;
        const tagFileDialogRequest& open = m_dialogs[0];
        EXPECT_TRUE(open.bOpen) << name;
        EXPECT_EQ(std::string(open.strTitle), "Import " + name);
        EXPECT_EQ(std::string(open.strDefExt), extension);
        EXPECT_TRUE(open.dwFlags & OFN_FILEMUSTEXIST) << name;
        EXPECT_EQ(open.filters.size(), 2u) << name;
        EXPECT_EQ(WrappedObjects(type), wrapped) << name;
        EXPECT_TRUE(Doc().IsModified()) << name;
        EXPECT_EQ(Title(), "Veltrani QV-7 - Untitled *") << name;
    }
    // Not cleared between rounds, so a message box from any of the seven types would show here.
    EXPECT_TRUE(m_prompts.empty());
}

TEST_F(ExchangeCommandsTest, ARefusedOrCancelledImportChangesNothingAndOnlyATriedOneRetimes) {
    StartWithContent();
    PointAtTheContent();
    const std::string project = File("project.qv7");
    ASSERT_TRUE(SaveProjectFile(Project(), project.c_str()).Succeeded());
    const Bytes before = StoredProject();
    SetSongPlayer(&m_player);
    for (const EExchangeType type : kAllTypes) {
        const char* name = GetExchangeTypeInfo(type).m_pszName;
        m_prompts.clear();
        m_player.m_calls.clear();
        // A project file: its third signature is "QV7", no exchange type's.
        Import(type, project);
        EXPECT_EQ(m_prompts, (std::vector<std::string>{"Unexpected file format."})) << name;
        // A refused file still retimes the player: the three calls come in this order although no
        // object changed.
        EXPECT_EQ(m_player.m_calls, (std::vector<std::string>{"timing", "schedule", "end"})) << name;

        m_player.m_calls.clear();
        // No path is queued, so the answerer cancels, and without a file to try the player must
        // stay untouched.
        Command(GetExchangeTypeInfo(type).m_nImportCommand); // the dialog is cancelled
        EXPECT_TRUE(m_player.m_calls.empty()) << name;
        EXPECT_EQ(StoredProject(), before) << name;
        EXPECT_FALSE(Doc().IsModified()) << name;
    }
}

TEST_F(ExchangeCommandsTest, ATimbreGoesToThePartsTimbreAndItsTwoWaves) {
    StartNew();
    // Exported from timbre 7, which plays waves 3 and 200; its own places hold waves 14 and 15.
    CPart& part = *Project().GetPerformanceBank().GetCurrentPerformance()->GetCurrentPart();
    part.SelectTimbre(7);
    CTimbre& source = *Project().GetTimbreBank().GetTimbre(7);
    source.SetName("Imported");
    source.SetWaveA(3);
    source.SetWaveB(200);
    // Timbre 7's own waves are 2 x 7 = 14 and 2 x 7 + 1 = 15. Only these two get new shapes here,
    // not the waves the timbre plays, so the later comparison shows which pair was exported.
    Project().GetWaveBank().GetWave(14)->SetSquare();
    Project().GetWaveBank().GetWave(15)->SetTriangle();
    const Bytes waveA = Store(*Project().GetWaveBank().GetWave(14));
    const Bytes waveB = Store(*Project().GetWaveBank().GetWave(15));
    Export(EExchangeType::kTimbre, File("lead.qvt"));

    // Part 3 of the current performance plays timbre 10.
    Command(ID_FILE_NEW);
    CPerformance& performance = *Project().GetPerformanceBank().GetCurrentPerformance();
    performance.SelectPart(3);
    performance.GetPart(3)->SelectTimbre(10);
    const Bytes timbre7 = Store(*Project().GetTimbreBank().GetTimbre(7));
    const Bytes wave14 = Store(*Project().GetWaveBank().GetWave(14));
    Import(EExchangeType::kTimbre, File("lead.qvt"));

    const CTimbre& timbre = *Project().GetTimbreBank().GetTimbre(10);
    EXPECT_EQ(timbre.GetName(), "Imported");
    // 2 x 10 = 20 and 2 x 10 + 1 = 21: the import writes the waves to the target timbre's own
    // places and points the timbre at them, not at 3 and 200 as in the source.
    EXPECT_EQ(timbre.GetWaveA(), 20);
    EXPECT_EQ(timbre.GetWaveB(), 21);
    EXPECT_EQ(Store(*Project().GetWaveBank().GetWave(20)), waveA);
    EXPECT_EQ(Store(*Project().GetWaveBank().GetWave(21)), waveB);
    // The same object as before: the import filled timbre 10 in place and did not switch the part
    // to timbre 7.
    EXPECT_EQ(performance.GetPart(3)->GetTimbre(), &timbre);
    // The source's places are the reset ones still.
    EXPECT_EQ(Store(*Project().GetTimbreBank().GetTimbre(7)), timbre7);
    EXPECT_EQ(Store(*Project().GetWaveBank().GetWave(14)), wave14);
}

TEST_F(ExchangeCommandsTest, ATrackReplacesExactlyTheCurrentTrack) {
    StartWithContent();
    PointAtTheContent();
    const Bytes exported = Store(*Project().GetPatternBank().GetPattern(5)->GetTrack(2));
    Export(EExchangeType::kTrack, File("bass.qvk"));

    // Pattern 5, track 2 of a project whose neighbours hold events of their own.
    StartAgainEmpty();
    CPattern& pattern = *Project().GetPatternBank().GetPattern(5);
    pattern.GetTrack(1)->AppendEvent(MakeShortMessage(0x90, 50, 50), 0, 10);
    pattern.GetTrack(3)->AppendEvent(MakeShortMessage(0x90, 51, 50), 0, 10);
    CTrack& target = *pattern.GetTrack(2);
    target.SetName("Old");
    target.AppendEvent(MakeShortMessage(0xE0, 0, 64), 7, 0);
    // Two images are kept, the track alone and the whole project around it, both after the edits
    // above. Putting the old track back after the import must restore the project byte for byte,
    // which shows that nothing outside that track changed.
    const Bytes oldTrack = Store(target);
    const Bytes before = StoredProject();

    Import(EExchangeType::kTrack, File("bass.qvk"));
    EXPECT_EQ(Store(target), exported);
    EXPECT_EQ(target.GetName(), "Bass line");
    Load(target, oldTrack);
    EXPECT_EQ(StoredProject(), before);
}

TEST_F(ExchangeCommandsTest, ASongReplacesEveryPatternAndThePlayerTakesItAtOnce) {
    StartWithContent();
    Export(EExchangeType::kSong, File("demo.qvs"));
    const Bytes patterns = Store(Project().GetPatternBank());
    StartAgainEmpty();
    // Registered only now, so the recorded calls are those of the import and not of the earlier
    // File New commands.
    SetSongPlayer(&m_player);

    Import(EExchangeType::kSong, File("demo.qvs"));
    EXPECT_EQ(Project().GetSong().GetTempo(), 98000);
    EXPECT_EQ(Project().GetSong().GetReference(0)->GetPattern(), Project().GetPatternBank().GetPattern(5));
    EXPECT_EQ(Store(Project().GetPatternBank()), patterns);
    EXPECT_EQ(m_player.m_calls, (std::vector<std::string>{"timing", "schedule", "end"}));
}

TEST_F(ExchangeCommandsTest, AnExportAsksBeforeItReplacesAFile) {
    StartWithContent();
    const std::string path = File("kit.qvd");
    const Bytes old = {1, 2, 3};
    {
        CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
        file.Write(old.data(), static_cast<UINT>(old.size()));
    }
    // No: the dialog asks again, and is cancelled then.
    m_answers = {IDNO};
    // One path is queued for two dialogs. The first takes it, IDNO turns the replacement down, and
    // the second finds the queue empty and is cancelled: one prompt, two dialogs.
    Export(EExchangeType::kDrumkit, path);
    ASSERT_EQ(m_prompts.size(), 1u);
    EXPECT_NE(m_prompts[0].find("exists already"), std::string::npos);
    EXPECT_EQ(m_dialogs.size(), 2u);
    EXPECT_EQ(ReadAllBytes(path), old);

    m_answers = {IDYES};
    Export(EExchangeType::kDrumkit, path);
    EXPECT_EQ(ReadAllBytes(path), WrappedObjects(EExchangeType::kDrumkit));
}

TEST_F(ExchangeCommandsTest, CommandIdsNameTheirTypes) {
    for (const EExchangeType type : kAllTypes) {
        const tagExchangeTypeInfo& info = GetExchangeTypeInfo(type);
        EExchangeType found = EExchangeType::kSong;
        EXPECT_TRUE(FindImportType(info.m_nImportCommand, found));
        EXPECT_EQ(found, type);
        EXPECT_FALSE(FindExportType(info.m_nImportCommand, found));
        EXPECT_TRUE(FindExportType(info.m_nExportCommand, found));
        EXPECT_EQ(found, type);
    }
    EExchangeType found;
    // One past the last import ID and one before the first export ID, the outer edges of the two
    // ranges.
    EXPECT_FALSE(FindImportType(ID_FILE_IMPORT_LAST + 1, found));
    EXPECT_FALSE(FindExportType(ID_FILE_EXPORT_FIRST - 1, found));
}
