#pragma once
// The MIDI-output-like device: one open output port of the backend. Device ids count the system's
// output ports from 0; MIDI_MAPPER is our own virtual output port. Not locked: one thread at a time.

#include <memory>

#include "platform/base/cstring.h"
#include "platform/midi/midi_backend.h"
#include "platform/midi/midi_device_types.h"

class CMidiOutDevice {
public:
    // The system's output ports (the mapper is not counted); 0 without a MIDI system.
    static UINT GetDeviceCount();
    // Whether the mapper can be opened: a MIDI system answers.
    static bool HasMapper();
    // The name of device id, or of our virtual output for MIDI_MAPPER; false for an unknown id or when
    // the port's name cannot be read.
    static bool GetDeviceName(UINT id, CString& name);

    CMidiOutDevice() = default;
    ~CMidiOutDevice();
    CMidiOutDevice(const CMidiOutDevice&) = delete;
    CMidiOutDevice& operator=(const CMidiOutDevice&) = delete;

    // Opens the port of that id by the name the list gives it now.
    MidiResult Open(UINT id);
    // Sends the 1, 2 or 3 bytes the status asks for (midi_message.h); InvalidParam for a message that
    // may not be sent as a short message.
    MidiResult ShortMsg(DWORD message);
    MidiResult PrepareHeader(MIDIHDR* header);
    // Sends the header's bytes at once and marks it done; it must be prepared.
    MidiResult LongMsg(MIDIHDR* header);
    // StillPlaying while the header is being sent.
    MidiResult UnprepareHeader(MIDIHDR* header);
    // Drops what still waits to be sent.
    MidiResult Reset();
    // StillPlaying while the port still sends (Reset, then close again); Error when it refuses to close
    // (the device stays open).
    MidiResult Close();

    bool IsOpen() const { return m_pConnection != nullptr; }
    UINT GetDeviceId() const { return m_deviceId; }

private:
    std::unique_ptr<MidiOutputConnection> m_pConnection;
    UINT m_deviceId = MIDI_MAPPER;
};
