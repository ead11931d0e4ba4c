/*
 * Opens, closes and addresses the MIDI ports of two families, outputs and inputs, through
 * templates that treat both alike. Initialize creates an object for each port number and opens
 * those selected; after that a change of selection closes and reopens the same objects, and only
 * Release deletes them. A family's used mask is the record of the selection, with failed ports
 * taken out. Outgoing data passes through OpenStreamer, which yields null unless both the host and
 * the port are ready.
 */
#include "devices/device_host.h"

#include <algorithm>
#include <atomic>

namespace {

std::atomic<MidiConfigDialogRunner> g_midiConfigDialog{nullptr};

// i must be 0 to 63. The one is 64 bits wide because shifting a plain int that far is undefined.
constexpr ULONGLONG Bit(int i) {
    return ULONGLONG{1} << i;
}

// Closed ports for every number the family has, and those in mask opened. Bits of failed ports are
// cleared; bits at or above the count are kept as given. False when a requested port failed.
template <class Port>
bool OpenFamily(CMidiHost::tagFamily<Port>& family, DWORD count, ULONGLONG mask, Port* (*make)(DWORD)) {
    family.count = static_cast<int>(count);
    if (count == 0) {
        family.used = 0;
        return true;
    }
    bool allOpened = true;
    family.ports.reserve(count);
    for (DWORD i = 0; i < count; ++i)
        family.ports.push_back(make(kMidiDeviceClosed));
    const int selectable = std::min(family.count, CMidiHost::kSelectablePorts);
    for (int i = 0; i < selectable; ++i) {
        if (!(mask & Bit(i)))
            continue;
        // A failure costs only its own bit and the loop goes on: mask 0b101 with port 2 failing
        // leaves 0b001 and a false result.
        if (!family.ports[i] || !family.ports[i]->Create(static_cast<DWORD>(i))) {
            mask &= ~Bit(i);
            allOpened = false;
        }
    }
    family.used = mask;
    return allOpened;
}

// Closes every open port of the family; false when one refused.
template <class Port> bool CloseFamily(CMidiHost::tagFamily<Port>& family) {
    bool allClosed = true;
    for (Port* port : family.ports) {
        // One refusal does not stop the loop, so the remaining open ports still get their Destroy.
        if (port && port->IsReady() && !port->Destroy())
            allClosed = false;
    }
    return allClosed;
}

template <class Port> bool ReleaseFamily(CMidiHost::tagFamily<Port>& family) {
    const bool allClosed = CloseFamily(family);
    for (Port* port : family.ports)
        delete port;
    family.ports.clear();
    family.count = 0;
    family.used = 0;
    return allClosed;
}

template <class Port> bool SetFamilyMask(CMidiHost::tagFamily<Port>& family, ULONGLONG& mask) {
    if (mask == family.used)
        return true;
    bool result = CloseFamily(family);
    // Covers all 64 bits rather than count, so bits without a port are found and cleared. With
    // three ports, 0b1010 opens port 1, loses bit 3 and returns false.
    for (int i = CMidiHost::kSelectablePorts - 1; i >= 0; --i) {
        if (!(mask & Bit(i)))
            continue;
        if (i >= family.count || !family.ports[i] || !family.ports[i]->Create(static_cast<DWORD>(i))) {
            mask &= ~Bit(i);
            result = false;
        }
    }
    family.used = mask;
    return result;
}

template <class Port> Port* FamilyPort(const CMidiHost::tagFamily<Port>& family, int i) {
    return i >= 0 && i < family.count ? family.ports[i] : nullptr;
}

} // namespace

void SetMidiConfigDialogRunner(MidiConfigDialogRunner runner) {
    g_midiConfigDialog.store(runner);
}

CDeviceHost::~CDeviceHost() {
    m_bReady = false;
}

bool CDeviceHost::Release() {
    m_bReady = false;
    return true;
}

bool CAudioHost::Configuration() {
    return false;
}

CMidiHost::~CMidiHost() {
    // The base destructor only clears the ready flag, and by then virtual calls no longer reach
    // this class, so the ports are freed here.
    Release();
}

bool CMidiHost::Initialize(ULONGLONG outputs, ULONGLONG inputs) {
    // Initialising again starts afresh rather than leaving the earlier ports behind.
    if (m_bReady)
        Release();
    // Kept in a local, as with the captures, so a failure here cannot short-circuit the opening of
    // the second family.
    const bool streamersOpened =
        OpenFamily(m_Streamers, GetMidiStreamerCount(), outputs, &CreateMidiStreamer);
    const bool capturesOpened = OpenFamily(m_Captures, GetMidiCaptureCount(), inputs, &CreateMidiCapture);
    m_bReady = true;
    return streamersOpened && capturesOpened;
}

bool CMidiHost::Release() {
    if (!m_bReady)
        return true;
    const bool capturesClosed = ReleaseFamily(m_Captures);
    const bool streamersClosed = ReleaseFamily(m_Streamers);
    m_bReady = false;
    return capturesClosed && streamersClosed;
}

bool CMidiHost::Configuration() {
    // Loaded once, so the null test and the call use the same pointer even if another thread
    // installs a different runner.
    const MidiConfigDialogRunner dialog = g_midiConfigDialog.load();
    if (!m_bReady || !dialog)
        return false;
    ULONGLONG inputs = m_Captures.used;
    ULONGLONG outputs = m_Streamers.used;
    if (!dialog(&inputs, &outputs))
        return true;
    const bool capturesSet = SetUsedCaptures(inputs);
    const bool streamersSet = SetUsedStreamers(outputs);
    return capturesSet && streamersSet;
}

bool CMidiHost::SetUsedStreamers(ULONGLONG& mask) {
    return m_bReady && SetFamilyMask(m_Streamers, mask);
}

bool CMidiHost::SetUsedCaptures(ULONGLONG& mask) {
    return m_bReady && SetFamilyMask(m_Captures, mask);
}

CMidiStreamer* CMidiHost::GetStreamer(int i) const {
    return m_bReady ? FamilyPort(m_Streamers, i) : nullptr;
}

CMidiCapture* CMidiHost::GetCapture(int i) const {
    return m_bReady ? FamilyPort(m_Captures, i) : nullptr;
}

CMidiStreamer* CMidiHost::OpenStreamer(int port) const {
    CMidiStreamer* streamer = GetStreamer(port);
    return streamer && streamer->IsReady() ? streamer : nullptr;
}

bool CMidiHost::Output(DWORD message) {
    // The shift is unsigned, so the port is 0 to 255: 0x02403C90 goes to port 2.
    return Output(static_cast<int>(message >> 24), message);
}

bool CMidiHost::Output(int port, DWORD message) {
    CMidiStreamer* streamer = OpenStreamer(port);
    return streamer && streamer->Output(message);
}

bool CMidiHost::Output(int port, const BYTE* bytes, DWORD length) {
    CMidiStreamer* streamer = OpenStreamer(port);
    return streamer && streamer->Output(bytes, length);
}

bool CMidiHost::Output(int port, __audio_midistream* stream) {
    CMidiStreamer* streamer = OpenStreamer(port);
    return streamer && streamer->Output(stream);
}

__audio_midistream* CMidiHost::PrepareStream(int port, const BYTE* bytes, DWORD length) {
    CMidiStreamer* streamer = OpenStreamer(port);
    return streamer ? streamer->Prepare(bytes, length) : nullptr;
}

// Needs the port open, so a stream has to be unprepared before its port is closed.
bool CMidiHost::UnprepareStream(int port, __audio_midistream* stream) {
    CMidiStreamer* streamer = OpenStreamer(port);
    return streamer && streamer->Unprepare(stream);
}
