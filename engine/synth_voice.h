#pragma once
// One synthesizer voice: plays one note of one part with that part's timbre. The audio path (two
// phase-distortion oscillators on integrated wavetables, two waveshapers, a ring modulator, noise, the
// mixer, one of nine filters, an overdrive and the output stage) runs per sample; everything slower runs
// in UpdateControl once every g_nControlRateDivisor samples, re-reading the timbre whenever its edit count
// moved, so edits are heard by sounding notes within one control period.
//
// The DSP blocks keep their state from note to note (filters and noise carry over by design); a note-on
// sets only the oscillator phases, the envelopes and the synchronised LFOs.

#include "dsp/dsp_envelope.h"
#include "dsp/dsp_filter.h"
#include "dsp/dsp_ladder_filter.h"
#include "dsp/dsp_level.h"
#include "dsp/dsp_lfo.h"
#include "dsp/dsp_noise.h"
#include "dsp/dsp_oscillator.h"
#include "engine/voice_lane.h"

#include <atomic>
#include <cstdint>

class CPart;
class CTimbre;
class CWaveTable;
struct tagMidiChannelState;

// Source codes 0..138: none, LFO 1-3, envelope 1-3, velocity, key pressure, channel pressure, pitch
// bend, controllers 0..127.
constexpr int kModulationSourceCount = 139;
constexpr int kVoiceLfoCount = 3;
constexpr int kVoiceEnvelopeCount = 3;
constexpr int kVoiceSlotCount = 17; // the timbre's modulation slots

// Per-block values of the output stage that stay put while a block renders: the part's gains and the
// channel's volume and pan change only between blocks or at a dispatched event, which ends a run.
struct tagVoiceOutput {
    float m_fLeft = 0.0f; // MIDI volume x part gain x the pan's attenuation, left
    float m_fRight = 0.0f;
};

// How the audio path runs until the next control update: the timbre's switches, filter type and mixer
// levels as the update read them. Blocks the path does not use are not updated either; an edit that
// brings one in is heard from the next update, which refreshes it first.
struct tagVoicePath {
    std::int32_t m_nSwitches = 0;
    int m_nFilterType = 0;
    float m_fMixer[kMixLevels] = {};
};

// What the control update takes from the timbre, the note's key and the part's channel, kept while the
// timbre's edit count stands: a steady timbre costs the update only what moves from tick to tick.
struct tagVoiceControlCache {
    bool m_bValid = false; // cleared at every note-on
    std::uint32_t m_nEditCount = 0;
    int m_nChannel = -1; // the channel state the slot pointers read
    std::uint8_t m_nSlotSource[kVoiceSlotCount] = {};
    const float* m_pSlotSource[kVoiceSlotCount] = {};
    float m_fDepth[kVoiceSlotCount] = {}; // the parameter each slot's source is scaled by
    float m_fPitchOffset[2] = {};         // the timbre's tuning of oscillator A and B
    float m_fPitchBase[2] = {};           // the key or the fixed base
    float m_fDistortion[2] = {};
    std::int32_t m_nShape[2] = {};
    float m_fCutoffBase = 0.0f; // the cutoff with its keytrack
    float m_fGainScale = 0.0f;  // the level with its keytrack
    float m_fPanOffset = 0.0f;
};

// Samples a voice renders stage by stage in one go, at most.
constexpr int kVoiceChunk = 64;

// Oscillator B restarts here when oscillator A wraps with hard sync on.
constexpr float kHardSyncPhase = 0.375f;

class CSynthVoice {
public:
    CSynthVoice();
    CSynthVoice(const CSynthVoice&) = delete;
    CSynthVoice& operator=(const CSynthVoice&) = delete;

    // Note-on into this voice (free or stolen): sources cleared, the note's fields, synchronised LFOs
    // restarted, the wavetables selected, one control update, oscillator phases and envelopes started;
    // the active flag is set last.
    void Start(std::uint32_t serial, std::uint32_t message, int partIndex, CPart* part,
               const CWaveTable* waveA, const CWaveTable* waveB);
    // Note-off: every envelope releases from where it stands (from its delay stage it goes off at once).
    void Release();
    // Active false, serial 0.
    void Free();

    // The control-rate update: LFOs and envelopes step, the sources refresh from the channel state, the
    // 17 modulation slots are evaluated and the parameters of every block the audio path uses are written
    // (those that follow the timbre alone only after an edit of it or at a note-on).
    void UpdateControl();

    // Renders frames samples into the buffers (overwriting them). Returns false when the voice freed
    // itself in the block; the frames after that are 0.
    bool Render(float* __restrict left, float* __restrict right, int frames);
    // A run of at most kLaneFrames frames held back in lane: its control updates run now, its audio path
    // later beside other voices' (RenderVoiceLanes), its output stage in FinishRun. False when nothing
    // was held: the voice freed itself at the run's first update, and the run is silent.
    bool HoldRun(tagVoiceLane& lane, int frames);
    // Once the lanes have rendered the held samples into the lane's rows (left and right): the rest of the
    // run, rendered alone, or silent when the voice freed itself.
    void FinishRun(const tagVoiceLane& lane, float* __restrict left, float* __restrict right, int frames);
    // The states of the audio path, out for the lanes and back.
    tagLaneState GetLaneState() const;
    void SetLaneState(const tagLaneState& state, const tagLaneKey& key);
    // True when this run's control updates need nothing the voice does not hold already: its control
    // cache is that of the timbre's present edit and its part's channel stands. The key of its run is
    // then known before its updates, which can run side by side with other steady voices'.
    bool IsSteady() const;
    tagLaneKey GetLaneKey() const { return LaneKey(); }
    // The control rate of the LFOs and envelopes.
    void SetControlDivisor(std::int32_t divisor);
    // Samples since the last control update (counted past the rate after a change of it).
    std::int32_t GetControlCounter() const { return m_nControlCounter; }

    bool IsActive() const { return m_bActive; }
    std::uint32_t GetSerial() const { return m_nSerial.load(std::memory_order_relaxed); }
    std::uint32_t GetMessage() const { return m_nMessage; }
    int GetChannel() const { return static_cast<int>(m_nMessage & 0x0F); }
    int GetNote() const { return static_cast<int>((m_nMessage >> 8) & 0x7F); }
    int GetPartIndex() const { return m_nPartIndex; }
    CPart* GetPart() const { return m_pPart; }
    const CTimbre* GetTimbre() const { return m_pTimbre; }
    float GetKey() const { return m_fKey; }
    // Source code 0..138 as the last control update saw it; codes above 138 (damaged files) read 0.
    float GetSource(int code) const;

    const CDspPdOscillator& GetOscillatorA() const { return m_OscillatorA; }
    const CDspPdOscillator& GetOscillatorB() const { return m_OscillatorB; }
    const CDspBandFilter& GetFilter() const { return m_Filter; }
    const CDspLadderFilter& GetLadder() const { return m_Ladder; }
    const CDspStereoLevel& GetAttenuator() const { return m_Attenuator; }
    const CDspAmp& GetWaveshaper(int n) const { return n == 0 ? m_WaveshaperA : m_WaveshaperB; }
    const CDspGain& GetRingInput(int n) const { return n == 0 ? m_RingInputA : m_RingInputB; }
    const CDspGain& GetOverdrive() const { return m_Overdrive; }
    const tagVoicePath& GetPath() const { return m_Path; }
    const CDspNoise& GetNoise() const { return m_Noise; }
    const CDspLfo& GetLfo(int n) const { return m_Lfo[n]; }
    const CDspEnvelope& GetEnvelope(int n) const { return m_Envelope[n]; }
    CDspNoise& GetNoise() { return m_Noise; }
    CDspLfo& GetLfo(int n) { return m_Lfo[n]; }

private:
    // Runs the control updates of steady voices side by side, on their blocks' values.
    friend class CSteadyControl;

    float ReadSource(int code, const tagMidiChannelState& state) const;
    // Where source code 0..138 lives; codes above 138 read a constant 0.
    const float* SourceAddress(int code, const tagMidiChannelState& state) const;
    // After an edit of the timbre or at a note-on: the cache and the path read again, then the settings
    // that depend on nothing else written into the blocks.
    void RefreshControlCache(const CTimbre& timbre, std::uint32_t editCount);
    void ApplyTimbreSettings(const CTimbre& timbre);
    // The control update at a gate sample: false when the voice frees itself instead.
    bool ControlTick();
    // Its two halves: the gain follows an envelope that has ended, and the update itself with the edit
    // count the caller read (the timbre's fields are read after it).
    bool GainHasEnded() const;
    void UpdateControl(std::uint32_t editCount);
    // The control cache no longer holds what the timbre's count says: the next update re-reads it.
    bool NeedsRefresh(std::uint32_t editCount) const {
        return !m_ControlCache.m_bValid || m_ControlCache.m_nEditCount != editCount;
    }
    // The next chunk of at most left samples between two control updates, with the update that starts
    // it; 0 when the voice freed itself instead.
    int NextChunk(int left);
    // Frames start .. frames - 1 of a run, chunk by chunk; false when the voice freed itself (the frames
    // after that are 0).
    bool RenderFrom(float* __restrict left, float* __restrict right, int start, int frames,
                    const tagVoiceOutput& output);
    // Samples between two control updates.
    void RenderChunk(float* __restrict left, float* __restrict right, int frames,
                     const tagVoiceOutput& output);
    // The common path in one loop: both high-passes, a mix of the plain oscillators and a filter chain
    // without feedback, so that none of their recurrences waits for another. False, with nothing
    // rendered, for waveshapers, ring, noise, feedback or the other filter types.
    bool RenderPlainPath(const float* __restrict meansA, const float* __restrict meansB, float* __restrict y,
                         int frames);
    // A held run: the key of its first chunk, what each chunk renders with, and what the run keeps.
    tagLaneKey LaneKey() const;
    void RecordChunk(tagVoiceLane& lane, int start, const tagVoiceOutput& output) const;
    void RecordConstants(tagVoiceLane& lane) const;
    // Any path: the oscillators (high-passed) through the waveshapers, ring and noise into the mixer.
    void MixSources(const float* __restrict a, const float* __restrict b, float* __restrict m, int frames);
    void RenderFilter(int type, const float* __restrict m, float* __restrict y, int frames);
    tagVoiceOutput ReadOutputStage() const;
    int PartChannel() const;

    bool m_bActive = false;
    std::int32_t m_nControlCounter = 0;
    // Read without the lock by the voice indicator, so it moves as one atomic word.
    std::atomic<std::uint32_t> m_nSerial{0};
    std::uint32_t m_nMessage = 0;
    int m_nPartIndex = -1;
    CPart* m_pPart = nullptr;
    const CTimbre* m_pTimbre = nullptr;
    float m_fKey = 0.0f;
    // Sources 0..8 live here; 9..138 are read from the part's channel state when the slots are evaluated.
    float m_fSources[9] = {};
    tagVoicePath m_Path;
    tagVoiceControlCache m_ControlCache;

    CDspPdOscillator m_OscillatorA;
    CDspPdOscillator m_OscillatorB;
    CDspAmp m_WaveshaperA;
    CDspAmp m_WaveshaperB;
    CDspGain m_RingInputA;
    CDspGain m_RingInputB;
    CDspNoise m_Noise;
    CDspBandFilter m_Filter;
    CDspLadderFilter m_Ladder;
    CDspGain m_Overdrive;
    CDspStereoLevel m_Attenuator;
    CDspLfo m_Lfo[kVoiceLfoCount];
    CDspEnvelope m_Envelope[kVoiceEnvelopeCount];
};
