/*
 * Opens clients of a running JACK server and reads its port names, silencing libjack before the
 * first open.
 */
#include "platform/audio/jack_connection.h"

#include <mutex>

namespace {

// libjack prints to stderr when no server runs; the device layer shows no messages and writes no log.
void IgnoreJackText(const char*) {}

void SilenceJack() {
    // The handlers are global to libjack, so they are set once for the process.
    static std::once_flag once;
    std::call_once(once, [] {
        jack_set_error_function(IgnoreJackText);
        jack_set_info_function(IgnoreJackText);
    });
}

} // namespace

jack_client_t* OpenJackClient() {
    SilenceJack();
    jack_status_t status{};
    return jack_client_open(kJackClientName, JackNoStartServer, &status);
}

std::vector<std::string> GetJackPlaybackPorts(jack_client_t* client) {
    std::vector<std::string> names;
    const char** ports =
        jack_get_ports(client, nullptr, JACK_DEFAULT_AUDIO_TYPE, JackPortIsPhysical | JackPortIsInput);
    // A null array means no port matched and gives an empty list.
    if (!ports)
        return names;
    for (const char** port = ports; *port; ++port)
        names.emplace_back(*port);
    // The names are copied by now; the array is the caller's to free.
    jack_free(ports);
    return names;
}

std::string GetJackPortClient(const std::string& port) {
    // Without a colon, find returns npos and the whole name comes back.
    return port.substr(0, port.find(':'));
}
