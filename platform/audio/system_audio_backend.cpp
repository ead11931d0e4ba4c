/*
 * Picks one sound system for the whole program and hands out sinks from it. EnumerateOutputs
 * chooses the API, rebuilds the matching backend and records how many outputs it listed;
 * CreateSink then reads an index against that record. So CreateSink is only meaningful after an
 * enumeration, and an index belongs to the latest list.
 */
#include "platform/audio/system_audio_backend.h"

#include <cstdlib>
#include <cstring>

#include "platform/audio/jack_backend.h"
#include "platform/audio/null_sink.h"
#include "platform/audio/rtaudio_sink.h"

namespace {

std::unique_ptr<AudioBackend> MakeSystemBackend(AudioApi api) {
    switch (api) {
    case AudioApi::Jack:
        return std::make_unique<CJackBackend>();
    case AudioApi::Pulse:
        return std::make_unique<CRtAudioBackend>(CRtAudioBackend::Api::Pulse);
    case AudioApi::Alsa:
        return std::make_unique<CRtAudioBackend>(CRtAudioBackend::Api::Alsa);
    case AudioApi::Null:
    case AudioApi::None:
        break;
    }
    return nullptr;
}

bool NullDeviceAsked() {
    const char* value = std::getenv("QV7_NULL_AUDIO");
    return value && std::strcmp(value, "1") == 0;
}

} // namespace

CSystemAudioBackend::CSystemAudioBackend(AudioSystemProbe& probe) : m_probe(probe) {}

std::vector<AudioOutputInfo> CSystemAudioBackend::EnumerateOutputs() {
    m_api = ChooseAudioApi(std::getenv(kAudioApiVariable), m_probe);
    m_pSystem = MakeSystemBackend(m_api);
    std::vector<AudioOutputInfo> outputs;
    if (m_pSystem)
        outputs = m_pSystem->EnumerateOutputs();
    // The boundary CreateSink splits on: with three system outputs, 0 to 2 go to the system
    // backend and 3 is the null device. Without a system backend it is 0, so CreateSink never
    // reaches the empty m_pSystem.
    m_systemOutputs = outputs.size();
    m_bNullDevice = m_api == AudioApi::Null || NullDeviceAsked();
    if (m_bNullDevice)
        outputs.push_back({CString(CNullSink::kDeviceName), outputs.empty()});
    return outputs;
}

std::unique_ptr<AudioSink> CSystemAudioBackend::CreateSink(size_t output) {
    if (output < m_systemOutputs)
        return m_pSystem->CreateSink(output);
    if (m_bNullDevice && output == m_systemOutputs)
        return std::make_unique<CNullSink>();
    return nullptr;
}
