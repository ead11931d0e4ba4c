#include "platform/midi/loopback_midi.h"

#include <algorithm>

class CLoopbackMidiBackend::COutput final : public MidiOutputConnection {
public:
    COutput(CLoopbackMidiBackend* backend, CString port) : m_pBackend(backend), m_port(std::move(port)) {}
    ~COutput() override { Forget(); }

    bool Send(const BYTE* bytes, size_t count) override {
        return m_pBackend && bytes && count > 0 && m_pBackend->SendFrom(this, bytes, count);
    }
    MidiCloseResult Close() override {
        return m_pBackend ? m_pBackend->CloseConnection(this) : MidiCloseResult::Closed;
    }
    void Reset() override {}

    const CString& GetPort() const { return m_port; }
    // The backend goes first: the connection no longer reaches it.
    void Detach() { m_pBackend = nullptr; }

private:
    void Forget() {
        if (!m_pBackend)
            return;
        std::lock_guard<std::mutex> lock(m_pBackend->m_lock);
        std::erase(m_pBackend->m_openOutputs, this);
    }

    CLoopbackMidiBackend* m_pBackend = nullptr;
    CString m_port;
};

class CLoopbackMidiBackend::CInput final : public MidiInputConnection {
public:
    CInput(CLoopbackMidiBackend* backend, CString port, MidiInputHandler* handler)
        : m_pBackend(backend), m_port(std::move(port)), m_pHandler(handler) {}
    ~CInput() override { Forget(); }

    MidiCloseResult Close() override {
        return m_pBackend ? m_pBackend->CloseConnection(this) : MidiCloseResult::Closed;
    }
    void Reset() override {}

    const CString& GetPort() const { return m_port; }
    MidiInputHandler* GetHandler() const { return m_pHandler; }
    void Detach() { m_pBackend = nullptr; }

private:
    void Forget() {
        if (!m_pBackend)
            return;
        std::lock_guard<std::mutex> lock(m_pBackend->m_lock);
        std::erase(m_pBackend->m_openInputs, this);
    }

    CLoopbackMidiBackend* m_pBackend = nullptr;
    CString m_port;
    MidiInputHandler* m_pHandler = nullptr;
};

CLoopbackMidiBackend::CLoopbackMidiBackend(std::vector<CString> outputs, std::vector<CString> inputs)
    : m_outputs(std::move(outputs)), m_inputs(std::move(inputs)) {}

CLoopbackMidiBackend::~CLoopbackMidiBackend() {
    std::lock_guard<std::mutex> lock(m_lock);
    for (COutput* output : m_openOutputs)
        output->Detach();
    for (CInput* input : m_openInputs)
        input->Detach();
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
    std::lock_guard<std::mutex> lock(m_lock);
    if (!m_bAvailable || m_bFailNames || index >= m_outputs.size())
        return false;
    name = m_outputs[index];
    return true;
}

size_t CLoopbackMidiBackend::GetInputCount() {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_bAvailable ? m_inputs.size() : 0;
}

bool CLoopbackMidiBackend::GetInputName(size_t index, CString& name) {
    std::lock_guard<std::mutex> lock(m_lock);
    if (!m_bAvailable || m_bFailNames || index >= m_inputs.size())
        return false;
    name = m_inputs[index];
    return true;
}

CString CLoopbackMidiBackend::ResolveLocked(const MidiPortRequest& port, const std::vector<CString>& names,
                                            const char* virtualName) const {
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
    auto output = std::make_unique<COutput>(this, std::move(name));
    m_openOutputs.push_back(output.get());
    return output;
}

std::unique_ptr<MidiInputConnection> CLoopbackMidiBackend::OpenInput(const MidiPortRequest& port,
                                                                     MidiInputHandler* handler) {
    std::lock_guard<std::mutex> lock(m_lock);
    if (!m_bAvailable || m_bRefuseOpen || !handler)
        return nullptr;
    CString name = ResolveLocked(port, m_inputs, kVirtualMidiInputName);
    if (name.IsEmpty())
        return nullptr;
    auto input = std::make_unique<CInput>(this, std::move(name), handler);
    m_openInputs.push_back(input.get());
    return input;
}

void CLoopbackMidiBackend::SetPorts(std::vector<CString> outputs, std::vector<CString> inputs) {
    std::lock_guard<std::mutex> lock(m_lock);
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
    for (CInput* input : m_openInputs) {
        if (input->GetPort() != port)
            continue;
        input->GetHandler()->OnMidiMessage(bytes.data(), bytes.size());
        delivered = true;
    }
    return delivered;
}

std::vector<std::vector<BYTE>> CLoopbackMidiBackend::TakeSent(const char* port) {
    std::lock_guard<std::mutex> lock(m_lock);
    std::vector<std::vector<BYTE>> taken;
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
    const auto outputs = std::count_if(m_openOutputs.begin(), m_openOutputs.end(),
                                       [&](const COutput* output) { return output->GetPort() == port; });
    const auto inputs = std::count_if(m_openInputs.begin(), m_openInputs.end(),
                                      [&](const CInput* input) { return input->GetPort() == port; });
    return static_cast<int>(outputs + inputs);
}

bool CLoopbackMidiBackend::SendFrom(const COutput* output, const BYTE* bytes, size_t count) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_sent.push_back({output->GetPort(), std::vector<BYTE>(bytes, bytes + count)});
    return true;
}

MidiCloseResult CLoopbackMidiBackend::CloseVerdictLocked() {
    if (m_bRefuseClose)
        return MidiCloseResult::Failed;
    if (m_bStillPlaying) {
        m_bStillPlaying = false;
        return MidiCloseResult::StillPlaying;
    }
    return MidiCloseResult::Closed;
}

MidiCloseResult CLoopbackMidiBackend::CloseConnection(COutput* output) {
    std::lock_guard<std::mutex> lock(m_lock);
    const MidiCloseResult result = CloseVerdictLocked();
    if (result == MidiCloseResult::Closed) {
        std::erase(m_openOutputs, output);
        output->Detach();
    }
    return result;
}

// Under the lock that Deliver holds, so no delivery reaches the handler once this has closed.
MidiCloseResult CLoopbackMidiBackend::CloseConnection(CInput* input) {
    std::lock_guard<std::mutex> lock(m_lock);
    const MidiCloseResult result = CloseVerdictLocked();
    if (result == MidiCloseResult::Closed) {
        std::erase(m_openInputs, input);
        input->Detach();
    }
    return result;
}
