#pragma once
// How the system's port names are shown and stored. Both MIDI systems name a port "client:port"; ALSA
// adds the client and port numbers (" 20:0"), which change when a device is plugged in again.

#include <string>
#include <string_view>

// Whether the client is one of ours: "qv-7", or a later client of that name as JACK numbers it
// ("qv-7-01").
bool IsOwnMidiClient(std::string_view client);
// Whether the full port name belongs to one of our clients.
bool IsOwnMidiPort(std::string_view port);
// The name without ALSA's trailing client and port numbers; other names come back as they are.
std::string WithoutAlsaAddress(const std::string& name);
