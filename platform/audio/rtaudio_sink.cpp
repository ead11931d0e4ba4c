/*
 * Plays through RtAudio and lists its output devices. The backend turns RtAudio's device list into
 * named outputs and remembers their ids, and CreateSink passes one id to a sink, which touches the
 * device only in Open. From Start on, RtAudio's thread enters through Impl::OnAudio and pulls from
 * the sink's callback, always delivering 16-bit samples. RtAudio's exceptions are caught here and
 * become false results or an empty list.
 */
#include "platform/audio/rtaudio_sink.h"

#include <RtAudio.h>
#include <alsa/asoundlib.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <string>

#include "platform/audio/audio_names.h"
#include "platform/base/thread.h"

namespace {

// libasound prints its configuration errors to stderr (a machine without sound cards has plenty); the
// device layer shows no messages and writes no log.
void IgnoreAlsaText(const char*, int, const char*, int, const char*, ...) {}

void SilenceAlsa() {
    // The handler is global to libasound, so setting it once serves every sink and listing.
    static std::once_flag once;
    std::call_once(once, [] { snd_lib_error_set_handler(IgnoreAlsaText); });
}

// Given to openStream as its error callback; the sink reports failure through its return values
// instead.
void IgnoreRtAudioError(RtAudioError::Type, const std::string&) {}

RtAudio::Api ToRtAudio(CRtAudioBackend::Api api) {
    return api == CRtAudioBackend::Api::Pulse ? RtAudio::LINUX_PULSE : RtAudio::LINUX_ALSA;
}

// RtAudio's output devices of the API; empty when it does not answer.
std::vector<CRtAudioBackend::Device> ListDevices(CRtAudioBackend::Api api) {
    SilenceAlsa();
    std::vector<CRtAudioBackend::Device> devices;
    try {
        RtAudio audio(ToRtAudio(api));
        audio.showWarnings(false);
        const unsigned count = audio.getDeviceCount();
        for (unsigned i = 0; i < count; ++i) {
            const RtAudio::DeviceInfo info = audio.getDeviceInfo(i);
            // Skipping devices leaves gaps, so the id is stored with each one: if device 0 only
            // records, the list may begin with id 1.
            if (info.probed && info.outputChannels > 0)
                devices.push_back({i, info.name, info.isDefaultOutput});
        }
    } catch (const RtAudioError&) {
        // A failure halfway drops the devices already found, so callers get a full list or none.
        devices.clear();
    }
    return devices;
}

// The rate to ask the device for: the wanted one when it offers it, else the one it prefers.
unsigned ChooseRate(RtAudio& audio, unsigned deviceId, unsigned wanted) {
    const RtAudio::DeviceInfo info = audio.getDeviceInfo(deviceId);
    // With no rates listed there is nothing to choose from, so the wanted one is tried as it is.
    if (info.sampleRates.empty())
        return wanted;
    if (std::find(info.sampleRates.begin(), info.sampleRates.end(), wanted) != info.sampleRates.end())
        return wanted;
    // If 44100 is wanted and the device offers 48000 and 96000 with 48000 preferred, this gives
    // 48000. With no preference the last listed rate is taken.
    return info.preferredSampleRate ? info.preferredSampleRate : info.sampleRates.back();
}

} // namespace

// What RtAudio's thread works on, reached through the user pointer given to openStream. It sits on
// the heap behind m_pImpl, so its address holds for as long as the sink exists.
struct CRtAudioSink::Impl {
    RtAudio::Api api = RtAudio::UNSPECIFIED;
    unsigned deviceId = 0;
    // Set only once Open has fully succeeded, so non-null means open.
    std::unique_ptr<RtAudio> audio;
    AudioSinkCallback* callback = nullptr;
    AudioSinkFormat format;
    DWORD openedRate = 0;
    // Counted on the audio thread and read from others; it guards no other data, so relaxed order
    // is enough.
    std::atomic<DWORD> underruns{0};
    // 8-bit streams are played as 16-bit; the sink pulls them into this block first.
    std::vector<BYTE> narrow;

    static int OnAudio(void* output, void*, unsigned frames, double, RtAudioStreamStatus status, void* user) {
        EnableFlushToZero(); // RtAudio's thread is not ours to set up once
        static_cast<Impl*>(user)->Pull(static_cast<std::int16_t*>(output), frames, status);
        // Zero tells RtAudio to keep the stream running.
        return 0;
    }

    void Pull(std::int16_t* output, unsigned frames, RtAudioStreamStatus status) {
        if (status & RTAUDIO_OUTPUT_UNDERFLOW)
            underruns.fetch_add(1, std::memory_order_relaxed);
        if (format.bits == 16) {
            // 16-bit frames need no conversion, so the callback writes straight into RtAudio's
            // buffer.
            callback->OnPull(reinterpret_cast<BYTE*>(output), frames);
            return;
        }
        // RtAudio may ask for more than the block holds: with room for 256 frames, a request for
        // 600 is pulled as 256, 256 and 88.
        const unsigned chunkFrames = static_cast<unsigned>(narrow.size() / format.channels);
        while (frames > 0) {
            const unsigned n = std::min(frames, chunkFrames);
            callback->OnPull(narrow.data(), n);
            // Unsigned 8-bit samples are centred on 0x80: 0x80 becomes 0, 0xFF becomes 32512 and
            // 0x00 becomes -32768.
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
    SilenceAlsa();
    try {
        auto audio = std::make_unique<RtAudio>(impl.api);
        audio->showWarnings(false);
        RtAudio::StreamParameters output;
        output.deviceId = impl.deviceId;
        output.nChannels = format.channels;
        RtAudio::StreamOptions options;
        options.flags = RTAUDIO_SCHEDULE_REALTIME;
        options.streamName = "qv-7";
        // RtAudio takes this as a request and writes back the size it really uses, so the narrow
        // block is sized after openStream.
        unsigned bufferFrames = periodFrames;
        const unsigned rate = ChooseRate(*audio, impl.deviceId, format.rate);
        // Callback and format are in place before RtAudio receives the pointer to impl, since its
        // thread reads both.
        impl.callback = callback;
        impl.format = format;
        audio->openStream(&output, nullptr, RTAUDIO_SINT16, rate, &bufferFrames, &Impl::OnAudio, &impl,
                          &options, IgnoreRtAudioError);
        if (!audio->isStreamOpen())
            return false;
        impl.narrow.assign(static_cast<size_t>(std::max(bufferFrames, 256u)) * format.channels, 0x80);
        // The stream's rate may differ from format.rate; the owner learns it from GetOpenedRate
        // and must supply frames at that rate.
        impl.openedRate = audio->getStreamSampleRate();
        impl.underruns = 0;
        // Moved in last, so that on an earlier exit the local object is destroyed and IsOpen stays
        // false.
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
        // abortStream drops the output still queued, where stopStream would play it out first.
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
    // RtAudio is destroyed before the callback is cleared, because its thread calls through that
    // pointer.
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

CRtAudioBackend::CRtAudioBackend(Api api) : m_api(api) {}

bool CRtAudioBackend::HasOutputs(Api api) {
    return !ListDevices(api).empty();
}

std::vector<CRtAudioBackend::Device> CRtAudioBackend::ArrangeOutputs(Api api, std::vector<Device> devices) {
    if (api == Api::Alsa) {
        // RtAudio lists the "default" device last and calls the first card the default; the user's
        // default is the one to play through first.
        auto isAlsaDefault = [](const Device& device) { return device.name == "default"; };
        const auto found = std::find_if(devices.begin(), devices.end(), isAlsaDefault);
        if (found != devices.end()) {
            // Moves only the found device to the front and keeps the others in order: card 0, card
            // 1, default becomes default, card 0, card 1. Each id travels with its device.
            std::rotate(devices.begin(), found, found + 1);
            for (Device& device : devices)
                device.isDefault = isAlsaDefault(device);
        }
    }
    const char* prefix = api == Api::Pulse ? kPulseOutputPrefix : kAlsaOutputPrefix;
    // Prefixes are added after the search above, which compares with RtAudio's bare name.
    for (Device& device : devices)
        device.name = prefix + device.name;
    return devices;
}

std::vector<AudioOutputInfo> CRtAudioBackend::EnumerateOutputs() {
    std::vector<AudioOutputInfo> outputs;
    // m_deviceIds runs parallel to the returned list, so an index into that list is what
    // CreateSink expects. Before the first enumeration it is empty and CreateSink returns null.
    m_deviceIds.clear();
    for (const Device& device : ArrangeOutputs(m_api, ListDevices(m_api))) {
        outputs.push_back({CString(device.name), device.isDefault});
        m_deviceIds.push_back(device.id);
    }
    return outputs;
}

std::unique_ptr<AudioSink> CRtAudioBackend::CreateSink(size_t output) {
    if (output >= m_deviceIds.size())
        return nullptr;
    return std::make_unique<CRtAudioSink>(ToRtAudio(m_api), m_deviceIds[output]);
}
