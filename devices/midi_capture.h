#pragma once
// The MIDI input capture: one open MIDI input port that queues every incoming short message with its
// time stamp and signals an event, so that one consumer thread can wait on the event and drain the
// queue. Number 0 is our own virtual input "QV-7 In", which other programs connect to; number n is the
// system's input port n - 1.

#include "devices/export.h"
#include "devices/midi_endpoint.h"
#include "devices/midi_short_message.h"

class CEvent;
class CMidiInputPort;

class ORVELKIT_API CMidiCapture final : public CMidiEndpoint {
public:
    ~CMidiCapture() override;

    // Opens number n and starts input; false when open already, n is out of range or the port refuses.
    bool Create(DWORD n);

    // Auto-reset: one wake-up may stand for several messages, so drain until GetShortMessage fails.
    // Null while closed.
    CEvent* GetEvent() const;
    // The oldest queued message; false when closed or the queue is empty. One consumer at a time.
    bool GetShortMessage(tagMidiShortMessage& message) const;
    // The program clock's reading (timeGetTime) when input started: adding it to a time stamp gives the
    // message's time on that clock. 0 while closed.
    DWORD GetStartTime() const;

    // The open port's name; null while closed. In the thread's MIDI name buffer.
    const char* GetName() const;

    // "QV-7 In" and the system's inputs; 0 without a MIDI system.
    static DWORD GetCaptureCount();
    // "QV-7 In" for 0, input n - 1's name for n; null past the last or when the name cannot be read.
    static const char* GetName(DWORD n);
    // The number to open for number n and the port name kept with it in the settings; kMidiDeviceClosed
    // when that port is gone.
    static DWORD FindDeviceNumber(DWORD n, const char* storedName);

private:
    friend ORVELKIT_API CMidiCapture* CreateMidiCapture(DWORD n);
    CMidiCapture();
    // n itself; false unless 0 <= n < count.
    static bool GetDeviceID(DWORD n, UINT& id);
    CMidiInputPort* Port() const;
};

// A capture opened on number n, or a closed one for a number with the top bit set; null when n does
// not open.
ORVELKIT_API CMidiCapture* CreateMidiCapture(DWORD n);
ORVELKIT_API DWORD GetMidiCaptureCount();
