#pragma once
// Where MIDI ports come from: the system's lists of ports, our own virtual ports that other programs
// connect to, and connections that send to or receive from one port. The program uses RtMidi (ALSA
// sequencer or JACK); tests install the loopback backend.

#include <memory>
#include <vector>

#include "platform/base/cstring.h"
#include "platform/base/types.h"

// The names other programs and patchbays see.
constexpr const char* kMidiClientName = "qv-7";
constexpr const char* kVirtualMidiOutputName = "QV-7 Out";
constexpr const char* kVirtualMidiInputName = "QV-7 In";

enum class MidiCloseResult {
    Closed,
    StillPlaying, // the port still sends; Reset and close again
    Failed,       // the connection stays open
};

// The only code a backend runs on its input thread (ALSA's reader thread, JACK's process callback): it
// must copy what it needs and return, without allocating or waiting.
class MidiInputHandler {
public:
    virtual ~MidiInputHandler() = default;
    // One whole message as the system delivered it; system exclusive is never delivered.
    virtual void OnMidiMessage(const BYTE* bytes, size_t count) = 0;
};

class MidiOutputConnection {
public:
    // Closes whatever Close left open.
    virtual ~MidiOutputConnection() = default;
    // False when the port refused the bytes.
    virtual bool Send(const BYTE* bytes, size_t count) = 0;
    virtual MidiCloseResult Close() = 0;
    // Drops what still waits to be sent.
    virtual void Reset() = 0;
};

class MidiInputConnection {
public:
    virtual ~MidiInputConnection() = default;
    // Once it has returned Closed, no handler call is in progress and none follows.
    virtual MidiCloseResult Close() = 0;
    virtual void Reset() = 0;
};

// The port to open: our own virtual port, or the system port with this name. The index (in the list the
// name came from) tells twins of one name apart; when the port has moved, the name finds it.
struct MidiPortRequest {
    bool bVirtual = false;
    size_t index = 0;
    CString name;
};

class MidiBackend {
public:
    virtual ~MidiBackend() = default;
    // Whether a MIDI system answers; without one every list is empty and nothing opens.
    virtual bool IsAvailable() = 0;
    // The system's ports in its order, our own excluded; asked anew on every call. A name query that
    // fails answers false.
    virtual size_t GetOutputCount() = 0;
    virtual bool GetOutputName(size_t index, CString& name) = 0;
    virtual size_t GetInputCount() = 0;
    virtual bool GetInputName(size_t index, CString& name) = 0;
    // An open connection, or null when the port is not there or refuses.
    virtual std::unique_ptr<MidiOutputConnection> OpenOutput(const MidiPortRequest& port) = 0;
    // The handler is called from the backend's input thread until the connection has closed.
    virtual std::unique_ptr<MidiInputConnection> OpenInput(const MidiPortRequest& port,
                                                           MidiInputHandler* handler) = 0;
};

// The backend in use: the one installed by SetMidiBackend, else RtMidi's, made on first use.
MidiBackend& GetMidiBackend();
// Installs a backend the caller keeps alive (null returns to the default). Only while no port is open.
void SetMidiBackend(MidiBackend* backend);

// The position of the port named name among names: index itself when its name is name, else the
// first of that name; -1 when none has it.
int FindMidiPortName(const std::vector<CString>& names, size_t index, const CString& name);
