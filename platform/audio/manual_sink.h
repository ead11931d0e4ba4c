#pragma once
// Test stand-in for an audio device: nothing plays until the test pumps frames, and every pumped byte is
// kept so the test can read what the device would have played. The backend lists named manual outputs.

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio/audio_backend.h"

class CManualAudioBackend;

class CManualSink final : public AudioSink {
public:
    CManualSink() = default;
    ~CManualSink() override;
    CManualSink(const CManualSink&) = delete;
    CManualSink& operator=(const CManualSink&) = delete;

    bool Open(const AudioSinkFormat& format, DWORD periodFrames, AudioSinkCallback* callback) override;
    bool Start() override;
    bool Stop() override;
    bool Close() override;
    bool IsOpen() const override { return m_open.load(); }
    DWORD GetOpenedRate() const override { return m_openedRate; }
    DWORD GetUnderrunCount() const override { return 0; }
    bool IsLost() const override { return m_lost.load(); }

    // Pulls frames through the callback, as the device's thread would; false unless open and started.
    bool Pump(DWORD frames);
    // Everything pumped since the sink was opened (or since the last TakePlayed).
    std::vector<BYTE> TakePlayed();
    const AudioSinkFormat& GetFormat() const { return m_format; }
    DWORD GetPeriodFrames() const { return m_periodFrames; }
    bool IsStarted() const { return m_started.load(); }

    // Faults and device quirks a test can ask for.
    void SetRefuseOpen(bool refuse) { m_refuseOpen = refuse; }
    void SetRefuseClose(bool refuse) { m_refuseClose = refuse; }
    // Opens at this rate whatever is asked, as a JACK server does; 0 opens at the rate asked.
    void SetForcedRate(DWORD rate) { m_forcedRate = rate; }
    // The device goes away, as a sound server that ends: nothing is pulled any more and the sink is
    // lost until it is closed and opened again.
    void SimulateLoss();

private:
    friend class CManualAudioBackend;
    CManualAudioBackend* m_pBackend = nullptr; // told when this sink goes away

    std::mutex m_pumpLock; // a pump and Stop never overlap, as on a real device
    AudioSinkCallback* m_pCallback = nullptr;
    AudioSinkFormat m_format;
    DWORD m_periodFrames = 0;
    DWORD m_openedRate = 0;
    std::atomic<bool> m_open{false};
    std::atomic<bool> m_started{false};
    std::atomic<bool> m_lost{false};
    std::vector<BYTE> m_played;
    std::vector<BYTE> m_scratch;
    bool m_refuseOpen = false;
    bool m_refuseClose = false;
    DWORD m_forcedRate = 0;
};

class CManualAudioBackend final : public AudioBackend {
public:
    // outputs[i] names output i; the one flagged default is the system default.
    explicit CManualAudioBackend(std::vector<AudioOutputInfo> outputs);
    ~CManualAudioBackend() override;

    std::vector<AudioOutputInfo> EnumerateOutputs() override;
    std::unique_ptr<AudioSink> CreateSink(size_t output) override;

    // The sink most recently made for output, while it is alive; null otherwise.
    CManualSink* GetSink(size_t output) const;
    // Applied to every sink made from now on.
    void SetRefuseOpen(bool refuse) { m_refuseOpen = refuse; }
    void SetForcedRate(DWORD rate) { m_forcedRate = rate; }

private:
    friend class CManualSink;
    void Forget(const CManualSink* sink);

    std::vector<AudioOutputInfo> m_outputs;
    mutable std::mutex m_lock;
    std::vector<CManualSink*> m_sinks;
    bool m_refuseOpen = false;
    DWORD m_forcedRate = 0;
};
