#pragma once
// The MIDI-input-like device: one open input port of the backend. Device id 0 is our own virtual input
// port, which other programs connect to; id n is the system's input port n - 1. Messages arrive only
// between Start and Stop, each stamped with the milliseconds since Start, read from the program's
// clock (timeGetTime) as it arrives, so every stamp of the program is on one clock.

#include <atomic>
#include <memory>

#include "platform/base/cstring.h"
#include "platform/midi/midi_backend.h"
#include "platform/midi/midi_device_types.h"

// The only code the device runs on the backend's input thread: it must copy and return.
class MidiInCallback {
public:
    virtual ~MidiInCallback() = default;
    virtual void OnMidiData(DWORD message, DWORD timestamp) = 0;
};

class CMidiInDevice final : private MidiInputHandler {
public:
    // Our virtual input and the system's input ports; 0 without a MIDI system.
    static UINT GetDeviceCount();
    // False for an unknown id or when the port's name cannot be read.
    static bool GetDeviceName(UINT id, CString& name);

    CMidiInDevice() = default;
    ~CMidiInDevice() override;
    CMidiInDevice(const CMidiInDevice&) = delete;
    CMidiInDevice& operator=(const CMidiInDevice&) = delete;

    // Opens the port of that id by the name the list gives it now; the callback hears it after Start.
    MidiResult Open(UINT id, MidiInCallback* callback);
    MidiResult Start();
    MidiResult Stop();
    MidiResult Reset();
    // Once Ok, no callback is in progress and none follows. StillPlaying: Reset, then close again;
    // Error: the device stays open.
    MidiResult Close();

    bool IsOpen() const { return m_pConnection != nullptr; }
    UINT GetDeviceId() const { return m_deviceId; }
    // The clock's reading at the last Start.
    DWORD GetStartTime() const { return m_dwStartTime.load(std::memory_order_relaxed); }

private:
    void OnMidiMessage(const BYTE* bytes, size_t count) override;

    std::unique_ptr<MidiInputConnection> m_pConnection;
    MidiInCallback* m_pCallback = nullptr;
    UINT m_deviceId = 0;
    std::atomic<DWORD> m_dwStartTime{0};
    std::atomic<bool> m_bStarted{false};
};
