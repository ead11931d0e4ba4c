#pragma once
// The MIDI input thread against a loopback MIDI system (system inputs "Keys A" and "Keys B", outputs
// "Synth A" and "Synth B") and a target that records what the thread hands it, and passes it on to
// another target when given one.

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "engine/midi/midi_ports.h"
#include "platform/midi/loopback_midi.h"

class CRecordingMidiTarget : public IMidiInputTarget {
public:
    explicit CRecordingMidiTarget(IMidiInputTarget* forward = nullptr) : m_pForward(forward) {}

    int GetCurrentChannel() override {
        return m_pForward ? m_pForward->GetCurrentChannel() : m_nChannel.load();
    }
    void DispatchMidi(DWORD message) override {
        if (m_pForward)
            m_pForward->DispatchMidi(message);
        std::lock_guard<std::mutex> lock(m_lock);
        m_dispatched.push_back(message);
        m_changed.notify_all();
    }
    bool IsStepRecording() override {
        return m_pForward ? m_pForward->IsStepRecording() : m_bStepRecording.load();
    }
    void QueueStepNote(const tagMidiShortMessage& note) override {
        if (m_pForward)
            m_pForward->QueueStepNote(note);
        std::lock_guard<std::mutex> lock(m_lock);
        m_stepNotes.push_back(note);
        m_changed.notify_all();
    }

    // Waits (at most ten seconds) until count messages have been dispatched; what was dispatched.
    std::vector<DWORD> WaitForDispatches(size_t count) {
        std::unique_lock<std::mutex> lock(m_lock);
        m_changed.wait_for(lock, std::chrono::seconds(10), [&] { return m_dispatched.size() >= count; });
        return m_dispatched;
    }
    size_t GetDispatchCount() {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_dispatched.size();
    }
    // Waits (at most ten seconds) until count notes have been queued for the step recorder.
    std::vector<tagMidiShortMessage> WaitForStepNotes(size_t count) {
        std::unique_lock<std::mutex> lock(m_lock);
        m_changed.wait_for(lock, std::chrono::seconds(10), [&] { return m_stepNotes.size() >= count; });
        return m_stepNotes;
    }
    std::vector<tagMidiShortMessage> GetStepNotes() {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_stepNotes;
    }

    std::atomic<int> m_nChannel{-1};
    std::atomic<bool> m_bStepRecording{false};

private:
    IMidiInputTarget* m_pForward = nullptr;
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::vector<DWORD> m_dispatched;
    std::vector<tagMidiShortMessage> m_stepNotes;
};

class MidiPortsTest : public ::testing::Test {
protected:
    MidiPortsTest() { SetMidiBackend(&m_midi); }
    ~MidiPortsTest() override { SetMidiBackend(nullptr); }

    CLoopbackMidiBackend m_midi{{"Synth A", "Synth B"}, {"Keys A", "Keys B"}};
    CRecordingMidiTarget m_target;
};
