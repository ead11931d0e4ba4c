#pragma once
// Which sound system the program plays through. Left to itself it takes the first that answers: a JACK
// server (our own client), else a PulseAudio server (PipeWire's or PulseAudio's own, through RtAudio),
// else ALSA's devices. QV7_AUDIO_API=jack|pulse|alsa|null forces one; any other value is ignored.

#include <string_view>

enum class AudioApi {
    None, // nothing answered: no output is listed (but the null device, when asked for)
    Jack,
    Pulse,
    Alsa,
    Null, // only the null device, which plays nothing in real time
};

// The environment variable that forces an API.
constexpr const char* kAudioApiVariable = "QV7_AUDIO_API";

// What the machine answers. The chooser asks only as far as it needs, in its order, because asking can
// cost: a PulseAudio client may start a server of its own.
class AudioSystemProbe {
public:
    virtual ~AudioSystemProbe() = default;
    // A JACK server accepts a client without being started for it.
    virtual bool JackAnswers() = 0;
    // A PulseAudio server answers and offers at least one output.
    virtual bool PulseAnswers() = 0;
    // ALSA lists at least one output device.
    virtual bool AlsaHasOutputs() = 0;
};

// The API named by a forced value ("jack", "pulse", "alsa", "null", in any case); None for anything else.
AudioApi ParseAudioApi(std::string_view name);
// forced: the value of QV7_AUDIO_API, or null when it is not set.
AudioApi ChooseAudioApi(const char* forced, AudioSystemProbe& probe);
// The probe of this machine.
AudioSystemProbe& GetSystemAudioProbe();
