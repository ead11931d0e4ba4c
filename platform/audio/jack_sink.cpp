#include "platform/audio/jack_sink.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

#include "platform/audio/jack_connection.h"
#include "platform/base/thread.h"

namespace {

// PCM of the sink's format to float samples; mono plays on both ports.
void ConvertToFloat(const BYTE* pcm, DWORD frames, const AudioSinkFormat& format, float* left, float* right) {
    const bool stereo = format.channels == 2;
    auto sample = [&](const BYTE* at) {
        if (format.bits == 8)
            return static_cast<float>(static_cast<int>(at[0]) - 0x80) / 128.0f;
        return static_cast<float>(static_cast<std::int16_t>(at[0] | (at[1] << 8))) / 32768.0f;
    };
    const DWORD sampleBytes = format.bits / 8;
    for (DWORD i = 0; i < frames; ++i) {
        left[i] = sample(pcm);
        right[i] = stereo ? sample(pcm + sampleBytes) : left[i];
        pcm += format.FrameBytes();
    }
}

// The only place that writes libjack's port memory (samples null: silence). libjack hands that memory
// from thread to thread and from client to client by means a race detector cannot see, so the tests
// tell ThreadSanitizer about this function by name.
void WriteJackPort(float* port, const float* samples, DWORD frames) {
    if (samples)
        std::copy(samples, samples + frames, port);
    else
        std::fill(port, port + frames, 0.0f);
}

} // namespace

struct CJackSink::Impl {
    // What the process callback pulls PCM into. It only ever grows, in the buffer-size callback, and
    // every block stays until Close: libjacks differ in the thread that calls the buffer-size callback,
    // so a cycle may still be reading the block that a new one replaces.
    struct Block {
        DWORD frames = 0;
        std::unique_ptr<BYTE[]> pcm;
        std::unique_ptr<float[]> left;
        std::unique_ptr<float[]> right;
    };

    std::string playbackClient;
    jack_client_t* client = nullptr;
    jack_port_t* ports[2] = {};
    AudioSinkCallback* callback = nullptr;
    AudioSinkFormat format;
    DWORD rate = 0;
    std::vector<std::unique_ptr<Block>> blocks; // the last one is current
    std::atomic<Block*> block{nullptr};
    // Stop and a cycle meet through these two (both sequentially consistent): a cycle raises inPull
    // before it looks at started, Stop lowers started before it waits for inPull to fall.
    std::atomic<bool> started{false};
    std::atomic<bool> inPull{false};
    std::atomic<bool> lost{false};
    std::atomic<DWORD> xruns{0};

    static int OnProcess(jack_nframes_t frames, void* arg) {
        static_cast<Impl*>(arg)->Process(frames);
        return 0;
    }
    // JACK allows allocation here, never in the process callback.
    static int OnBufferSize(jack_nframes_t frames, void* arg) {
        static_cast<Impl*>(arg)->Grow(frames);
        return 0;
    }
    static int OnXrun(void* arg) {
        static_cast<Impl*>(arg)->xruns.fetch_add(1, std::memory_order_relaxed);
        return 0;
    }
    // jackd2 calls the informed form, PipeWire's libjack only the plain one.
    static void OnShutdown(void* arg) { static_cast<Impl*>(arg)->MarkLost(); }
    static void OnInfoShutdown(jack_status_t, const char*, void* arg) { static_cast<Impl*>(arg)->MarkLost(); }
    static void OnThreadInit(void*) { EnableFlushToZero(); }

    void MarkLost() {
        if (!lost.exchange(true))
            NoteAudioSinkLost();
    }

    void Grow(DWORD frames) {
        const Block* current = block.load(std::memory_order_relaxed);
        if (frames == 0 || (current && current->frames >= frames))
            return;
        auto grown = std::make_unique<Block>();
        grown->frames = frames;
        grown->pcm = std::make_unique<BYTE[]>(static_cast<size_t>(frames) * format.FrameBytes());
        grown->left = std::make_unique<float[]>(frames);
        grown->right = std::make_unique<float[]>(frames);
        block.store(grown.get(), std::memory_order_release);
        blocks.push_back(std::move(grown));
    }

    // Pulls exactly the cycle's frames, in pieces when a cycle comes before the storage for it.
    void Process(jack_nframes_t frames) {
        float* out[2] = {static_cast<float*>(jack_port_get_buffer(ports[0], frames)),
                         static_cast<float*>(jack_port_get_buffer(ports[1], frames))};
        inPull.store(true);
        const Block* storage = started.load() ? block.load(std::memory_order_acquire) : nullptr;
        if (!storage) {
            WriteJackPort(out[0], nullptr, frames);
            WriteJackPort(out[1], nullptr, frames);
            inPull.store(false);
            return;
        }
        for (DWORD done = 0; done < frames;) {
            const DWORD n = std::min<DWORD>(frames - done, storage->frames);
            callback->OnPull(storage->pcm.get(), n);
            ConvertToFloat(storage->pcm.get(), n, format, storage->left.get(), storage->right.get());
            WriteJackPort(out[0] + done, storage->left.get(), n);
            WriteJackPort(out[1] + done, storage->right.get(), n);
            done += n;
        }
        inPull.store(false);
    }

    bool RegisterCallbacks() {
        jack_on_shutdown(client, &Impl::OnShutdown, this);
        jack_on_info_shutdown(client, &Impl::OnInfoShutdown, this);
        return jack_set_process_callback(client, &Impl::OnProcess, this) == 0 &&
               jack_set_buffer_size_callback(client, &Impl::OnBufferSize, this) == 0 &&
               jack_set_xrun_callback(client, &Impl::OnXrun, this) == 0 &&
               jack_set_thread_init_callback(client, &Impl::OnThreadInit, this) == 0;
    }

    // Our left and right to the playback client's first two ports; one port takes both.
    void ConnectPlayback() {
        if (playbackClient.empty())
            return;
        std::vector<std::string> targets;
        for (const std::string& port : GetJackPlaybackPorts(client)) {
            if (GetJackPortClient(port) == playbackClient)
                targets.push_back(port);
        }
        if (targets.empty())
            return;
        for (size_t i = 0; i < 2; ++i)
            jack_connect(client, jack_port_name(ports[i]), targets[std::min(i, targets.size() - 1)].c_str());
    }

    // Ends the client (at once when the server is gone already) and frees what the cycles used.
    void Release() {
        if (client) {
            // A server that no longer answers is gone, even before its shutdown notice arrives.
            if (!lost.load() && jack_deactivate(client) != 0)
                MarkLost();
            jack_client_close(client);
        }
        client = nullptr;
        ports[0] = ports[1] = nullptr;
        block.store(nullptr);
        blocks.clear();
        callback = nullptr;
        rate = 0;
    }
};

CJackSink::CJackSink(std::string playbackClient) : m_pImpl(std::make_unique<Impl>()) {
    m_pImpl->playbackClient = std::move(playbackClient);
}

CJackSink::~CJackSink() {
    Close();
}

bool CJackSink::Open(const AudioSinkFormat& format, DWORD, AudioSinkCallback* callback) {
    Impl& impl = *m_pImpl;
    if (impl.client || !callback || (format.bits != 8 && format.bits != 16))
        return false;
    if (format.channels != 1 && format.channels != 2)
        return false;
    impl.client = OpenJackClient();
    if (!impl.client)
        return false;
    impl.callback = callback;
    impl.format = format;
    impl.lost = false;
    impl.started = false;
    impl.xruns = 0;
    impl.ports[0] =
        jack_port_register(impl.client, kLeftPortName, JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput, 0);
    impl.ports[1] =
        jack_port_register(impl.client, kRightPortName, JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput, 0);
    if (!impl.ports[0] || !impl.ports[1] || !impl.RegisterCallbacks()) {
        impl.Release();
        return false;
    }
    impl.Grow(jack_get_buffer_size(impl.client));
    impl.rate = jack_get_sample_rate(impl.client);
    if (impl.rate == 0 || jack_activate(impl.client) != 0) {
        impl.Release();
        return false;
    }
    impl.ConnectPlayback();
    return true;
}

bool CJackSink::Start() {
    if (!m_pImpl->client || m_pImpl->lost.load())
        return false;
    m_pImpl->started.store(true);
    return true;
}

bool CJackSink::Stop() {
    m_pImpl->started.store(false);
    while (m_pImpl->inPull.load())
        std::this_thread::yield();
    return true;
}

bool CJackSink::Close() {
    if (!m_pImpl->client)
        return true;
    Stop();
    m_pImpl->Release();
    return true;
}

bool CJackSink::IsOpen() const {
    return m_pImpl->client != nullptr;
}

DWORD CJackSink::GetOpenedRate() const {
    return m_pImpl->rate;
}

DWORD CJackSink::GetUnderrunCount() const {
    return m_pImpl->xruns.load(std::memory_order_relaxed);
}

bool CJackSink::IsLost() const {
    return m_pImpl->lost.load();
}

std::string CJackSink::GetClientName() const {
    return m_pImpl->client ? std::string(jack_get_client_name(m_pImpl->client)) : std::string();
}
