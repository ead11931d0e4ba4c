// A synthesizer voice's runs held back for rendering voices side by side (voice_lane.h).

#include "engine/synth_voice.h"

#include "dsp/dsp_hot_loop.h"
#include "dsp/engine_globals.h"
#include "engine/voice_lanes.h"
#include "model/timbre.h"

#include <algorithm>

namespace {

bool IsChainType(std::int32_t type) {
    return type == kFilterLowpass24 || type == kFilterLowpass18 || type == kFilterLowpass12 ||
           type == kFilterHighpass24 || type == kFilterHighpass12;
}

} // namespace

tagLaneState CSynthVoice::GetLaneState() const {
    tagLaneState state;
    state.m_OscillatorA = m_OscillatorA.GetRunState();
    state.m_OscillatorB = m_OscillatorB.GetRunState();
    state.m_HighPassA = m_OscillatorA.GetHighPass().m_Stage;
    state.m_HighPassB = m_OscillatorB.GetHighPass().m_Stage;
    for (int k = 0; k < 4; ++k)
        state.m_Chain[k] = m_Filter.GetStage(k);
    state.m_fFeedback = m_Filter.GetFeedback();
    return state;
}

void CSynthVoice::SetLaneState(const tagLaneState& state) {
    m_OscillatorA.SetRunState(state.m_OscillatorA);
    m_OscillatorB.SetRunState(state.m_OscillatorB);
    m_OscillatorA.SetHighPassState({state.m_HighPassA, 0.0f});
    m_OscillatorB.SetHighPassState({state.m_HighPassB, 0.0f});
    m_Filter.SetRunState(state.m_Chain, 4, state.m_fFeedback);
}

bool CSynthVoice::TakesLaneChunk(tagVoiceLane& lane, bool first) const {
    const tagVoicePath& path = m_Path;
    if ((path.m_nSwitches & (kSwitchWaveshaperA | kSwitchWaveshaperB)) != 0 ||
        path.m_fMixer[kMixRing] > 0.0f || path.m_fMixer[kMixNoise] > 0.0f ||
        !IsChainType(path.m_nFilterType) || m_Filter.GetFeedbackGain() != 0.0f)
        return false;
    const float mixA = path.m_fMixer[kMixOscillatorA];
    const float mixB = path.m_fMixer[kMixOscillatorB];
    if (first) {
        // Feedback still pending from a resonant sample goes sample by sample (CDspBandFilter).
        if (m_Filter.GetFeedback() != 0.0f)
            return false;
        lane.m_nModeA = m_OscillatorA.GetMode();
        lane.m_nModeB = m_OscillatorB.GetMode();
        lane.m_nFilterType = path.m_nFilterType;
        lane.m_bMixA = mixA > 0.0f;
        lane.m_bMixB = mixB > 0.0f;
        lane.m_fMixA = mixA;
        lane.m_fMixB = mixB;
        lane.m_fFeedbackGain = m_Filter.GetFeedbackGain();
        return true;
    }
    return m_OscillatorA.GetMode() == lane.m_nModeA && m_OscillatorB.GetMode() == lane.m_nModeB &&
           path.m_nFilterType == lane.m_nFilterType && mixA == lane.m_fMixA && mixB == lane.m_fMixB;
}

DSP_HOT_LOOP
void CSynthVoice::HoldChunk(tagVoiceLane& lane, int start, int frames, const tagVoiceOutput& output) {
    const bool sync = (m_Path.m_nSwitches & kSwitchHardSyncB) != 0;
    lane.m_ControlA[lane.m_nChunks] = m_OscillatorA.GetControl(false);
    lane.m_ControlB[lane.m_nChunks] = m_OscillatorB.GetControl(sync);
    const float highPassA = m_OscillatorA.GetCoefficient();
    const float highPassB = m_OscillatorB.GetCoefficient();
    const float section = m_Filter.GetCoefficient();
    float* __restrict a = lane.m_fHighPassA + start;
    float* __restrict b = lane.m_fHighPassB + start;
    float* __restrict c = lane.m_fSection + start;
    for (int i = 0; i < frames; ++i) {
        a[i] = highPassA;
        b[i] = highPassB;
        c[i] = section;
    }

    tagLaneChunk& chunk = lane.m_Chunks[lane.m_nChunks++];
    chunk.m_nStart = start;
    chunk.m_nFrames = frames;
    chunk.m_fGainLeft = output.m_fLeft * m_Attenuator.GetLeftGain();
    chunk.m_fGainRight = output.m_fRight * m_Attenuator.GetRightGain();
    chunk.m_fOverdriveAmount = m_Overdrive.GetAmount();
    chunk.m_fOverdriveLimit = m_Overdrive.GetLimit();
    chunk.m_fOverdriveInverse = m_Overdrive.GetInverseLimit();
}

DSP_HOT_LOOP
void CSynthVoice::FinishLane(const tagVoiceLane& lane, float* __restrict left,
                             float* __restrict right) const {
    for (int c = 0; c < lane.m_nChunks; ++c) {
        const tagLaneChunk& chunk = lane.m_Chunks[c];
        const float* y = lane.m_fOutput + chunk.m_nStart;
        float* l = left + chunk.m_nStart;
        float* r = right + chunk.m_nStart;
        // CDspGain::Process with the chunk's overdrive.
        if (chunk.m_fOverdriveAmount == 0.0f) {
            for (int i = 0; i < chunk.m_nFrames; ++i) {
                l[i] = chunk.m_fGainLeft * y[i];
                r[i] = chunk.m_fGainRight * y[i];
            }
        } else {
            const float limit = chunk.m_fOverdriveLimit;
            for (int i = 0; i < chunk.m_nFrames; ++i) {
                const float v = DspClip(y[i], -limit, limit) * chunk.m_fOverdriveInverse;
                l[i] = chunk.m_fGainLeft * v;
                r[i] = chunk.m_fGainRight * v;
            }
        }
    }
}

void CSynthVoice::FlushLane(tagVoiceLane& lane, float* __restrict left, float* __restrict right, int frames) {
    CSynthVoice* voices[kDspLanes] = {this};
    tagVoiceLane* lanes[kDspLanes] = {&lane};
    RenderVoiceLanes(voices, lanes, frames);
    FinishLane(lane, left, right);
    lane.m_nChunks = 0;
}

bool CSynthVoice::RenderOrDefer(float* __restrict left, float* __restrict right, int frames,
                                tagVoiceLane& lane) {
    if (frames > kLaneFrames) {
        Render(left, right, frames);
        return false;
    }
    const tagVoiceOutput output = ReadOutputStage();
    lane.m_nChunks = 0;
    bool holding = true;

    int done = 0;
    while (done < frames) {
        const int run = NextChunk(frames - done);
        if (run == 0) {
            if (holding && done > 0)
                FlushLane(lane, left, right, done);
            for (; done < frames; ++done)
                left[done] = right[done] = 0.0f;
            return false;
        }
        if (holding && !TakesLaneChunk(lane, done == 0)) {
            // The path changed: what was held back renders now, the rest as Render does.
            if (done > 0)
                FlushLane(lane, left, right, done);
            holding = false;
        }
        if (holding)
            HoldChunk(lane, done, run, output);
        else
            RenderChunk(left + done, right + done, run, output);
        done += run;
    }
    return holding;
}
