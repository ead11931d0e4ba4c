/*
 * Opens and closes the MIDI output and input, and ties the input thread to the input port. Both
 * port objects are made closed and kept until the destructor, so opening and closing reuse the
 * same two objects. The input is opened before its thread starts, and the thread is joined before
 * the input closes. A failed open goes through one handler and comes back as false.
 */
#include "engine/midi/midi_ports.h"

#include <atomic>
#include <new>

const char* const g_pszMidiOutputInitFailed = "The MIDI output could not be initialized.";
const char* const g_pszMidiInputInitFailed = "The MIDI input could not be initialized.";

// The constructor obtains the default target, a function-local static, which is therefore
// completed first and destroyed after this object. The destructor can still join a thread that is
// calling it.
CMidiPorts g_MidiDevices;

namespace {

std::atomic<MidiFailureHandler> s_failureHandler{nullptr};

// Throws instead of returning null, so the other methods use both port pointers without a check.
template <class Port> Port* MakeClosed(Port* (*factory)(DWORD)) {
    Port* port = factory(kMidiDeviceClosed);
    if (!port)
        throw std::bad_alloc();
    return port;
}

// Through the library's Delete; a port that refuses to close is torn down by its destructor instead,
// so nothing is left behind.
void DeletePort(CMidiEndpoint* port) {
    if (!port->Delete())
        delete port;
}

} // namespace

CMidiPorts::CMidiPorts(int outputId, int inputId, IMidiInputTarget* target)
    : m_Target(target ? *target : GetEngineMidiTarget()), m_pOutput(MakeClosed(&CreateMidiStreamer)),
      m_pInput(MakeClosed(&CreateMidiCapture)) {
    // Opened here rather than by the factories, so that an open input also has its thread.
    if (outputId >= 0)
        OpenOutput(outputId);
    if (inputId >= 0)
        OpenInput(inputId);
}

CMidiPorts::~CMidiPorts() {
    // Ends the input thread before the ports it reads are deleted.
    Close();
    DeletePort(m_pOutput);
    DeletePort(m_pInput);
}

void CMidiPorts::SetFailureHandler(MidiFailureHandler handler) {
    s_failureHandler.store(handler);
}

// The result is false in every case, so a caller can report and return in one statement. Without a
// handler the text is dropped.
bool CMidiPorts::Fail(const char* text) {
    if (const MidiFailureHandler handler = s_failureHandler.load())
        handler(text);
    return false;
}

bool CMidiPorts::Open(int outputId, int inputId, const char* outputName, const char* inputName) {
    // Kept in two variables because a direct && would skip the input after a failed output.
    const bool outputOpened = OpenOutput(outputId, outputName);
    const bool inputOpened = OpenInput(inputId, inputName);
    return outputOpened && inputOpened;
}

bool CMidiPorts::Close() {
    const bool outputClosed = CloseOutput();
    const bool inputClosed = CloseInput();
    return outputClosed && inputClosed;
}

bool CMidiPorts::OpenOutput(int id, const char* storedName) {
    // An output that refuses to close ends the attempt here, before another device is looked up.
    if (m_pOutput->IsReady() && !m_pOutput->Destroy())
        return Fail(g_pszMidiOutputInitFailed);
    if (id < 0)
        return true;
    const DWORD number = CMidiStreamer::FindDeviceNumber(static_cast<DWORD>(id), storedName);
    if (number == kMidiDeviceClosed || !m_pOutput->Create(number))
        return Fail(g_pszMidiOutputInitFailed);
    return true;
}

bool CMidiPorts::CloseOutput() {
    return !m_pOutput->IsReady() || m_pOutput->Destroy();
}

bool CMidiPorts::OpenInput(int id, const char* storedName) {
    if (!CloseInput())
        return Fail(g_pszMidiInputInitFailed);
    if (id < 0)
        return true;
    const DWORD number = CMidiCapture::FindDeviceNumber(static_cast<DWORD>(id), storedName);
    if (number == kMidiDeviceClosed || !m_pInput->Create(number))
        return Fail(g_pszMidiInputInitFailed);
    // The stop event must exist before the thread starts, since InputThread reads it on its first
    // pass.
    m_pStopEvent = std::make_unique<CEvent>(false, false);
    m_pThread = std::make_unique<CThread>();
    if (!m_pThread->Create(&CMidiPorts::InputThread, this, false, CThread::Priority::TimeCritical)) {
        // Undoes the steps so far, leaving no thread and no stop event for a later CloseInput to
        // deal with.
        m_pThread.reset();
        m_pStopEvent.reset();
        m_pInput->Destroy();
        return Fail(g_pszMidiInputInitFailed);
    }
    return true;
}

bool CMidiPorts::CloseInput() {
    // The thread goes first: it waits on the capture's event and drains its queue, so the capture must
    // outlive it.
    if (m_pThread) {
        m_pStopEvent->Set();
        // The join precedes both resets because the thread reads the stop event again before each
        // wait.
        m_pThread->Join(INFINITE);
        m_pThread.reset();
        m_pStopEvent.reset();
    }
    // An input that was not open counts as closed successfully.
    return !m_pInput->IsReady() || m_pInput->Destroy();
}
