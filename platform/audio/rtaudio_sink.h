#pragma once
// Sinks on RtAudio, through its PulseAudio API (which reaches PipeWire too) or its ALSA API. Which of
// them the program uses is the chooser's business (audio_api.h); JACK has a sink of our own.

#include <memory>
#include <string>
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
    enum class Api { Pulse, Alsa };
    explicit CRtAudioBackend(Api api);

    std::vector<AudioOutputInfo> EnumerateOutputs() override;
    std::unique_ptr<AudioSink> CreateSink(size_t output) override;

    // True when the API answers with at least one output device.
    static bool HasOutputs(Api api);

    // A device as RtAudio lists it.
    struct Device {
        unsigned id = 0;
        std::string name;
        bool isDefault = false;
    };
    // The outputs to show for RtAudio's output devices: named after the API ("PulseAudio: Built-in
    // Audio", "ALSA: default"); ALSA's "default" comes first and is the default output.
    static std::vector<Device> ArrangeOutputs(Api api, std::vector<Device> devices);

private:
    Api m_api;
    std::vector<unsigned> m_deviceIds; // RtAudio device ids of the listed outputs
};
