#pragma once
// What the real-server tests share: how they give up when a server is missing, and a callback that
// plays a steady tone and counts the frames a sink pulls, so a test can check the sink's pace.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>

#include "platform/audio/audio_backend.h"

// True under CI (CI=true), which installs and starts every server the tests need.
bool IsCiRun();

// A test whose server cannot start skips and says why; under CI that is a failure.
#define QV7_SERVER_MISSING(why)                                                                              \
    do {                                                                                                     \
        if (IsCiRun())                                                                                       \
            FAIL() << (why);                                                                                 \
        GTEST_SKIP() << (why);                                                                               \
    } while (0)

// Writes kLeft and kRight into every frame (mono takes the left) and counts the frames pulled.
class CPaceCallback final : public AudioSinkCallback {
public:
    // Exactly representable as 16-bit PCM and as float: a quarter and minus a half of full scale.
    static constexpr float kLeft = 0.25f;
    static constexpr float kRight = -0.5f;

    explicit CPaceCallback(const AudioSinkFormat& format) : m_format(format) {}
    void OnPull(BYTE* pcm, DWORD frames) override;

    std::uint64_t GetFrames() const { return m_frames.load(); }
    // Waits until the sink has pulled something, at most timeout.
    bool WaitForPulls(std::chrono::milliseconds timeout) const;
    // Frames pulled per second over the next window of real time.
    double MeasureRate(std::chrono::milliseconds window) const;

private:
    AudioSinkFormat m_format;
    std::atomic<std::uint64_t> m_frames{0};
};

// The rate a sink keeps over a window must be its opened rate within 5 %.
constexpr double kPaceTolerance = 0.05;

// Opens output 0 of backend (its outputs listed already) for format with callback, starts it and waits
// for its first pulls. Each step that fails is a fatal failure of the test.
void StartOutput(AudioBackend& backend, const AudioSinkFormat& format, CPaceCallback& callback,
                 std::unique_ptr<AudioSink>& sink);

// Waits until the sink reports its device lost, at most timeout; whether it did.
bool WaitForLoss(const AudioSink& sink, std::chrono::milliseconds timeout);
