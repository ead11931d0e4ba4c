/*
 * Opens and closes the MIDI devices and moves incoming messages from the driver's thread to a
 * consumer. OnMidiData queues and signals, Pop takes from the queue, and both rely on what Open
 * sets up before the device starts.
 */
#include "devices/midi_device_port.h"

#include <cstring>

namespace {
// Resets before a close that found the device still sending; past them the device counts as refusing.
constexpr int kCloseAttempts = 4;
} // namespace

// InvalidHandle means there is nothing left to close and counts as success. A device that answers
// StillPlaying four times gets four resets, then false.
template <class Device> bool CMidiDevicePort::CloseDevice(Device& device) {
    for (int attempt = 0; attempt < kCloseAttempts; ++attempt) {
        const MidiResult result = device.Close();
        if (result == MidiResult::Ok || result == MidiResult::InvalidHandle)
            return true;
        if (result != MidiResult::StillPlaying)
            return false;
        device.Reset();
    }
    return false;
}

CMidiOutputPort::~CMidiOutputPort() {
    Close();
}

bool CMidiOutputPort::Open(UINT id) {
    if (m_device.Open(id) != MidiResult::Ok)
        return false;
    m_nDeviceId = static_cast<int>(id);
    return true;
}

bool CMidiOutputPort::Close() {
    const bool closed = CloseDevice(m_device);
    m_nDeviceId = -1;
    return closed;
}

CMidiInputPort::~CMidiInputPort() {
    Close();
}

bool CMidiInputPort::Open(UINT id) {
    if (!m_ring.Create())
        return false;
    m_pEvent = std::make_unique<CEvent>(false, false);
    if (m_device.Open(id, this) != MidiResult::Ok || m_device.Start() != MidiResult::Ok) {
        // Close also clears up a half-done Open, whether the device failed to open or only to
        // start.
        Close();
        return false;
    }
    m_nDeviceId = static_cast<int>(id);
    return true;
}

bool CMidiInputPort::Close() {
    const MidiResult stopped = m_device.Stop();
    const bool closed = CloseDevice(m_device);
    m_nDeviceId = -1;
    if (!closed)
        return false;
    m_pEvent.reset();
    return stopped == MidiResult::Ok || stopped == MidiResult::InvalidHandle;
}

void CMidiInputPort::OnMidiData(DWORD message, DWORD timestamp) {
    // Queue first: a consumer woken by the event must find the message already there.
    m_ring.Push({message, timestamp});
    m_pEvent->Set();
}

DWORD FindMidiDeviceNumber(DWORD n, const char* storedName, DWORD count, const char* (*nameOf)(DWORD)) {
    if (!storedName || !*storedName || (n & 0x80000000u))
        return n;
    // n is tried first so that, of several ports with one name, the stored one wins. If ports 1
    // and 3 match and n is 2, the loop gives 1.
    if (const char* name = nameOf(n); name && std::strcmp(name, storedName) == 0)
        return n;
    for (DWORD i = 0; i < count; ++i) {
        if (const char* name = nameOf(i); name && std::strcmp(name, storedName) == 0)
            return i;
    }
    return 0xFFFFFFFF;
}

CString& MidiNameBuffer() {
    thread_local CString name;
    return name;
}
