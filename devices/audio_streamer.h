#pragma once
// The audio streamer interface: a streamer moves sample blocks from the caller's render callback to an
// audio destination, block after block, on a thread the streamer chooses. Callers fill a configuration,
// get a streamer from CreateAudioStreamer and release it with CAudioStreamer::Delete.

#include "devices/export.h"
#include "devices/wave_object.h"
#include "platform/base/types.h"

// Streamer kinds, the first field of the configuration.
enum : DWORD {
    AUDIO_STREAMER_RECORD = 0,
    AUDIO_STREAMER_WAVE = 1,
    AUDIO_STREAMER_PRIMARY = 2,
    AUDIO_STREAMER_SECONDARY = 3,
    AUDIO_STREAMER_KIND_COUNT = 6, // kinds 4 and 5 exist only as configuration entries
};

// Six 32-bit fields in this order; the program stores the record as 24 little-endian bytes.
struct ORVELKIT_API tagAudioStreamerConfig {
    DWORD dwStreamer = 0;      // kind
    DWORD dwDevice = 0;        // device number, meaning per kind
    DWORD dwSampleRate = 0;    // Hz
    DWORD dwBitsPerSample = 0; // 8 or 16
    DWORD dwChannels = 0;      // 1 or 2
    DWORD dwBufferSize = 0;    // output kinds: bytes of one block; record streamer: frames per chunk
};
static_assert(sizeof(tagAudioStreamerConfig) == 24);

// channels[0] is the left (or only) channel, channels[1] the right one (null for mono output); each has
// room for frames floats, full scale -1..+1.
using AUDIOSTREAMER_FLOAT_CALLBACK = void (*)(float** channels, DWORD frames);
// Writes exactly bytes bytes of interleaved little-endian PCM in the streamer's format.
using AUDIOSTREAMER_RAW_CALLBACK = void (*)(void* buffer, DWORD bytes);

// The defaults that replace zero fields.
constexpr DWORD kDefaultStreamerRate = 44100;
constexpr DWORD kDefaultStreamerBits = 16;
constexpr DWORD kDefaultStreamerChannels = 2;
ORVELKIT_API DWORD GetDefaultStreamerBuffer(DWORD kind);

class ORVELKIT_API CAudioStreamer {
public:
    virtual bool Create(HWND hWnd, tagAudioStreamerConfig* config, AUDIOSTREAMER_RAW_CALLBACK callback) = 0;
    virtual bool Create(HWND hWnd, tagAudioStreamerConfig* config, AUDIOSTREAMER_FLOAT_CALLBACK callback) = 0;
    // True when stopped (also when never created); after that no callback starts.
    virtual bool Destroy() = 0;
    virtual const char* GetName() const = 0;
    // The PCM format in use, or null.
    virtual const CWaveObject* GetWaveObject() const = 0;
    virtual ~CAudioStreamer();

    // Destroy, then release the object; false (the object stays) when Destroy refuses.
    bool Delete();
    bool GetConfig(tagAudioStreamerConfig* config) const;

    CAudioStreamer(const CAudioStreamer&) = delete;
    CAudioStreamer& operator=(const CAudioStreamer&) = delete;

protected:
    explicit CAudioStreamer(DWORD kind) : m_dwStreamer(kind) {}

    // Sets the record's kind, fills its zero fields with the defaults, rounds an output block down to
    // whole frames and keeps the six values. False for a null record or values no streamer can play
    // (bits other than 8 or 16, channels other than 1 or 2, a block below one frame).
    bool CheckConfig(tagAudioStreamerConfig* config);
    void GetConfigFrom(const tagAudioStreamerConfig& config);
    // Frames per callback of the output kinds: block bytes / frame bytes.
    DWORD GetFramesPerBlock() const;
    DWORD GetFrameBytes() const { return m_dwBitsPerSample / 8 * m_dwChannels; }

    DWORD m_dwStreamer = 0;
    DWORD m_dwDevice = 0;
    DWORD m_dwSampleRate = 0;
    DWORD m_dwBitsPerSample = 0;
    DWORD m_dwChannels = 0;
    DWORD m_dwBufferSize = 0;
};

// A new streamer of the configuration's kind (0..3) created with the callback, or null. The record is
// updated in place with the values the streamer uses.
ORVELKIT_API CAudioStreamer* CreateAudioStreamer(HWND hWnd, tagAudioStreamerConfig* config,
                                                 AUDIOSTREAMER_FLOAT_CALLBACK callback);
ORVELKIT_API CAudioStreamer* CreateAudioStreamer(HWND hWnd, tagAudioStreamerConfig* config,
                                                 AUDIOSTREAMER_RAW_CALLBACK callback);
// Devices (or live record streamers) a kind offers; 0 for kinds without streamers.
ORVELKIT_API DWORD GetAudioStreamerCount(DWORD kind);
