#pragma once
// The MIDI output streamer: one open MIDI output port. Number 0 is the MIDI mapper (our own virtual
// output "QV-7 Out", which other programs connect to), number n is the system's output port n - 1.

#include "devices/export.h"
#include "devices/midi_endpoint.h"

class CMidiOutputPort;

// One prepared long message; opaque to callers.
struct __audio_midistream;

class ORVELKIT_API CMidiStreamer final : public CMidiEndpoint {
public:
    ~CMidiStreamer() override;

    // Opens number n; false when open already, n is out of range or the port refuses.
    bool Create(DWORD n);

    // Sends the low 24 bits as a short message of 1, 2 or 3 bytes by its status; false when closed,
    // refused by the port, or when the message may not go out as a short message (system exclusive,
    // a data byte in place of a status, a data byte with the top bit set).
    bool Output(DWORD message);
    // Sends the bytes as one long message; returns once the port no longer uses them.
    bool Output(const BYTE* bytes, DWORD length);
    // A prepared long message over the caller's bytes, which must stay valid until Unprepare; null for
    // no bytes or a closed streamer.
    __audio_midistream* Prepare(const BYTE* bytes, DWORD length);
    bool Output(__audio_midistream* stream);
    // Frees the prepared message; false (the handle stays valid, try again) while the port still sends
    // it.
    bool Unprepare(__audio_midistream* stream);

    // The open port's name; null while closed. In a buffer of the calling thread that the next MIDI
    // name call overwrites.
    const char* GetName() const;

    // The mapper and the system's outputs; 0 without a MIDI system.
    static DWORD GetStreamerCount();
    // "QV-7 Out" for 0, output n - 1's name for n; null past the last or when the name cannot be read.
    static const char* GetName(DWORD n);
    // The number to open for number n and the port name kept with it in the settings (see
    // FindMidiDeviceNumber); kMidiDeviceClosed when that port is gone.
    static DWORD FindDeviceNumber(DWORD n, const char* storedName);

private:
    friend ORVELKIT_API CMidiStreamer* CreateMidiStreamer(DWORD n);
    CMidiStreamer();
    // n - 1 as the device id, MIDI_MAPPER for 0; false outside 0..count - 1.
    static bool GetDeviceID(DWORD n, UINT& id);
    CMidiOutputPort* Port() const;
};

// A streamer opened on number n, or a closed one for a number with the top bit set (such as
// 0xFFFFFFFF); null when n does not open.
ORVELKIT_API CMidiStreamer* CreateMidiStreamer(DWORD n);
ORVELKIT_API DWORD GetMidiStreamerCount();
