/*
 * Presents one backend output port as a device that sends short messages and prepared buffers.
 * Open must come first; a buffer then goes through PrepareHeader, LongMsg and UnprepareHeader,
 * with its state kept in the header's own flags and not in the device. Sending happens inside the
 * call, so the result of ShortMsg or LongMsg is that of the connection's Send.
 */
#include "platform/midi/midi_out_device.h"

#include "platform/midi/midi_message.h"

UINT CMidiOutDevice::GetDeviceCount() {
    return static_cast<UINT>(GetMidiBackend().GetOutputCount());
}

bool CMidiOutDevice::HasMapper() {
    return GetMidiBackend().IsAvailable();
}

bool CMidiOutDevice::GetDeviceName(UINT id, CString& name) {
    MidiBackend& backend = GetMidiBackend();
    if (id == MIDI_MAPPER) {
        if (!backend.IsAvailable())
            return false;
        name = kVirtualMidiOutputName;
        return true;
    }
    return backend.GetOutputName(id, name);
}

CMidiOutDevice::~CMidiOutDevice() {
    m_pConnection.reset();
}

MidiResult CMidiOutDevice::Open(UINT id) {
    if (m_pConnection)
        return MidiResult::Allocated;
    MidiPortRequest request;
    // The mapper skips the range check below, because GetDeviceCount leaves it out.
    request.bVirtual = id == MIDI_MAPPER;
    if (!request.bVirtual) {
        if (id >= GetDeviceCount())
            return MidiResult::BadDeviceId;
        if (!GetDeviceName(id, request.name))
            return MidiResult::NoDriver;
        // Index and name both go along, since the index alone may point at another port once the
        // list has changed.
        request.index = id;
    }
    m_pConnection = GetMidiBackend().OpenOutput(request);
    if (!m_pConnection)
        return MidiResult::NoDriver;
    m_deviceId = id;
    return MidiResult::Ok;
}

MidiResult CMidiOutDevice::ShortMsg(DWORD message) {
    if (!m_pConnection)
        return MidiResult::InvalidHandle;
    BYTE bytes[3];
    size_t count = 0;
    if (!ShortMessageToBytes(message, bytes, count))
        return MidiResult::InvalidParam;
    return m_pConnection->Send(bytes, count) ? MidiResult::Ok : MidiResult::Error;
}

MidiResult CMidiOutDevice::PrepareHeader(MIDIHDR* header) {
    if (!m_pConnection)
        return MidiResult::InvalidHandle;
    if (!header || !header->lpData || header->dwBufferLength == 0)
        return MidiResult::InvalidParam;
    // Preparing only sets a flag, and doing it twice changes nothing; LongMsg refuses a header
    // without it.
    header->dwFlags.fetch_or(MHDR_PREPARED);
    return MidiResult::Ok;
}

MidiResult CMidiOutDevice::LongMsg(MIDIHDR* header) {
    if (!m_pConnection)
        return MidiResult::InvalidHandle;
    if (!header || !header->lpData)
        return MidiResult::InvalidParam;
    if (!(header->dwFlags.load() & MHDR_PREPARED))
        return MidiResult::Unprepared;
    // A header may be sent again without a new prepare, so the done mark of the last send has to
    // go first.
    header->dwFlags.fetch_and(~static_cast<DWORD>(MHDR_DONE));
    header->dwFlags.fetch_or(MHDR_INQUEUE);
    // A recorded count of 0 means the whole buffer: with a length of 256, 12 recorded bytes send
    // 12 and 0 recorded bytes send 256.
    const DWORD bytes = header->dwBytesRecorded ? header->dwBytesRecorded : header->dwBufferLength;
    const bool sent = m_pConnection->Send(header->lpData, bytes);
    // The queue flag falls before the done flag rises, so code that sees MHDR_DONE can unprepare
    // without getting StillPlaying. A failed send is marked done too; only the result tells it
    // apart.
    header->dwFlags.fetch_and(~static_cast<DWORD>(MHDR_INQUEUE));
    header->dwFlags.fetch_or(MHDR_DONE);
    return sent ? MidiResult::Ok : MidiResult::Error;
}

// Needs no open port, so a header can still be released after Close.
MidiResult CMidiOutDevice::UnprepareHeader(MIDIHDR* header) {
    if (!header)
        return MidiResult::InvalidParam;
    if (header->dwFlags.load() & MHDR_INQUEUE)
        return MidiResult::StillPlaying;
    header->dwFlags.fetch_and(~static_cast<DWORD>(MHDR_PREPARED));
    return MidiResult::Ok;
}

MidiResult CMidiOutDevice::Reset() {
    if (!m_pConnection)
        return MidiResult::InvalidHandle;
    m_pConnection->Reset();
    return MidiResult::Ok;
}

MidiResult CMidiOutDevice::Close() {
    if (!m_pConnection)
        return MidiResult::InvalidHandle;
    // The connection is kept unless it closes, so the caller can Reset and try again.
    const MidiResult result = ToMidiResult(m_pConnection->Close());
    if (result != MidiResult::Ok)
        return result;
    m_pConnection.reset();
    m_deviceId = MIDI_MAPPER;
    return MidiResult::Ok;
}
