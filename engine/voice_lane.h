#pragma once
// A voice's run held back so that voices render their common path side by side. While its path
// stays plain (no waveshaper, ring or noise; a low-pass or high-pass chain without feedback) a voice
// runs its control updates for the whole run into its lane, with the coefficients each sample is to be
// rendered with; the oscillators, the high-passes, the mix and the filter chain then run side by side, one
// vector lane each (voice_lanes.h), and the voice applies its output stage chunk by chunk.

#include "dsp/dsp_math.h"
#include "dsp/dsp_oscillator.h"

#include <cstdint>

// The longest run a lane holds: the engine's runs.
constexpr int kLaneFrames = 64;

// The output stage of one control chunk.
struct tagLaneChunk {
    int m_nStart = 0;
    int m_nFrames = 0;
    float m_fGainLeft = 0.0f;
    float m_fGainRight = 0.0f;
    // The overdrive's clip stage: amount 0 passes the signal.
    float m_fOverdriveAmount = 0.0f;
    float m_fOverdriveLimit = 1.0f;
    float m_fOverdriveInverse = 1.0f;
};

// The states the common path carries from sample to sample, copied out of the voice for a run.
struct tagLaneState {
    tagPdRunState m_OscillatorA;
    tagPdRunState m_OscillatorB;
    tagDspStage m_HighPassA;
    tagDspStage m_HighPassB;
    tagDspStage m_Chain[4];
    float m_fFeedback = 0.0f;
};

struct tagVoiceLane {
    // Lanes render together when these agree: the oscillators' modes, the filter type and the
    // oscillators mixed in.
    std::int32_t m_nModeA = 0;
    std::int32_t m_nModeB = 0;
    std::int32_t m_nFilterType = 0;
    bool m_bMixA = false;
    bool m_bMixB = false;
    float m_fMixA = 0.0f;
    float m_fMixB = 0.0f;
    // The filter's feedback gain while the run was held (a zero): a voice that leaves the lanes mid-run
    // has the gain of its next chunk already.
    float m_fFeedbackGain = 0.0f;
    // The coefficients in force at each sample: the oscillators' high-passes and the filter's sections.
    float m_fHighPassA[kLaneFrames];
    float m_fHighPassB[kLaneFrames];
    float m_fSection[kLaneFrames];
    // The filter's output.
    float m_fOutput[kLaneFrames];
    // Per chunk: the output stage, and the control of each oscillator.
    tagLaneChunk m_Chunks[kLaneFrames];
    tagPdControl m_ControlA[kLaneFrames];
    tagPdControl m_ControlB[kLaneFrames];
    int m_nChunks = 0;
};
