#include "platform/audio/rtaudio_sink.h"

#include <RtAudio.h>
#include <jack/jack.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include "platform/audio/null_sink.h"

namespace {

// libjack prints to stderr when no server runs; the device layer shows no messages and writes no log.
void IgnoreJackText(const char*) {}
void SilenceJack() {
    static std::once_flag once;
    std::call_once(once, [] {
        jack_set_error_function(IgnoreJackText);
        jack_set_info_function(IgnoreJackText);
    });
}

void IgnoreRtAudioError(RtAudioError::Type, const std::string&) {}

unsigned CountOutputs(RtAudio& audio) {
    unsigned count = 0;
    const unsigned devices = audio.getDeviceCount();
    for (unsigned i = 0; i < devices; ++i) {
        if (audio.getDeviceInfo(i).outputChannels > 0)
            ++count;
    }
    return count;
}

bool HasOutputs(RtAudio::Api api) {
    try {
        RtAudio audio(api);
        audio.showWarnings(false);
        return CountOutputs(audio) > 0;
    } catch (const RtAudioError&) {
        return false;
    }
}

RtAudio::Api ChooseApi(CRtAudioBackend::Api requested) {
    switch (requested) {
    case CRtAudioBackend::Api::Jack:
        return RtAudio::UNIX_JACK;
    case CRtAudioBackend::Api::Alsa:
        return RtAudio::LINUX_ALSA;
    case CRtAudioBackend::Api::Pulse:
        return RtAudio::LINUX_PULSE;
    case CRtAudioBackend::Api::Automatic:
        break;
    }
    if (const char* name = std::getenv("QV7_AUDIO_API"); name && *name) {
        const RtAudio::Api api = RtAudio::getCompiledApiByName(name);
        if (api != RtAudio::UNSPECIFIED)
            return api;
    }
    return HasOutputs(RtAudio::UNIX_JACK) ? RtAudio::UNIX_JACK : RtAudio::LINUX_ALSA;
}

// The rate to ask the device for: the wanted one when it offers it, else the one it prefers.
unsigned ChooseRate(RtAudio& audio, unsigned deviceId, unsigned wanted) {
    const RtAudio::DeviceInfo info = audio.getDeviceInfo(deviceId);
    if (info.sampleRates.empty())
        return wanted;
    if (std::find(info.sampleRates.begin(), info.sampleRates.end(), wanted) != info.sampleRates.end())
        return wanted;
    return info.preferredSampleRate ? info.preferredSampleRate : info.sampleRates.back();
}

} // namespace

struct CRtAudioSink::Impl {
    RtAudio::Api api = RtAudio::UNSPECIFIED;
    unsigned deviceId = 0;
    std::unique_ptr<RtAudio> audio;
    AudioSinkCallback* callback = nullptr;
    AudioSinkFormat format;
    DWORD openedRate = 0;
    std::atomic<DWORD> underruns{0};
    // 8-bit streams are played as 16-bit; the sink pulls them into this block first.
    std::vector<BYTE> narrow;

    static int OnAudio(void* output, void*, unsigned frames, double, RtAudioStreamStatus status, void* user) {
        static_cast<Impl*>(user)->Pull(static_cast<std::int16_t*>(output), frames, status);
        return 0;
    }

    void Pull(std::int16_t* output, unsigned frames, RtAudioStreamStatus status) {
        if (status & RTAUDIO_OUTPUT_UNDERFLOW)
            underruns.fetch_add(1, std::memory_order_relaxed);
        if (format.bits == 16) {
            callback->OnPull(reinterpret_cast<BYTE*>(output), frames);
            return;
        }
        const unsigned chunkFrames = static_cast<unsigned>(narrow.size() / format.channels);
        while (frames > 0) {
            const unsigned n = std::min(frames, chunkFrames);
            callback->OnPull(narrow.data(), n);
            for (unsigned i = 0; i < n * format.channels; ++i)
                *output++ = static_cast<std::int16_t>((narrow[i] - 0x80) << 8);
            frames -= n;
        }
    }
};

CRtAudioSink::CRtAudioSink(int apiId, unsigned deviceId) : m_pImpl(std::make_unique<Impl>()) {
    m_pImpl->api = static_cast<RtAudio::Api>(apiId);
    m_pImpl->deviceId = deviceId;
}

CRtAudioSink::~CRtAudioSink() {
    Close();
}

bool CRtAudioSink::Open(const AudioSinkFormat& format, DWORD periodFrames, AudioSinkCallback* callback) {
    Impl& impl = *m_pImpl;
    if (impl.audio || !callback || (format.bits != 8 && format.bits != 16))
        return false;
    if (format.channels != 1 && format.channels != 2)
        return false;
    SilenceJack();
    try {
        auto audio = std::make_unique<RtAudio>(impl.api);
        audio->showWarnings(false);
        RtAudio::StreamParameters output;
        output.deviceId = impl.deviceId;
        output.nChannels = format.channels;
        RtAudio::StreamOptions options;
        options.flags = RTAUDIO_SCHEDULE_REALTIME;
        options.streamName = "qv-7";
        unsigned bufferFrames = periodFrames;
        const unsigned rate = ChooseRate(*audio, impl.deviceId, format.rate);
        impl.callback = callback;
        impl.format = format;
        audio->openStream(&output, nullptr, RTAUDIO_SINT16, rate, &bufferFrames, &Impl::OnAudio, &impl,
                          &options, IgnoreRtAudioError);
        if (!audio->isStreamOpen())
            return false;
        impl.narrow.assign(static_cast<size_t>(std::max(bufferFrames, 256u)) * format.channels, 0x80);
        impl.openedRate = audio->getStreamSampleRate();
        impl.underruns = 0;
        impl.audio = std::move(audio);
        return true;
    } catch (const RtAudioError&) {
        impl.callback = nullptr;
        return false;
    }
}

bool CRtAudioSink::Start() {
    if (!m_pImpl->audio)
        return false;
    try {
        if (!m_pImpl->audio->isStreamRunning())
            m_pImpl->audio->startStream();
        return true;
    } catch (const RtAudioError&) {
        return false;
    }
}

bool CRtAudioSink::Stop() {
    if (!m_pImpl->audio)
        return true;
    try {
        if (m_pImpl->audio->isStreamRunning())
            m_pImpl->audio->abortStream();
        return true;
    } catch (const RtAudioError&) {
        return false;
    }
}

bool CRtAudioSink::Close() {
    if (!m_pImpl->audio)
        return true;
    Stop();
    try {
        m_pImpl->audio->closeStream();
    } catch (const RtAudioError&) {
        // The stream is gone either way; RtAudio frees it before it reports.
    }
    m_pImpl->audio.reset();
    m_pImpl->callback = nullptr;
    m_pImpl->openedRate = 0;
    return true;
}

bool CRtAudioSink::IsOpen() const {
    return m_pImpl->audio != nullptr;
}
DWORD CRtAudioSink::GetOpenedRate() const {
    return m_pImpl->openedRate;
}
DWORD CRtAudioSink::GetUnderrunCount() const {
    return m_pImpl->underruns.load(std::memory_order_relaxed);
}

CRtAudioBackend::CRtAudioBackend(Api api) : m_requestedApi(api) {}

std::vector<AudioOutputInfo> CRtAudioBackend::EnumerateOutputs() {
    SilenceJack();
    std::vector<AudioOutputInfo> outputs;
    m_deviceIds.clear();
    const RtAudio::Api api = ChooseApi(m_requestedApi);
    m_apiId = api;
    try {
        RtAudio audio(api);
        audio.showWarnings(false);
        const unsigned devices = audio.getDeviceCount();
        for (unsigned i = 0; i < devices; ++i) {
            const RtAudio::DeviceInfo info = audio.getDeviceInfo(i);
            if (!info.probed || info.outputChannels == 0)
                continue;
            outputs.push_back({CString(info.name), info.isDefaultOutput});
            m_deviceIds.push_back(i);
        }
    } catch (const RtAudioError&) {
        outputs.clear();
        m_deviceIds.clear();
    }
    const char* nullAudio = std::getenv("QV7_NULL_AUDIO");
    m_withNullDevice = nullAudio && std::strcmp(nullAudio, "1") == 0;
    if (m_withNullDevice)
        outputs.push_back({CString(CNullSink::kDeviceName), outputs.empty()});
    return outputs;
}

std::unique_ptr<AudioSink> CRtAudioBackend::CreateSink(size_t output) {
    if (output < m_deviceIds.size())
        return std::make_unique<CRtAudioSink>(m_apiId, m_deviceIds[output]);
    if (m_withNullDevice && output == m_deviceIds.size())
        return std::make_unique<CNullSink>();
    return nullptr;
}
