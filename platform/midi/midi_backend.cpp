/*
 * Chooses the MIDI backend that the program talks to and looks ports up by name.
 */
#include "platform/midi/midi_backend.h"

#include <mutex>

#include "platform/midi/rtmidi_backend.h"

namespace {

std::mutex g_backendLock;
MidiBackend* g_pInstalledBackend = nullptr;

MidiBackend& DefaultBackend() {
    static CRtMidiBackend backend;
    return backend;
}

} // namespace

MidiBackend& GetMidiBackend() {
    std::lock_guard<std::mutex> lock(g_backendLock);
    return g_pInstalledBackend ? *g_pInstalledBackend : DefaultBackend();
}

void SetMidiBackend(MidiBackend* backend) {
    std::lock_guard<std::mutex> lock(g_backendLock);
    g_pInstalledBackend = backend;
}

int FindMidiPortName(const std::vector<CString>& names, size_t index, const CString& name) {
    // The index is tried first to keep twins apart: among A, B, A, index 2 with name A gives 2,
    // while index 5 falls back to the search and gives 0.
    if (index < names.size() && names[index] == name)
        return static_cast<int>(index);
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name)
            return static_cast<int>(i);
    }
    return -1;
}
