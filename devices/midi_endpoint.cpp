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
    delete this;
    return true;
}

void CMidiEndpoint::Adopt(std::unique_ptr<CMidiDevicePort> port, DWORD number) {
    m_pPort = std::move(port);
    m_dwDeviceNumber = number;
}
