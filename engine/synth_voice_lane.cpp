// A synthesizer voice's runs held back for rendering voices side by side (voice_lane.h).

#include "engine/synth_voice.h"

#include "dsp/dsp_hot_loop.h"
#include "dsp/engine_globals.h"
#include "model/timbre.h"

#include <algorithm>
#include <cstring>
#include <tuple>
#include <utility>

namespace {

bool IsLowpass(std::int32_t type) {
    return type == kFilterLowpass24 || type == kFilterLowpass18 || type == kFilterLowpass12;
}

bool IsHighpass(std::int32_t type) {
    return type == kFilterHighpass24 || type == kFilterHighpass12;
}

// The key's filter type: 15 for a selector the filter does not know, which passes the signal.
constexpr std::uint32_t kPassingType = 15;

} // namespace

// Only what selects code in the lanes goes into the key; amounts travel in the chunks and
// constants. Mixer levels therefore count just as above 0 or not, and voices mixing oscillator A
// at 0.2 and 0.9 can still share a group.
tagLaneKey CSynthVoice::LaneKey() const {
    const tagVoicePath& path = m_Path;
    std::uint32_t word = 0;
    if (path.m_fMixer[kMixOscillatorA] > 0.0f) {
        word |= tagLaneKey::kMixA;
        // The waveshaper bit is set only for a source that is mixed in. The ring takes the
        // oscillators before the shapers, so the shaper of a muted oscillator changes nothing and
        // must not split a group.
        if (path.m_nSwitches & kSwitchWaveshaperA)
            word |= tagLaneKey::kShaperA;
    }
    if (path.m_fMixer[kMixOscillatorB] > 0.0f) {
        word |= tagLaneKey::kMixB;
        if (path.m_nSwitches & kSwitchWaveshaperB)
            word |= tagLaneKey::kShaperB;
    }
    if (path.m_fMixer[kMixRing] > 0.0f)
        word |= tagLaneKey::kRing;
    if (path.m_fMixer[kMixNoise] > 0.0f) {
        word |= tagLaneKey::kNoise;
        if (m_Noise.GetColor() < 0.0f)
            word |= tagLaneKey::kPinkNoise;
        else if (m_Noise.GetColor() > 0.0f)
            word |= tagLaneKey::kBlueNoise;
    }
    const std::int32_t type = path.m_nFilterType;
    ELaneFilterForm form = kLaneChain;
    // As CDspBandFilter renders them: feedback still pending from before goes sample by sample too.
    if (IsLowpass(type) && (m_Filter.GetFeedbackGain() != 0.0f || m_Filter.GetFeedback() != 0.0f))
        form = kLaneFeedback;
    // A resonant gain wins over pending feedback here. Without a gain, leftover feedback still has
    // to go through the sample by sample form, and only when both are 0 does the plain chain
    // apply.
    if (IsHighpass(type))
        form = m_Filter.GetFeedbackGain() != 0.0f
                   ? kLaneResonant
                   : (m_Filter.GetFeedback() != 0.0f ? kLaneFeedback : kLaneChain);
    word |= static_cast<std::uint32_t>(form) << tagLaneKey::kFormShift;
    // The type has 4 bits, so a selector out of range must be replaced before the shift: 16 << 10
    // would set bit 14, the lowest bit of oscillator A's mode.
    const std::uint32_t keyType =
        type >= kFilterLowpass24 && type <= kFilterBypass ? static_cast<std::uint32_t>(type) : kPassingType;
    word |= keyType << tagLaneKey::kTypeShift;
    word |= static_cast<std::uint32_t>(m_OscillatorA.GetMode()) << tagLaneKey::kModeAShift;
    word |= static_cast<std::uint32_t>(m_OscillatorB.GetMode()) << tagLaneKey::kModeBShift;
    return {word};
}

// Copies the controls as they stand now, so it has to run after the chunk's control update and
// before the next one. No audio state moves. Each chunk covers at least one sample, so a run of up
// to kLaneFrames samples fits the kLaneChunks entries.
void CSynthVoice::RecordChunk(tagVoiceLane& lane, int start, const tagVoiceOutput& output) const {
    const int k = lane.m_nChunks++;
    lane.m_nStart[k] = start;
    float* v = lane.m_Chunks[k].m_fValue;
    for (const auto& [first, oscillator] :
         {std::pair{kChunkOscillatorA, &m_OscillatorA}, std::pair{kChunkOscillatorB, &m_OscillatorB}}) {
        const tagPdControl control = oscillator->GetControl();
        v[first] = control.m_fIncrement;
        v[first + 1] = control.m_Breakpoints.b;
        v[first + 2] = control.m_Breakpoints.p1;
        v[first + 3] = control.m_Breakpoints.p2;
        v[first + 4] = control.m_Breakpoints.s1;
        v[first + 5] = control.m_Breakpoints.s2;
    }
    v[kChunkHighPassA] = m_OscillatorA.GetCoefficient();
    v[kChunkHighPassB] = m_OscillatorB.GetCoefficient();

    const float tuning = m_Ladder.GetTuning();
    const float term = m_Ladder.GetResonanceTerm();
    const float lower = m_Filter.GetLowerEdge();
    const float upper = m_Filter.GetUpperEdge();
    const float coefficient = m_Filter.GetCoefficient();
    const float feedbackGain = m_Filter.GetFeedbackGain();
    const CDspBandFilter::tagHighpassLoop& loop24 = m_Filter.GetHighpassLoop(4);
    const CDspBandFilter::tagHighpassLoop& loop12 = m_Filter.GetHighpassLoop(2);
    const tagDspHighpassLoops<float> loops{loop24.m_fSolve, loop24.m_fState, loop12.m_fSolve,
                                           loop12.m_fState};
    // Which values are written, and what they mean, depends on the type and form in lane.m_Key, so
    // the key must be set before the first chunk is recorded. The band filters write two values
    // and leave the third slot alone.
    tagLaneFilterValues<float>{tuning, term, lower, upper, coefficient, feedbackGain, loops}.Write(
        lane.m_Key, v + kChunkFilter);
    // The same product RenderChunk forms: the channel and part gains are fixed for the run, while
    // the attenuator is read again for each chunk.
    v[kChunkGainLeft] = output.m_fLeft * m_Attenuator.GetLeftGain();
    v[kChunkGainRight] = output.m_fRight * m_Attenuator.GetRightGain();
}

void CSynthVoice::RecordConstants(tagVoiceLane& lane) const {
    float* v = lane.m_Constants.m_fValue;
    // Clearing first gives the slots of a shaper missing from the key, and the padding after the
    // last constant, a defined 0.
    std::memset(v, 0, sizeof(lane.m_Constants.m_fValue));
    for (int i = 0; i < kMixLevels; ++i)
        v[kConstMixer + i] = m_Path.m_fMixer[i];
    const tagLaneKey key = lane.m_Key;
    for (const auto& [flag, first, shaper] :
         {std::tuple{tagLaneKey::kShaperA, kConstShaperA, &m_WaveshaperA},
          std::tuple{tagLaneKey::kShaperB, kConstShaperB, &m_WaveshaperB}}) {
        if (!key.Has(flag))
            continue;
        const tagDspShaper<float> s = shaper->GetShaper();
        // The order is the layout the lanes read. Ten values fill slots 4 to 13 for shaper A and
        // 14 to 23 for shaper B, so adding one would run into the next block.
        const float values[] = {s.m_fInputGain,         s.m_fHalfCentre,    s.m_fPositiveThreshold,
                                s.m_fNegativeThreshold, s.m_fPositiveLower, s.m_fPositiveUpper,
                                s.m_fNegativeLower,     s.m_fNegativeUpper, s.m_fLimit,
                                s.m_fInverseLimit};
        std::copy(std::begin(values), std::end(values), v + first);
    }
    for (const auto& [first, gain] :
         {std::pair{kConstRingA, &m_RingInputA}, std::pair{kConstRingB, &m_RingInputB},
          std::pair{kConstOverdrive, &m_Overdrive}}) {
        v[first] = gain->GetAmount();
        v[first + 1] = gain->GetLimit();
        v[first + 2] = gain->GetInverseLimit();
    }
    v[kConstNoise] = m_Noise.GetCoefficient();
    // One slot can serve both colours because the key keeps pink and blue noise in different
    // groups.
    v[kConstNoise + 1] =
        key.Has(tagLaneKey::kPinkNoise) ? m_Noise.GetLowpassGain(1) : m_Noise.GetHighpassGain(1);
    v[kConstNoise + 2] = m_Noise.GetFeedbackGain();
    v[kConstResonance] = m_Filter.GetResonance();
    // Hard sync stays out of the key and goes along per lane, so synchronised and free voices can
    // share a group.
    lane.m_bHardSync = (m_Path.m_nSwitches & kSwitchHardSyncB) != 0;
}

tagLaneState CSynthVoice::GetLaneState() const {
    tagLaneState state;
    state.m_OscillatorA = m_OscillatorA.GetRunState();
    state.m_OscillatorB = m_OscillatorB.GetRunState();
    state.m_HighPassA = m_OscillatorA.GetHighPass().m_Stage;
    state.m_HighPassB = m_OscillatorB.GetHighPass().m_Stage;
    for (int k = 0; k < 4; ++k)
        state.m_Filter[k] = m_Filter.GetStage(k);
    state.m_fFeedback = m_Filter.GetFeedback();
    state.m_nNoise = m_Noise.GetState();
    state.m_NoiseStage = m_Noise.GetStage(0);
    state.m_fNoiseFeedback = m_Noise.GetFeedback();
    state.m_Ladder = m_Ladder.GetLadder();
    return state;
}

// Hands the states back once the lanes have rendered. The key must be the one the run was held
// with, since it decides whether the noise and ladder states are taken over.
void CSynthVoice::SetLaneState(const tagLaneState& state, const tagLaneKey& key) {
    m_OscillatorA.SetRunState(state.m_OscillatorA);
    m_OscillatorB.SetRunState(state.m_OscillatorB);
    m_OscillatorA.SetHighPassState({state.m_HighPassA, 0.0f});
    m_OscillatorB.SetHighPassState({state.m_HighPassB, 0.0f});
    m_Filter.SetRunState(state.m_Filter, 4, state.m_fFeedback);
    // The generator stands still while the noise is muted, and the ladder only runs as the filter.
    if (key.Has(tagLaneKey::kNoise)) {
        m_Noise.SetSeed(state.m_nNoise);
        m_Noise.SetRunState(&state.m_NoiseStage, 1, state.m_fNoiseFeedback);
    }
    if (key.FilterType() == kFilterMoogLowpass) {
        m_Ladder.SetLadder(state.m_Ladder);
        // The held run wrote its factors into the chunks, not into the ladder, so they are derived
        // again from the current tuning and resonance term before the voice renders alone.
        m_Ladder.SetFactors(DspLadderFactors(m_Ladder.GetTuning(), m_Ladder.GetResonanceTerm()));
    }
}

// True when the cached controls are valid for the same timbre edit and channel and both
// oscillators already run in their cached shapes. A cached shape of 2 with the oscillator in mode
// 1 gives false.
bool CSynthVoice::IsSteady() const {
    const tagVoiceControlCache& c = m_ControlCache;
    if (!c.m_bValid || c.m_nEditCount != m_pTimbre->GetEditCount() || c.m_nChannel != PartChannel())
        return false;
    // After any update the modes are the selectors' (a selector outside 0..4 leaves the mode).
    for (const auto& [shape, oscillator] :
         {std::pair{c.m_nShape[0], &m_OscillatorA}, std::pair{c.m_nShape[1], &m_OscillatorB}})
        if (shape >= kPdSawtooth && shape <= kPdPulse && shape != oscillator->GetMode())
            return false;
    return true;
}

// Runs the control updates ahead of the audio, stopping early where the path may change. False
// means the voice freed itself before its first sample; the lane then has no key, constants or
// state to render from.
bool CSynthVoice::HoldRun(tagVoiceLane& lane, int frames) {
    const tagVoiceOutput output = ReadOutputStage();
    lane.m_nChunks = 0;
    lane.m_nFrames = frames;
    lane.m_bRestAlone = false;
    lane.m_nRestChunk = 0;

    int done = 0;
    while (done < frames) {
        // The control-rate gate, as NextChunk has it.
        const std::int32_t mask = g_nControlRateMask;
        // The mask works as a power of two less one. With a mask of 15 and a counter of 5, the
        // phase is 5 and 11 samples remain before the next update.
        const std::int32_t phase = m_nControlCounter & mask;
        int run = mask + 1 - phase;
        if (phase == 0) {
            const std::uint32_t editCount = m_pTimbre->GetEditCount();
            // At the start of the run a refresh is harmless, because the key is taken after it.
            // Later, breaking before the update leaves the counter at phase 0, so NextChunk
            // performs that update when the rest renders.
            if (done > 0 && NeedsRefresh(editCount)) {
                // The edit may change the path: what was held renders in the lanes, the rest alone.
                lane.m_nFrames = done;
                lane.m_bRestAlone = true;
                break;
            }
            if (GainHasEnded()) {
                Free();
                if (done == 0)
                    return false;
                // m_bRestAlone stays false, which makes FinishRun fill the remaining samples with
                // silence.
                lane.m_nFrames = done;
                break;
            }
            m_nControlCounter = 1;
            UpdateControl(editCount);
            run = mask + 1;
        }
        run = std::min({run, frames - done, kVoiceChunk});
        // After an update the counter already stands at 1, hence run - 1. With a mask of 15, a
        // full run of 16 ends at 16, phase 0 again; a run cut to 8 ends at 8 and the next chunk
        // continues without an update.
        m_nControlCounter += phase == 0 ? run - 1 : run;
        if (done == 0) {
            lane.m_Key = LaneKey();
        } else if (lane.m_Key.Form() == kLaneResonant && m_Filter.GetFeedbackGain() == 0.0f) {
            // A gain that rounds to 0 at this cutoff: the high-pass takes its plain chain from here.
            lane.m_nFrames = done;
            lane.m_bRestAlone = true;
            // This chunk's update has run and the counter has moved past it, so FinishRun must
            // render exactly this length before going back to NextChunk.
            lane.m_nRestChunk = run;
            break;
        }
        RecordChunk(lane, done, output);
        done += run;
    }
    RecordConstants(lane);
    // Only controls have advanced so far, so these are still the audio states at the start of the
    // run.
    lane.m_State = GetLaneState();
    return true;
}

// Completes the rows after the held samples, with the same frames as HoldRun. A rest that renders
// alone starts from the voice's own states, so SetLaneState must have put the lanes' end states
// back first.
void CSynthVoice::FinishRun(const tagVoiceLane& lane, float* __restrict left, float* __restrict right,
                            int frames) {
    // The lanes rendered the held samples into the rows already.
    int done = lane.m_nFrames;
    if (!lane.m_bRestAlone) {
        for (; done < frames; ++done)
            left[done] = right[done] = 0.0f;
        return;
    }
    const tagVoiceOutput output = ReadOutputStage();
    if (lane.m_nRestChunk > 0) {
        RenderChunk(left + done, right + done, lane.m_nRestChunk, output);
        done += lane.m_nRestChunk;
    }
    // RenderFrom takes the start of the rows and an index, unlike RenderChunk, which takes
    // advanced pointers. It resumes the control gate and silences what is left if the voice ends
    // on the way.
    RenderFrom(left, right, done, frames, output);
}
