/*
 * Checks the sink that plays only when a test pumps it, and the backend that hands out such sinks.
 * Pump makes the callback write its bytes, and TakePlayed returns and clears them.
 */
#include "platform/audio/manual_sink.h"

#include <gtest/gtest.h>

namespace {

// Writes an incrementing byte per pulled byte.
class CCountingCallback : public AudioSinkCallback {
public:
    // Two bytes a frame suit 16-bit mono, the one format pumped here. m_next runs on between
    // pulls, so a lost or repeated pull shows in the bytes.
    void OnPull(BYTE* pcm, DWORD frames) override {
        for (DWORD i = 0; i < frames * 2; ++i)
            pcm[i] = m_next++;
    }
    BYTE m_next = 0;
};

TEST(ManualSink, PlaysOnlyWhatIsPumpedWhileStarted) {
    CManualSink sink;
    CCountingCallback callback;
    ASSERT_TRUE(sink.Open({44100, 16, 1}, 64, &callback));
    EXPECT_FALSE(sink.Pump(2)) << "not started yet";
    ASSERT_TRUE(sink.Start());
    EXPECT_TRUE(sink.Pump(2));
    EXPECT_TRUE(sink.Pump(1));
    // 2 + 1 frames of 2 bytes make 6. Starting at 0 proves that the refused Pump pulled nothing.
    EXPECT_EQ(sink.TakePlayed(), (std::vector<BYTE>{0, 1, 2, 3, 4, 5}));
    EXPECT_TRUE(sink.Stop());
    EXPECT_FALSE(sink.Pump(1));
    EXPECT_TRUE(sink.TakePlayed().empty());
}

TEST(ManualSink, ReportsTheForcedRateAndCanRefuseToClose) {
    CManualSink sink;
    CCountingCallback callback;
    sink.SetForcedRate(48000);
    ASSERT_TRUE(sink.Open({44100, 16, 2}, 64, &callback));
    EXPECT_EQ(sink.GetOpenedRate(), 48000u);
    sink.SetRefuseClose(true);
    EXPECT_FALSE(sink.Close());
    EXPECT_TRUE(sink.IsOpen());
    sink.SetRefuseClose(false);
    EXPECT_TRUE(sink.Close());
    EXPECT_FALSE(sink.IsOpen());
}

TEST(ManualAudioBackend, ListsItsOutputsAndTracksTheSinksItMade) {
    CManualAudioBackend backend({{"First", false}, {"Second", true}});
    SetAudioBackend(&backend);
    ASSERT_EQ(GetAudioOutputs().size(), 2u);
    EXPECT_EQ(GetDefaultAudioOutput(), 1);
    {
        std::unique_ptr<AudioSink> sink = GetAudioBackend().CreateSink(1);
        ASSERT_TRUE(sink);
        EXPECT_EQ(backend.GetSink(1), sink.get());
        EXPECT_FALSE(GetAudioBackend().CreateSink(2));
    }
    // The backend must forget a sink once its owner destroys it, rather than return a stale
    // pointer.
    EXPECT_EQ(backend.GetSink(1), nullptr);
    SetAudioBackend(nullptr);
}

} // namespace
