/*
 * Plays the part of a MIDI system in memory. Opening a port creates a connection object that the
 * caller owns, while the backend keeps a plain pointer to it in one list shared by outputs and
 * inputs. Sent bytes are stored under the port's name until they are taken; delivered bytes go
 * directly to the handlers of matching inputs. One non-recursive mutex guards the lists, flags and
 * stored messages, so a handler must not call back into the backend. Connection and backend may go
 * in either order, since the first to go removes the other's pointer to it.
 */
#include "platform/midi/loopback_midi.h"

#include <algorithm>

// One open port, output or input: an output has no handler.
class CLoopbackMidiBackend::CConnection final : public MidiOutputConnection, public MidiInputConnection {
public:
    CConnection(CLoopbackMidiBackend* backend, CString port, MidiInputHandler* handler)
        : m_pBackend(backend), m_port(std::move(port)), m_pHandler(handler) {}
    // Leaves the open list even when Close was refused, so the backend keeps no pointer to a
    // destroyed object. After a Closed result, or once the backend has gone, there is nothing left
    // to remove.
    ~CConnection() override {
        if (!m_pBackend)
            return;
        std::lock_guard<std::mutex> lock(m_pBackend->m_lock);
        std::erase(m_pBackend->m_open, this);
    }

    bool Send(const BYTE* bytes, size_t count) override {
        return m_pBackend && bytes && count > 0 && m_pBackend->SendFrom(this, bytes, count);
    }
    MidiCloseResult Close() override {
        return m_pBackend ? m_pBackend->CloseConnection(this) : MidiCloseResult::Closed;
    }
    void Reset() override {}

    const CString& GetPort() const { return m_port; }
    MidiInputHandler* GetHandler() const { return m_pHandler; }
    // The connection has closed, or the backend goes first: it no longer reaches the backend.
    void Detach() { m_pBackend = nullptr; }

private:
    // Not owned; null once detached, after which Send returns false and Close reports Closed.
    CLoopbackMidiBackend* m_pBackend = nullptr;
    CString m_port;
    MidiInputHandler* m_pHandler = nullptr;
};

CLoopbackMidiBackend::CLoopbackMidiBackend(std::vector<CString> outputs, std::vector<CString> inputs)
    : m_outputs(std::move(outputs)), m_inputs(std::move(inputs)) {}

CLoopbackMidiBackend::~CLoopbackMidiBackend() {
    std::lock_guard<std::mutex> lock(m_lock);
    for (CConnection* connection : m_open)
        connection->Detach();
}

bool CLoopbackMidiBackend::IsAvailable() {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_bAvailable;
}

size_t CLoopbackMidiBackend::GetOutputCount() {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_bAvailable ? m_outputs.size() : 0;
}

bool CLoopbackMidiBackend::GetOutputName(size_t index, CString& name) {
    return NameAt(m_outputs, index, name);
}

size_t CLoopbackMidiBackend::GetInputCount() {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_bAvailable ? m_inputs.size() : 0;
}

bool CLoopbackMidiBackend::GetInputName(size_t index, CString& name) {
    return NameAt(m_inputs, index, name);
}

// The list comes in by reference and is read only once the lock is held, since SetPorts may
// replace its contents. A failure leaves name untouched.
bool CLoopbackMidiBackend::NameAt(const std::vector<CString>& names, size_t index, CString& name) const {
    std::lock_guard<std::mutex> lock(m_lock);
    if (!m_bAvailable || m_bFailNames || index >= names.size())
        return false;
    name = names[index];
    return true;
}

CString CLoopbackMidiBackend::ResolveLocked(const MidiPortRequest& port, const std::vector<CString>& names,
                                            const char* virtualName) const {
    // A virtual port gets its fixed name without a look at the lists, so it can open even when
    // they are empty.
    if (port.bVirtual)
        return virtualName;
    const int index = FindMidiPortName(names, port.index, port.name);
    return index < 0 ? CString() : names[static_cast<size_t>(index)];
}

std::unique_ptr<MidiOutputConnection> CLoopbackMidiBackend::OpenOutput(const MidiPortRequest& port) {
    std::lock_guard<std::mutex> lock(m_lock);
    if (!m_bAvailable || m_bRefuseOpen)
        return nullptr;
    CString name = ResolveLocked(port, m_outputs, kVirtualMidiOutputName);
    if (name.IsEmpty())
        return nullptr;
    // The null handler marks an output; Deliver passes over it even when an input has the same
    // port name.
    auto output = std::make_unique<CConnection>(this, std::move(name), nullptr);
    m_open.push_back(output.get());
    return output;
}

std::unique_ptr<MidiInputConnection> CLoopbackMidiBackend::OpenInput(const MidiPortRequest& port,
                                                                     MidiInputHandler* handler) {
    std::lock_guard<std::mutex> lock(m_lock);
    // An input without a handler is refused, because Deliver could not tell it from an output.
    if (!m_bAvailable || m_bRefuseOpen || !handler)
        return nullptr;
    CString name = ResolveLocked(port, m_inputs, kVirtualMidiInputName);
    if (name.IsEmpty())
        return nullptr;
    auto input = std::make_unique<CConnection>(this, std::move(name), handler);
    m_open.push_back(input.get());
    return input;
}

void CLoopbackMidiBackend::SetPorts(std::vector<CString> outputs, std::vector<CString> inputs) {
    std::lock_guard<std::mutex> lock(m_lock);
    // Connections hold their own copy of the port name, so those open on a vanished port still
    // send and receive.
    m_outputs = std::move(outputs);
    m_inputs = std::move(inputs);
}

void CLoopbackMidiBackend::SetAvailable(bool available) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_bAvailable = available;
}

void CLoopbackMidiBackend::SetRefuseOpen(bool refuse) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_bRefuseOpen = refuse;
}

void CLoopbackMidiBackend::SetRefuseClose(bool refuse) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_bRefuseClose = refuse;
}

void CLoopbackMidiBackend::SetStillPlayingOnce() {
    std::lock_guard<std::mutex> lock(m_lock);
    m_bStillPlaying = true;
}

void CLoopbackMidiBackend::SetFailNames(bool fail) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_bFailNames = fail;
}

bool CLoopbackMidiBackend::Deliver(const char* port, const std::vector<BYTE>& bytes) {
    std::lock_guard<std::mutex> lock(m_lock);
    bool delivered = false;
    for (CConnection* connection : m_open) {
        if (!connection->GetHandler() || connection->GetPort() != port)
            continue;
        // Several inputs may be open on one port; each gets the same bytes, and one is enough for
        // a true result.
        connection->GetHandler()->OnMidiMessage(bytes.data(), bytes.size());
        delivered = true;
    }
    return delivered;
}

std::vector<std::vector<BYTE>> CLoopbackMidiBackend::TakeSent(const char* port) {
    std::lock_guard<std::mutex> lock(m_lock);
    std::vector<std::vector<BYTE>> taken;
    // Takes out this port's messages only; those of other ports stay stored for a later call.
    std::erase_if(m_sent, [&](tagSent& sent) {
        if (sent.port != port)
            return false;
        taken.push_back(std::move(sent.bytes));
        return true;
    });
    return taken;
}

int CLoopbackMidiBackend::GetOpenCount(const char* port) const {
    std::lock_guard<std::mutex> lock(m_lock);
    return static_cast<int>(std::count_if(m_open.begin(), m_open.end(), [&](const CConnection* connection) {
        return connection->GetPort() == port;
    }));
}

bool CLoopbackMidiBackend::SendFrom(const CConnection* output, const BYTE* bytes, size_t count) {
    std::lock_guard<std::mutex> lock(m_lock);
    // Copies the bytes and the port name, so the message outlives both the caller's buffer and the
    // connection.
    m_sent.push_back({output->GetPort(), std::vector<BYTE>(bytes, bytes + count)});
    return true;
}

// Under the lock that Deliver holds, so no delivery reaches a handler once its connection has closed.
MidiCloseResult CLoopbackMidiBackend::CloseConnection(CConnection* connection) {
    std::lock_guard<std::mutex> lock(m_lock);
    // Refusal is tested first and leaves the still-playing flag alone. With both set, closes fail
    // until refusal is cleared, then one reports StillPlaying and the next Closed.
    if (m_bRefuseClose)
        return MidiCloseResult::Failed;
    // One flag serves the whole backend: the first close to get here uses it up, be it of an input
    // or an output.
    if (m_bStillPlaying) {
        m_bStillPlaying = false;
        return MidiCloseResult::StillPlaying;
    }
    std::erase(m_open, connection);
    // Without this a second Close would go through the failure flags again instead of reporting
    // Closed.
    connection->Detach();
    return MidiCloseResult::Closed;
}
