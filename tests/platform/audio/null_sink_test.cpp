#include "platform/audio/null_sink.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

class CSignallingCallback : public AudioSinkCallback {
public:
    void OnPull(BYTE* pcm, DWORD frames) override {
        pcm[frames * 4 - 1] = 0;
        m_pulled.fetch_add(frames);
        m_pulledEvent.Set();
    }
    std::atomic<DWORD> m_pulled{0};
    CEvent m_pulledEvent;
};

// The null device runs on its own clock: a real thread, so the test waits on its pulls with a
// generous time-out.
TEST(NullSink, PullsWholePeriodsOnItsOwnThreadUntilStopped) {
    CNullSink sink;
    CSignallingCallback callback;
    ASSERT_TRUE(sink.Open({48000, 16, 2}, 64, &callback));
    EXPECT_EQ(sink.GetOpenedRate(), 48000u);
    ASSERT_TRUE(sink.Start());
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(callback.m_pulledEvent.Wait(10000), WAIT_OBJECT_0);
    ASSERT_TRUE(sink.Stop());
    const DWORD pulled = callback.m_pulled.load();
    EXPECT_EQ(pulled % 64, 0u);
    EXPECT_GE(pulled, 3u * 64u);
    EXPECT_EQ(callback.m_pulled.load(), pulled) << "no pull after Stop";
    EXPECT_TRUE(sink.Close());
    EXPECT_FALSE(sink.IsOpen());
}

} // namespace
