/*
 * Supplies the callbacks, the shared call log and the set-up and tear-down behind the streamer
 * tests. The callbacks write known samples and record what they were asked for in Log, which lives
 * as long as the process and is therefore reset by each fixture.
 */
#include "streamer_fixture.h"

#include "devices/direct_sound_device.h"

CallbackLog& Log() {
    static CallbackLog log;
    return log;
}

void CounterRawCallback(void* buffer, DWORD bytes) {
    CallbackLog& log = Log();
    log.gate.Wait();
    auto* samples = static_cast<BYTE*>(buffer);
    // An odd last byte is left untouched, as it cannot hold a sample.
    for (DWORD i = 0; i + 1 < bytes; i += 2) {
        const auto value = static_cast<std::uint16_t>(log.nextFrame.fetch_add(1));
        samples[i] = static_cast<BYTE>(value & 0xFF);
        samples[i + 1] = static_cast<BYTE>(value >> 8);
    }
    log.lastFrames = bytes / 2;
    log.totalFrames += bytes / 2;
    // Counted last, so a test that sees the count rise also sees the frame totals of that call.
    log.calls.fetch_add(1, std::memory_order_release);
}

void ConstantFloatCallback(float** channels, DWORD frames) {
    CallbackLog& log = Log();
    for (DWORD i = 0; i < frames; ++i) {
        channels[0][i] = 0.5f;
        if (channels[1])
            channels[1][i] = -0.25f;
    }
    log.lastFrames = frames;
    log.totalFrames += frames;
    log.calls.fetch_add(1, std::memory_order_release);
}

StreamerTest::StreamerTest() {
    CallbackLog& log = Log();
    log.nextFrame = 0;
    log.calls = 0;
    log.lastFrames = 0;
    log.totalFrames = 0;
    // Opens the gate in case an earlier test left it closed, which would block the raw callback.
    log.gate.Set();
    CDirectSoundDevice::Get().Close();
    SetAudioBackend(&m_backend);
    m_timers.Install();
    m_hWnd = RegisterWindow(nullptr);
}

StreamerTest::~StreamerTest() {
    // The device is closed while the backend and timers are still installed; they are members and
    // go away after this body.
    UnregisterWindow(m_hWnd);
    // The library's device outlives secondary streamers; the next test starts without it.
    EXPECT_TRUE(CDirectSoundDevice::Get().Close());
    m_timers.Uninstall();
    SetAudioBackend(nullptr);
}

std::vector<std::int16_t> StreamerTest::TakeSamples(size_t output) const {
    const std::vector<BYTE> bytes = Sink(output)->TakePlayed();
    std::vector<std::int16_t> samples(bytes.size() / 2);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    return samples;
}

std::vector<std::int16_t> ExpectedStream(size_t silence, std::int16_t from, size_t counted) {
    std::vector<std::int16_t> expected(silence, 0);
    // Values wrap as the callback's 16-bit counter does: 32767 is followed by -32768.
    for (size_t i = 0; i < counted; ++i)
        expected.push_back(static_cast<std::int16_t>(from + static_cast<std::int16_t>(i)));
    return expected;
}
