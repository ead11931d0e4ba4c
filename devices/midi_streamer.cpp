/*
 * Sends MIDI messages to one output port, either at once or from a message prepared beforehand.
 * Short messages go out as one packed DWORD; long ones need a header that is prepared, sent and
 * unprepared in that order. Output on raw bytes does all three steps in one call, while Prepare,
 * Output on the handle and Unprepare leave each step to the caller.
 */
#include "devices/midi_streamer.h"

#include <new>

#include "devices/midi_device_port.h"

// The header sits on the heap so that the address given to the device stays the same from Prepare
// to Unprepare.
struct __audio_midistream {
    std::unique_ptr<MIDIHDR> header;
};

CMidiStreamer::CMidiStreamer() = default;

CMidiStreamer::~CMidiStreamer() = default;

CMidiOutputPort* CMidiStreamer::Port() const {
    return static_cast<CMidiOutputPort*>(m_pPort.get());
}

DWORD CMidiStreamer::GetStreamerCount() {
    return CMidiOutDevice::HasMapper() ? CMidiOutDevice::GetDeviceCount() + 1 : 0;
}

bool CMidiStreamer::GetDeviceID(DWORD n, UINT& id) {
    if (n >= GetStreamerCount())
        return false;
    // Number 0 stands for the mapper, so the real devices shift by one: number 3 is id 2.
    id = n == 0 ? MIDI_MAPPER : n - 1;
    return true;
}

const char* CMidiStreamer::GetName(DWORD n) {
    UINT id = 0;
    if (!GetDeviceID(n, id) || !CMidiOutDevice::GetDeviceName(id, MidiNameBuffer()))
        return nullptr;
    return MidiNameBuffer();
}

const char* CMidiStreamer::GetName() const {
    return IsReady() ? GetName(m_dwDeviceNumber) : nullptr;
}

DWORD CMidiStreamer::FindDeviceNumber(DWORD n, const char* storedName) {
    return FindMidiDeviceNumber(n, storedName, GetStreamerCount(), [](DWORD i) { return GetName(i); });
}

bool CMidiStreamer::Create(DWORD n) {
    UINT id = 0;
    if (IsReady() || !GetDeviceID(n, id))
        return false;
    return OpenPort(std::make_unique<CMidiOutputPort>(), id, n);
}

bool CMidiStreamer::Output(DWORD message) {
    CMidiOutputPort* port = Port();
    // The top byte is cut off: 0xFF7F3C90 goes out as 0x7F3C90, status 0x90 with data 0x3C and
    // 0x7F.
    return port && port->GetDevice().ShortMsg(message & 0x00FFFFFF) == MidiResult::Ok;
}

bool CMidiStreamer::Output(const BYTE* bytes, DWORD length) {
    CMidiOutputPort* port = Port();
    if (!port || !bytes || length == 0)
        return false;
    CMidiOutDevice& device = port->GetDevice();
    MIDIHDR header;
    header.lpData = bytes;
    header.dwBufferLength = length;
    header.dwBytesRecorded = length;
    header.dwUser = reinterpret_cast<std::uintptr_t>(port);
    if (device.PrepareHeader(&header) != MidiResult::Ok)
        return false;
    // The result is kept rather than returned at once, because the header must be unprepared even
    // when sending failed.
    const bool sent = device.LongMsg(&header) == MidiResult::Ok;
    // The header lives on this stack: it must not be left while the port still sends from it.
    while (device.UnprepareHeader(&header) == MidiResult::StillPlaying)
        device.Reset();
    return sent;
}

__audio_midistream* CMidiStreamer::Prepare(const BYTE* bytes, DWORD length) {
    CMidiOutputPort* port = Port();
    if (!port || !bytes || length == 0)
        return nullptr;
    auto stream = std::make_unique<__audio_midistream>();
    stream->header = std::make_unique<MIDIHDR>();
    stream->header->lpData = bytes;
    stream->header->dwBufferLength = length;
    stream->header->dwBytesRecorded = length;
    stream->header->dwUser = reinterpret_cast<std::uintptr_t>(this);
    // On failure the unique_ptr frees the handle; on success release gives it to the caller, who
    // hands it back through Unprepare.
    if (port->GetDevice().PrepareHeader(stream->header.get()) != MidiResult::Ok)
        return nullptr;
    return stream.release();
}

bool CMidiStreamer::Output(__audio_midistream* stream) {
    CMidiOutputPort* port = Port();
    if (!stream || !stream->header || !port)
        return false;
    // Nothing is unprepared here, so the handle and the bytes must outlive the sending.
    return port->GetDevice().LongMsg(stream->header.get()) == MidiResult::Ok;
}

bool CMidiStreamer::Unprepare(__audio_midistream* stream) {
    if (!stream || !stream->header)
        return false;
    // A message prepared on a port that has closed since is no longer in its hands.
    if (CMidiOutputPort* port = Port()) {
        if (port->GetDevice().UnprepareHeader(stream->header.get()) != MidiResult::Ok)
            return false;
    }
    // Frees the handle and its header; the bytes remain the caller's.
    delete stream;
    return true;
}

CMidiStreamer* CreateMidiStreamer(DWORD n) {
    auto* streamer = new (std::nothrow) CMidiStreamer();
    if (!streamer || (n & 0x80000000u))
        return streamer;
    if (!streamer->Create(n)) {
        delete streamer;
        return nullptr;
    }
    return streamer;
}

DWORD GetMidiStreamerCount() {
    return CMidiStreamer::GetStreamerCount();
}
