/*
 * Consumes audio at the pace of a real device and drops it. Start runs Loop on a thread of its
 * own, which pulls one period into m_buffer, waits for the next deadline and repeats until Stop
 * sets the event and joins. A non-null m_pCallback is what marks the sink as open.
 */
#include "platform/audio/null_sink.h"

#include <chrono>

CNullSink::~CNullSink() {
    Close();
}

bool CNullSink::Open(const AudioSinkFormat& format, DWORD periodFrames, AudioSinkCallback* callback) {
    // A zero rate is refused because Loop divides by it.
    if (m_pCallback || !callback || format.FrameBytes() == 0 || format.rate == 0)
        return false;
    m_format = format;
    m_periodFrames = periodFrames ? periodFrames : kDefaultPeriodFrames;
    m_buffer.assign(static_cast<size_t>(m_periodFrames) * format.FrameBytes(), 0);
    m_pCallback = callback;
    return true;
}

bool CNullSink::Start() {
    if (!m_pCallback)
        return false;
    if (m_thread.IsCreated())
        return true;
    // A stop signal left from an earlier run would end the new loop after its first pull.
    m_stop.Reset();
    return m_thread.Create(&CNullSink::Run, this, false, CThread::Priority::TimeCritical);
}

bool CNullSink::Stop() {
    if (!m_thread.IsCreated())
        return true;
    m_stop.Set();
    return m_thread.Join();
}

bool CNullSink::Close() {
    // The thread uses the callback and the buffer, so it is stopped before either is cleared.
    Stop();
    m_pCallback = nullptr;
    m_buffer.clear();
    return true;
}

DWORD CNullSink::Run(void* param) {
    EnableFlushToZero();
    static_cast<CNullSink*>(param)->Loop();
    return 0;
}

// Pulls one period per period of time against absolute deadlines, so late wake-ups do not add up.
void CNullSink::Loop() {
    using Clock = std::chrono::steady_clock;
    // 512 frames at 48000 Hz give 10,666,666 ns; the fraction is cut off.
    const auto period = std::chrono::nanoseconds(1'000'000'000LL * m_periodFrames / m_format.rate);
    auto deadline = Clock::now();
    for (;;) {
        m_pCallback->OnPull(m_buffer.data(), m_periodFrames);
        deadline += period;
        if (m_stop.WaitUntil(deadline))
            return;
    }
}
