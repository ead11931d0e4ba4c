#pragma once
// Sinks on RtAudio. The backend picks RtAudio's API once: the one named by QV7_AUDIO_API ("jack",
// "alsa", "pulse", ...) when set, else JACK when a server runs, else ALSA (which reaches PipeWire and
// PulseAudio). With QV7_NULL_AUDIO=1 the null device is listed after the real ones.

#include <memory>
#include <vector>

#include "platform/audio/audio_backend.h"

class CRtAudioSink final : public AudioSink {
public:
    // apiId is RtAudio's own API number, kept opaque so no RtAudio header leaks out of this pair.
    CRtAudioSink(int apiId, unsigned deviceId);
    ~CRtAudioSink() override;
    CRtAudioSink(const CRtAudioSink&) = delete;
    CRtAudioSink& operator=(const CRtAudioSink&) = delete;

    bool Open(const AudioSinkFormat& format, DWORD periodFrames, AudioSinkCallback* callback) override;
    bool Start() override;
    bool Stop() override;
    bool Close() override;
    bool IsOpen() const override;
    DWORD GetOpenedRate() const override;
    DWORD GetUnderrunCount() const override;

    struct Impl;

private:
    std::unique_ptr<Impl> m_pImpl;
};

class CRtAudioBackend final : public AudioBackend {
public:
    enum class Api { Automatic, Jack, Alsa, Pulse };
    explicit CRtAudioBackend(Api api = Api::Automatic);

    std::vector<AudioOutputInfo> EnumerateOutputs() override;
    std::unique_ptr<AudioSink> CreateSink(size_t output) override;

    // True after EnumerateOutputs found at least one real device of the chosen API.
    bool HasDevices() const { return !m_deviceIds.empty(); }

private:
    Api m_requestedApi = Api::Automatic;
    int m_apiId = 0;
    std::vector<unsigned> m_deviceIds; // RtAudio device ids of the listed real outputs
    bool m_withNullDevice = false;
};
