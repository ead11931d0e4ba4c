#pragma once
// Results and headers shared by the MIDI-output-like and MIDI-input-like device APIs.

#include <atomic>

#include "platform/base/types.h"
#include "platform/midi/midi_backend.h"

// Device id of the MIDI mapper: on this system our own virtual output, which other programs connect to.
constexpr UINT MIDI_MAPPER = 0xFFFFFFFF;

enum class MidiResult {
    Ok,
    Error,
    BadDeviceId,
    Allocated,     // the device is open already
    InvalidHandle, // the device is not open
    NoDriver,      // the port is gone or refused to open
    InvalidParam,
    Unprepared,
    StillPlaying, // the device still sends; reset it and try again
};

enum : DWORD {
    MHDR_DONE = 0x01,
    MHDR_PREPARED = 0x02,
    MHDR_INQUEUE = 0x04,
};

// One long message (system exclusive) to send.
struct MIDIHDR {
    const BYTE* lpData = nullptr;
    DWORD dwBufferLength = 0;
    DWORD dwBytesRecorded = 0;
    std::uintptr_t dwUser = 0;
    std::atomic<DWORD> dwFlags{0};
};

// The result of a connection's close as the device APIs report it.
MidiResult ToMidiResult(MidiCloseResult result);
