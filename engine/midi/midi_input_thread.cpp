// The MIDI input thread: waits for captured messages and hands them on.

#include "engine/midi/midi_ports.h"

namespace {
// Failed waits in a row after which the thread gives up instead of spinning at real-time priority.
constexpr int kMaxFailedWaits = 3;

constexpr DWORD kStatusFirstChannel = 0x80;
constexpr DWORD kStatusLastChannel = 0xE0;
} // namespace

DWORD CMidiPorts::InputThread(void* param) {
    CMidiPorts& ports = *static_cast<CMidiPorts*>(param);
    int failedWaits = 0;
    for (;;) {
        // The capture's event is read anew before every wait; a closed capture has none.
        CEvent* const events[2] = {ports.m_pStopEvent.get(), ports.m_pInput->GetEvent()};
        const DWORD result = WaitForMultipleEvents(events, 2, INFINITE);
        if (result == WAIT_OBJECT_0)
            return 0;
        if (result == WAIT_OBJECT_0 + 1) {
            failedWaits = 0;
            ports.DrainInput();
            continue;
        }
        if (++failedWaits >= kMaxFailedWaits)
            return 1;
    }
}

void CMidiPorts::DrainInput() {
    // One wake-up may stand for several messages.
    tagMidiShortMessage captured;
    while (m_pInput->GetShortMessage(captured))
        HandleMessage(captured);
}

void CMidiPorts::HandleMessage(const tagMidiShortMessage& captured) {
    const DWORD status = captured.dwMessage & 0xF0;
    if (status < kStatusFirstChannel || status > kStatusLastChannel)
        return;
    DWORD message = captured.dwMessage;
    const int channel = m_Target.GetCurrentChannel();
    if (channel >= 0 && channel <= 15)
        message = (message & ~DWORD{0x0F}) | static_cast<DWORD>(channel);
    m_Target.DispatchMidi(message);
    // The step recorder gets the message as it arrived, stamped on the program's clock like the notes
    // of the page's keyboard.
    if (m_Target.IsStepRecording())
        m_Target.QueueStepNote({captured.dwMessage, m_pInput->GetStartTime() + captured.dwTimestamp});
}
