/*
 * Gives tests a streamer that opens no device, so that starting audio can be made to succeed or
 * fail at will. The factory builds it, hands it the configuration to check, and remembers the
 * render callback for the test to fetch. The live count, the refuse switch and the callback are
 * file-wide and keep their values from one test to the next until something sets them again.
 */
#include "tests/engine/synth/fake_streamer.h"

#include "devices/audio_streamer.h"

namespace {

int s_nAlive = 0;
bool s_bRefuse = false;
EngineRenderCallback s_pfnCallback = nullptr;

class CFakeStreamer : public CAudioStreamer {
public:
    CFakeStreamer() : CAudioStreamer(AUDIO_STREAMER_PRIMARY) { ++s_nAlive; }
    ~CFakeStreamer() override { --s_nAlive; }

    bool Create(HWND, tagAudioStreamerConfig*, AUDIOSTREAMER_RAW_CALLBACK) override { return false; }
    // The callback is recorded before the configuration is checked, so a rejected configuration
    // still replaces the previous one.
    bool Create(HWND, tagAudioStreamerConfig* config, AUDIOSTREAMER_FLOAT_CALLBACK callback) override {
        s_pfnCallback = callback;
        return CheckConfig(config);
    }
    bool Destroy() override { return true; }
    const char* GetName() const override { return "fake"; }
    const CWaveObject* GetWaveObject() const override { return nullptr; }
};

} // namespace

CAudioStreamer* CreateFakeStreamer(HWND hWnd, tagAudioStreamerConfig* config, EngineRenderCallback callback) {
    // Refusal comes before anything is built: the live count and the recorded callback stay as
    // they were.
    if (s_bRefuse)
        return nullptr;
    auto* streamer = new CFakeStreamer();
    if (!streamer->Create(hWnd, config, callback)) {
        delete streamer;
        return nullptr;
    }
    // The caller owns the streamer; deleting it brings the live count down.
    return streamer;
}

void SetFakeStreamerRefuses(bool refuse) {
    s_bRefuse = refuse;
}

int GetFakeStreamerCount() {
    return s_nAlive;
}

EngineRenderCallback GetFakeStreamerCallback() {
    return s_pfnCallback;
}

const tagAudioStreamerConfig& FakeConfig(DWORD rate) {
    // One static record serves all calls, so a second call overwrites what an earlier reference
    // shows.
    static tagAudioStreamerConfig config;
    config = tagAudioStreamerConfig{};
    config.dwStreamer = AUDIO_STREAMER_PRIMARY;
    config.dwSampleRate = rate;
    return config;
}

tagAudioStreamerConfig* ConfigRecord() {
    static tagAudioStreamerConfig record;
    // Clears the shared record, so that values from an earlier use cannot pass for newly filled
    // ones.
    record = tagAudioStreamerConfig{};
    return &record;
}

DWORD ConfigRate(const tagAudioStreamerConfig* config) {
    return config->dwSampleRate;
}

DWORD ConfigBits(const tagAudioStreamerConfig* config) {
    return config->dwBitsPerSample;
}

DWORD ConfigBuffer(const tagAudioStreamerConfig* config) {
    return config->dwBufferSize;
}
