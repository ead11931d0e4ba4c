/*
 * Checks the wave archive's file format byte by byte and the behaviour of its edits, lookups and
 * loads. A file is a 28-byte header, then an index record for each entry, then the sample data of
 * the entries in the same order. Any change to the index therefore shifts the data, and the tests
 * follow this through GetDataIndex and by opening the file again in a second object. Other tests
 * patch or hand-build files to show which ones Open refuses. Entries are addressed by position or
 * by 64-bit id, and ULONGLONG{...} picks the id overloads.
 */
#include "devices/wave_archive.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "devices/wave_file.h"
#include "test_files.h"

namespace {

const tWAVEFORMATEX kMono16 = MakePcmFormat(44100, 16, 1);
const BYTE kFourBytes[] = {1, 2, 3, 4};

std::vector<BYTE> Header(DWORD version, DWORD count) {
    // 20 descriptor bytes, then version and count with the low byte first, so version 0x00010000
    // is stored as 00 00 01 00.
    std::vector<BYTE> bytes(CWaveArchive::m_szFileDescriptor, CWaveArchive::m_szFileDescriptor + 20);
    for (DWORD v : {version, count})
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<BYTE>(v >> (8 * i)));
    return bytes;
}

TEST(WaveArchive, ANewArchiveIsTheBare28ByteHeader) {
    CScratchFolder folder;
    const std::string path = folder.File("new.vwa");
    CWaveArchive archive;
    ASSERT_TRUE(archive.Create(path.c_str()));
    EXPECT_TRUE(archive.IsReady());
    EXPECT_EQ(ReadAllBytes(path), Header(0x00010000, 0));
}

TEST(WaveArchive, StoresOneEntryAsTheGoldenBytes) {
    CScratchFolder folder;
    const std::string path = folder.File("one.vwa");
    CWaveArchive archive;
    ASSERT_TRUE(archive.Create(path.c_str()));
    ASSERT_EQ(archive.AddWaveData(kMono16, kFourBytes, 4, "kick", "", 0x1122334455667788ull), 0);
    std::vector<BYTE> expected = Header(0x00010000, 1);
    const std::vector<BYTE> record = {4,    0,    0,    0,                            // data size
                                      0x88, 0x77, 0x66, 0x55, 0x44, 0x33, 0x22, 0x11, // id, low half first
                                      4,    'k',  'i',  'c',  'k',                    // description
                                      0,                                              // group
                                      1,    0,    1,    0,    0x44, 0xAC, 0,    0,    0x88, 0x58,
                                      1,    0,    2,    0,    16,   0,    0,    0, // PCM 44100 Hz 16-bit mono
                                      1,    2,    3,    4};
    expected.insert(expected.end(), record.begin(), record.end());
    EXPECT_EQ(ReadAllBytes(path), expected);
    // The header takes 28 bytes and the record 4 + 8 + 5 + 1 + 18 = 36, so the data starts at 64.
    EXPECT_EQ(archive.GetDataIndex(0), 64u);

    // A second object reads the file afresh, so its answers come from disk and not from the
    // writer's memory.
    CWaveArchive reopened;
    ASSERT_TRUE(reopened.Open(path.c_str()));
    ASSERT_EQ(reopened.GetWaveCount(), 1);
    EXPECT_EQ(reopened.GetID(0), 0x1122334455667788ull);
    EXPECT_STREQ(reopened.GetDescription(ULONGLONG{0x1122334455667788}), "kick");
    EXPECT_EQ(reopened.GetDataIndex(0), 64u);
    const BYTE* data = reopened.LoadWave(0);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(0, std::memcmp(data, kFourBytes, 4));
    EXPECT_TRUE(reopened.IsWaveLoaded(0));
}

TEST(WaveArchive, ALongerDescriptionMovesTheDataBehindTheLongerIndex) {
    CScratchFolder folder;
    const std::string path = folder.File("rename.vwa");
    CWaveArchive archive;
    ASSERT_TRUE(archive.Create(path.c_str()));
    ASSERT_EQ(archive.AddWaveData(kMono16, kFourBytes, 4, "kick", "", 7), 0);
    const BYTE* cached = archive.LoadWave(0);
    ASSERT_TRUE(archive.SetDescription(0, std::string(300, 'x').c_str()));
    // A text of 300 characters no longer fits the one-byte length and takes a three-byte prefix.
    // The text field grows from 5 to 303 bytes, which moves the data from 64 to 362.
    EXPECT_EQ(archive.GetDataIndex(0), 362u);
    EXPECT_EQ(ReadAllBytes(path).size(), 366u);
    EXPECT_EQ(archive.GetData(0), cached) << "loaded data stays where the caller saw it";
    // Setting the same text again reports false.
    EXPECT_FALSE(archive.SetDescription(0, std::string(300, 'x').c_str())) << "unchanged text";

    CWaveArchive reopened;
    ASSERT_TRUE(reopened.Open(path.c_str()));
    EXPECT_EQ(reopened.GetDataIndex(0), 362u);
    EXPECT_EQ(0, std::memcmp(reopened.LoadWave(0), kFourBytes, 4));
}

TEST(WaveArchive, DeletingTheMiddleEntryKeepsTheOthersData) {
    CScratchFolder folder;
    const std::string path = folder.File("three.vwa");
    CWaveArchive archive;
    ASSERT_TRUE(archive.Create(path.c_str()));
    const BYTE a[] = {0xA, 0xA}, b[] = {0xB, 0xB, 0xB, 0xB}, c[] = {0xC, 0xC};
    archive.AddWaveData(kMono16, a, 2, "a", "g", 1);
    archive.AddWaveData(kMono16, b, 4, "b", "g", 2);
    archive.AddWaveData(kMono16, c, 2, "c", "g", 3);
    // Each record here takes 4 + 8 + 2 + 2 + 18 = 34 bytes, so this is 28 + 3 * 34 + 2 + 4 = 136.
    // After the deletion it becomes 28 + 2 * 34 + 2 = 98.
    const DWORD thirdBefore = archive.GetDataIndex(2);
    ASSERT_TRUE(archive.DeleteWave(1));
    // Two entries are left, so index 2 is now out of range.
    EXPECT_FALSE(archive.DeleteWave(2));
    ASSERT_EQ(archive.GetWaveCount(), 2);
    // The third entry moves down by its predecessor's data and by the removed index record (24 bytes).
    EXPECT_EQ(archive.GetDataIndex(1), thirdBefore - 4 - (4 + 8 + 2 + 2 + 18));
    CWaveArchive reopened;
    ASSERT_TRUE(reopened.Open(path.c_str()));
    // The id stays with its entry while the position changes from 2 to 1.
    EXPECT_EQ(reopened.GetWaveIndex(ULONGLONG{3}), 1);
    EXPECT_EQ(0, std::memcmp(reopened.LoadWave(1), c, 2));
    EXPECT_EQ(0, std::memcmp(reopened.LoadWave(0), a, 2));
}

TEST(WaveArchive, AddsAWaveFileWithItsNameAsDescription) {
    CScratchFolder folder;
    const std::string wavePath = folder.File("snare 1.wav");
    {
        CWaveFile wave;
        ASSERT_TRUE(wave.Create(wavePath.c_str(), 44100, 16, 1));
        ASSERT_EQ(wave.Write(kFourBytes, 4), 4);
        ASSERT_TRUE(wave.Close());
    }
    CWaveArchive archive;
    ASSERT_TRUE(archive.Create(folder.File("add.vwa").c_str()));
    // A null description makes the archive use the file name without folder and extension.
    ASSERT_EQ(archive.AddWave(wavePath.c_str(), nullptr, "Snare"), 0);
    EXPECT_STREQ(archive.GetDescription(0), "snare 1");
    EXPECT_STREQ(archive.GetGroup(0), "Snare");
    EXPECT_EQ(archive.GetDataSize(0), 4u);
    EXPECT_EQ(archive.GetWaveFormat(0)->nSamplesPerSec, 44100u);
    EXPECT_NE(archive.GetID(0), 0u);
    // A wave that cannot be read returns -1 instead of an index.
    EXPECT_EQ(archive.AddWave(folder.File("missing.wav").c_str(), nullptr, nullptr), -1);
}

TEST(WaveArchive, ACollidingNewIdIsGeneratedAgain) {
    CScratchFolder folder;
    CWaveArchive archive;
    ASSERT_TRUE(archive.Create(folder.File("ids.vwa").c_str()));
    ASSERT_EQ(archive.AddWaveData(kMono16, kFourBytes, 4, "first", "", 42), 0);
    // The requested id is only a wish: if it is taken, the entry is still added, but under another
    // id.
    ASSERT_EQ(archive.AddWaveData(kMono16, kFourBytes, 4, "second", "", 42), 1);
    EXPECT_EQ(archive.GetID(0), 42u);
    EXPECT_NE(archive.GetID(1), 42u);
    EXPECT_EQ(archive.GetWaveIndex(archive.GetID(1)), 1);
}

TEST(WaveArchive, GroupIterationAndGroupNames) {
    CScratchFolder folder;
    CWaveArchive archive;
    ASSERT_TRUE(archive.Create(folder.File("groups.vwa").c_str()));
    archive.AddWaveData(kMono16, kFourBytes, 4, "1", "A", 1);
    archive.AddWaveData(kMono16, kFourBytes, 4, "2", "", 2);
    archive.AddWaveData(kMono16, kFourBytes, 4, "3", "A", 3);
    EXPECT_EQ(archive.GetFirstWaveIndex("A"), 0);
    // The first call stores the group and position that GetNextWaveIndex goes on from, so entry 1
    // of the empty group is skipped.
    EXPECT_EQ(archive.GetNextWaveIndex(), 2);
    EXPECT_EQ(archive.GetNextWaveIndex(), -1);
    EXPECT_EQ(archive.GetNextWaveIndex(), -1) << "stays at the end until the next first call";
    // Null stands for the empty group.
    EXPECT_EQ(archive.GetFirstWaveIndex(nullptr), 1);
    // The empty name hashes to bucket 0, "A" (65) to bucket 14.
    EXPECT_STREQ(archive.GetGroupNames('\t'), "\tA\t");
    // With NUL as separator an empty name in front would read as the end of the list, so the empty
    // group is expected to be missing here.
    EXPECT_STREQ(archive.GetGroupNames('\0'), "A");
}

TEST(WaveArchive, GroupNamesThatDoNotFitAreLeftOut) {
    CScratchFolder folder;
    CWaveArchive archive;
    ASSERT_TRUE(archive.Create(folder.File("many.vwa").c_str()));
    // Forty different names of 251 or 252 characters add up to more than 10000 characters, too
    // many for the list.
    for (int i = 0; i < 40; ++i)
        archive.AddWaveData(kMono16, kFourBytes, 4, "w", (std::string(250, 'a') + std::to_string(i)).c_str(),
                            0);
    const char* names = archive.GetGroupNames(',');
    EXPECT_LT(std::strlen(names), static_cast<size_t>(CWaveArchive::kGroupNamesCapacity));
    // Ending in the separator shows that the last name was kept whole and not cut in the middle.
    EXPECT_EQ(names[std::strlen(names) - 1], ',');
}

TEST(WaveArchive, AnEditWritesANewFileInsteadOfOverwriting) {
    CScratchFolder folder;
    const std::string path = folder.File("atomic.vwa");
    CWaveArchive archive;
    ASSERT_TRUE(archive.Create(path.c_str()));
    archive.AddWaveData(kMono16, kFourBytes, 4, "kick", "Kick", 9);
    const std::vector<BYTE> before = ReadAllBytes(path);
    // On POSIX systems an open handle stays with the old file when a new one takes over its name;
    // an overwrite in place would show through it.
    std::ifstream oldFile(path, std::ios::binary); // holds on to the file as it was
    ASSERT_TRUE(archive.SetGroup(0, "Bass Drum"));
    // The extra parentheses keep this from being parsed as a function declaration.
    std::vector<BYTE> seenThroughOldHandle((std::istreambuf_iterator<char>(oldFile)),
                                           std::istreambuf_iterator<char>());
    EXPECT_EQ(seenThroughOldHandle, before);
    EXPECT_NE(ReadAllBytes(path), before);
}

TEST(WaveArchive, AnEditFailsCleanlyWhenTheFileIsGone) {
    CScratchFolder folder;
    const std::string path = folder.File("gone.vwa");
    CWaveArchive archive;
    ASSERT_TRUE(archive.Create(path.c_str()));
    archive.AddWaveData(kMono16, kFourBytes, 4, "kick", "Kick", 9);
    std::remove(path.c_str());
    EXPECT_FALSE(archive.SetGroup(0, "Other"));
    // The failed edit must not change the entry in memory either.
    EXPECT_STREQ(archive.GetGroup(0), "Kick");
    // The samples were not loaded before the file vanished, so there is no cached copy to return.
    EXPECT_EQ(archive.LoadWave(0), nullptr);
}

TEST(WaveArchive, DeleteAllWavesLeavesTheBareHeader) {
    CScratchFolder folder;
    const std::string path = folder.File("all.vwa");
    CWaveArchive archive;
    ASSERT_TRUE(archive.Create(path.c_str()));
    archive.AddWaveData(kMono16, kFourBytes, 4, "kick", "Kick", 9);
    ASSERT_TRUE(archive.DeleteAllWaves());
    EXPECT_EQ(archive.GetWaveCount(), 0);
    EXPECT_EQ(ReadAllBytes(path), Header(0x00010000, 0));
}

TEST(WaveArchive, IndexesOutsideTheArchiveAnswerNothing) {
    // Nothing has been opened, so every index and id is outside the archive and even Close reports
    // false.
    CWaveArchive archive;
    EXPECT_EQ(archive.GetDescription(0), nullptr);
    EXPECT_EQ(archive.GetWaveFormat(-1), nullptr);
    EXPECT_EQ(archive.LoadWave(3), nullptr);
    EXPECT_FALSE(archive.ReleaseWave(0));
    EXPECT_EQ(archive.GetDataSize(ULONGLONG{5}), 0u);
    EXPECT_FALSE(archive.Close());
}

TEST(WaveArchive, RefusesDamagedArchivesWithoutCrashing) {
    CScratchFolder folder;
    const std::string good = folder.File("good.vwa");
    {
        CWaveArchive archive;
        ASSERT_TRUE(archive.Create(good.c_str()));
        archive.AddWaveData(kMono16, kFourBytes, 4, "kick", "Kick", 9);
    }
    const std::vector<BYTE> original = ReadAllBytes(good);
    // A case keeps the first keep bytes of a good file and then overwrites it with patch from
    // offset at.
    struct Damage {
        const char* what;
        size_t keep;
        size_t at;
        std::vector<BYTE> patch;
    };
    const size_t all = original.size();
    // The good file has 72 bytes: version at 20, count at 24, data size at 28, description length
    // at 40 and block align at 62. A data size of 5 is one byte more than the file has, and the
    // cut at 40 ends right after the id.
    const Damage cases[] = {
        {"empty", 0, 0, {}},
        {"cut in the descriptor", 10, 0, {}},
        {"cut in the index", 40, 0, {}},
        {"cut in the data", all - 1, 0, {}},
        {"other descriptor", all, 0, {'X'}},
        {"newer version", all, 20, {0x01, 0x00, 0x01, 0x00}},
        {"count beyond the file", all, 24, {0xFF, 0xFF, 0xFF, 0x0F}},
        {"data size beyond the file", all, 28, {0x05, 0, 0, 0}},
        {"huge data size", all, 28, {0xFF, 0xFF, 0xFF, 0xFF}},
        {"description longer than the file", all, 40, {0xFE}},
        {"zero block align", all, 28 + 4 + 8 + 5 + 5 + 12, {0, 0}},
    };
    for (const Damage& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<BYTE> bytes(original.begin(), original.begin() + static_cast<long>(c.keep));
        // The patch must lie within the kept bytes; the truncated cases have an empty patch, so
        // nothing is copied.
        std::copy(c.patch.begin(), c.patch.end(), bytes.begin() + static_cast<long>(c.at));
        const std::string path = folder.File("damaged.vwa");
        WriteAllBytes(path, bytes);
        CWaveArchive archive;
        EXPECT_FALSE(archive.Open(path.c_str()));
        // A refused file must leave no half-read index behind.
        EXPECT_FALSE(archive.IsReady());
        EXPECT_EQ(archive.GetWaveCount(), 0);
    }
}

TEST(WaveArchive, ReadsTheWideTextForm) {
    CScratchFolder folder;
    std::vector<BYTE> bytes = Header(0x00010000, 1);
    // Data size 0 and id 1, then the text: FF FE FF marks 16-bit characters and is followed by the
    // number of characters, here 2.
    const std::vector<BYTE> record = {
        0,   0, 0, 0, 1,    0,    0, 0, 0,    0,    0, 0, 0xFF, 0xFE, 0xFF, 2, 'h', 0,
        'i', 0, // description "hi" in 16-bit characters
        0,      // empty group
        1,   0, 1, 0, 0x44, 0xAC, 0, 0, 0x88, 0x58, 1, 0, 2,    0,    16,   0, 0,   0};
    bytes.insert(bytes.end(), record.begin(), record.end());
    const std::string path = folder.File("wide.vwa");
    WriteAllBytes(path, bytes);
    CWaveArchive archive;
    ASSERT_TRUE(archive.Open(path.c_str()));
    EXPECT_STREQ(archive.GetDescription(0), "hi");
    // The wide text takes 8 bytes where the one-byte form would take 3. The data start must thus
    // come from the position reached while reading, 67, and not from a recomputed narrow size, 62.
    EXPECT_EQ(archive.GetDataIndex(0), bytes.size()) << "the data start is where the index ended";
}

} // namespace

TEST(WaveArchive, AZeroByteEntryLoadsAsAnEmptyWave) {
    // Our own writer accepts an empty wave, so reading one back must be safe as well.
    CScratchFolder folder;
    const std::string path = folder.File("empty-wave.vwa");
    {
        CWaveArchive archive;
        ASSERT_TRUE(archive.Create(path.c_str()));
        ASSERT_EQ(archive.AddWaveData(kMono16, nullptr, 0, "silence", "Empty", 5), 0);
        ASSERT_EQ(archive.AddWaveData(kMono16, kFourBytes, 4, "four", "Empty", 6), 1);
    }
    CWaveArchive archive;
    ASSERT_TRUE(archive.Open(path.c_str()));
    EXPECT_EQ(archive.GetDataSize(0), 0u);
    // Null means failure, so an empty wave has to return a pointer even though it has no bytes.
    EXPECT_NE(archive.LoadWave(0), nullptr);
    EXPECT_TRUE(archive.IsWaveLoaded(0));
    // Both values of the last argument must deliver an empty buffer and still report success.
    for (const bool keep : {true, false}) {
        CAutoDelPtr<BYTE> out;
        EXPECT_TRUE(archive.LoadWave(0, out, keep));
        EXPECT_EQ(out.GetSize(), 0u);
    }
    EXPECT_TRUE(archive.LoadAllWaves());
    // The empty entry adds nothing to the offset, so its neighbour's data must still be found.
    EXPECT_EQ(0, std::memcmp(archive.GetData(1), kFourBytes, 4));
}

namespace {

// An archive of one empty wave whose group text is given raw (length prefix included).
std::vector<BYTE> ArchiveWithGroupBytes(const std::vector<BYTE>& group) {
    // The data size is zero, so the file ends with the index and only the group bytes can decide
    // whether it opens.
    std::vector<BYTE> bytes = Header(0x00010000, 1);
    const std::vector<BYTE> head = {0, 0, 0, 0, 7, 0, 0, 0, 0, 0, 0, 0, 0}; // size, id, empty description
    const std::vector<BYTE> format = {1, 0, 1, 0, 0x44, 0xAC, 0, 0, 0x88, 0x58, 1, 0, 2, 0, 16, 0, 0, 0};
    bytes.insert(bytes.end(), head.begin(), head.end());
    bytes.insert(bytes.end(), group.begin(), group.end());
    bytes.insert(bytes.end(), format.begin(), format.end());
    return bytes;
}

} // namespace

TEST(WaveArchive, GroupNamesFollowOneRuleAtWriteAndAtRead) {
    CScratchFolder folder;
    const std::string path = folder.File("groups.vwa");
    const std::string longest(CWaveArchive::kMaxGroupName, 'g');
    const std::string tooLong(CWaveArchive::kMaxGroupName + 1, 'g');
    {
        CWaveArchive archive;
        ASSERT_TRUE(archive.Create(path.c_str()));
        // A name one character too long is refused and not shortened; no entry is added, so the
        // next call still gets index 0.
        EXPECT_EQ(archive.AddWaveData(kMono16, kFourBytes, 4, "w", tooLong.c_str(), 1), -1);
        ASSERT_EQ(archive.AddWaveData(kMono16, kFourBytes, 4, "w", longest.c_str(), 1), 0);
        EXPECT_FALSE(archive.SetGroup(0, tooLong.c_str()));
        // Edit would change the description too; the stored group must survive the refusal.
        EXPECT_FALSE(archive.Edit(0, "other", tooLong.c_str()));
        EXPECT_STREQ(archive.GetGroup(0), longest.c_str());
    }
    // The longest name reads back and is found by its own group.
    CWaveArchive archive;
    ASSERT_TRUE(archive.Open(path.c_str()));
    EXPECT_EQ(archive.GetFirstWaveIndex(archive.GetGroup(0)), 0);
    EXPECT_EQ(std::string(archive.GetGroupNames('\0')), longest);

    // Stored length 3 with a NUL inside: as a C string it would read back as just A.
    std::vector<BYTE> withNul = {3, 'A', 0, 'B'};
    // FF introduces a 16-bit length, low byte first: 00 01 is 256, matching the 256 characters
    // appended below.
    std::vector<BYTE> overLong = {0xFF, 0x00, 0x01};
    overLong.insert(overLong.end(), 256, 'g');
    for (const auto& group : {withNul, overLong}) {
        const std::string damaged = folder.File("damaged.vwa");
        WriteAllBytes(damaged, ArchiveWithGroupBytes(group));
        CWaveArchive refused;
        EXPECT_FALSE(refused.Open(damaged.c_str()));
        EXPECT_EQ(refused.GetWaveCount(), 0);
    }
    // The same file with a plain name opens, so the layout above is right.
    const std::string plain = folder.File("plain.vwa");
    WriteAllBytes(plain, ArchiveWithGroupBytes({3, 'A', 'x', 'B'}));
    CWaveArchive opened;
    EXPECT_TRUE(opened.Open(plain.c_str()));
    // The name has the same length as the refused one, so the NUL alone made the difference there.
    EXPECT_EQ(opened.GetFirstWaveIndex("AxB"), 0);
}
