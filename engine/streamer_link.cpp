/*
 * Creates and deletes the device library's streamers on behalf of the engine, and turns their
 * configuration into plain words and back. CreateEngineStreamer writes the six fields in the order
 * in which CopyStreamerConfig reads them, so both index lists must change together. A null
 * factory, like one that fails, yields null and six zeros.
 */
#include "engine/streamer_link.h"

#include "devices/audio_streamer.h"

namespace {

CAudioStreamer* CreateFloatStreamer(HWND hWnd, tagAudioStreamerConfig* config,
                                    EngineRenderCallback callback) {
    return CreateAudioStreamer(hWnd, config, static_cast<AUDIOSTREAMER_FLOAT_CALLBACK>(callback));
}

} // namespace

AudioStreamerFactory GetDefaultStreamerFactory() {
    return &CreateFloatStreamer;
}

CAudioStreamer* CreateEngineStreamer(AudioStreamerFactory factory, HWND hWnd,
                                     const tagAudioStreamerConfig& requested, EngineRenderCallback callback,
                                     DWORD used[kStreamerConfigFields]) {
    tagAudioStreamerConfig config = requested;
    CAudioStreamer* pStreamer = factory != nullptr ? factory(hWnd, &config, callback) : nullptr;
    const tagAudioStreamerConfig none{};
    // A failed factory may already have changed the copy, so the zeros come from a separate empty
    // configuration.
    const tagAudioStreamerConfig& kept = pStreamer != nullptr ? config : none;
    used[0] = kept.dwStreamer;
    used[1] = kept.dwDevice;
    used[2] = kept.dwSampleRate;
    used[3] = kept.dwBitsPerSample;
    used[4] = kept.dwChannels;
    used[5] = kept.dwBufferSize;
    return pStreamer;
}

bool DeleteEngineStreamer(CAudioStreamer* pStreamer) {
    // Null counts as deleted, and Delete is not called on it.
    return pStreamer == nullptr || pStreamer->Delete();
}

float GetStreamerConfigRate(const tagAudioStreamerConfig& config) {
    return static_cast<float>(config.dwSampleRate != 0 ? config.dwSampleRate : kDefaultStreamerRate);
}

void CopyStreamerConfig(const DWORD fields[kStreamerConfigFields], tagAudioStreamerConfig* config) {
    config->dwStreamer = fields[0];
    config->dwDevice = fields[1];
    config->dwSampleRate = fields[2];
    config->dwBitsPerSample = fields[3];
    config->dwChannels = fields[4];
    config->dwBufferSize = fields[5];
}
