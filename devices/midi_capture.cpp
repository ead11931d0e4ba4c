/*
 * Numbers, names and opens MIDI input ports, then passes reads through to the open port. Create
 * checks the number and hands a fresh port to OpenPort; until that succeeds Port gives null, and
 * the readers answer null, false or 0.
 */
#include "devices/midi_capture.h"

#include <new>

#include "devices/midi_device_port.h"

CMidiCapture::CMidiCapture() = default;

CMidiCapture::~CMidiCapture() = default;

// The cast holds because Create, the one caller of OpenPort here, passes a CMidiInputPort.
CMidiInputPort* CMidiCapture::Port() const {
    return static_cast<CMidiInputPort*>(m_pPort.get());
}

DWORD CMidiCapture::GetCaptureCount() {
    return CMidiInDevice::GetDeviceCount();
}

bool CMidiCapture::GetDeviceID(DWORD n, UINT& id) {
    // Numbers with the top bit set turn negative here: 0xFFFFFFFF reads as -1 and is refused
    // whatever the count.
    if (static_cast<LONG>(n) < 0 || n >= GetCaptureCount())
        return false;
    id = n;
    return true;
}

const char* CMidiCapture::GetName(DWORD n) {
    UINT id = 0;
    if (!GetDeviceID(n, id) || !CMidiInDevice::GetDeviceName(id, MidiNameBuffer()))
        return nullptr;
    return MidiNameBuffer();
}

const char* CMidiCapture::GetName() const {
    return IsReady() ? GetName(m_dwDeviceNumber) : nullptr;
}

DWORD CMidiCapture::FindDeviceNumber(DWORD n, const char* storedName) {
    return FindMidiDeviceNumber(n, storedName, GetCaptureCount(), [](DWORD i) { return GetName(i); });
}

bool CMidiCapture::Create(DWORD n) {
    UINT id = 0;
    if (IsReady() || !GetDeviceID(n, id))
        return false;
    return OpenPort(std::make_unique<CMidiInputPort>(), id, n);
}

CEvent* CMidiCapture::GetEvent() const {
    const CMidiInputPort* port = Port();
    return port ? port->GetEvent() : nullptr;
}

bool CMidiCapture::GetShortMessage(tagMidiShortMessage& message) const {
    CMidiInputPort* port = Port();
    return port && port->Pop(message);
}

DWORD CMidiCapture::GetStartTime() const {
    const CMidiInputPort* port = Port();
    return port ? port->GetStartTime() : 0;
}

CMidiCapture* CreateMidiCapture(DWORD n) {
    auto* capture = new (std::nothrow) CMidiCapture();
    // A failed allocation gives null, while a closed capture can still be opened later with
    // Create.
    if (!capture || (n & 0x80000000u))
        return capture;
    if (!capture->Create(n)) {
        delete capture;
        return nullptr;
    }
    return capture;
}

DWORD GetMidiCaptureCount() {
    return CMidiCapture::GetCaptureCount();
}
