#pragma once
// A voice's run held back so that voices render side by side. The voice runs its control updates for
// the run first, recording what each chunk between two updates is rendered with; voices whose paths agree
// (the lane key) then render their whole audio path and output stage side by side, one vector lane each
// (voice_lanes.h), into each voice's rows of the run, which go to the outputs in voice order.
//
// A voice stops holding when it frees itself, or before an update that re-reads an edited timbre (its
// path may change there): the lanes render what was held, and the rest of its run renders alone after them.

#include "dsp/dsp_filter.h"
#include "dsp/dsp_ladder_filter.h"
#include "dsp/dsp_lane_events.h"
#include "dsp/dsp_math.h"
#include "dsp/dsp_oscillator.h"

#include <cstdint>

// The longest run a lane holds: the engine's runs.
constexpr int kLaneFrames = kDspRunFrames;
// Chunks of a run: one per control update, and the one in force when the run starts.
constexpr int kLaneChunks = kLaneFrames + 1;

// The mixer's four sources.
enum EMixerLevel { kMixOscillatorA, kMixOscillatorB, kMixRing, kMixNoise, kMixLevels };

// How the voice's filter runs. The low-passes and high-passes without emphasis or pending feedback run as a
// chain whose sections do not wait for the last output; with them each sample feeds the next; a resonant
// high-pass solves for its input within the sample.
enum ELaneFilterForm : std::uint32_t { kLaneChain, kLaneFeedback, kLaneResonant };

// What the voices of one group share: oscillator modes, filter type and form, the mixer's sources, the
// waveshapers and the noise colour, packed into one word.
struct tagLaneKey {
    std::uint32_t m_nWord = 0;

    static constexpr std::uint32_t kMixA = 1u << 0;
    static constexpr std::uint32_t kMixB = 1u << 1;
    static constexpr std::uint32_t kShaperA = 1u << 2; // on an oscillator A that is mixed in
    static constexpr std::uint32_t kShaperB = 1u << 3;
    static constexpr std::uint32_t kRing = 1u << 4;
    static constexpr std::uint32_t kNoise = 1u << 5;
    static constexpr std::uint32_t kPinkNoise = 1u << 6; // colour below 0
    static constexpr std::uint32_t kBlueNoise = 1u << 7; // colour above 0
    static constexpr int kFormShift = 8;                 // 2 bits
    static constexpr int kTypeShift = 10;                // 4 bits; 15 for a type that passes the signal
    static constexpr int kModeAShift = 14;               // 3 bits each
    static constexpr int kModeBShift = 17;

    bool Has(std::uint32_t flag) const { return (m_nWord & flag) != 0; }
    ELaneFilterForm Form() const { return static_cast<ELaneFilterForm>((m_nWord >> kFormShift) & 3u); }
    std::int32_t FilterType() const { return static_cast<std::int32_t>((m_nWord >> kTypeShift) & 15u); }
    std::int32_t ModeA() const { return static_cast<std::int32_t>((m_nWord >> kModeAShift) & 7u); }
    std::int32_t ModeB() const { return static_cast<std::int32_t>((m_nWord >> kModeBShift) & 7u); }
    bool operator==(const tagLaneKey& other) const { return m_nWord == other.m_nWord; }
    // The filter feeds every sample's output into the next: two groups of the key render it side by side,
    // so that neither waits for its own last sample alone.
    bool HasSerialFilter() const {
        const std::int32_t type = FilterType();
        return Form() != kLaneChain || type == kFilterMoogLowpass || type == kFilterBypass;
    }
};

// What one chunk is rendered with, as floats in a fixed order, so that the chunks of eight voices turn into
// vectors by transposing.
constexpr int kChunkOscillatorA = 0; // increment, b, p1, p2, s1, s2
constexpr int kChunkOscillatorB = 6;
constexpr int kChunkHighPassA = 12;
constexpr int kChunkHighPassB = 13;
constexpr int kChunkFilter = 14; // three values, by filter type and form (CSynthVoice::RecordChunk)
constexpr int kChunkGainLeft = 17;
constexpr int kChunkGainRight = 18;
constexpr int kChunkValues = 24; // three rows of eight

struct alignas(32) tagLaneChunk {
    float m_fValue[kChunkValues];
};

// What a filter of the key renders a chunk with (the three values from kChunkFilter), for one voice or
// eight in lanes: the ladder's factors, the band edges, or the coefficient with the feedback gain or the
// resonant high-pass's loop.
template <class T> struct tagLaneFilterValues {
    const T& m_fTuning;
    const T& m_fResonanceTerm;
    const T& m_fLowerEdge;
    const T& m_fUpperEdge;
    const T& m_fCoefficient;
    const T& m_fFeedbackGain;
    const tagDspHighpassLoops<T>& m_Loops;

    void Write(const tagLaneKey& key, T* values) const {
        const std::int32_t type = key.FilterType();
        switch (type) {
        case kFilterMoogLowpass: {
            const tagDspLadderFactors<T> factors = DspLadderFactors(m_fTuning, m_fResonanceTerm);
            values[0] = factors.p;
            values[1] = factors.q;
            values[2] = factors.r;
            return;
        }
        case kFilterBandpass:
        case kFilterBandstop:
            values[0] = m_fLowerEdge;
            values[1] = m_fUpperEdge;
            return;
        case kFilterHighpass24:
        case kFilterHighpass12:
            values[0] = m_fCoefficient;
            if (key.Form() == kLaneResonant) {
                const bool two = type == kFilterHighpass12;
                values[1] = two ? m_Loops.m_fSolve12 : m_Loops.m_fSolve24;
                values[2] = two ? m_Loops.m_fState12 : m_Loops.m_fState24;
            } else {
                values[1] = m_fFeedbackGain;
            }
            return;
        default:
            values[0] = m_fCoefficient;
            values[1] = m_fFeedbackGain;
            return;
        }
    }
};

// What stays put through a held run, in the same form.
constexpr int kConstMixer = 0;   // oscillator A, oscillator B, ring, noise
constexpr int kConstShaperA = 4; // tagDspShaper's ten values
constexpr int kConstShaperB = 14;
constexpr int kConstRingA = 24; // amount, limit, inverse limit
constexpr int kConstRingB = 27;
constexpr int kConstNoise = 30;     // coefficient, stage gain, feedback gain
constexpr int kConstOverdrive = 33; // amount, limit, inverse limit
constexpr int kConstResonance = 36; // the bypass's feedback
constexpr int kConstValues = 40;

struct alignas(32) tagLaneConstants {
    float m_fValue[kConstValues];
};

// The states the audio path carries from sample to sample, copied out of the voice for a run.
struct tagLaneState {
    tagPdRunState m_OscillatorA;
    tagPdRunState m_OscillatorB;
    tagDspStage m_HighPassA;
    tagDspStage m_HighPassB;
    tagDspStage m_Filter[4];
    float m_fFeedback = 0.0f;
    std::uint32_t m_nNoise = 0;
    tagDspStage m_NoiseStage;
    float m_fNoiseFeedback = 0.0f;
    tagDspLadder<float> m_Ladder{};
};

struct tagVoiceLane {
    tagLaneKey m_Key;
    // Samples held: the run's, or fewer when the voice freed itself or the rest of its run renders alone.
    int m_nFrames = 0;
    bool m_bRestAlone = false;
    // The rest's first chunk when its control update ran already (0: the rest starts with an update).
    int m_nRestChunk = 0;
    bool m_bHardSync = false;
    int m_nChunks = 0;
    int m_nStart[kLaneChunks] = {};
    tagLaneChunk m_Chunks[kLaneChunks];
    tagLaneConstants m_Constants;
    tagLaneState m_State;
    // Where the held samples go through the output stage: the voice's rows of the run.
    float* m_pLeft = nullptr;
    float* m_pRight = nullptr;
};
