#pragma once
// The program's one MIDI output port and one MIDI input port, and the MIDI input thread. The thread
// waits for messages the input captures, moves each channel message onto the channel the user plays on
// (the current part's, or on the sequencer page the current track's), hands it to the synthesizer and,
// while step recording on the sequencer page, queues it for the step recorder as it arrived. The output
// carries the notes of the page's keyboard to another device or program.
//
// The port objects always exist; a port that could not be opened is a closed one. Open, close and the
// accessors run on the user-interface thread only.

#include <memory>

#include "devices/midi_capture.h"
#include "devices/midi_streamer.h"
#include "engine/midi/midi_input_target.h"
#include "platform/base/event.h"
#include "platform/base/thread.h"

// The texts shown when a MIDI port cannot be opened.
extern const char* const g_pszMidiOutputInitFailed;
extern const char* const g_pszMidiInputInitFailed;
// Tells the user that a MIDI port could not be opened (the application closes its splash window and
// shows the text); installed by the application, none by default.
using MidiFailureHandler = void (*)(const char* text);

class CMidiPorts {
public:
    // Opens output id and input id; an id with the top bit set (-1) leaves that port closed. Messages go
    // to target, the live engine and player (GetEngineMidiTarget) when none is given.
    explicit CMidiPorts(int outputId = -1, int inputId = -1, IMidiInputTarget* target = nullptr);
    // Closes both; the input thread has ended when it returns.
    virtual ~CMidiPorts();
    CMidiPorts(const CMidiPorts&) = delete;
    CMidiPorts& operator=(const CMidiPorts&) = delete;

    // Both are always attempted; true only when both succeed. The names are those kept in the settings
    // beside the numbers (see OpenOutput).
    bool Open(int outputId, int inputId, const char* outputName = nullptr, const char* inputName = nullptr);
    bool Close();

    // Closes the output, then opens id (0 is the mapper, our "QV-7 Out"); id < 0 only closes. With the
    // port name kept in the settings, a port that has moved is found by its name, and one that is gone
    // is not opened. A failure tells the user and returns false.
    bool OpenOutput(int id, const char* storedName = nullptr);
    bool CloseOutput();
    // Closes the input, then opens id (0 is our "QV-7 In") and starts the input thread; id < 0 only
    // closes. Names and failures as for the output.
    bool OpenInput(int id, const char* storedName = nullptr);
    // Stops and joins the input thread, then closes the input; false when the device refused to close.
    bool CloseInput();

    // The page's keyboard sends through the output.
    CMidiStreamer& GetOutput() const { return *m_pOutput; }
    // Read only: the input thread drains it, so only OpenInput and CloseInput may change it.
    const CMidiCapture& GetInput() const { return *m_pInput; }

    // The input thread's procedure, param a CMidiPorts. Ends (0) when the stop event is set; a wait that
    // keeps failing ends it too (1) rather than spinning at real-time priority.
    static DWORD InputThread(void* param);

    static void SetFailureHandler(MidiFailureHandler handler);

private:
    // The input thread's work on one captured message.
    void HandleMessage(const tagMidiShortMessage& captured);
    void DrainInput();
    bool Fail(const char* text);

    IMidiInputTarget& m_Target;
    CMidiStreamer* m_pOutput = nullptr;
    CMidiCapture* m_pInput = nullptr;
    std::unique_ptr<CEvent> m_pStopEvent;
    std::unique_ptr<CThread> m_pThread;
};

// The program's MIDI ports: made with no port open before the program starts, opened by the document.
extern CMidiPorts g_MidiDevices;
