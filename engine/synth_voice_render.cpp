// The per-sample signal path of a synthesizer voice.

#include "engine/synth_voice.h"

#include "dsp/dsp_hot_loop.h"
#include "dsp/engine_globals.h"
#include "dsp/midi_channel_state.h"
#include "model/part.h"
#include "model/timbre.h"

#include <algorithm>
#include <type_traits>

bool CSynthVoice::GainHasEnded() const {
    // A voice whose gain follows an envelope ends with it; any other gain source sounds until stolen.
    const int gainSource = m_pTimbre->GetModulationSource(13);
    return gainSource >= kModulationEnvelope1 && gainSource <= kModulationEnvelope3 &&
           m_Envelope[gainSource - kModulationEnvelope1].GetState() == kEnvelopeOff;
}

bool CSynthVoice::ControlTick() {
    if (GainHasEnded()) {
        Free();
        return false;
    }
    m_nControlCounter = 1;
    UpdateControl();
    return true;
}

tagVoiceOutput CSynthVoice::ReadOutputStage() const {
    const tagMidiChannelState& state = g_MidiChannelState[PartChannel()];
    const float volume = state.m_fController[kMidiControllerVolume];
    const float pan = 2.0f * state.m_fController[kMidiControllerPan] - 1.0f;
    tagVoiceOutput out;
    out.m_fLeft = volume * m_pPart->GetLeftGain();
    out.m_fRight = volume * m_pPart->GetRightGain();
    if (pan > 0.0f)
        out.m_fLeft *= 1.0f - pan;
    else if (pan < 0.0f)
        out.m_fRight *= 1.0f + pan;
    return out;
}

DSP_HOT_LOOP
void CSynthVoice::RenderChunk(float* __restrict left, float* __restrict right, int frames,
                              const tagVoiceOutput& output) {
    // Stage by stage over the chunk: each block's state stays in registers through its own loop, and
    // the per-sample arithmetic is exactly that of rendering every sample through the whole path.
    float meansA[kVoiceChunk];
    float meansB[kVoiceChunk];
    float a[kVoiceChunk];
    float b[kVoiceChunk];
    float m[kVoiceChunk];
    bool wrappedA[kVoiceChunk];

    // Oscillator A's wraps matter only to a synchronised oscillator B.
    const bool sync = (m_Path.m_nSwitches & kSwitchHardSyncB) != 0;
    m_OscillatorA.RenderMeans(meansA, sync ? wrappedA : nullptr, nullptr, 0.0f, frames);
    m_OscillatorB.RenderMeans(meansB, nullptr, sync ? wrappedA : nullptr, kHardSyncPhase, frames);

    float* y = a; // the filter's output
    if (!RenderPlainPath(meansA, meansB, y, frames)) {
        CDspPdOscillator::HighPassPair(m_OscillatorA, meansA, a, m_OscillatorB, meansB, b, frames);
        MixSources(a, b, m, frames);
        RenderFilter(m_Path.m_nFilterType, m, y, frames);
    }

    const float gainLeft = output.m_fLeft * m_Attenuator.GetLeftGain();
    const float gainRight = output.m_fRight * m_Attenuator.GetRightGain();
    for (int i = 0; i < frames; ++i) {
        const float v = m_Overdrive.Process(y[i]);
        left[i] = gainLeft * v;
        right[i] = gainRight * v;
    }
}

DSP_HOT_LOOP
bool CSynthVoice::RenderPlainPath(const float* __restrict meansA, const float* __restrict meansB,
                                  float* __restrict y, int frames) {
    const tagVoicePath& path = m_Path;
    if ((path.m_nSwitches & (kSwitchWaveshaperA | kSwitchWaveshaperB)) != 0 ||
        path.m_fMixer[kMixRing] > 0.0f || path.m_fMixer[kMixNoise] > 0.0f || frames <= 0)
        return false;
    const float mixA = path.m_fMixer[kMixOscillatorA];
    const float mixB = path.m_fMixer[kMixOscillatorB];
    tagDspHighPass highPassA = m_OscillatorA.GetHighPass();
    tagDspHighPass highPassB = m_OscillatorB.GetHighPass();
    const bool done = m_Filter.VisitChainWithoutFeedback(path.m_nFilterType, [&](auto& chain) {
        // The mixer's sums as MixSources forms them: from 0, each oscillator that is mixed in.
        auto run = [&](auto useA, auto useB) {
            for (int i = 0; i < frames; ++i) {
                const float a = highPassA.Process(meansA[i]);
                const float b = highPassB.Process(meansB[i]);
                float m = 0.0f;
                if constexpr (decltype(useA)::value)
                    m += a * mixA;
                if constexpr (decltype(useB)::value)
                    m += b * mixB;
                y[i] = chain.Process(m);
            }
        };
        if (mixA > 0.0f) {
            if (mixB > 0.0f)
                run(std::true_type{}, std::true_type{});
            else
                run(std::true_type{}, std::false_type{});
        } else if (mixB > 0.0f) {
            run(std::false_type{}, std::true_type{});
        } else {
            run(std::false_type{}, std::false_type{});
        }
    });
    if (!done)
        return false;
    m_OscillatorA.SetHighPassState(highPassA);
    m_OscillatorB.SetHighPassState(highPassB);
    return true;
}

DSP_HOT_LOOP
void CSynthVoice::MixSources(const float* __restrict a, const float* __restrict b, float* __restrict m,
                             int frames) {
    for (int i = 0; i < frames; ++i)
        m[i] = 0.0f;
    const float* mixer = m_Path.m_fMixer;
    if (mixer[kMixOscillatorA] > 0.0f) {
        if (m_Path.m_nSwitches & kSwitchWaveshaperA)
            for (int i = 0; i < frames; ++i)
                m[i] += m_WaveshaperA.Process(a[i]) * mixer[kMixOscillatorA];
        else
            for (int i = 0; i < frames; ++i)
                m[i] += a[i] * mixer[kMixOscillatorA];
    }
    if (mixer[kMixOscillatorB] > 0.0f) {
        if (m_Path.m_nSwitches & kSwitchWaveshaperB)
            for (int i = 0; i < frames; ++i)
                m[i] += m_WaveshaperB.Process(b[i]) * mixer[kMixOscillatorB];
        else
            for (int i = 0; i < frames; ++i)
                m[i] += b[i] * mixer[kMixOscillatorB];
    }
    if (mixer[kMixRing] > 0.0f) {
        // The ring takes the oscillators before the waveshapers.
        for (int i = 0; i < frames; ++i)
            m[i] += 2.0f * m_RingInputA.Process(a[i]) * mixer[kMixRing] * m_RingInputB.Process(b[i]);
    }
    // The generator stands still while the noise is muted.
    if (mixer[kMixNoise] > 0.0f)
        for (int i = 0; i < frames; ++i)
            m[i] += m_Noise.Render() * mixer[kMixNoise];
}

DSP_HOT_LOOP
void CSynthVoice::RenderFilter(int type, const float* __restrict m, float* __restrict y, int frames) {
    // One loop per type, so the filter's state and the type test leave the sample loop.
    switch (type) {
    case kFilterMoogLowpass:
        for (int i = 0; i < frames; ++i)
            y[i] = m_Ladder.Render(m[i]);
        break;
    default:
        m_Filter.RenderBlock(type, m, y, frames);
        break;
    }
}

int CSynthVoice::NextChunk(int left) {
    // The control-rate gate: an update at every (mask + 1)th sample, the first right after a note-on.
    const std::int32_t mask = g_nControlRateMask;
    const std::int32_t phase = m_nControlCounter & mask;
    int run;
    if (phase == 0) {
        if (!ControlTick())
            return 0;
        run = mask + 1;
    } else {
        run = mask + 1 - phase;
    }
    run = std::min({run, left, kVoiceChunk});
    m_nControlCounter += phase == 0 ? run - 1 : run;
    return run;
}

bool CSynthVoice::Render(float* __restrict left, float* __restrict right, int frames) {
    // The part's gains and the channel's volume and pan change only between blocks or at a dispatched
    // event, which ends the run.
    return RenderFrom(left, right, 0, frames, ReadOutputStage());
}

bool CSynthVoice::RenderFrom(float* __restrict left, float* __restrict right, int start, int frames,
                             const tagVoiceOutput& output) {
    int done = start;
    while (done < frames) {
        const int run = NextChunk(frames - done);
        if (run == 0) {
            for (; done < frames; ++done)
                left[done] = right[done] = 0.0f;
            return false;
        }
        RenderChunk(left + done, right + done, run, output);
        done += run;
    }
    return true;
}
