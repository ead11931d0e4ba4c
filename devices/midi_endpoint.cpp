/*
 * Owns the single open port and changes it only on success: OpenPort stores a port after it
 * opened, Destroy drops it after it closed.
 */
#include "devices/midi_endpoint.h"

#include "devices/midi_device_port.h"

CMidiEndpoint::CMidiEndpoint() = default;

CMidiEndpoint::~CMidiEndpoint() {
    Destroy();
}

bool CMidiEndpoint::Destroy() {
    if (m_pPort && !m_pPort->Close())
        return false;
    m_pPort.reset();
    m_dwDeviceNumber = kMidiDeviceClosed;
    return true;
}

bool CMidiEndpoint::Delete() {
    if (!Destroy())
        return false;
    // Requires an object made with new, which is gone once this returns true.
    delete this;
    return true;
}

bool CMidiEndpoint::OpenPort(std::unique_ptr<CMidiDevicePort> port, UINT id, DWORD number) {
    if (!port->Open(id))
        return false;
    m_pPort = std::move(port);
    m_dwDeviceNumber = number;
    return true;
}
