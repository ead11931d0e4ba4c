#pragma once
// A device that plays nothing but consumes its frames in real time, one period at a time on its own
// clock: it lets the program run its audio path where no sound hardware exists.

#include <atomic>
#include <vector>

#include "platform/audio/audio_sink.h"
#include "platform/base/event.h"
#include "platform/base/thread.h"

class CNullSink final : public AudioSink {
public:
    static constexpr const char* kDeviceName = "Null output";
    static constexpr DWORD kDefaultPeriodFrames = 512;

    CNullSink() = default;
    ~CNullSink() override;
    CNullSink(const CNullSink&) = delete;
    CNullSink& operator=(const CNullSink&) = delete;

    bool Open(const AudioSinkFormat& format, DWORD periodFrames, AudioSinkCallback* callback) override;
    bool Start() override;
    bool Stop() override;
    bool Close() override;
    bool IsOpen() const override { return m_pCallback != nullptr; }
    DWORD GetOpenedRate() const override { return m_format.rate; }
    DWORD GetUnderrunCount() const override { return 0; }

private:
    static DWORD Run(void* param);
    void Loop();

    AudioSinkCallback* m_pCallback = nullptr;
    AudioSinkFormat m_format;
    DWORD m_periodFrames = 0;
    std::vector<BYTE> m_buffer;
    CEvent m_stop{true};
    CThread m_thread;
};
