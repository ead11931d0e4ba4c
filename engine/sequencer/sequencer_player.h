#pragma once
// The sequencer player: the song expanded into a time-sorted playback list, played sample-accurately
// by a sample clock that the render callback advances by one for every frame, and a millisecond clock
// on a 1 ms display timer that only moves the position the pages show. It owns the transport and the
// step-recording queue.
//
// Concurrency:
// - The state lock is the engine state lock (GetEngineStateLock): the render callback holds it for a
//   whole block and steps the clock inside it, so an event may stop the song, locate and dispatch MIDI
//   into the engine there. Transport and scheduling take it too, but only to swap in what they built
//   outside it, so no other thread holds it for long.
// - Only the UI thread writes the playback list (always under the lock); the render callback reads it.
// - The display timer writes the elapsed milliseconds and the tick position without a lock; the pages
//   read them and the transport flags the same way (atomics).
// - The queue lock guards the step queue alone; the two locks are never held together.

#include "engine/sequencer/sequencer_event.h"
#include "engine/sequencer/sequencer_midi_sink.h"
#include "engine/sequencer/step_note_queue.h"
#include "engine/sequencer_clock.h"
#include "framework/base/multimedia_timer.h"
#include "model/song.h"
#include "platform/base/sync.h"

#include <atomic>
#include <memory>

class CPatternBank;
class CTrack;

// Transport bits of the flags.
constexpr DWORD kSeqClockRunning = 0x80000000;
constexpr DWORD kSeqOffline = 0x20000000;
constexpr DWORD kSeqActive = 0x00010000;
constexpr DWORD kSeqRecording = 0x00020000;
constexpr DWORD kSeqStepRecording = 0x00040000;
constexpr DWORD kSeqPaused = 0x00080000;
// Every transport bit; each operation clears them before it sets its own.
constexpr DWORD kSeqTransportBits = 0xA00F0000;
constexpr DWORD kSeqInitialFlags = 0x130;

// Milliseconds within which step-recorded notes form one chord (the "Step Recording Capture Window"
// setting, 0..300).
extern int g_nStepCaptureWindow;
constexpr int kDefaultStepCaptureWindow = 100;

class CSequencerPlayer;
// The one player of the program; null while there is none.
extern CSequencerPlayer* g_pSequencer;

class CSequencerPlayer : public ISequencerClock, public ISongPlayer {
public:
    // Plays the song's references to the bank's patterns into the sink (the live engine when none is
    // given). Registers itself as the render callback's clock, the song's player and g_pSequencer.
    CSequencerPlayer(CSong& song, CPatternBank& bank, ISequencerMidiSink* pSink = nullptr);
    ~CSequencerPlayer() override;
    CSequencerPlayer(const CSequencerPlayer&) = delete;
    CSequencerPlayer& operator=(const CSequencerPlayer&) = delete;

    // --- What the pages read, without a lock ---
    DWORD GetFlags() const { return m_dwFlags.load(); }
    bool IsFlagSet(DWORD dwBits) const { return (GetFlags() & dwBits) == dwBits; }
    double GetTickPosition() const { return m_dTickPosition.load(); }
    double GetElapsed() const { return m_dElapsed.load(); }

    // --- Clock and timing ---
    // Restarts the 1 ms display timer; false when the platform refuses.
    bool StartTimer();
    void StopTimer();
    // Rates from the song's tempo and resolution and the DSP sample rate, and the end position at them;
    // the song position stays.
    void UpdateTiming();
    void UpdateEndPosition();
    // After an edit: the next event from where the sample clock stands, and silence. With bLock false
    // the caller holds the state lock.
    void Reseek(bool bLock);

    // --- Transport ---
    bool Play(bool bOffline = false);
    // Halts where the song is while it plays; a second stop (or a stop while stopped) rewinds.
    bool Stop(bool bRewind = false);
    bool Pause();
    bool Record();
    bool StartStepRecording();
    // False for a negative tick or the tick the song stands at.
    bool Locate(double dTick, bool bSeek);
    bool Forward();
    bool Backward();

    // --- Scheduling (UI thread) ---
    void ScheduleSong();
    void ScheduleReference(const CReference* pReference);
    void ScheduleTrack(const CTrack* pTrack);
    // The page calls it before it deletes the reference.
    void RemoveReference(const CReference* pReference);
    // Re-applies mute and solo without rebuilding the list.
    void UpdateMuteMap();

    // --- Step recording ---
    // Only note-ons with a velocity are queued. Any thread.
    void QueueStepNote(const tagMidiShortMessage& note);
    bool GetStepNote(tagMidiShortMessage& note);
    void ResetStepQueue();
    // A note at the time stamp: false when it joins the chord at the current step, true when the
    // position moved on by one step for it.
    bool AdvanceStep(DWORD dwTimeStamp);
    bool InsertRest();
    // One step back; at the start it restarts step recording and returns false.
    bool UndoStep();
    CTrack* GetPendingTrack() const { return m_pPendingTrack; }
    int GetStepNoteLength() const;

    // --- ISongPlayer: changes of this player's song ---
    void UpdateTiming(const CSong& song) override;
    void UpdateEndPosition(const CSong& song) override;
    void ScheduleSong(const CSong& song) override;

    // --- ISequencerClock: the render callback's steps, under the state lock ---
    DWORD GetQuietFrames(DWORD limit) const override;
    void SkipQuietFrames(DWORD frames) override;
    void OnRenderFrame() override;

    // --- Inspection (tests, benchmark), under the state lock or from the UI thread ---
    const CSequencerEventArray& GetPlaybackList() const { return *m_pList; }
    int GetNextEvent() const { return m_nNextEvent; }
    double GetPosition() const { return m_dPosition; }
    double GetEndPosition() const { return m_dEndPosition; }
    double GetSamplesPerTick() const { return m_dSamplesPerTick; }
    double GetTicksPerSample() const { return m_dTicksPerSample; }

private:
    static void OnDisplayTimer(UINT timerId, DWORD_PTR user);

    // Sets the millisecond clock to the elapsed time and the shown tick (caller holds the lock).
    void SetDisplayPosition(double dElapsed, double dTick);
    // Rewinds both clocks to tick 0 and seeks (caller holds the lock).
    void RewindLocked();
    void SeekLocked();
    void DispatchDueEvents(double dOldPosition);
    // The transport's stop without the rescheduling, which the render callback cannot do.
    void StopLocked(bool bRewind);
    void OnSongEnd();
    void RescheduleAndDropPending();
    void SetTransport(DWORD dwClear, DWORD dwSet);

    // Swaps a list built outside the lock in, seeks from the sample clock and silences the engine.
    void InstallList(std::unique_ptr<CSequencerEventArray> pList);
    // The present list without the records the predicate names, ready to take new ones.
    template <typename Drop> std::unique_ptr<CSequencerEventArray> CopyListWithout(Drop drop) const;

    CSong& m_Song;
    CPatternBank& m_Bank;
    CEngineMidiSink m_EngineSink;
    ISequencerMidiSink& m_Sink;

    std::atomic<DWORD> m_dwFlags{kSeqInitialFlags};
    CCriticalSection& m_StateLock;
    CCriticalSection m_QueueLock;
    CMultimediaTimer m_DisplayTimer;
    std::unique_ptr<CSequencerEventArray> m_pList;
    CStepNoteQueue m_StepQueue;

    // Under the state lock.
    int m_nNextEvent = -1;
    double m_dPosition = 0.0;
    double m_dNextEventPosition = 0.0;
    double m_dEndPosition = 0.0;

    // UI thread.
    CTrack* m_pPendingTrack = nullptr;
    DWORD m_dwLastStepTime = 0;

    // The millisecond clock: elapsed = elapsed base + (now - base tick). The transport writes the bases
    // first and the shown values last, between two steps of the write count (odd while it writes). The
    // display timer compares-and-swaps the shown values, so it never overwrites what the transport set
    // after it read them; when the transport wrote the very values it had read (a rewind to 0 seen as
    // 0), the count tells it, and it puts the transport's values back.
    std::atomic<DWORD> m_dwDisplayWrites{0};
    std::atomic<DWORD> m_dwClockBase{0};
    std::atomic<double> m_dElapsedBase{0.0};
    std::atomic<double> m_dTickBase{0.0};
    std::atomic<double> m_dElapsed{0.0};
    std::atomic<double> m_dTickPosition{0.0};
    std::atomic<double> m_dTicksPerMs{0.0};

    double m_dSamplesPerMs = 0.0;
    double m_dTicksPerSample = 0.0;
    double m_dMsPerSample = 0.0;
    double m_dMsPerTick = 0.0;
    double m_dSamplesPerTick = 0.0;
};
