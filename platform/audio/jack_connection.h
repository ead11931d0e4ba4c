#pragma once
// Our clients of a JACK server: each is named after the program and never starts a server of its own.
// Only the JACK sink and backend include this (and so libjack's header).

#include <jack/jack.h>

#include <string>
#include <vector>

// What patchbays show; a second client of ours gets the server's numbered form of it ("qv-7-01").
constexpr const char* kJackClientName = "qv-7";

// A new client, or null when no server answers. libjack's own messages are kept off the terminal.
jack_client_t* OpenJackClient();

// The server's physical playback ports (its hardware's inputs), in the server's order.
std::vector<std::string> GetJackPlaybackPorts(jack_client_t* client);

// The client part of a full port name: "system" of "system:playback_1".
std::string GetJackPortClient(const std::string& port);
