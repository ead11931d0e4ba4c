#pragma once
// The real-time synthesizer: 32 voices, 20 drum voices, a preview voice, a test tone, two delays and the
// audio streamer that pulls rendered blocks from it. Every MIDI short message that should sound enters
// through DispatchMidi, from the UI thread, the MIDI input thread or the sequencer inside the render
// callback.
//
// Concurrency: every operation that changes voice, drum, delay, channel or DSP state takes the engine
// state lock (GetEngineStateLock), which the render callback holds for a whole block, so none of them
// overlaps a block or another. The lock is recursive: the sequencer's due events call DispatchMidi
// inside the block. Drum samples are read and converted outside it and swapped in. StartAudio, StopAudio
// and the destructor stop the streamer and must never be called with the lock held.

#include "dsp/dsp_oscillator.h"
#include "dsp/engine_globals.h"
#include "engine/delay_effect.h"
#include "engine/sample_voice.h"
#include "engine/streamer_link.h"
#include "engine/synth_voice.h"
#include "engine/voice_lanes.h"
#include "model/engine_link.h"
#include "model/performance.h"
#include "platform/base/types.h"

#include <atomic>
#include <cstdint>

class CAudioStreamer;
class CDrumkit;
class CPerformanceBank;
class CWaveBank;
struct tagAudioStreamerConfig;

constexpr int kDrumVoiceCount = 20;

// The document's data the engine plays; each pointer may be null while a test does without it.
struct tagEngineModel {
    CPerformanceBank* m_pPerformances = nullptr;
    CWaveBank* m_pWaves = nullptr;
    CDrumkit* m_pDrumkit = nullptr;
};

// The text shown when no audio streamer could be created.
extern const char* const g_pszAudioInitFailed;
// Tells the user that the audio hardware could not be initialised (the application closes its splash
// window and shows g_pszAudioInitFailed); installed by the application, none by default.
using AudioFailureHandler = void (*)();

class CSynthEngine {
public:
    // Loads all drum voices and both delays from the model, registers itself as g_pSynthEngine and as
    // the data model's engine link.
    explicit CSynthEngine(const tagEngineModel& model);
    ~CSynthEngine();
    CSynthEngine(const CSynthEngine&) = delete;
    CSynthEngine& operator=(const CSynthEngine&) = delete;

    // --- MIDI ---
    // Channel state, program changes, drums, note-on in every listening part, note-off; posts feedback.
    void DispatchMidi(DWORD message);
    // Starts the note in one part: the first free voice, else the oldest sounding one is stolen.
    void NoteOn(DWORD message, int partIndex);
    // Releases every voice on the message's channel and note, then posts the note-off once.
    void NoteOff(DWORD message);
    // Restarts every drum whose definition has the message's note.
    void TriggerDrum(DWORD message);
    // Frees every voice, restarts the note serials and zeroes both delay lines; drums play on.
    void AllVoicesOff();
    void ResetControllers();
    // The channel the user plays on: the current track's on the sequencer page (-1 for "Thru"), the
    // current part's elsewhere. The feedback rule and the MIDI input's channel mapping compare with it.
    int CurrentChannel() const;

    // Clamped to 1..32; a change silences the voices first.
    static void SetPolyphony(int count);
    // A power of two 1..1024 (others are ignored); a change silences the voices first.
    static void SetControlRate(int divisor);
    void SetRateDivisor(int divisor);
    // Bit i for every voice i below the polyphony that is allocated (sounding or releasing).
    DWORD GetActiveVoices() const;

    // --- Drums, preview, delays ---
    // Drum voice i (0..19) from drum definition i and the current performance; reload loads its wave.
    // Returns the reload's result, false without reload.
    bool UpdateDrumVoice(int drum, bool reload);
    void PlayPreviewWave(ULONGLONG id);
    void UpdateDelayA();
    void UpdateDelayB();

    // --- Audio ---
    // Deletes the present streamer, sets the DSP sample rate and creates a streamer with the render
    // callback. Null (and a message to the user) when none could be made or the configuration's rate
    // lies outside kDspMinSampleRate..kDspMaxSampleRate; the engine then has no audio.
    CAudioStreamer* StartAudio(const tagAudioStreamerConfig& config);
    // Renders without a streamer: the caller calls Render (or RenderCallback) with its own buffers.
    // Offline renders, tests and the benchmark use it. Like StartAudio it first deletes the present
    // streamer; false, and no audio, for a rate outside kDspMinSampleRate..kDspMaxSampleRate or NaN.
    bool StartOffline(float sampleRate);
    // Deletes the streamer (or leaves offline rendering); notes are ignored until audio starts again.
    void StopAudio();
    bool HasAudio() const { return m_pStreamer != nullptr || m_bOffline; }
    CAudioStreamer* GetStreamer() const { return m_pStreamer; }
    // The configuration the present streamer was created with (defaults applied); all zero while none.
    void GetStreamerConfig(tagAudioStreamerConfig* config) const;
    static void SetStreamerFactory(AudioStreamerFactory factory);
    static void SetAudioFailureHandler(AudioFailureHandler handler);
    // The window the streamers are created for (the application's main window).
    static void SetMainWindow(HWND hWnd);

    // The callback handed to the streamer: renders into channels[0] and channels[1] (null for mono
    // output) through g_pSynthEngine, under the engine state lock, with flush-to-zero on.
    static void RenderCallback(float** channels, DWORD frames);
    // One block into the two buffers; right may be null. Takes the engine state lock.
    void Render(float* left, float* right, DWORD frames);

    // Voices render side by side where they can (the default); off, each renders alone. Both give the
    // same bits: tests compare the two.
    void SetVoiceLanes(bool on) { m_bVoiceLanes = on; }

    // --- Metering (the mixer page) ---
    void SetPartMetering(bool on) { m_bPartMetering.store(on, std::memory_order_relaxed); }
    bool IsPartMetering() const { return m_bPartMetering.load(std::memory_order_relaxed); }
    float GetPartPeak(int part) const { return m_fPartPeak[part].load(std::memory_order_relaxed); }
    float GetDrumPeak() const { return m_fDrumPeak.load(std::memory_order_relaxed); }
    float GetLeftPeak() const { return m_fLeftPeak.load(std::memory_order_relaxed); }
    float GetRightPeak() const { return m_fRightPeak.load(std::memory_order_relaxed); }

    // --- Inspection ---
    const CSynthVoice& GetVoice(int i) const { return m_Voices[i]; }
    const CSampleVoice& GetDrumVoice(int i) const { return m_DrumVoices[i]; }
    const CSampleVoice& GetPreviewVoice() const { return m_PreviewVoice; }
    const CDspDelay& GetDelayA() const { return m_DelayA; }
    const CDspDelay& GetDelayB() const { return m_DelayB; }
    const CDspOscillator& GetTestTone() const { return m_TestTone; }
    std::uint32_t GetNoteSerialCounter() const { return m_nNoteSerial; }
    const tagEngineModel& GetModel() const { return m_Model; }

private:
    class CLink : public IEngineLink {
    public:
        explicit CLink(CSynthEngine& engine) : m_Engine(engine) {}
        void UpdateDrumVoice(int nDrum, bool bReload) override { m_Engine.UpdateDrumVoice(nDrum, bReload); }
        void UpdateDelayA() override { m_Engine.UpdateDelayA(); }
        void UpdateDelayB() override { m_Engine.UpdateDelayB(); }

    private:
        CSynthEngine& m_Engine;
    };

    // The scratch of one run of frames, preallocated with the engine.
    static constexpr int kRunFrames = 64;
    // Longer runs would not fit a voice's lane, and every voice would render alone.
    static_assert(kRunFrames <= kLaneFrames);
    struct tagRunBuffers {
        float m_fVoiceLeft[kMaxPolyphony][kRunFrames];
        float m_fVoiceRight[kMaxPolyphony][kRunFrames];
        float m_fSendALeft[kRunFrames];
        float m_fSendARight[kRunFrames];
        float m_fSendBLeft[kRunFrames];
        float m_fSendBRight[kRunFrames];
        float m_fDelayALeft[kRunFrames];
        float m_fDelayARight[kRunFrames];
        float m_fDrumSum[kRunFrames];
        float m_fPartSum[kPartCount][kRunFrames];
        float m_fDiscardRight[kRunFrames];
        // The steady groups' runs, by group; each is cleared when a run first takes it.
        tagSteadyRun m_SteadyRuns[kMaxPolyphony];
    };
    struct tagBlockPeaks {
        float m_fPart[kPartCount] = {};
        float m_fDrum = 0.0f;
        float m_fLeft = 0.0f;
        float m_fRight = 0.0f;
    };

    CPerformance* CurrentPerformance() const;
    bool WantsFeedback(DWORD message, DWORD kind) const;
    void ProgramChange(int channel, int program);
    void ApplyDelay(CDspDelay& delay, bool b);
    void RenderBlock(float* left, float* right, DWORD frames);
    void RenderRun(float* left, float* right, int frames, CPerformance* performance, bool metering,
                   tagBlockPeaks& peaks);
    void RenderTestTone(float* left, float* right, DWORD frames, CPerformance* performance);

public:
    // Where the voices' frames go: the outputs, and the delays' sends while they take them (null otherwise).
    struct tagBusTargets {
        float* m_pLeft;
        float* m_pRight;
        float* m_pSendALeft;
        float* m_pSendARight;
        float* m_pSendBLeft;
        float* m_pSendBRight;
    };
    // One voice's rows of a run, its send gains and (while metering) its part's meter sum.
    struct tagVoiceRows {
        const float* m_pLeft;
        const float* m_pRight;
        float m_fGainA;
        float m_fGainB;
        float* m_pSum;
    };

private:
    // The voices' held-back runs, side by side where their keys agree; steady voices' control updates
    // run side by side too, in the lanes they are bound to.
    void RenderHeldVoices(const bool* held, const bool* steady, int frames);
    // A steady voice into a free lane of its key's control group (a new group when none has one), and
    // back: its blocks hold its state again. Whatever touches a voice's blocks unbinds it first.
    void BindVoice(int i);
    // Every steady voice not bound yet, in the order of its control phase.
    void BindVoicesByPhase(const bool* steady);
    void UnbindVoice(int i);
    void UnbindVoices();
    // The voices' runs, in the order given, into the outputs, the sends and (where a voice's sum is not
    // null) its part's meter sum; metering takes a sum for every voice or for none.
    static void AddVoices(const tagVoiceRows* voices, int count, const tagBusTargets& bus, int frames);
    void DeleteStreamer();

    tagEngineModel m_Model;
    CLink m_Link{*this};
    CAudioStreamer* m_pStreamer = nullptr;
    bool m_bOffline = false;
    // The streamer configuration's six fields, kept as plain words so this header needs no device header.
    DWORD m_dwConfig[6] = {};
    CSynthVoice m_Voices[kMaxPolyphony];
    CSampleVoice m_DrumVoices[kDrumVoiceCount];
    CSampleVoice m_PreviewVoice;
    CDspOscillator m_TestTone;
    CDspDelay m_DelayA;
    CDspDelay m_DelayB;
    std::uint32_t m_nNoteSerial = 0;
    std::atomic<float> m_fPartPeak[kPartCount] = {};
    std::atomic<float> m_fDrumPeak{0.0f};
    std::atomic<float> m_fLeftPeak{0.0f};
    std::atomic<float> m_fRightPeak{0.0f};
    std::atomic<bool> m_bPartMetering{false};
    tagRunBuffers m_Run{};
    tagVoiceLane m_Lanes[kMaxPolyphony];
    CLaneScratch m_LaneScratch;
    // Each voice's steady control group and lane while it is bound; -1 when not.
    int m_nSteadyGroup[kMaxPolyphony];
    int m_nSteadyLane[kMaxPolyphony] = {};
    bool m_bVoiceLanes = true;
};
