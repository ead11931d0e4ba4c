// Starting and stopping the audio streamer that pulls blocks from the render callback.

#include "engine/synth_engine.h"

#include "dsp/dsp_object.h"
#include "engine/engine_lock.h"

#include <atomic>

const char* const g_pszAudioInitFailed = "The audio hardware could not be initialized.";

namespace {
std::atomic<AudioStreamerFactory> s_pfnStreamerFactory{GetDefaultStreamerFactory()};
std::atomic<AudioFailureHandler> s_pfnAudioFailure{nullptr};
std::atomic<HWND> s_hMainWindow{kNoWindow};

void ReportAudioFailure() {
    if (const AudioFailureHandler handler = s_pfnAudioFailure.load())
        handler();
}
} // namespace

void CSynthEngine::SetStreamerFactory(AudioStreamerFactory factory) {
    s_pfnStreamerFactory.store(factory != nullptr ? factory : GetDefaultStreamerFactory());
}

void CSynthEngine::SetAudioFailureHandler(AudioFailureHandler handler) {
    s_pfnAudioFailure.store(handler);
}

void CSynthEngine::SetMainWindow(HWND hWnd) {
    s_hMainWindow.store(hWnd);
}

void CSynthEngine::DeleteStreamer() {
    CAudioStreamer* pStreamer = nullptr;
    {
        CSingleLock lock(GetEngineStateLock());
        pStreamer = m_pStreamer;
        m_pStreamer = nullptr;
        m_bOffline = false;
        for (DWORD& field : m_dwConfig)
            field = 0;
    }
    // Outside the lock: stopping waits for a callback in progress, which may be waiting for the lock.
    if (pStreamer != nullptr && !DeleteEngineStreamer(pStreamer)) {
        // A streamer that refuses to stop stays ours rather than leaking with its thread running.
        CSingleLock lock(GetEngineStateLock());
        m_pStreamer = pStreamer;
    }
}

CAudioStreamer* CSynthEngine::StartAudio(const tagAudioStreamerConfig& config) {
    DeleteStreamer();
    if (m_pStreamer != nullptr)
        return nullptr;
    const float rate = GetStreamerConfigRate(config);
    if (!CDspObject::IsSampleRateSupported(rate)) {
        ReportAudioFailure();
        return nullptr;
    }
    {
        // No streamer runs now, so every block and table can follow the new rate before the first render.
        CSingleLock lock(GetEngineStateLock());
        CDspObject::SetSampleRate(rate);
    }
    DWORD used[kStreamerConfigFields] = {};
    CAudioStreamer* pStreamer = CreateEngineStreamer(s_pfnStreamerFactory.load(), s_hMainWindow.load(),
                                                     config, &RenderCallback, used);
    if (pStreamer == nullptr) {
        ReportAudioFailure();
        return nullptr;
    }
    CSingleLock lock(GetEngineStateLock());
    m_pStreamer = pStreamer;
    for (int i = 0; i < kStreamerConfigFields; ++i)
        m_dwConfig[i] = used[i];
    return pStreamer;
}

bool CSynthEngine::StartOffline(float sampleRate) {
    DeleteStreamer();
    CSingleLock lock(GetEngineStateLock());
    if (m_pStreamer != nullptr || !CDspObject::IsSampleRateSupported(sampleRate))
        return false;
    CDspObject::SetSampleRate(sampleRate);
    m_bOffline = true;
    return true;
}

void CSynthEngine::StopAudio() {
    DeleteStreamer();
}

void CSynthEngine::GetStreamerConfig(tagAudioStreamerConfig* config) const {
    if (config != nullptr)
        CopyStreamerConfig(m_dwConfig, config);
}
