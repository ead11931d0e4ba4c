#include "platform/midi/rtmidi_backend.h"

#include "platform/midi/midi_port_names.h"

#include <RtMidi.h>
#include <alsa/asoundlib.h>
#include <jack/jack.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <unistd.h>

namespace {

// The listing clients have no ports, so patchbays do not show them; the name keeps "qv-7" itself free
// for the first client that has a port (JACK numbers later clients of one name "qv-7-01", ...).
constexpr const char* kListClientName = "qv-7-list";
constexpr const char* kAlsaSequencerDevice = "/dev/snd/seq";

// libjack and ALSA print to stderr when no server or sequencer is there; the device layer shows no
// messages and writes no log.
void IgnoreJackText(const char*) {}
void IgnoreAlsaText(const char*, int, const char*, int, const char*, ...) {}
void SilenceLibraries() {
    static std::once_flag once;
    std::call_once(once, [] {
        jack_set_error_function(IgnoreJackText);
        jack_set_info_function(IgnoreJackText);
        snd_lib_error_set_handler(IgnoreAlsaText);
    });
}

// RtMidi reports through this once it is set, instead of printing or throwing.
void IgnoreRtMidiError(RtMidiError::Type, const std::string&, void*) {}

bool CanOpenAlsaSequencer() {
    if (access(kAlsaSequencerDevice, F_OK) != 0)
        return false;
    snd_seq_t* seq = nullptr;
    if (snd_seq_open(&seq, "default", SND_SEQ_OPEN_DUPLEX, SND_SEQ_NONBLOCK) < 0)
        return false;
    snd_seq_close(seq);
    return true;
}

// The JACK client that lists the ports. It is never activated, so it has no thread the server wakes
// every cycle; opening it also asks whether a server answers, before RtMidi makes a client of its own,
// which would print when none runs.
jack_client_t* OpenJackLister(std::atomic<bool>* gone) {
    jack_client_t* client = jack_client_open(kListClientName, JackNoStartServer, nullptr);
    if (client)
        jack_on_shutdown(
            client, [](void* flag) { static_cast<std::atomic<bool>*>(flag)->store(true); }, gone);
    return client;
}

CRtMidiBackend::Api ApiFromEnvironment() {
    const char* name = std::getenv("QV7_MIDI_API");
    if (!name || !*name)
        return CRtMidiBackend::Api::Automatic;
    if (std::strcmp(name, "alsa") == 0)
        return CRtMidiBackend::Api::Alsa;
    if (std::strcmp(name, "jack") == 0)
        return CRtMidiBackend::Api::Jack;
    if (std::strcmp(name, "none") == 0 || std::strcmp(name, "null") == 0)
        return CRtMidiBackend::Api::None;
    return CRtMidiBackend::Api::Automatic;
}

// JACK's ports of MIDI type in the order RtMidi numbers them: the ones we can send to (JACK inputs) or
// those we can receive from (JACK outputs).
std::vector<CString> ListJackPorts(jack_client_t* client, bool outputs) {
    std::vector<CString> names;
    const char** ports =
        jack_get_ports(client, nullptr, JACK_DEFAULT_MIDI_TYPE, outputs ? JackPortIsInput : JackPortIsOutput);
    for (const char** port = ports; port && *port; ++port) {
        if (!IsOwnMidiPort(*port))
            names.emplace_back(*port);
    }
    jack_free(ports);
    return names;
}

// The ports one RtMidi object lists, without our own, with their RtMidi numbers. An entry whose name
// cannot be read keeps an empty name.
struct tagListedPorts {
    std::vector<CString> names;
    std::vector<unsigned> numbers;
};

tagListedPorts ListPorts(RtMidi& lister, RtMidi::Api api) {
    tagListedPorts ports;
    const unsigned count = lister.getPortCount();
    for (unsigned i = 0; i < count; ++i) {
        const std::string full = lister.getPortName(i);
        if (IsOwnMidiPort(full))
            continue;
        ports.names.emplace_back(api == RtMidi::LINUX_ALSA ? WithoutAlsaAddress(full) : full);
        ports.numbers.push_back(i);
    }
    return ports;
}

// The RtMidi number of the requested port in this object's own list; -1 when it is gone.
int FindRequestedPort(RtMidi& lister, RtMidi::Api api, const MidiPortRequest& request) {
    const tagListedPorts ports = ListPorts(lister, api);
    const int index = FindMidiPortName(ports.names, request.index, request.name);
    return index < 0 ? -1 : static_cast<int>(ports.numbers[static_cast<size_t>(index)]);
}

// Our virtual port, or a port of our own connected to the requested one; both carry portName. error is
// what RtMidi's error callback sets.
bool OpenRequestedPort(RtMidi& midi, RtMidi::Api api, const MidiPortRequest& request, const char* portName,
                       const std::atomic<bool>& error) {
    if (request.bVirtual) {
        midi.openVirtualPort(portName);
        return !error.load();
    }
    const int number = FindRequestedPort(midi, api, request);
    if (number < 0)
        return false;
    midi.openPort(static_cast<unsigned>(number), portName);
    return !error.load() && midi.isPortOpen();
}

// Any report from RtMidi marks the operation under way as failed.
void RecordRtMidiError(RtMidiError::Type, const std::string&, void* user) {
    static_cast<std::atomic<bool>*>(user)->store(true);
}

class CRtMidiOutputConnection final : public MidiOutputConnection {
public:
    bool Open(RtMidi::Api api, const MidiPortRequest& request) {
        m_pOut = std::make_unique<RtMidiOut>(api, kMidiClientName);
        m_pOut->setErrorCallback(RecordRtMidiError, &m_bError);
        return OpenRequestedPort(*m_pOut, api, request, kVirtualMidiOutputName, m_bError);
    }

    bool Send(const BYTE* bytes, size_t count) override {
        if (!m_pOut || !bytes || count == 0)
            return false;
        m_bError = false;
        try {
            m_pOut->sendMessage(bytes, count);
        } catch (const std::exception&) {
            return false;
        }
        return !m_bError.load();
    }

    MidiCloseResult Close() override {
        m_pOut.reset();
        return MidiCloseResult::Closed;
    }

    // RtMidi hands every message to the system at once; nothing waits.
    void Reset() override {}

private:
    std::atomic<bool> m_bError{false};
    std::unique_ptr<RtMidiOut> m_pOut;
};

class CRtMidiInputConnection final : public MidiInputConnection {
public:
    explicit CRtMidiInputConnection(MidiInputHandler* handler) : m_pHandler(handler) {}

    bool Open(RtMidi::Api api, const MidiPortRequest& request) {
        m_pIn = std::make_unique<RtMidiIn>(api, kMidiClientName);
        m_pIn->setErrorCallback(RecordRtMidiError, &m_bError);
        // System exclusive is dropped; clock and active sensing come through like any short message.
        m_pIn->ignoreTypes(true, false, false);
        m_pIn->setCallback(&CRtMidiInputConnection::OnMessage, this);
        return OpenRequestedPort(*m_pIn, api, request, kVirtualMidiInputName, m_bError);
    }

    // Deleting the RtMidi object ends its reader thread (ALSA) or its client (JACK), so no callback
    // runs once it returns.
    MidiCloseResult Close() override {
        m_pIn.reset();
        return MidiCloseResult::Closed;
    }

    void Reset() override {}

private:
    static void OnMessage(double, std::vector<unsigned char>* message, void* user) {
        if (message && !message->empty())
            static_cast<CRtMidiInputConnection*>(user)->m_pHandler->OnMidiMessage(message->data(),
                                                                                  message->size());
    }

    MidiInputHandler* m_pHandler = nullptr;
    std::atomic<bool> m_bError{false};
    std::unique_ptr<RtMidiIn> m_pIn;
};

} // namespace

struct CRtMidiBackend::Impl {
    Api requested = Api::Automatic;
    std::mutex lock;
    bool chosen = false;
    RtMidi::Api api = RtMidi::UNSPECIFIED; // UNSPECIFIED: no MIDI system
    // ALSA's listing clients (two: RtMidi lists each direction with an object of its own).
    std::unique_ptr<RtMidiIn> listInputs;
    std::unique_ptr<RtMidiOut> listOutputs;
    jack_client_t* jackLister = nullptr;
    std::atomic<bool> jackGone{false}; // the server shut down

    ~Impl() {
        if (jackLister)
            jack_client_close(jackLister);
    }

    bool OpenAlsaListers() {
        try {
            listInputs = std::make_unique<RtMidiIn>(RtMidi::LINUX_ALSA, kListClientName);
            listInputs->setErrorCallback(IgnoreRtMidiError);
            listOutputs = std::make_unique<RtMidiOut>(RtMidi::LINUX_ALSA, kListClientName);
            listOutputs->setErrorCallback(IgnoreRtMidiError);
            return true;
        } catch (const std::exception&) {
            listInputs.reset();
            listOutputs.reset();
            return false;
        }
    }

    // Under the lock.
    void Choose() {
        if (chosen)
            return;
        chosen = true;
        SilenceLibraries();
        const Api wanted = requested == Api::Automatic ? ApiFromEnvironment() : requested;
        const bool automatic = wanted == Api::Automatic;
        if ((wanted == Api::Alsa || (automatic && access(kAlsaSequencerDevice, F_OK) == 0)) &&
            CanOpenAlsaSequencer() && OpenAlsaListers()) {
            api = RtMidi::LINUX_ALSA;
            return;
        }
        if (wanted == Api::Jack || automatic) {
            jackLister = OpenJackLister(&jackGone);
            if (jackLister)
                api = RtMidi::UNIX_JACK;
        }
    }

    RtMidi::Api LiveApi() {
        std::lock_guard<std::mutex> guard(lock);
        Choose();
        return api == RtMidi::UNIX_JACK && jackGone.load() ? RtMidi::UNSPECIFIED : api;
    }

    std::vector<CString> List(bool outputs) {
        std::lock_guard<std::mutex> guard(lock);
        Choose();
        if (api == RtMidi::UNIX_JACK)
            return jackGone.load() ? std::vector<CString>{} : ListJackPorts(jackLister, outputs);
        if (api != RtMidi::LINUX_ALSA)
            return {};
        try {
            return (outputs ? ListPorts(*listOutputs, api) : ListPorts(*listInputs, api)).names;
        } catch (const std::exception&) {
            return {};
        }
    }

    // A port whose name cannot be read is listed with an empty one.
    bool NameAt(bool outputs, size_t index, CString& name) {
        const std::vector<CString> names = List(outputs);
        if (index >= names.size() || names[index].IsEmpty())
            return false;
        name = names[index];
        return true;
    }
};

CRtMidiBackend::CRtMidiBackend(Api api) : m_pImpl(std::make_unique<Impl>()) {
    m_pImpl->requested = api;
}

CRtMidiBackend::~CRtMidiBackend() = default;

CRtMidiBackend::Api CRtMidiBackend::GetApi() {
    switch (m_pImpl->LiveApi()) {
    case RtMidi::LINUX_ALSA:
        return Api::Alsa;
    case RtMidi::UNIX_JACK:
        return Api::Jack;
    default:
        return Api::None;
    }
}

bool CRtMidiBackend::IsAvailable() {
    return m_pImpl->LiveApi() != RtMidi::UNSPECIFIED;
}

size_t CRtMidiBackend::GetOutputCount() {
    return m_pImpl->List(true).size();
}

bool CRtMidiBackend::GetOutputName(size_t index, CString& name) {
    return m_pImpl->NameAt(true, index, name);
}

size_t CRtMidiBackend::GetInputCount() {
    return m_pImpl->List(false).size();
}

bool CRtMidiBackend::GetInputName(size_t index, CString& name) {
    return m_pImpl->NameAt(false, index, name);
}

std::unique_ptr<MidiOutputConnection> CRtMidiBackend::OpenOutput(const MidiPortRequest& port) {
    const RtMidi::Api api = m_pImpl->LiveApi();
    if (api == RtMidi::UNSPECIFIED)
        return nullptr;
    try {
        auto connection = std::make_unique<CRtMidiOutputConnection>();
        if (!connection->Open(api, port))
            return nullptr;
        return connection;
    } catch (const std::exception&) {
        return nullptr;
    }
}

std::unique_ptr<MidiInputConnection> CRtMidiBackend::OpenInput(const MidiPortRequest& port,
                                                               MidiInputHandler* handler) {
    const RtMidi::Api api = m_pImpl->LiveApi();
    if (api == RtMidi::UNSPECIFIED || !handler)
        return nullptr;
    try {
        auto connection = std::make_unique<CRtMidiInputConnection>(handler);
        if (!connection->Open(api, port))
            return nullptr;
        return connection;
    } catch (const std::exception&) {
        return nullptr;
    }
}
