/*
 * Checks CWaveFile against real files in a scratch folder, through its own getters and reads as
 * well as through the raw bytes on disk. Many tests first write a file whose data byte at offset i
 * is i mod 256 and then open it with another object, so a single byte read back tells where the
 * position was. A file is made by Create, then Write, then Close, and it appears under its final
 * name at Close. The offsets and sizes in the expectations rest on a 44-byte header in front of
 * the data.
 */
#include "devices/wave_file.h"

#include <gtest/gtest.h>

#include <numeric>

#include "test_files.h"

namespace {

// 16-bit stereo 44100 Hz file with bytes 0, 1, 2, ... as data.
std::string WriteCountingWave(const CScratchFolder& folder, DWORD bytes) {
    // The checks here are EXPECTs because a fatal assertion can't be used in a function that
    // returns a value; after a failure the path is still returned. One frame is 4 bytes, and the
    // callers pass multiples of 4, so the file ends on a whole frame.
    const std::string path = folder.File("counting.wav");
    CWaveFile file;
    EXPECT_TRUE(file.Create(path.c_str(), 44100, 16, 2));
    std::vector<BYTE> data(bytes);
    for (DWORD i = 0; i < bytes; ++i)
        data[i] = static_cast<BYTE>(i);
    EXPECT_EQ(file.Write(data.data(), static_cast<LONG>(bytes)), static_cast<LONG>(bytes));
    EXPECT_TRUE(file.Close());
    return path;
}

TEST(WaveFile, WritesTheGolden44ByteHeader) {
    CScratchFolder folder;
    const std::string path = folder.File("golden.wav");
    CWaveFile file;
    ASSERT_TRUE(file.Create(path.c_str(), 22050, 8, 1));
    const BYTE pcm[] = {0x80, 0x81, 0x7F, 0x80};
    ASSERT_EQ(file.Write(pcm, 4), 4);
    ASSERT_TRUE(file.Close());
    // The numbers are little-endian: 22050 is 0x5622 and so stands as 0x22, 0x56. The RIFF size 40
    // is the 36 header bytes that follow it plus the 4 data bytes.
    const std::vector<BYTE>
        expected = {'R', 'I', 'F',  'F',  40, 0, 0, 0, 'W',  'A',  'V',  'E',  'f',
                    'm', 't', ' ',  16,   0,  0, 0, 1, 0,    1,    0,    0x22, 0x56,
                    0,   0,   0x22, 0x56, 0,  0, 1, 0, 8,    0, // PCM, mono, 22050, 22050 B/s, 1, 8
                    'd', 'a', 't',  'a',  4,  0, 0, 0, 0x80, 0x81, 0x7F, 0x80};
    EXPECT_EQ(ReadAllBytes(path), expected);
}

TEST(WaveFile, CloseFillsInRiffAndDataSizes) {
    CScratchFolder folder;
    const std::string path = WriteCountingWave(folder, 8820);
    const std::vector<BYTE> bytes = ReadAllBytes(path);
    // 44 header bytes and 8820 data bytes give 8864. The RIFF size leaves out its own 8-byte chunk
    // head, hence 8856, while the data size at offset 40 counts the samples alone.
    ASSERT_EQ(bytes.size(), 8864u);
    EXPECT_EQ(Le32At(bytes, 4), 8856u);
    EXPECT_EQ(Le32At(bytes, 40), 8820u);
}

TEST(WaveFile, OpenReadsFormatAndDataBack) {
    CScratchFolder folder;
    const std::string path = WriteCountingWave(folder, 400);
    CWaveFile file;
    ASSERT_TRUE(file.Open(path.c_str()));
    EXPECT_EQ(file.GetSampleRate(), 44100u);
    EXPECT_EQ(file.GetBitsPerSample(), 16);
    EXPECT_TRUE(file.IsStereo());
    EXPECT_EQ(file.GetDataSize(), 400u);
    EXPECT_TRUE(file.IsAtBegin());
    BYTE data[400];
    EXPECT_EQ(file.Read(data, 400, false), 400);
    // 399 mod 256 is 143, so the last byte shows that the read covered the data to its end.
    EXPECT_EQ(data[399], static_cast<BYTE>(399));
    // 44100 frames of 4 bytes are 176400 bytes a second, and the duration is in milliseconds: 400
    // bytes last about 2.27 ms.
    EXPECT_FLOAT_EQ(file.GetDuration(), 400.0f * 1000.0f / 176400.0f);
}

TEST(WaveFile, SeeksInWholeFramesAndNeverInWriteMode) {
    CScratchFolder folder;
    const std::string path = WriteCountingWave(folder, 400);
    CWaveFile reader;
    ASSERT_TRUE(reader.Open(path.c_str()));
    ASSERT_TRUE(reader.Seek(6));
    BYTE first = 0;
    ASSERT_EQ(reader.Read(&first, 1, false), 1);
    EXPECT_EQ(first, 4) << "offset 6 rounds down to the frame at 4";
    // The data ends at 400, so 404 lies one whole frame past it and is refused rather than
    // clamped.
    EXPECT_FALSE(reader.Seek(404));

    CWaveFile writer;
    ASSERT_TRUE(writer.Create(folder.File("w.wav").c_str(), 44100, 16, 2));
    EXPECT_FALSE(writer.Seek(0));
    EXPECT_EQ(writer.GetLastError(), 0) << "a refused seek in write mode leaves the last error alone";
}

TEST(WaveFile, LoopedReadWrapsRoundTheRegionInEitherOrder) {
    CScratchFolder folder;
    const std::string path = WriteCountingWave(folder, 8000);
    for (const bool reversed : {false, true}) {
        CWaveFile file;
        ASSERT_TRUE(file.Open(path.c_str()));
        std::vector<BYTE> data(10000);
        // The two region bounds may come in either order. 10000 bytes are two full passes over the
        // 4000-byte region and half of a third. The file holds 8000 bytes, so a read that wrapped
        // at the end of the data instead of the region would fail. 4000 isn't a multiple of 256
        // either, so the pattern jumps from 159 back to 0 at the wrap and a missed wrap shows.
        const LONG got = reversed ? file.Read(data.data(), 10000, 4000, 0, true)
                                  : file.Read(data.data(), 10000, 0, 4000, true);
        ASSERT_EQ(got, 10000);
        for (size_t i = 0; i < data.size(); ++i)
            ASSERT_EQ(data[i], static_cast<BYTE>(i % 4000)) << "at " << i;
        BYTE next = 0;
        // Reads one byte without looping to find out where the long read stopped; 2000 mod 256 is
        // 208.
        ASSERT_EQ(file.Read(&next, 1, 0, 4000, false), 1);
        EXPECT_EQ(next, static_cast<BYTE>(2000)) << "the read left the position at data start + 2000";
    }
}

TEST(WaveFile, GotoConvertsMillisecondsToWholeFrames) {
    CScratchFolder folder;
    const std::string path = WriteCountingWave(folder, 200000);
    CWaveFile file;
    ASSERT_TRUE(file.Open(path.c_str()));
    // 1000 ms at 176400 bytes a second is data offset 176400, already a whole frame. The file has
    // to be longer than that, hence its 200000 bytes. The byte there is 176400 mod 256, which is
    // 16.
    ASSERT_TRUE(file.Goto(1000.0f));
    BYTE b = 0;
    ASSERT_EQ(file.Read(&b, 1, false), 1);
    EXPECT_EQ(b, static_cast<BYTE>(176400));
}

TEST(WaveFile, ASixteenByteFormatChunkHasNoExtraSize) {
    CScratchFolder folder;
    const std::string path = WriteCountingWave(folder, 4);
    CWaveFile file;
    // If those two bytes were taken for the extra size, it would be 0x6164, or 24932, instead of
    // 0.
    ASSERT_TRUE(file.Open(path.c_str()));
    // The two bytes after the 16-byte chunk are "da" of the data chunk; they are not the extra size.
    EXPECT_EQ(file.GetWaveFormat()->cbSize, 0);
}

TEST(WaveFile, WriteStopsAtTheSizeLimit) {
    CScratchFolder folder;
    CWaveFile file;
    ASSERT_TRUE(file.Create(folder.File("limit.wav").c_str(), 44100, 16, 2));
    // The limit counts data bytes without the header. The first 8 fit and leave 2; the second
    // write is refused as a whole instead of being cut to those 2, so the data size stays 8.
    file.SetMaxDataSize(10);
    const BYTE data[8] = {};
    EXPECT_EQ(file.Write(data, 8), 8);
    EXPECT_EQ(file.GetRemainingCapacity(), 2u);
    EXPECT_EQ(file.Write(data, 8), 0);
    EXPECT_EQ(file.GetLastError(), WAVEFILE_ERR_BAD_LENGTH);
    EXPECT_EQ(file.GetDataSize(), 8u);
}

// A valid 4-byte file, then damaged in one way per case.
constexpr size_t kAll = SIZE_MAX;
// The offsets count from the start of the file: 16 is the fmt chunk size, 22 the channels, 28 the
// byte rate, 32 the block align, 36 the data chunk's name and 40 its size.
struct DamageCase {
    const char* what;
    size_t keepBytes; // truncate to this many bytes
    size_t patchAt;
    std::vector<BYTE> patch;
};

TEST(WaveFile, RefusesDamagedFilesWithoutCrashing) {
    const DamageCase cases[] = {
        {"empty file", 0, 0, {}},
        {"cut inside the header", 30, 0, {}},
        {"cut inside the data", 46, 0, {}},
        {"not RIFF", kAll, 0, {'R', 'I', 'F', 'X'}},
        {"not WAVE", kAll, 8, {'A', 'V', 'I', ' '}},
        {"data larger than the file", kAll, 40, {0xFF, 0xFF, 0, 0}},
        {"huge data size", kAll, 40, {0xFF, 0xFF, 0xFF, 0xFF}},
        {"fmt chunk too short", kAll, 16, {8, 0, 0, 0}},
        {"fmt chunk past the end", kAll, 16, {0xFF, 0xFF, 0xFF, 0x7F}},
        {"no channels", kAll, 22, {0, 0}},
        {"zero block align", kAll, 32, {0, 0}},
        {"zero byte rate", kAll, 28, {0, 0, 0, 0}},
        {"no data chunk", kAll, 36, {'j', 'u', 'n', 'k'}},
    };
    CScratchFolder folder;
    const std::string good = WriteCountingWave(folder, 4);
    const std::vector<BYTE> original = ReadAllBytes(good);
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts from the undamaged bytes again, so the cases don't add up. The undamaged file has
        // 48 bytes; keeping 46 cuts the 4 data bytes in half.
        std::vector<BYTE> bytes = original;
        bytes.resize(std::min(bytes.size(), c.keepBytes));
        // The copy overwrites and doesn't grow the vector, so a patch has to fit into what the
        // truncation left. The truncating cases have an empty patch at 0, which copies nothing
        // even into an empty file.
        std::copy(c.patch.begin(), c.patch.end(), bytes.begin() + static_cast<long>(c.patchAt));
        const std::string path = folder.File("damaged.wav");
        WriteAllBytes(path, bytes);
        CWaveFile file;
        EXPECT_FALSE(file.Open(path.c_str()));
        EXPECT_FALSE(file.IsReady());
        // A refused file has to behave like one that was not opened: reads deliver 0 bytes.
        BYTE buffer[8];
        EXPECT_EQ(file.Read(buffer, 8, false), 0);
    }
}

TEST(WaveFile, AFailedOpenOrCreateLeavesTheFileClosed) {
    CScratchFolder folder;
    CWaveFile file;
    // The same object goes through both failures, so the second call also shows that a failed Open
    // doesn't get in the way of a later call.
    EXPECT_FALSE(file.Open(folder.File("missing.wav").c_str()));
    EXPECT_FALSE(file.Create(folder.File("no/such/folder.wav").c_str(), 44100, 16, 2));
    EXPECT_FALSE(file.IsReady());
    EXPECT_FALSE(file.Close());
    // Close on a closed file is an error of its own and sets the last error.
    EXPECT_EQ(file.GetLastError(), WAVEFILE_ERR_NOT_OPEN);
}

TEST(WaveFile, AnUnfinishedRecordingLeavesTheOlderFileInPlace) {
    CScratchFolder folder;
    const std::string path = WriteCountingWave(folder, 16);
    // This is the 60-byte file, 44 of header and 16 of data, that must survive until the new one
    // is closed.
    const std::vector<BYTE> before = ReadAllBytes(path);
    {
        CWaveFile file;
        ASSERT_TRUE(file.Create(path.c_str(), 8000, 8, 1));
        const BYTE data[4] = {1, 2, 3, 4};
        file.Write(data, 4);
        EXPECT_EQ(ReadAllBytes(path), before) << "the new file replaces the old one only at Close";
        ASSERT_TRUE(file.Close());
    }
    // 44 header bytes and the 4 new data bytes: nothing of the longer old file is left behind.
    EXPECT_EQ(ReadAllBytes(path).size(), 48u);
}

} // namespace
