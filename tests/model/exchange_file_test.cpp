/*
 * Exports parts of a project to exchange files and imports them back, comparing stored bytes
 * before and after. Which timbre, pattern or track is written or replaced follows the project's
 * current selections, so the tests point these at known places first. To show that an import
 * touched nothing else, a test loads the old records back into the changed objects and compares
 * the whole project with its earlier bytes. Refused files must leave those bytes as they were. A
 * player or engine is attached only after the set-up, so that just the import's calls are
 * recorded.
 */
#include "model/exchange_file.h"

#include "model/project.h"
#include "tests/model/project_test_support.h"

#include <gtest/gtest.h>

namespace {

constexpr int kResetChannel = 15;

// The loops below cover just the types listed here, so a new type has to be added by hand to be
// tested.
constexpr EExchangeType kAllTypes[] = {
    EExchangeType::kTimbre, EExchangeType::kTimbreBank, EExchangeType::kWaveBank, EExchangeType::kDrumkit,
    EExchangeType::kTrack,  EExchangeType::kPattern,    EExchangeType::kSong};

// Where the content project's current timbre, pattern and track are: performance 2, part 3 playing
// timbre 10; pattern 5, track 2.
void PointAtTheContent(CProject& project) {
    // The selections are nested: the part is chosen within performance 2 and the track within
    // pattern 5. The timbre number belongs to the part, so choosing it changes the part itself and
    // not only what is shown.
    CPerformanceBank& performances = project.GetPerformanceBank();
    performances.SelectPerformance(2);
    performances.GetPerformance(2)->SelectPart(3);
    performances.GetPerformance(2)->GetPart(3)->SelectTimbre(10);
    project.GetPatternBank().SelectPattern(5);
    project.GetPatternBank().GetPattern(5)->SelectTrack(2);
}

// The bytes an exchange file of this type should hold, made in memory without a file. The objects
// come from the current selections, so two results compare only if the project was pointed at the
// same places.
Bytes StoreWrapped(CProject& project, EExchangeType type) {
    return StoreWith([&](CArchive& ar) { StoreExchange(ar, GetExchangeObjects(project, type)); });
}

class ExchangeFileTest : public ProjectTest {};

} // namespace

TEST_F(ExchangeFileTest, EachTypeExportsItsHeaderAndImportsIntoAResetProject) {
    for (const EExchangeType type : kAllTypes) {
        const tagExchangeTypeInfo& info = GetExchangeTypeInfo(type);
        // Each round starts from a reset, as the round before has left its import in the project.
        m_pProject->Reset(kResetChannel);
        FillWithContent(*m_pProject);
        PointAtTheContent(*m_pProject);
        const Bytes wrapped = StoreWrapped(*m_pProject, type);
        const CString path = File("exchange");
        ASSERT_TRUE(ExportExchangeFile(*m_pProject, type, path).Succeeded()) << info.m_pszName;
        const Bytes file = ReadFile(path);
        EXPECT_EQ(file, wrapped) << info.m_pszName;
        // Four groups of four bytes; only the third, the type's three-letter extension and a zero,
        // differs between the seven types.
        const Bytes header = {'V',
                              'D',
                              'V',
                              0,
                              'Q',
                              'V',
                              '7',
                              0,
                              static_cast<BYTE>(info.m_pszExtension[0]),
                              static_cast<BYTE>(info.m_pszExtension[1]),
                              static_cast<BYTE>(info.m_pszExtension[2]),
                              0,
                              0,
                              0,
                              1,
                              0};
        ASSERT_GE(file.size(), header.size());
        EXPECT_TRUE(std::equal(header.begin(), header.end(), file.begin())) << info.m_pszName;

        m_pProject->Reset(kResetChannel);
        // Selected again after the reset, so that the import lands where the export was taken
        // from.
        PointAtTheContent(*m_pProject);
        // The reset project must differ from the export here, or the equality after the import
        // would prove nothing.
        ASSERT_NE(StoreWrapped(*m_pProject, type), wrapped) << info.m_pszName;
        const int nModifiedBefore = m_document.m_nModified;
        EXPECT_TRUE(ImportExchangeFile(*m_pProject, type, path).Succeeded()) << info.m_pszName;
        EXPECT_EQ(StoreWrapped(*m_pProject, type), wrapped) << info.m_pszName;
        EXPECT_GT(m_document.m_nModified, nModifiedBefore) << info.m_pszName;
        ASSERT_FALSE(m_document.m_hints.empty());
        // The last update the document sends out carries hint 0, whichever type was imported.
        EXPECT_EQ(m_document.m_hints.back(), 0) << info.m_pszName;
    }
}

TEST_F(ExchangeFileTest, AFileOfAnotherTypeIsRefusedAndNothingChanges) {
    FillWithContent(*m_pProject);
    PointAtTheContent(*m_pProject);
    // Taken after the selections are made, and valid for all 42 mismatched pairs, since neither an
    // export nor a refused import may change the project.
    const Bytes project = StoreProject(*m_pProject);
    for (const EExchangeType written : kAllTypes) {
        const CString path = File("other");
        ASSERT_TRUE(ExportExchangeFile(*m_pProject, written, path).Succeeded());
        for (const EExchangeType offered : kAllTypes) {
            if (offered == written)
                continue;
            // Set back for each pair, so a single modified mark from a refused import is seen.
            m_document.m_nModified = 0;
            const tagDocumentResult result = ImportExchangeFile(*m_pProject, offered, path);
            EXPECT_STREQ(result.m_pszMessage, "Unexpected file format.")
                << GetExchangeTypeInfo(written).m_pszName << " offered as "
                << GetExchangeTypeInfo(offered).m_pszName;
            EXPECT_EQ(m_document.m_nModified, 0);
            EXPECT_EQ(StoreProject(*m_pProject), project);
        }
    }
    // A project file is refused by the third signature too.
    const CString path = File("project.qv7");
    WriteFile(path, project);
    EXPECT_STREQ(ImportExchangeFile(*m_pProject, EExchangeType::kTimbre, path).m_pszMessage,
                 "Unexpected file format.");
}

TEST_F(ExchangeFileTest, ADamagedImportChangesNothing) {
    FillWithContent(*m_pProject);
    PointAtTheContent(*m_pProject);
    for (const EExchangeType type : kAllTypes) {
        const CString path = File("damaged");
        ASSERT_TRUE(ExportExchangeFile(*m_pProject, type, path).Succeeded());
        const Bytes whole = ReadFile(path);
        m_pProject->Reset(kResetChannel);
        PointAtTheContent(*m_pProject);
        // The project is now a reset one, unlike the content in the file, so any record loaded
        // before the missing byte was noticed would show in the comparison.
        const Bytes before = StoreProject(*m_pProject);
        // Cut one byte short: every record but the last has read.
        WriteFile(path, Bytes(whole.begin(), whole.end() - 1));
        EXPECT_STREQ(ImportExchangeFile(*m_pProject, type, path).m_pszMessage, "Unexpected file format.");
        EXPECT_EQ(StoreProject(*m_pProject), before) << GetExchangeTypeInfo(type).m_pszName;
        // Filled again because the next type is exported from this same project.
        FillWithContent(*m_pProject);
        PointAtTheContent(*m_pProject);
    }
}

TEST_F(ExchangeFileTest, ATimbreImportsIntoThePartsTimbreAndItsTwoWaves) {
    // Exported from timbre 7, which plays waves 3 and 200.
    CProject& p = *m_pProject;
    p.GetPerformanceBank().GetCurrentPerformance()->GetCurrentPart()->SelectTimbre(7);
    CTimbre& source = *p.GetTimbreBank().GetTimbre(7);
    source.SetName("Imported");
    source.SetWaveA(3);
    source.SetWaveB(200);
    // Timbre n has waves 2n and 2n + 1 as its own: 14 and 15 for timbre 7, 20 and 21 for timbre
    // 10. The file carries these two, not waves 3 and 200 which the timbre plays.
    p.GetWaveBank().GetWave(14)->SetSquare();
    p.GetWaveBank().GetWave(15)->SetTriangle();
    const CString path = File("timbre.qvt");
    ASSERT_TRUE(ExportExchangeFile(p, EExchangeType::kTimbre, path).Succeeded());

    p.Reset(kResetChannel);
    CPerformance& performance = *p.GetPerformanceBank().GetCurrentPerformance();
    performance.SelectPart(3);
    // Part 3 plays timbre 10, which makes that timbre the target of the import.
    performance.GetPart(3)->SelectTimbre(10);
    // The three records the import may replace are kept, to be put back before the whole project
    // is compared.
    const Bytes oldTimbre = Store(*p.GetTimbreBank().GetTimbre(10));
    const Bytes oldWaveA = Store(*p.GetWaveBank().GetWave(20));
    const Bytes oldWaveB = Store(*p.GetWaveBank().GetWave(21));
    const Bytes before = StoreProject(p);

    ASSERT_TRUE(ImportExchangeFile(p, EExchangeType::kTimbre, path).Succeeded());
    const CTimbre& timbre = *p.GetTimbreBank().GetTimbre(10);
    EXPECT_EQ(timbre.GetName(), "Imported");
    // The references 3 and 200 do not survive: the imported timbre plays the two waves that came
    // with it, at their new places.
    EXPECT_EQ(timbre.GetWaveA(), 20);
    EXPECT_EQ(timbre.GetWaveB(), 21);
    EXPECT_EQ(p.GetWaveBank().GetWave(20)->GetName(), "Square");
    EXPECT_EQ(p.GetWaveBank().GetWave(21)->GetName(), "Triangle");
    // Nothing else changed.
    Load(*p.GetTimbreBank().GetTimbre(10), oldTimbre);
    Load(*p.GetWaveBank().GetWave(20), oldWaveA);
    Load(*p.GetWaveBank().GetWave(21), oldWaveB);
    EXPECT_EQ(StoreProject(p), before);
}

TEST_F(ExchangeFileTest, ATrackImportReplacesExactlyTheCurrentTrack) {
    FillWithContent(*m_pProject);
    PointAtTheContent(*m_pProject);
    const CString path = File("track.qvk");
    ASSERT_TRUE(ExportExchangeFile(*m_pProject, EExchangeType::kTrack, path).Succeeded());
    const Bytes exported = Store(*m_pProject->GetPatternBank().GetPattern(5)->GetTrack(2));

    // Pattern 5 track 2 of a project whose neighbours hold events of their own.
    m_pProject->Reset(kResetChannel);
    PointAtTheContent(*m_pProject);
    CPattern& pattern = *m_pProject->GetPatternBank().GetPattern(5);
    // Events on both sides of the target would show an import that reached into a neighbouring
    // track.
    pattern.GetTrack(1)->AppendEvent(MakeShortMessage(0x90, 50, 50), 0, 10);
    pattern.GetTrack(3)->AppendEvent(MakeShortMessage(0x90, 51, 50), 0, 10);
    CTrack& target = *pattern.GetTrack(2);
    target.SetName("Old");
    // The target has a name and an event of its own, so an import that added to the track instead
    // of replacing it would not match the exported bytes.
    target.AppendEvent(MakeShortMessage(0xE0, 0, 64), 7, 0);
    const Bytes oldTrack = Store(target);
    const Bytes before = StoreProject(*m_pProject);

    ASSERT_TRUE(ImportExchangeFile(*m_pProject, EExchangeType::kTrack, path).Succeeded());
    EXPECT_EQ(Store(target), exported);
    EXPECT_EQ(target.GetName(), "Bass line");
    EXPECT_TRUE(target.IsMuted());
    // The track is loaded in place: the reference taken before the import still holds, and the
    // track still belongs to its pattern.
    EXPECT_EQ(target.GetOwner(), &pattern);
    Load(target, oldTrack);
    EXPECT_EQ(StoreProject(*m_pProject), before);
}

TEST_F(ExchangeFileTest, EveryImportAttemptRetimesAndReschedulesThePlayer) {
    FillWithContent(*m_pProject);
    const CString path = File("song.qvs");
    ASSERT_TRUE(ExportExchangeFile(*m_pProject, EExchangeType::kSong, path).Succeeded());
    m_pProject->Reset(kResetChannel);
    // Installed after the export and the reset, so the player records the import alone.
    SetSongPlayer(&m_Player);

    ASSERT_TRUE(ImportExchangeFile(*m_pProject, EExchangeType::kSong, path).Succeeded());
    EXPECT_EQ(m_pProject->GetSong().GetTempo(), 98000);
    // The song refers to the project's own pattern 5 object, not to a copy read along with it.
    EXPECT_EQ(m_pProject->GetSong().GetReference(0)->GetPattern(),
              m_pProject->GetPatternBank().GetPattern(5));
    EXPECT_EQ(m_Player.m_calls, (std::vector<std::string>{"timing", "schedule", "end"}));

    m_Player.m_calls.clear();
    // A song file offered as a track is refused, yet the player gets the same three calls in the
    // same order as after a success.
    EXPECT_FALSE(ImportExchangeFile(*m_pProject, EExchangeType::kTrack, path).Succeeded());
    EXPECT_EQ(m_Player.m_calls, (std::vector<std::string>{"timing", "schedule", "end"}));
}

TEST_F(ExchangeFileTest, ADrumkitImportReloadsTheDrumVoicesOnce) {
    FillWithContent(*m_pProject);
    const CString path = File("kit.qvd");
    ASSERT_TRUE(ExportExchangeFile(*m_pProject, EExchangeType::kDrumkit, path).Succeeded());
    m_pProject->Reset(kResetChannel);
    // Attached after the reset, whose own drum updates would otherwise be counted too.
    AttachEngine();
    m_engine.Clear();
    ASSERT_TRUE(ImportExchangeFile(*m_pProject, EExchangeType::kDrumkit, path).Succeeded());
    // One update for each drum; a second reload during the import would double the number.
    ASSERT_EQ(m_engine.m_drums.size(), static_cast<std::size_t>(kDrumCount));
    for (int i = 0; i < kDrumCount; ++i)
        EXPECT_EQ(m_engine.m_drums[i], (CFakeEngine::DrumUpdate{i, true}));
    EXPECT_EQ(m_pProject->GetDrumkit().GetPadLabel(0), "Kick");
}

TEST(ExchangeFileTexts, FilterAndTitlesFollowTheTypeName) {
    // Pairs of shown text and file pattern are parted by single bars, and a double bar ends the
    // list, as the MFC file dialog expects.
    EXPECT_EQ(FormatExchangeFilter(EExchangeType::kTimbreBank),
              "Veltrani QV-7 Timbre Banks (*.qvb)|*.qvb|All Files (*.*)|*.*||");
    EXPECT_EQ(FormatImportTitle(EExchangeType::kSong), "Import Song");
    EXPECT_EQ(FormatExportTitle(EExchangeType::kTrack), "Export Track");
    // The table must stand in the order of the enumerators, so that a type's value is also its
    // index.
    for (int i = 0; i < kExchangeTypeCount; ++i)
        EXPECT_EQ(static_cast<int>(g_ExchangeTypes[i].m_Type), i);
}
