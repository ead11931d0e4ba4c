#include "platform/audio/wave_out_device.h"

#include <gtest/gtest.h>

#include "platform/audio/manual_sink.h"

namespace {

// A sound server that ends under a playing device: the device says so, refuses more headers, and the
// streamer can still reset and close it at once, without the sink ever being started again.
TEST(WaveOutDevice, ALostSinkRefusesHeadersButStillResetsAndCloses) {
    CManualAudioBackend backend({{"Out", true}});
    SetAudioBackend(&backend);
    CWaveOutDevice device;
    CEvent notify;
    ASSERT_EQ(device.Open(0, MakePcmFormat(48000, 16, 2), &notify), MMSYSERR_NOERROR);
    std::vector<BYTE> data(64, 0x11);
    WAVEHDR headers[2];
    for (WAVEHDR& header : headers) {
        header.lpData = data.data();
        header.dwBufferLength = static_cast<DWORD>(data.size());
        ASSERT_EQ(device.Prepare(&header), MMSYSERR_NOERROR);
    }
    ASSERT_EQ(device.Write(&headers[0]), MMSYSERR_NOERROR);
    const unsigned lostBefore = GetLostAudioSinkCount();

    CManualSink* sink = backend.GetSink(0);
    ASSERT_NE(sink, nullptr);
    sink->SimulateLoss();
    EXPECT_TRUE(device.IsLost());
    EXPECT_EQ(GetLostAudioSinkCount(), lostBefore + 1);
    EXPECT_FALSE(sink->Pump(4)) << "a lost device plays nothing";
    EXPECT_EQ(device.Write(&headers[1]), MMSYSERR_NODRIVER);

    EXPECT_EQ(device.Reset(), MMSYSERR_NOERROR);
    EXPECT_FALSE(sink->IsStarted());
    EXPECT_TRUE(headers[0].dwFlags.load() & WHDR_DONE);
    EXPECT_EQ(device.Unprepare(&headers[0]), MMSYSERR_NOERROR);
    EXPECT_EQ(device.Unprepare(&headers[1]), MMSYSERR_NOERROR);
    EXPECT_EQ(device.Close(), MMSYSERR_NOERROR);
    EXPECT_FALSE(device.IsLost());

    // The next open is a new device that plays.
    ASSERT_EQ(device.Open(0, MakePcmFormat(48000, 16, 2), &notify), MMSYSERR_NOERROR);
    EXPECT_FALSE(device.IsLost());
    EXPECT_TRUE(backend.GetSink(0)->Pump(4));
    EXPECT_EQ(device.Close(), MMSYSERR_NOERROR);
    SetAudioBackend(nullptr);
}

} // namespace
