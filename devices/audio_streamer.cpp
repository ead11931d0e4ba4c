/*
 * Builds streamers by kind and keeps the configuration logic they share. Both CreateAudioStreamer
 * overloads run through CreateWith, which takes an object from MakeStreamer and then calls its
 * Create, so a caller receives a created streamer or null. CheckConfig normalises a record in
 * place and stores it in the members; GetConfig and GetFramesPerBlock read those members back. The
 * object returned belongs to the caller, who ends it with Delete.
 */
#include "devices/audio_streamer.h"

#include <new>

#include "devices/direct_sound_streamer.h"
#include "devices/record_streamer.h"
#include "devices/wave_streamer.h"
#include "platform/base/window_table.h"

namespace {
// Indexed by kind. An output entry is in bytes: 16384 at the default 16-bit stereo is 4096 frames,
// about 93 ms at 44100 Hz.
constexpr DWORD kDefaultBuffers[AUDIO_STREAMER_KIND_COUNT] = {16384, 16384, 8192, 16384, 8192, 8192};

// A new, not yet created streamer of the kind, or null for kinds without one.
CAudioStreamer* MakeStreamer(DWORD kind);
} // namespace

DWORD GetDefaultStreamerBuffer(DWORD kind) {
    return kind < AUDIO_STREAMER_KIND_COUNT ? kDefaultBuffers[kind] : 0;
}

CAudioStreamer::~CAudioStreamer() = default;

bool CAudioStreamer::Delete() {
    if (!Destroy())
        return false;
    // Destroy has to run before this, as a virtual call while the derived part still exists.
    // Nothing may touch the object after a true result.
    delete this;
    return true;
}

bool CAudioStreamer::GetConfig(tagAudioStreamerConfig* config) const {
    if (!config)
        return false;
    *config = {m_dwStreamer, m_dwDevice, m_dwSampleRate, m_dwBitsPerSample, m_dwChannels, m_dwBufferSize};
    return true;
}

bool CAudioStreamer::CheckConfig(tagAudioStreamerConfig* config) {
    if (!config)
        return false;
    config->dwStreamer = m_dwStreamer;
    if (config->dwSampleRate == 0)
        config->dwSampleRate = kDefaultStreamerRate;
    if (config->dwBitsPerSample == 0)
        config->dwBitsPerSample = kDefaultStreamerBits;
    if (config->dwChannels == 0)
        config->dwChannels = kDefaultStreamerChannels;
    if (config->dwBufferSize == 0)
        config->dwBufferSize = GetDefaultStreamerBuffer(m_dwStreamer);
    if (config->dwBitsPerSample != 8 && config->dwBitsPerSample != 16)
        return false;
    if (config->dwChannels != 1 && config->dwChannels != 2)
        return false;
    // Output blocks are whole frames, so no conversion stops inside a frame.
    if (m_dwStreamer != AUDIO_STREAMER_RECORD) {
        const DWORD frame = config->dwBitsPerSample / 8 * config->dwChannels;
        // The checks above leave a frame of 1, 2 or 4 bytes, so the remainder never divides by
        // zero. In 16-bit stereo 1001 becomes 1000, while 3 becomes 0 and is refused.
        config->dwBufferSize -= config->dwBufferSize % frame;
        if (config->dwBufferSize == 0)
            return false;
    }
    // Stored only after every check, so a refused record leaves the members as they were, though
    // the caller's record may already be changed.
    GetConfigFrom(*config);
    return true;
}

void CAudioStreamer::GetConfigFrom(const tagAudioStreamerConfig& config) {
    m_dwDevice = config.dwDevice;
    m_dwSampleRate = config.dwSampleRate;
    m_dwBitsPerSample = config.dwBitsPerSample;
    m_dwChannels = config.dwChannels;
    m_dwBufferSize = config.dwBufferSize;
}

DWORD CAudioStreamer::GetFramesPerBlock() const {
    // The frame size is 0 until a configuration has been stored, hence the guard.
    const DWORD frame = GetFrameBytes();
    return frame ? m_dwBufferSize / frame : 0;
}

namespace {

CAudioStreamer* MakeStreamer(DWORD kind) {
    switch (kind) {
    case AUDIO_STREAMER_RECORD:
        return CRecordStreamer::New();
    case AUDIO_STREAMER_WAVE:
        return CWaveStreamer::New();
    case AUDIO_STREAMER_PRIMARY:
        return CPrimaryStreamer::New();
    case AUDIO_STREAMER_SECONDARY:
        return CSecondaryStreamer::New();
    default:
        return nullptr;
    }
}

// The callback's type picks the Create overload, so one body serves both forms of callback.
template <class Callback>
CAudioStreamer* CreateWith(HWND hWnd, tagAudioStreamerConfig* config, Callback callback) {
    if (!IsWindow(hWnd) || !config || !callback)
        return nullptr;
    CAudioStreamer* streamer = MakeStreamer(config->dwStreamer);
    if (!streamer)
        return nullptr;
    bool created = false;
    try {
        created = streamer->Create(hWnd, config, callback);
    } catch (const std::bad_alloc&) {
        created = false; // a buffer size no memory can hold
    }
    if (!created) {
        // A failed Create has undone its own work, so the object goes the normal way.
        delete streamer;
        return nullptr;
    }
    return streamer;
}

} // namespace

CAudioStreamer* CreateAudioStreamer(HWND hWnd, tagAudioStreamerConfig* config,
                                    AUDIOSTREAMER_FLOAT_CALLBACK callback) {
    return CreateWith(hWnd, config, callback);
}

CAudioStreamer* CreateAudioStreamer(HWND hWnd, tagAudioStreamerConfig* config,
                                    AUDIOSTREAMER_RAW_CALLBACK callback) {
    return CreateWith(hWnd, config, callback);
}

DWORD GetAudioStreamerCount(DWORD kind) {
    switch (kind) {
    case AUDIO_STREAMER_RECORD:
        return CRecordStreamer::GetStreamerCount();
    case AUDIO_STREAMER_WAVE:
        return CWaveStreamer::GetStreamerCount();
    case AUDIO_STREAMER_PRIMARY:
    case AUDIO_STREAMER_SECONDARY:
        return CDirectSoundStreamer::GetStreamerCount();
    default:
        return 0;
    }
}
