#pragma once
// The outputs of a JACK server: one per client that owns physical playback ports ("JACK: system"), each
// played by our own JACK client connected to those ports.

#include <string>
#include <vector>

#include "platform/audio/audio_backend.h"

class CJackBackend final : public AudioBackend {
public:
    std::vector<AudioOutputInfo> EnumerateOutputs() override;
    std::unique_ptr<AudioSink> CreateSink(size_t output) override;

private:
    std::vector<std::string> m_playbackClients; // per output; empty connects to none
};

// True when a JACK server accepts a client without being started for it.
bool JackServerAnswers();
