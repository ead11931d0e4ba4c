#pragma once
// Where the MIDI input thread hands what it receives: the synthesizer and the sequencer's step
// recorder. The program's target is the live engine and player, attached once both exist; tests put
// a recorder in its place.

#include <atomic>

#include "devices/midi_short_message.h"
#include "platform/base/types.h"

class CSequencerPlayer;
class CSynthEngine;

class IMidiInputTarget {
public:
    virtual ~IMidiInputTarget() = default;
    // The channel input is moved onto (0..15), or -1 (a track on "Thru", or no engine) to keep each
    // message's own.
    virtual int GetCurrentChannel() = 0;
    virtual void DispatchMidi(DWORD message) = 0;
    // Whether received notes also go to the step recorder.
    virtual bool IsStepRecording() = 0;
    virtual void QueueStepNote(const tagMidiShortMessage& note) = 0;
};

// The engine and the player as the input thread reaches them. Each call reads the attached objects
// anew; while none is attached the calls do nothing.
class CEngineMidiTarget final : public IMidiInputTarget {
public:
    // Either may be null. The application attaches both once they are made.
    void Attach(CSynthEngine* engine, CSequencerPlayer* player);
    // Returns once no call of the input thread uses them any more, so they may be deleted then.
    void Detach();

    int GetCurrentChannel() override;
    void DispatchMidi(DWORD message) override;
    // Step recording on the sequencer page.
    bool IsStepRecording() override;
    void QueueStepNote(const tagMidiShortMessage& note) override;

private:
    // Counts the calls in progress, so that Detach can wait for them to leave.
    class CUse {
    public:
        explicit CUse(std::atomic<int>& users) : m_users(users) { m_users.fetch_add(1); }
        ~CUse() { m_users.fetch_sub(1); }

    private:
        std::atomic<int>& m_users;
    };

    std::atomic<CSynthEngine*> m_pEngine{nullptr};
    std::atomic<CSequencerPlayer*> m_pPlayer{nullptr};
    std::atomic<int> m_nUsers{0};
};

// The program's one target, which g_MidiDevices feeds.
CEngineMidiTarget& GetEngineMidiTarget();
