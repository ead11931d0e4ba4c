#pragma once
// The program's own backend: it lists the outputs of the sound system the chooser takes (JACK, else
// PulseAudio, else ALSA, or the one QV7_AUDIO_API forces), and after them the null device when
// QV7_NULL_AUDIO=1 or QV7_AUDIO_API=null asks for it.

#include <memory>

#include "platform/audio/audio_api.h"
#include "platform/audio/audio_backend.h"

class CSystemAudioBackend final : public AudioBackend {
public:
    // The probe answers for the machine; tests give one of their own.
    explicit CSystemAudioBackend(AudioSystemProbe& probe = GetSystemAudioProbe());

    // Chooses the API afresh, then lists its outputs.
    std::vector<AudioOutputInfo> EnumerateOutputs() override;
    std::unique_ptr<AudioSink> CreateSink(size_t output) override;

    // The API the last enumeration chose (None before the first).
    AudioApi GetApi() const { return m_api; }

private:
    AudioSystemProbe& m_probe;
    AudioApi m_api = AudioApi::None;
    std::unique_ptr<AudioBackend> m_pSystem; // the chosen sound system's backend, if any
    size_t m_systemOutputs = 0;
    bool m_bNullDevice = false; // listed after the system's outputs
};
