#pragma once
// Device hosts: a host owns every port of one family at once and opens the ones named in a bit mask.
// The MIDI host holds a streamer per MIDI output number (the mapper included) and a capture per MIDI
// input number, lets the user change the selection in the MIDI configuration dialog, and routes
// outgoing messages to a port chosen by number. Only ports 0..63 of a family can be selected.

#include <vector>

#include "devices/export.h"
#include "devices/midi_capture.h"
#include "devices/midi_streamer.h"
#include "platform/base/types.h"

class ORVELKIT_API CDeviceHost {
public:
    CDeviceHost() = default;
    virtual ~CDeviceHost();
    CDeviceHost(const CDeviceHost&) = delete;
    CDeviceHost& operator=(const CDeviceHost&) = delete;

    virtual bool Release();
    bool IsReady() const { return m_bReady; }

protected:
    bool m_bReady = false;
};

// The audio counterpart; it has no function.
class ORVELKIT_API CAudioHost : public CDeviceHost {
public:
    virtual bool Configuration();
};

// Runs the MIDI configuration dialog on both masks; true when the user pressed OK. The library's
// dialogs install it; until then there is no dialog to run.
using MidiConfigDialogRunner = bool (*)(ULONGLONG* inputs, ULONGLONG* outputs);
ORVELKIT_API void SetMidiConfigDialogRunner(MidiConfigDialogRunner runner);

class ORVELKIT_API CMidiHost : public CDeviceHost {
public:
    static constexpr int kSelectablePorts = 64;

    CMidiHost() = default;
    ~CMidiHost() override;

    // Every port, closed, and those whose bit is set opened; a ready host is released first. True when
    // every requested port that exists opened (a failed one has its bit cleared).
    virtual bool Initialize(ULONGLONG outputs, ULONGLONG inputs);
    // Closes and drops every port; false when one refused to close.
    bool Release() override;
    // The MIDI configuration dialog on the used masks; cancelled: true and nothing changes. False when
    // not ready or no dialog is installed.
    virtual bool Configuration();

    // Reopens the family after the mask (updated in place: a port that does not open or does not exist
    // has its bit cleared, and the result is false).
    bool SetUsedStreamers(ULONGLONG& mask);
    bool SetUsedCaptures(ULONGLONG& mask);

    // Port i, or null when the host is not ready or i is out of range.
    CMidiStreamer* GetStreamer(int i) const;
    CMidiCapture* GetCapture(int i) const;
    int GetStreamerCount() const { return m_Streamers.count; }
    int GetCaptureCount() const { return m_Captures.count; }
    ULONGLONG GetUsedStreamers() const { return m_Streamers.used; }
    ULONGLONG GetUsedCaptures() const { return m_Captures.used; }

    // To the streamer numbered by bits 24-31 of the message, which sends the low 24 bits.
    bool Output(DWORD message);
    bool Output(int port, DWORD message);
    bool Output(int port, const BYTE* bytes, DWORD length);
    bool Output(int port, __audio_midistream* stream);
    __audio_midistream* PrepareStream(int port, const BYTE* bytes, DWORD length);
    bool UnprepareStream(int port, __audio_midistream* stream);

    // The ports of one family, how many there are and which are in use.
    template <class Port> struct tagFamily {
        std::vector<Port*> ports;
        int count = 0;
        ULONGLONG used = 0;
    };

private:
    // The open streamer numbered port, or null.
    CMidiStreamer* OpenStreamer(int port) const;

    tagFamily<CMidiStreamer> m_Streamers;
    tagFamily<CMidiCapture> m_Captures;
};
