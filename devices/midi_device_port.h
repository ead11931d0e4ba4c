#pragma once
// The open MIDI ports behind the streamer and the capture. A port closes its device on Close and in its
// destructor; a device that reports it still sends is reset and closed again.

#include <memory>

#include "devices/short_message_ring.h"
#include "platform/base/cstring.h"
#include "platform/base/event.h"
#include "platform/midi/midi_in_device.h"
#include "platform/midi/midi_out_device.h"

class CMidiDevicePort {
public:
    CMidiDevicePort() = default;
    virtual ~CMidiDevicePort() = default;
    CMidiDevicePort(const CMidiDevicePort&) = delete;
    CMidiDevicePort& operator=(const CMidiDevicePort&) = delete;

    // Opens the device of that id; false (nothing open) when it does not open.
    virtual bool Open(UINT id) = 0;
    // False when the device refuses to close; it then stays open and a later Close may try again.
    virtual bool Close() {
        m_nDeviceId = -1;
        return true;
    }
    int GetDeviceId() const { return m_nDeviceId; }

protected:
    // Closes the device, resetting it while it reports that it still sends; a device that keeps
    // saying so counts as refusing.
    template <class Device> static bool CloseDevice(Device& device);

    int m_nDeviceId = -1;
};

class CMidiOutputPort final : public CMidiDevicePort {
public:
    ~CMidiOutputPort() override;
    // MIDI_MAPPER or an output device id.
    bool Open(UINT id) override;
    bool Close() override;
    CMidiOutDevice& GetDevice() { return m_device; }

private:
    CMidiOutDevice m_device;
};

class CMidiInputPort final : public CMidiDevicePort, private MidiInCallback {
public:
    ~CMidiInputPort() override;
    // Makes the ring and the data event (auto-reset), opens input device id and starts it.
    bool Open(UINT id) override;
    // Stops and closes the device. The data event goes with the device, never before it: a device
    // that refuses to close could still signal it.
    bool Close() override;

    CEvent* GetEvent() const { return m_pEvent.get(); }
    bool Pop(tagMidiShortMessage& message) { return m_ring.Pop(message); }
    DWORD GetStartTime() const { return m_device.GetStartTime(); }

private:
    // The driver's thread: queue, then wake the consumer.
    void OnMidiData(DWORD message, DWORD timestamp) override;

    // Declared before the device, so the device (and its driver thread) goes first.
    CShortMessageRing m_ring;
    std::unique_ptr<CEvent> m_pEvent;
    CMidiInDevice m_device;
};

// The number to open for device number n kept in the settings with the port name kept beside it: n
// while its port still has that name (or no name was kept), else the first number whose port has it;
// 0xFFFFFFFF when no port has it. nameOf answers null for a number without a port.
DWORD FindMidiDeviceNumber(DWORD n, const char* storedName, DWORD count, const char* (*nameOf)(DWORD));

// Every MIDI name, of an input or an output, static or of an open port, is returned in this buffer of
// the calling thread, which the next name call overwrites.
CString& MidiNameBuffer();
