#pragma once
// Names the device lists show: each output says which sound system plays it, so that a user knows it.

// The wave mapper and the first sound-buffer device: whatever the system's default output is.
constexpr const char* kDefaultOutputName = "Default output";

// Put before the name the sound system gives an output: "JACK: system", "PulseAudio: Built-in Audio",
// "ALSA: default".
constexpr const char* kJackOutputPrefix = "JACK: ";
constexpr const char* kPulseOutputPrefix = "PulseAudio: ";
constexpr const char* kAlsaOutputPrefix = "ALSA: ";

// A JACK server without physical playback ports: our ports wait for a patchbay to connect them.
constexpr const char* kJackUnconnectedOutputName = "JACK: not connected";
