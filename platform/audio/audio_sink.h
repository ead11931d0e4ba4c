#pragma once
// An audio output device seen from the device APIs: it is opened for a PCM format and then pulls
// interleaved PCM frames from its callback on a thread of its own (or, for the manual sink, the test's).

#include "platform/base/types.h"

struct AudioSinkFormat {
    DWORD rate = 0;
    WORD bits = 0;     // 8 (unsigned) or 16 (signed little-endian)
    WORD channels = 0; // 1 or 2
    DWORD FrameBytes() const { return static_cast<DWORD>(bits / 8) * channels; }
};

// The only code a sink runs on its audio thread. It must copy and return: no allocation, no lock,
// no waiting.
class AudioSinkCallback {
public:
    virtual ~AudioSinkCallback() = default;
    // Fills frames x FrameBytes() bytes at pcm in the format the sink was opened with.
    virtual void OnPull(BYTE* pcm, DWORD frames) = 0;
};

class AudioSink {
public:
    virtual ~AudioSink() = default;

    // Opens the device; periodFrames is the pull size the caller would like (the device may choose
    // another). False when the device refuses the format or cannot be reached.
    virtual bool Open(const AudioSinkFormat& format, DWORD periodFrames, AudioSinkCallback* callback) = 0;
    virtual bool Start() = 0;
    // Returns once no pull is in progress; none starts until the next Start.
    virtual bool Stop() = 0;
    // Stops and closes; false (the sink stays open) when the device refuses to close.
    virtual bool Close() = 0;
    virtual bool IsOpen() const = 0;

    // A device that opens at another rate than asked (a JACK server) reports the rate it opened.
    virtual DWORD GetOpenedRate() const = 0;
    // Times the device reported that it ran dry since the sink was opened.
    virtual DWORD GetUnderrunCount() const = 0;
    // The device went away while open (a sound server that ended): nothing plays any more, Stop and
    // Close return at once, and opening again is the only way back. Sinks that cannot tell never are.
    virtual bool IsLost() const { return false; }
};

// Counts every sink that was lost since the program started, so the program can tell the user once
// per loss without watching each device. Sinks call NoteAudioSinkLost from any thread, the audio
// thread included (it only counts).
void NoteAudioSinkLost();
unsigned GetLostAudioSinkCount();
