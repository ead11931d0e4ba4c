/*
 * Presents one backend input port as a numbered device that passes short messages to a callback.
 * The caller drives Open, Start, Stop and Close, while the backend's input thread enters through
 * OnMidiMessage; both sides share the started flag, the start time and the callback pointer.
 * Holding a connection is what makes the device open, so Start, Stop, Reset and Close return
 * InvalidHandle without one.
 */
#include "platform/midi/midi_in_device.h"

#include "platform/base/clock.h"
#include "platform/midi/midi_message.h"

UINT CMidiInDevice::GetDeviceCount() {
    MidiBackend& backend = GetMidiBackend();
    if (!backend.IsAvailable())
        return 0;
    // The extra one is the virtual input at id 0, so two system ports give ids 0 to 2.
    return static_cast<UINT>(backend.GetInputCount() + 1);
}

bool CMidiInDevice::GetDeviceName(UINT id, CString& name) {
    MidiBackend& backend = GetMidiBackend();
    if (!backend.IsAvailable())
        return false;
    if (id == 0) {
        name = kVirtualMidiInputName;
        return true;
    }
    return backend.GetInputName(id - 1, name);
}

CMidiInDevice::~CMidiInDevice() {
    m_bStarted = false;
    m_pConnection.reset();
}

MidiResult CMidiInDevice::Open(UINT id, MidiInCallback* callback) {
    if (m_pConnection)
        return MidiResult::Allocated;
    if (!callback)
        return MidiResult::InvalidParam;
    if (id >= GetDeviceCount())
        return MidiResult::BadDeviceId;
    MidiPortRequest request;
    request.bVirtual = id == 0;
    if (!request.bVirtual) {
        if (!GetDeviceName(id, request.name))
            return MidiResult::NoDriver;
        request.index = id - 1;
    }
    // Flag and callback are set before the port opens, so a message that arrives during OpenInput
    // is dropped.
    m_bStarted = false;
    m_pCallback = callback;
    m_pConnection = GetMidiBackend().OpenInput(request, this);
    if (!m_pConnection)
        return MidiResult::NoDriver;
    m_deviceId = id;
    return MidiResult::Ok;
}

MidiResult CMidiInDevice::Start() {
    if (!m_pConnection)
        return MidiResult::InvalidHandle;
    m_dwStartTime.store(timeGetTime(), std::memory_order_relaxed);
    // The release pairs with the acquire in OnMidiMessage: a thread that sees the flag also sees
    // the start time stored before it.
    m_bStarted.store(true, std::memory_order_release);
    return MidiResult::Ok;
}

MidiResult CMidiInDevice::Stop() {
    if (!m_pConnection)
        return MidiResult::InvalidHandle;
    m_bStarted.store(false, std::memory_order_release);
    return MidiResult::Ok;
}

MidiResult CMidiInDevice::Reset() {
    if (!m_pConnection)
        return MidiResult::InvalidHandle;
    m_pConnection->Reset();
    return MidiResult::Ok;
}

MidiResult CMidiInDevice::Close() {
    if (!m_pConnection)
        return MidiResult::InvalidHandle;
    const MidiResult result = ToMidiResult(m_pConnection->Close());
    if (result != MidiResult::Ok)
        return result;
    m_bStarted = false;
    // The connection goes before the callback pointer, which the input thread reads for each
    // message it delivers.
    m_pConnection.reset();
    m_pCallback = nullptr;
    m_deviceId = 0;
    return MidiResult::Ok;
}

void CMidiInDevice::OnMidiMessage(const BYTE* bytes, size_t count) {
    if (!m_bStarted.load(std::memory_order_acquire))
        return;
    DWORD message = 0;
    if (!BytesToShortMessage(bytes, count, message))
        return;
    const DWORD now = timeGetTime();
    // Unsigned subtraction survives a wrap of the clock: start 0xFFFFFFF0 and now 0x10 give 32 ms.
    m_pCallback->OnMidiData(message, now - m_dwStartTime.load(std::memory_order_relaxed));
}
