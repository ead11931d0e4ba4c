#pragma once
// Test stand-in for a MIDI system: in-process ports with names. A test delivers input to whatever is
// open on an input port, on a thread of its choosing; reads what each output port was sent; and makes
// opening, closing or name queries fail on demand. Our own virtual ports are the ports named
// kVirtualMidiOutputName and kVirtualMidiInputName.

#include <initializer_list>
#include <mutex>
#include <vector>

#include "platform/midi/midi_backend.h"

class CLoopbackMidiBackend final : public MidiBackend {
public:
    // The system's ports in their order.
    CLoopbackMidiBackend(std::vector<CString> outputs, std::vector<CString> inputs);
    // Connections still open stop reaching the backend.
    ~CLoopbackMidiBackend() override;
    CLoopbackMidiBackend(const CLoopbackMidiBackend&) = delete;
    CLoopbackMidiBackend& operator=(const CLoopbackMidiBackend&) = delete;

    bool IsAvailable() override;
    size_t GetOutputCount() override;
    bool GetOutputName(size_t index, CString& name) override;
    size_t GetInputCount() override;
    bool GetInputName(size_t index, CString& name) override;
    std::unique_ptr<MidiOutputConnection> OpenOutput(const MidiPortRequest& port) override;
    std::unique_ptr<MidiInputConnection> OpenInput(const MidiPortRequest& port,
                                                   MidiInputHandler* handler) override;

    // --- What a test does ---
    // Ports come and go, as devices are plugged in and out; open connections stay where they are.
    void SetPorts(std::vector<CString> outputs, std::vector<CString> inputs);
    // False: no MIDI system answers.
    void SetAvailable(bool available);
    void SetRefuseOpen(bool refuse);
    // Every close fails (the connection stays open) until cleared.
    void SetRefuseClose(bool refuse);
    // The next close of a connection reports that the port still sends; a Reset or the next close
    // after it succeeds.
    void SetStillPlayingOnce();
    void SetFailNames(bool fail);

    // Hands one message to every input connection open on the named port, on the calling thread; a
    // Close waits for it. False when nothing is open there.
    bool Deliver(const char* port, const std::vector<BYTE>& bytes);
    bool Deliver(const char* port, std::initializer_list<BYTE> bytes) {
        return Deliver(port, std::vector<BYTE>(bytes));
    }
    // Every message sent to the named output port since the last call, in order.
    std::vector<std::vector<BYTE>> TakeSent(const char* port);
    // Connections open on the named port (output and input ports alike).
    int GetOpenCount(const char* port) const;

    class CConnection;

private:
    friend class CConnection;
    bool SendFrom(const CConnection* output, const BYTE* bytes, size_t count);
    // Closed also forgets the connection, which then reaches the backend no more.
    MidiCloseResult CloseConnection(CConnection* connection);
    // Entry index of one of the two lists, under the lock.
    bool NameAt(const std::vector<CString>& names, size_t index, CString& name) const;
    // The name a request opens, or empty when it finds no port.
    CString ResolveLocked(const MidiPortRequest& port, const std::vector<CString>& names,
                          const char* virtualName) const;

    struct tagSent {
        CString port;
        std::vector<BYTE> bytes;
    };

    mutable std::mutex m_lock;
    std::vector<CString> m_outputs;
    std::vector<CString> m_inputs;
    std::vector<CConnection*> m_open;
    std::vector<tagSent> m_sent;
    bool m_bAvailable = true;
    bool m_bRefuseOpen = false;
    bool m_bRefuseClose = false;
    bool m_bStillPlaying = false;
    bool m_bFailNames = false;
};
