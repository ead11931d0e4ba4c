/*
 * Gives the server tests a steady signal and a frame count to measure by. A sink calls OnPull,
 * which fills the buffer and adds to an atomic counter; the test's thread polls that counter to
 * see the first pull or work out a rate. StartOutput ties backend, sink and callback together, and
 * the callback must outlive the sink's pulling.
 */
#include "tests/platform/audio/servers/real_server.h"

#include <cstdlib>
#include <cstring>
#include <thread>

bool IsCiRun() {
    const char* ci = std::getenv("CI");
    return ci && std::strcmp(ci, "true") == 0;
}

void CPaceCallback::OnPull(BYTE* pcm, DWORD frames) {
    // 0.25 becomes 8192 and -0.5 becomes -16384. There are two values, so the format may have at
    // most two channels.
    const int values[2] = {static_cast<int>(kLeft * 32768), static_cast<int>(kRight * 32768)};
    for (DWORD i = 0; i < frames; ++i) {
        for (WORD c = 0; c < m_format.channels; ++c) {
            // 8-bit PCM is unsigned around 0x80: 8192 >> 8 is 32 and gives 160, -16384 >> 8 is -64
            // and gives 64. Any other depth is written as 16 bits.
            if (m_format.bits == 8) {
                *pcm++ = static_cast<BYTE>((values[c] >> 8) + 0x80);
            } else {
                // Written low byte first whatever the machine's own order: 8192 is 0x2000 and goes
                // out as 0x00 0x20.
                const auto v = static_cast<std::uint16_t>(static_cast<std::int16_t>(values[c]));
                *pcm++ = static_cast<BYTE>(v & 0xFF);
                *pcm++ = static_cast<BYTE>(v >> 8);
            }
        }
    }
    m_frames.fetch_add(frames);
}

bool CPaceCallback::WaitForPulls(std::chrono::milliseconds timeout) const {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (GetFrames() == 0) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

double CPaceCallback::MeasureRate(std::chrono::milliseconds window) const {
    const auto start = std::chrono::steady_clock::now();
    const std::uint64_t before = GetFrames();
    std::this_thread::sleep_for(window);
    const std::uint64_t after = GetFrames();
    // Uses the time really passed, as the sleep can overrun: 24000 frames in 0.5 seconds make
    // 48000.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return static_cast<double>(after - before) / seconds;
}

bool WaitForLoss(const AudioSink& sink, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!sink.IsLost()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void StartOutput(AudioBackend& backend, const AudioSinkFormat& format, CPaceCallback& callback,
                 std::unique_ptr<AudioSink>& sink) {
    // A failed ASSERT leaves only this function, so the calling test has to check for a fatal
    // failure itself before it uses the sink.
    sink = backend.CreateSink(0);
    ASSERT_TRUE(sink);
    ASSERT_TRUE(sink->Open(format, 512, &callback));
    ASSERT_TRUE(sink->Start());
    ASSERT_TRUE(callback.WaitForPulls(std::chrono::seconds(5)));
}
