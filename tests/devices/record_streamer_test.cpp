/*
 * Records float audio from a callback into wave files and checks chunking, mono mixing, the size
 * limit, slot names and the file format. The recorder pulls: Record asks for a number of frames,
 * the callback fills them chunk by chunk, and the converted samples go to the file. Record needs
 * an open recording, so BeginRecord comes first; EndRecord or Delete closes the file. The callback
 * has no user pointer, so it works on file-level globals that the tests set and read back.
 */
#include "devices/record_streamer.h"

#include <gtest/gtest.h>

#include "devices/wave_file.h"
#include "streamer_fixture.h"
#include "test_files.h"

namespace {

std::vector<DWORD> g_chunks;
float g_left = 0.0f;
float g_right = 0.0f;

// Channels arrive as separate arrays; both are filled even for mono files, because the mean needs
// left and right.
void ChunkCallback(float** channels, DWORD frames) {
    g_chunks.push_back(frames);
    for (DWORD i = 0; i < frames; ++i) {
        channels[0][i] = g_left;
        channels[1][i] = g_right;
    }
}

class RecordStreamerTest : public StreamerTest {
protected:
    // The list is a global shared by the tests, so each one starts by emptying it.
    RecordStreamerTest() { g_chunks.clear(); }

    CRecordStreamer* CreateRecorder(DWORD bits, DWORD channels, DWORD chunk) {
        // The cast is valid because AUDIO_STREAMER_RECORD selects the recorder class.
        tagAudioStreamerConfig config{AUDIO_STREAMER_RECORD, 0, 44100, bits, channels, chunk};
        return static_cast<CRecordStreamer*>(CreateAudioStreamer(m_hWnd, &config, ChunkCallback));
    }

    CScratchFolder m_folder;
};

TEST_F(RecordStreamerTest, PullsInChunksOfTheBufferSize) {
    CRecordStreamer* recorder = CreateRecorder(16, 2, 16384);
    ASSERT_NE(recorder, nullptr);
    const std::string path = m_folder.File("chunks.wav");
    EXPECT_FALSE(recorder->Record(100)) << "not recording yet";
    ASSERT_TRUE(recorder->BeginRecord(path.c_str()));
    EXPECT_TRUE(recorder->IsRecording());
    // A second BeginRecord is refused while a recording runs; asking for zero frames is refused
    // too.
    EXPECT_FALSE(recorder->BeginRecord(path.c_str()));
    EXPECT_FALSE(recorder->Record(0));
    ASSERT_TRUE(recorder->Record(40000));
    // 16384 + 16384 + 7232 = 40000: the last pull asks for just the remainder.
    EXPECT_EQ(g_chunks, (std::vector<DWORD>{16384, 16384, 7232}));
    ASSERT_TRUE(recorder->EndRecord());
    EXPECT_FALSE(recorder->Record(1));
    // 44 bytes of header, then four bytes for each 16-bit stereo frame.
    EXPECT_EQ(ReadAllBytes(path).size(), 44u + 40000u * 4u);
    EXPECT_TRUE(recorder->Delete());
}

struct MeanCase {
    float left, right;
    std::int16_t sample;
};

TEST_F(RecordStreamerTest, MonoFilesGetTheMeanOfTheConvertedChannels) {
    // The channels are converted first and then averaged: -1.0 and -0.5 become -32767 and -16383,
    // whose sum -49150 halves to -24575.
    for (const MeanCase& c :
         {MeanCase{1.0f, -1.0f, 0}, MeanCase{1.0f, 0.0f, 16383}, MeanCase{-1.0f, -0.5f, -24575}}) {
        CRecordStreamer* recorder = CreateRecorder(16, 1, 4);
        ASSERT_NE(recorder, nullptr);
        const std::string path = m_folder.File("mono.wav");
        g_left = c.left;
        g_right = c.right;
        ASSERT_TRUE(recorder->BeginRecord(path.c_str()));
        ASSERT_TRUE(recorder->Record(1));
        ASSERT_TRUE(recorder->EndRecord());
        const std::vector<BYTE> bytes = ReadAllBytes(path);
        // 44 bytes of header plus a single 16-bit sample.
        ASSERT_EQ(bytes.size(), 46u);
        EXPECT_EQ(static_cast<std::int16_t>(bytes[44] | (bytes[45] << 8)), c.sample);
        EXPECT_TRUE(recorder->Delete());
    }
}

TEST_F(RecordStreamerTest, StopsAtTheSizeLimitWithWholeFramesAndSaysSo) {
    CRecordStreamer* recorder = CreateRecorder(16, 2, 100);
    ASSERT_NE(recorder, nullptr);
    recorder->SetMaxDataSize(1000 + 2); // room for 250 frames and half of one more
    const std::string path = m_folder.File("limit.wav");
    ASSERT_TRUE(recorder->BeginRecord(path.c_str()));
    EXPECT_TRUE(recorder->Record(200));
    // The first call used 800 of the 1002 bytes. The 202 left hold 50 whole frames, so this call
    // writes part of its request and reports failure.
    EXPECT_FALSE(recorder->Record(200));
    EXPECT_TRUE(recorder->IsSizeLimitReached());
    // Once the limit is reached, even a single frame is refused.
    EXPECT_FALSE(recorder->Record(1));
    ASSERT_TRUE(recorder->EndRecord());
    CWaveFile file;
    ASSERT_TRUE(file.Open(path.c_str()));
    EXPECT_EQ(file.GetDataSize(), 1000u) << "a valid file of the frames that fitted";
    EXPECT_TRUE(recorder->Delete());
}

TEST_F(RecordStreamerTest, SlotsAreCountedAndNamed) {
    const DWORD before = CRecordStreamer::GetStreamerCount();
    // Slot names depend on the number of live recorders, so one left over from another test would
    // shift them.
    ASSERT_EQ(before, 0u);
    CRecordStreamer* a = CreateRecorder(16, 2, 16);
    CRecordStreamer* b = CreateRecorder(16, 2, 16);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(GetAudioStreamerCount(AUDIO_STREAMER_RECORD), 2u);
    EXPECT_STREQ(a->GetName(), "Veltrani Record Streamer #0");
    EXPECT_STREQ(CRecordStreamer::GetName(1), "Veltrani Record Streamer #1");
    EXPECT_EQ(CRecordStreamer::GetName(2), nullptr);
    EXPECT_TRUE(a->Delete());
    CRecordStreamer* c = CreateRecorder(16, 2, 16);
    ASSERT_NE(c, nullptr);
    // Slot numbers are not reused in order: c takes the count, which b already holds.
    EXPECT_STREQ(c->GetName(), "Veltrani Record Streamer #1");
    EXPECT_STREQ(b->GetName(), "Veltrani Record Streamer #1");
    EXPECT_TRUE(b->Delete());
    EXPECT_TRUE(c->Delete());
    EXPECT_EQ(CRecordStreamer::GetStreamerCount(), 0u);
}

TEST_F(RecordStreamerTest, ARawRecorderRecordsNothing) {
    tagAudioStreamerConfig config{AUDIO_STREAMER_RECORD, 0, 44100, 16, 2, 64};
    // Passing a raw callback instead of a float one makes a raw streamer.
    CAudioStreamer* streamer = CreateAudioStreamer(m_hWnd, &config, CounterRawCallback);
    ASSERT_NE(streamer, nullptr);
    auto* recorder = static_cast<CRecordStreamer*>(streamer);
    const std::string path = m_folder.File("raw.wav");
    ASSERT_TRUE(recorder->BeginRecord(path.c_str()));
    // Record succeeds but does not call the callback, so the file ends up as the bare 44-byte
    // header.
    EXPECT_TRUE(recorder->Record(1000));
    EXPECT_EQ(Log().calls.load(), 0);
    EXPECT_TRUE(recorder->Delete()) << "Destroy closes the open file";
    EXPECT_EQ(ReadAllBytes(path).size(), 44u);
}

TEST_F(RecordStreamerTest, TheWaveObjectIsTheFilesFormat) {
    CRecordStreamer* recorder = CreateRecorder(8, 1, 16);
    ASSERT_NE(recorder, nullptr);
    EXPECT_EQ(recorder->GetWaveObject()->GetSampleRate(), 0u) << "zero until the first recording";
    ASSERT_TRUE(recorder->BeginRecord(m_folder.File("fmt.wav").c_str()));
    EXPECT_EQ(recorder->GetWaveObject()->GetSampleRate(), 44100u);
    EXPECT_TRUE(recorder->GetWaveObject()->IsMono());
    // Deletes while still recording.
    EXPECT_TRUE(recorder->Delete());
}

} // namespace
