/*
 * Checks how a whole project is turned into bytes and files and read back. The usual path is to
 * fill or reset m_pProject, take its bytes with StoreProject and compare them after a load, a
 * reset or a failed open, so a difference in any stored field shows. A file that cannot be opened
 * leaves the project alone, while one that opens but does not parse leaves it reset. The last test
 * instead hooks a lock, an engine and a player into the model to watch when a load calls them.
 */
#include "model/project.h"

#include "model/engine_link.h"
#include "model/model_context.h"
#include "model/project_file.h"
#include "platform/base/sync.h"
#include "tests/model/project_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

namespace {

constexpr int kResetChannel = 15;

// The offset of the first occurrence of the bytes, which must be there.
std::size_t Find(const Bytes& haystack, const Bytes& needle) {
    const auto at = std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end());
    // EXPECT, not ASSERT, as an ASSERT needs a function that returns void. When the bytes are
    // missing the test fails but runs on, with haystack.size() as the offset.
    EXPECT_NE(at, haystack.end());
    return static_cast<std::size_t>(at - haystack.begin());
}

void PutWord(Bytes& bytes, std::size_t at, std::uint32_t word) {
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<BYTE>(word >> (8 * i));
}

class ProjectFileTest : public ProjectTest {
protected:
    // The bytes of the fully reset project, as a new document holds it.
    Bytes ResetBytes() {
        CProject& project = *m_pProject;
        // Reset works on the live project, so its state is saved first and loaded back afterwards.
        // Pattern names and track flags outlive a reset, so the result depends on what the project
        // holds at the call: take it from the same content that the tested reset will start from.
        const Bytes saved = StoreProject(project);
        project.Reset(kResetChannel);
        const Bytes reset = StoreProject(project);
        LoadProject(project, saved);
        return reset;
    }
};

} // namespace

TEST_F(ProjectFileTest, TheFullyResetProjectSavesTo258664Bytes) {
    const Bytes fresh = StoreProject(*m_pProject);
    EXPECT_EQ(fresh.size(), 258664u);
    // Three signatures of four bytes, then two little-endian words: the version 0x00010000 at
    // offset 12 and the global channel 15 at offset 16. The tests below patch these offsets.
    const Bytes header = {'V', 'D', 'V', 0, 'Q', 'V', '7', 0, 'Q', 'V', '7', 0, 0, 0, 1, 0, 15, 0, 0, 0};
    EXPECT_TRUE(std::equal(header.begin(), header.end(), fresh.begin()));
    // Content, then the reset of a new document, gives the same file again (pattern names and track
    // flags survive a reset; these have names of the same length).
    FillWithContent(*m_pProject);
    m_pProject->Reset(kResetChannel);
    EXPECT_EQ(StoreProject(*m_pProject).size(), 258664u);
    // Puts back by hand what the reset left over from the content, the pattern's name and the
    // muted track; only then can the bytes equal the fresh ones.
    m_pProject->GetPatternBank().GetPattern(5)->SetName("Empty");
    m_pProject->GetPatternBank().GetPattern(5)->GetTrack(2)->SetMute(false);
    EXPECT_EQ(StoreProject(*m_pProject), fresh);
}

TEST_F(ProjectFileTest, SaveLoadSaveGivesTheSameBytes) {
    for (const bool bContent : {false, true}) {
        m_pProject->Reset(kResetChannel);
        if (bContent)
            FillWithContent(*m_pProject);
        const Bytes first = StoreProject(*m_pProject);
        m_pProject->Reset(kResetChannel);
        LoadProject(*m_pProject, first);
        EXPECT_EQ(StoreProject(*m_pProject), first) << (bContent ? "content" : "reset");
    }
}

TEST_F(ProjectFileTest, AProjectWithContentRoundTripsThroughAFile) {
    FillWithContent(*m_pProject);
    const CString path = File("song.qv7");
    ASSERT_TRUE(SaveProjectFile(*m_pProject, path).Succeeded());
    const Bytes saved = ReadFile(path);
    EXPECT_EQ(saved, StoreProject(*m_pProject));

    m_pProject->Reset(kResetChannel);
    ASSERT_TRUE(OpenProjectFile(*m_pProject, path, kResetChannel).Succeeded());
    CProject& p = *m_pProject;
    EXPECT_EQ(p.GetGlobalChannel(), -1);
    EXPECT_EQ(GetGlobalMidiChannel(), -1);
    EXPECT_EQ(p.GetWaveBank().GetWave(20)->GetName(), "Säge ✓");
    EXPECT_EQ(p.GetTimbreBank().GetTimbre(10)->GetName(), "Ωmega Bass");
    EXPECT_EQ(p.GetTimbreBank().GetTimbre(10)->GetParameter(35), 0.3125f);
    const CPart& part = *p.GetPerformanceBank().GetCurrentPerformance()->GetCurrentPart();
    EXPECT_TRUE(part.IsSoloed());
    EXPECT_EQ(part.GetTimbre(), p.GetTimbreBank().GetTimbre(10));
    const CTrack& track = *p.GetPatternBank().GetCurrentPattern()->GetCurrentTrack();
    ASSERT_EQ(track.GetEventCount(), 3);
    // The controller and the first note share tick 0, so finding the controller at index 0 shows
    // that the load kept the stored order.
    EXPECT_EQ(track.GetEvent(0)->GetStatus(), kStatusController);
    EXPECT_EQ(p.GetSong().GetReferenceCount(), 2);
    EXPECT_EQ(p.GetSong().GetReference(1)->GetPattern(), p.GetPatternBank().GetPattern(5));
    EXPECT_EQ(p.GetDrumkit().GetPadLabel(0), "Kick");
    EXPECT_TRUE(p.GetSliderTracks().GetSliderTrack(7)->IsEnabled());
    EXPECT_EQ(StoreProject(p), saved);
}

TEST_F(ProjectFileTest, HeaderAndTruncationTable) {
    FillWithContent(*m_pProject);
    const Bytes good = StoreProject(*m_pProject);
    const Bytes reset = ResetBytes();
    const std::size_t nameAt = 33; // inside the first wave's name
    // Finds the controller event by the four bytes of its message. Adding 6 puts the cut two bytes
    // past that message, inside the event block.
    const std::size_t eventsAt = Find(good, {0xB1, 7, 100, 0}) + 6;

    struct Case {
        const char* what;
        Bytes bytes;
        bool loads;
    };
    auto changed = [&good](std::size_t at, BYTE value) {
        Bytes bytes = good;
        bytes[at] = value;
        return bytes;
    };
    // The good file has version 0x00010000, so 0x00010001 is one too new and refused, while
    // 0x00000001 is older and accepted.
    auto version = [&good](std::uint32_t v) {
        Bytes bytes = good;
        PutWord(bytes, 12, v);
        return bytes;
    };
    auto cut = [&good](std::size_t length) {
        return Bytes(good.begin(), good.begin() + static_cast<long>(length));
    };
    const Case cases[] = {
        {"first signature", changed(0, 'W'), false},
        {"second signature", changed(6, '8'), false},
        {"third signature of an exchange file", changed(8, 'q'), false},
        {"newer version", version(0x00010001), false},
        {"older version", version(0x00000001), true},
        {"empty file", cut(0), false},
        {"cut inside the header", cut(10), false},
        {"cut inside a name", cut(nameAt), false},
        {"cut inside the event block", cut(eventsAt), false},
        {"cut at the last byte", cut(good.size() - 1), false},
    };
    for (const Case& c : cases) {
        const CString path = File("case.qv7");
        WriteFile(path, c.bytes);
        // Each case starts from the full content, so a reset after a failed open can be seen and
        // no case leans on the one before.
        LoadProject(*m_pProject, good);
        const tagDocumentResult result = OpenProjectFile(*m_pProject, path, kResetChannel);
        if (c.loads) {
            EXPECT_TRUE(result.Succeeded()) << c.what;
            EXPECT_EQ(StoreProject(*m_pProject), good) << c.what;
            continue;
        }
        EXPECT_STREQ(result.m_pszMessage, "Unexpected file format.") << c.what;
        EXPECT_EQ(StoreProject(*m_pProject), reset) << c.what;
    }
}

TEST_F(ProjectFileTest, AFileThatCannotBeOpenedLeavesTheProjectAsItWas) {
    FillWithContent(*m_pProject);
    const Bytes before = StoreProject(*m_pProject);
    // There was nothing to read, so unlike the damaged files above this failure must not reset the
    // project.
    const tagDocumentResult result = OpenProjectFile(*m_pProject, File("missing.qv7"), kResetChannel);
    EXPECT_STREQ(result.m_pszMessage, "Failed to open document.");
    EXPECT_EQ(StoreProject(*m_pProject), before);
}

TEST_F(ProjectFileTest, TheGlobalChannelIsRangeChecked) {
    const Bytes good = StoreProject(*m_pProject);
    for (const std::int32_t channel : {-2, 16, 0x7FFFFFFF}) {
        Bytes bytes = good;
        PutWord(bytes, 16, static_cast<std::uint32_t>(channel));
        EXPECT_THROW(LoadProject(*m_pProject, bytes), CArchiveException) << channel;
    }
    for (const std::int32_t channel : {-1, 0, 15}) {
        Bytes bytes = good;
        PutWord(bytes, 16, static_cast<std::uint32_t>(channel));
        LoadProject(*m_pProject, bytes);
        EXPECT_EQ(m_pProject->GetGlobalChannel(), channel);
    }
}

TEST_F(ProjectFileTest, TheDefaultProjectLoadsAndAMissingOrDamagedOneGivesTheResetProject) {
    FillWithContent(*m_pProject);
    const Bytes content = StoreProject(*m_pProject);
    const Bytes reset = ResetBytes();
    const CString path = File("default.qv7");

    LoadProject(*m_pProject, content);
    // A missing default file is no error: the call succeeds and the content gives way to the reset
    // project. OpenProjectFile fails on a missing file and changes nothing.
    EXPECT_TRUE(LoadDefaultProject(*m_pProject, path, kResetChannel).Succeeded());
    EXPECT_EQ(StoreProject(*m_pProject), reset);

    WriteFile(path, content);
    m_pProject->Reset(kResetChannel);
    EXPECT_TRUE(LoadDefaultProject(*m_pProject, path, kResetChannel).Succeeded());
    EXPECT_EQ(StoreProject(*m_pProject), content);

    // 5000 bytes keep the 20-byte header whole but end far short of the 258664 bytes of a reset
    // project. The call reports the failure and still resets the project.
    WriteFile(path, Bytes(content.begin(), content.begin() + 5000));
    EXPECT_STREQ(LoadDefaultProject(*m_pProject, path, kResetChannel).m_pszMessage,
                 "Unexpected file format.");
    EXPECT_EQ(StoreProject(*m_pProject), reset);
}

TEST_F(ProjectFileTest, ASaveThatCannotWriteReportsIt) {
    const tagDocumentResult result = SaveProjectFile(*m_pProject, File("no-such-folder/x.qv7"));
    EXPECT_STREQ(result.m_pszMessage, "Failed to save document.");
}

TEST_F(ProjectFileTest, ALoadTellsThePlayerAndTheEngineOnlyAfterTheStateLockIsLetGo) {
    CCriticalSection stateLock;
    SetModelStateLock(&stateLock);
    // Whether another thread could take the state lock right now.
    auto lockIsFree = [&stateLock] {
        bool bFree = false;
        // Tried from a second thread because a critical section lets its owner enter again: a try
        // on the loading thread would succeed even while that thread held the lock. The join makes
        // bFree ready before it is read.
        std::thread([&] {
            bFree = stateLock.TryLock();
            if (bFree)
                stateLock.Unlock();
        }).join();
        return bFree;
    };
    // Counts the model's calls and asks at each counted moment whether the lock is free. Once a
    // call comes under the lock m_bAllFree stays false, so a later good call cannot hide it.
    struct CCheckingEngine : IEngineLink {
        std::function<bool()> m_lockIsFree;
        int m_nReloads = 0;
        int m_nDelays = 0;
        bool m_bAllFree = true;
        void UpdateDrumVoice(int, bool bReload) override {
            m_nReloads += bReload ? 1 : 0;
            m_bAllFree = m_bAllFree && m_lockIsFree();
        }
        void UpdateDelayA() override {
            ++m_nDelays;
            m_bAllFree = m_bAllFree && m_lockIsFree();
        }
        void UpdateDelayB() override { UpdateDelayA(); }
    } engine;
    engine.m_lockIsFree = lockIsFree;
    // The content goes in before the engine and the player are hooked up, so calls caused by the
    // setters are not counted.
    FillWithContent(*m_pProject);
    const Bytes content = StoreProject(*m_pProject);
    SetEngineLink(&engine);
    SetSongPlayer(&m_Player);

    LoadProject(*m_pProject, content);
    // One reload per drum and one push per delay, however many records asked for them.
    EXPECT_EQ(engine.m_nReloads, kDrumCount);
    EXPECT_EQ(engine.m_nDelays, 2);
    EXPECT_TRUE(engine.m_bAllFree);
    EXPECT_EQ(m_Player.m_calls, (std::vector<std::string>{"timing", "schedule", "end"}));

    // Assigning a fresh value zeroes the counters but also empties m_lockIsFree, which must be set
    // again because calling an empty std::function throws. The object keeps its address, so the
    // engine link stays valid.
    engine = {};
    engine.m_lockIsFree = lockIsFree;
    m_pProject->Reset(kResetChannel);
    EXPECT_EQ(engine.m_nReloads, kDrumCount);
    EXPECT_TRUE(engine.m_bAllFree);
    // The engine and the lock are locals, so the model must let go of their addresses before the
    // test returns. TearDown unhooks the player.
    SetEngineLink(nullptr);
    SetModelStateLock(nullptr);
}
