#pragma once
// Where sinks come from: the list of output devices and a factory for their sinks. The program uses the
// default backend (the sound system the chooser takes, plus the null device when asked for; see
// system_audio_backend.h); tests install the manual one.

#include <memory>
#include <vector>

#include "platform/audio/audio_sink.h"
#include "platform/base/cstring.h"

struct AudioOutputInfo {
    CString name;
    bool isDefault = false;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Asked once per backend, on first use; entry order is the device numbering.
    virtual std::vector<AudioOutputInfo> EnumerateOutputs() = 0;
    // A closed sink for output index, or null when the index is unknown.
    virtual std::unique_ptr<AudioSink> CreateSink(size_t output) = 0;
};

// The backend in use: the one installed by SetAudioBackend, else the default one, made on first call.
AudioBackend& GetAudioBackend();
// Installs a backend the caller keeps alive (null returns to the default). Only while no device is open.
void SetAudioBackend(AudioBackend* backend);
// Changes whenever SetAudioBackend is called, so cached device tables know to enumerate again.
unsigned GetAudioBackendGeneration();

// The output list of the backend in use, enumerated once per backend.
const std::vector<AudioOutputInfo>& GetAudioOutputs();
// Index of the default output in GetAudioOutputs(), or -1 when the list is empty.
int GetDefaultAudioOutput();
