/*
 * Parses "client:port" names, to recognise the program's own ports and to strip the numbers ALSA
 * appends.
 */
#include "platform/midi/midi_port_names.h"

#include <cctype>
#include <cstring>

#include "platform/midi/midi_backend.h"

namespace {
bool AllDigits(std::string_view text) {
    // Without this an empty text would pass, and "qv-7-" would count as one of our clients.
    if (text.empty())
        return false;
    for (const char c : text) {
        // isdigit is undefined for negative values, which a plain char may hold in UTF-8 names.
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    }
    return true;
}
} // namespace

bool IsOwnMidiClient(std::string_view client) {
    const std::string_view ours = kMidiClientName;
    if (client.substr(0, ours.size()) != ours)
        return false;
    const std::string_view rest = client.substr(ours.size());
    // "qv-7" and "qv-7-01" match; "qv-70" and "qv-7-list" do not.
    return rest.empty() || (rest[0] == '-' && AllDigits(rest.substr(1)));
}

bool IsOwnMidiPort(std::string_view port) {
    const size_t colon = port.find(':');
    return colon != std::string_view::npos && IsOwnMidiClient(port.substr(0, colon));
}

std::string WithoutAlsaAddress(const std::string& name) {
    const size_t space = name.rfind(' ');
    if (space == std::string::npos)
        return name;
    const std::string_view address = std::string_view(name).substr(space + 1);
    const size_t colon = address.find(':');
    // Only digits on both sides of the colon count as an address: "Synth:Port 1 20:0" becomes
    // "Synth:Port 1", while "Synth:Port 1" stays whole.
    if (colon == std::string_view::npos || !AllDigits(address.substr(0, colon)) ||
        !AllDigits(address.substr(colon + 1)))
        return name;
    return name.substr(0, space);
}
