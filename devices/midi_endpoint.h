#pragma once
// What the MIDI streamer and the MIDI capture share: one open port (or none) and the device number it
// was opened with. Objects come from the library's factories and go through Delete.

#include <memory>

#include "devices/export.h"
#include "platform/base/types.h"

class CMidiDevicePort;

// The device number of a closed streamer or capture; a number with the top bit set opens nothing.
constexpr DWORD kMidiDeviceClosed = 0xFFFFFFFF;

class ORVELKIT_API CMidiEndpoint {
public:
    virtual ~CMidiEndpoint();
    CMidiEndpoint(const CMidiEndpoint&) = delete;
    CMidiEndpoint& operator=(const CMidiEndpoint&) = delete;

    bool IsReady() const { return m_pPort != nullptr; }
    // The number given to Create; kMidiDeviceClosed while closed.
    DWORD GetDeviceNumber() const { return m_dwDeviceNumber; }
    // Closes the port; false (the port stays open) when the device refuses to close.
    bool Destroy();
    // Destroy, then the object itself; false (the object stays) when Destroy refuses.
    bool Delete();

protected:
    CMidiEndpoint();
    // Opens the port on device id and keeps it with its number; false (still closed) when it does not
    // open.
    bool OpenPort(std::unique_ptr<CMidiDevicePort> port, UINT id, DWORD number);

    std::unique_ptr<CMidiDevicePort> m_pPort;
    DWORD m_dwDeviceNumber = kMidiDeviceClosed;
};
