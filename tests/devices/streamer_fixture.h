#pragma once
// A manual world for the streamer tests: two manual outputs (the first is the default), the manual
// timer service, a live window, and callbacks that write a running frame counter.

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "devices/audio_streamer.h"
#include "platform/audio/manual_sink.h"
#include "platform/base/event.h"
#include "platform/base/manual_timer_service.h"
#include "platform/base/window_table.h"

// What the callbacks saw; reset by the fixture.
struct CallbackLog {
    std::atomic<std::int16_t> nextFrame{0};
    std::atomic<int> calls{0};
    std::atomic<DWORD> lastFrames{0};
    std::atomic<DWORD> totalFrames{0};
    CEvent gate{true, true}; // the raw counter callback waits here while it is reset
};
CallbackLog& Log();

// Writes the running counter as 16-bit mono samples, one per frame.
void CounterRawCallback(void* buffer, DWORD bytes);
// Writes 0.5 to the left and -0.25 to the right channel, and counts frames.
void ConstantFloatCallback(float** channels, DWORD frames);

class StreamerTest : public ::testing::Test {
protected:
    StreamerTest();
    ~StreamerTest() override;

    CManualSink* Sink(size_t output = 0) const { return m_backend.GetSink(output); }
    // 16-bit mono samples the sink played.
    std::vector<std::int16_t> TakeSamples(size_t output = 0) const;

    // Waits (up to seconds) until condition holds; false on time-out.
    template <class Condition> static bool WaitFor(Condition condition) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::yield();
        }
        return true;
    }

    CManualAudioBackend m_backend{{{"Manual A", true}, {"Manual B", false}}};
    CManualTimerService m_timers;
    HWND m_hWnd = kNoWindow;
};

// The counter values expected after silence frames of silence: 0, 0, ... then from, from + 1, ...
std::vector<std::int16_t> ExpectedStream(size_t silence, std::int16_t from, size_t counted);
