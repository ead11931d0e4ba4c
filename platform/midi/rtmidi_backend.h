#pragma once
// MIDI ports on RtMidi. The API is chosen once, on first use: the one QV7_MIDI_API names ("alsa",
// "jack" or "none") when set, else the ALSA sequencer where /dev/snd/seq opens, else JACK when a server
// answers, else none (every list empty: the program runs without MIDI). Long-lived clients list the
// ports, so building a menu makes no client: on ALSA one per direction (RtMidi lists each with an object
// of its own), on JACK one client that is never activated, so the server never wakes it. Every open
// port has a client of its own, named "qv-7". Our own ports are left out of the lists, so the program
// never lists itself.

#include <memory>

#include "platform/midi/midi_backend.h"

class CRtMidiBackend final : public MidiBackend {
public:
    enum class Api { Automatic, Alsa, Jack, None };

    explicit CRtMidiBackend(Api api = Api::Automatic);
    ~CRtMidiBackend() override;
    CRtMidiBackend(const CRtMidiBackend&) = delete;
    CRtMidiBackend& operator=(const CRtMidiBackend&) = delete;

    bool IsAvailable() override;
    size_t GetOutputCount() override;
    bool GetOutputName(size_t index, CString& name) override;
    size_t GetInputCount() override;
    bool GetInputName(size_t index, CString& name) override;
    std::unique_ptr<MidiOutputConnection> OpenOutput(const MidiPortRequest& port) override;
    std::unique_ptr<MidiInputConnection> OpenInput(const MidiPortRequest& port,
                                                   MidiInputHandler* handler) override;

    // The API in use (chosen on the first call): Alsa, Jack or None.
    Api GetApi();

    struct Impl;

private:
    std::unique_ptr<Impl> m_pImpl;
};
