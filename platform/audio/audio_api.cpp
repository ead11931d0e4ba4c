/*
 * Picks the sound system to play through. A recognised forced name wins without any probing;
 * otherwise the probe is asked step by step and the first yes ends the search.
 */
#include "platform/audio/audio_api.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/audio/jack_backend.h"
#include "platform/audio/rtaudio_sink.h"

namespace {

class CSystemAudioProbe final : public AudioSystemProbe {
public:
    bool JackAnswers() override { return JackServerAnswers(); }
    bool PulseAnswers() override { return CRtAudioBackend::HasOutputs(CRtAudioBackend::Api::Pulse); }
    bool AlsaHasOutputs() override { return CRtAudioBackend::HasOutputs(CRtAudioBackend::Api::Alsa); }
};

} // namespace

AudioApi ParseAudioApi(std::string_view name) {
    std::string lower(name);
    // The lambda takes unsigned char because std::tolower is undefined for negative values other
    // than EOF, which a plain char can hold.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower == "jack")
        return AudioApi::Jack;
    if (lower == "pulse")
        return AudioApi::Pulse;
    if (lower == "alsa")
        return AudioApi::Alsa;
    if (lower == "null")
        return AudioApi::Null;
    return AudioApi::None;
}

AudioApi ChooseAudioApi(const char* forced, AudioSystemProbe& probe) {
    if (forced) {
        // None here means an unknown name, so "oss" falls through to probing, while "NULL" is
        // lowered to "null" and returns Null at once.
        if (const AudioApi api = ParseAudioApi(forced); api != AudioApi::None)
            return api;
    }
    if (probe.JackAnswers())
        return AudioApi::Jack;
    if (probe.PulseAnswers())
        return AudioApi::Pulse;
    if (probe.AlsaHasOutputs())
        return AudioApi::Alsa;
    return AudioApi::None;
}

AudioSystemProbe& GetSystemAudioProbe() {
    static CSystemAudioProbe probe;
    return probe;
}
