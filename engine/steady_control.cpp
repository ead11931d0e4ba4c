// The control updates of up to eight steady voices side by side, one vector lane each: every step is
// UpdateControl's for every lane, in the same order; branches become selects, and a block recomputes what
// follows from an input only where that input moved, as the voice alone does. Lanes that do not update at
// a chunk, or that stopped, keep their values.

#include "engine/steady_control.h"

#include "dsp/dsp_hot_loop.h"
#include "dsp/dsp_tables.h"
#include "dsp/engine_globals.h"
#include "dsp/midi_channel_state.h"
#include "engine/synth_voice.h"
#include "engine/voice_lane_group.h"
#include "model/timbre.h"

#include <algorithm>
#include <bit>

namespace {

// The pitch scale, key pivot and band width of synth_voice.cpp's update.
constexpr float kPitchModulationScale = 0.1f;
constexpr int kGainSlot = 13;
constexpr int kPanSlot = 16;

tLaneFloat Modulate(tLaneFloat base, tLaneFloat m) {
    return m > 0.0f ? base + (1.0f - base) * m : (m < 0.0f ? base * (1.0f + m) : base);
}

// Where a lane's chunks start within the run and which of them begin with an update, as NextChunk cuts
// them (a run never outlasts one chunk of kVoiceChunk): a leading chunk up to the next update unless the
// run starts on one, then one chunk per update. Chunk 0 starts at 0; chunk k >= lead at first + (k - lead)
// * period.
struct tagLaneSchedule {
    std::int32_t m_nCounter = 0; // the control counter at the run's start
    int m_nLead = 0;             // 1 when chunk 0 starts between updates
    int m_nFirst = 0;            // where the first update falls (frames when none does)
    int m_nChunks = 0;
    int m_nFrames = 0;

    int Start(int k) const { return k < m_nLead ? 0 : m_nFirst + (k - m_nLead) * Period(); }
    int Run(int k) const {
        return std::min(k + 1 < m_nChunks ? Start(k + 1) : m_nFrames, m_nFrames) - Start(k);
    }
    bool Tick(int k) const { return k >= m_nLead; }
    // The control counter before and after chunk k.
    std::int32_t CounterBefore(int k) const {
        if (k == 0)
            return m_nCounter;
        return k == m_nLead ? m_nCounter + m_nFirst : Period();
    }
    std::int32_t CounterAfter(int k) const { return Tick(k) ? Run(k) : m_nCounter + Run(k); }
    static int Period() { return g_nControlRateMask + 1; }
};

static_assert(kLaneFrames <= kVoiceChunk);

void Plan(std::int32_t counter, int frames, tagLaneSchedule& plan) {
    const std::int32_t mask = g_nControlRateMask;
    const std::int32_t phase = counter & mask;
    plan.m_nCounter = counter;
    plan.m_nFrames = frames;
    plan.m_nLead = phase != 0 ? 1 : 0;
    const int first = phase != 0 ? mask + 1 - phase : 0;
    plan.m_nFirst = std::min(first, frames);
    // The rate is a power of two: the count of updates from first on, rounded up, is a shift.
    const int updates =
        first < frames ? (frames - first + mask) >> std::countr_zero(static_cast<std::uint32_t>(mask + 1))
                       : 0;
    plan.m_nChunks = plan.m_nLead + updates;
}

} // namespace

int CSteadyControl::FreeLane() const {
    return std::countr_one(m_nBound);
}

void CSteadyControl::Bind(int l, const CSynthVoice& voice) {
    m_nBound |= 1u << l;
    m_nFresh |= 1u << l;
    for (int n = 0; n < kVoiceLfoCount; ++n)
        m_Lfo[n].LoadLane(l, voice.m_Lfo[n]);
    for (int n = 0; n < kVoiceEnvelopeCount; ++n)
        m_Envelope[n].LoadLane(l, voice.m_Envelope[n]);
    m_Oscillator[0].LoadLane(l, voice.m_OscillatorA);
    m_Oscillator[1].LoadLane(l, voice.m_OscillatorB);
    m_Filter.LoadLane(l, voice.m_Filter);
    m_Ladder.LoadLane(l, voice.m_Ladder);
    m_Attenuator.LoadLane(l, voice.m_Attenuator);
    for (int n = 0; n < kTickingSources; ++n)
        m_fSource[n][l] = voice.m_fSources[kModulationLfo1 + n];
    const tagVoiceControlCache& c = voice.m_ControlCache;
    for (int n = 0; n < kSlots; ++n) {
        m_nSlotSource[n][l] = c.m_nSlotSource[n];
        m_fDepth[n][l] = c.m_fDepth[n];
    }
    for (int o = 0; o < 2; ++o) {
        m_fPitchOffset[o][l] = c.m_fPitchOffset[o];
        m_fPitchBase[o][l] = c.m_fPitchBase[o];
        m_fDistortion[o][l] = c.m_fDistortion[o];
    }
    m_fCutoffBase[l] = c.m_fCutoffBase;
    m_fGainScale[l] = c.m_fGainScale;
    m_fPanOffset[l] = c.m_fPanOffset;
    m_nGainSource[l] = voice.m_pTimbre->GetModulationSource(kGainSlot);
    m_Audio.LoadLane(l, voice.GetLaneState());

    for (int n = 0; n < kSlots; ++n) {
        const int code = c.m_nSlotSource[n];
        m_fSlotValue[n][l] = *c.m_pSlotSource[n];
        if (code >= kModulationPolyAftertouch && code <= kMaxModulationSource)
            m_nLiveSlots |= 1u << n;
    }
    m_bSlotsMoved = true;
}

void CSteadyControl::FindSlotSources() {
    const tDspIntLanes bound = DspLaneMask(m_nBound);
    const int lane = std::countr_zero(m_nBound);
    for (int n = 0; n < kSlots; ++n) {
        const std::int32_t first = m_nSlotSource[n][lane];
        const bool ticking = first >= kModulationLfo1 && first <= kModulationEnvelope3;
        if (DspAnyLane((m_nSlotSource[n] != first) & bound))
            m_nSlotFrom[n] = kMixedSlot;
        else
            m_nSlotFrom[n] = ticking ? first - kModulationLfo1 : kConstantSlot;
    }
    m_bSlotsMoved = false;
}

void CSteadyControl::Unbind(int l, CSynthVoice& voice) {
    m_nBound &= ~(1u << l);
    for (int n = 0; n < kVoiceLfoCount; ++n)
        m_Lfo[n].StoreLane(l, voice.m_Lfo[n]);
    for (int n = 0; n < kVoiceEnvelopeCount; ++n)
        m_Envelope[n].StoreLane(l, voice.m_Envelope[n]);
    m_Oscillator[0].StoreLane(l, voice.m_OscillatorA);
    m_Oscillator[1].StoreLane(l, voice.m_OscillatorB);
    // Only the filter the key renders with is updated.
    if (m_Key.FilterType() == kFilterMoogLowpass)
        m_Ladder.StoreLane(l, voice.m_Ladder);
    else
        m_Filter.StoreLane(l, voice.m_Filter);
    m_Attenuator.StoreLane(l, voice.m_Attenuator);
    for (int n = 0; n < kTickingSources; ++n)
        voice.m_fSources[kModulationLfo1 + n] = m_fSource[n][l];
    tagLaneState state = voice.GetLaneState();
    m_Audio.StoreLane(l, state);
    voice.SetLaneState(state, m_Key);
    m_Audio.ClearLane(l);
}

DSP_HOT_LOOP
void CSteadyControl::HoldRun(CSynthVoice* const voices[kDspLanes], tagVoiceLane* const lanes[kDspLanes],
                             int frames, tagLaneGroup& group) {
    unsigned present = 0;
    for (int l = 0; l < kDspLanes; ++l)
        if (voices[l] != nullptr)
            present |= 1u << l;
    if (present == 0)
        return;
    const bool ladder = m_Key.FilterType() == kFilterMoogLowpass;
    const std::int32_t modes[2] = {m_Key.ModeA(), m_Key.ModeB()};

    if (m_bSlotsMoved)
        FindSlotSources();

    // Which lanes have a chunk k, and which of them begin it with an update.
    tagLaneSchedule plans[kDspLanes];
    std::int32_t counters[kDspLanes] = {};
    for (int l = 0; l < kDspLanes; ++l) {
        if (voices[l] == nullptr)
            continue;
        tagLaneSchedule& plan = plans[l];
        Plan(voices[l]->m_nControlCounter, frames, plan);
        counters[l] = plan.CounterAfter(plan.m_nChunks - 1);
        tagVoiceLane& held = *lanes[l];
        held.m_nChunks = plan.m_nChunks;
        held.m_nFrames = frames;
        held.m_bRestAlone = false;
        held.m_nRestChunk = 0;
        held.m_nStart[0] = 0;
        for (int k = plan.m_nLead, start = plan.m_nFirst; k < plan.m_nChunks; ++k, start += plan.Period())
            held.m_nStart[k] = start;
    }
    // Built lane by lane from the plans' words: a vector stored lane by lane would be read back only once
    // every store has landed.
    const tDspIntLanes chunkCount = DspLaneVector<tDspIntLanes>([&](int l) { return plans[l].m_nChunks; });
    const tDspIntLanes leadCount = DspLaneVector<tDspIntLanes>([&](int l) { return plans[l].m_nLead; });

    // What may have moved between runs: the slots' channel sources and polyphonic pressure, read as the
    // update reads them, and the output stage.
    for (unsigned live = m_nLiveSlots; live != 0; live &= live - 1) {
        const int n = std::countr_zero(live);
        // One store of the whole vector, which the updates read as one.
        m_fSlotValue[n] = DspLaneVector<tLaneFloat>([&](int l) {
            const CSynthVoice* v = voices[l];
            if (v == nullptr)
                return m_fSlotValue[n][l];
            const tagVoiceControlCache& c = v->m_ControlCache;
            return c.m_nSlotSource[n] == kModulationPolyAftertouch
                       ? g_MidiChannelState[c.m_nChannel].m_fKeyPressure[v->GetNote()]
                       : *c.m_pSlotSource[n];
        });
    }
    const tLaneFloat* slotValue = m_fSlotValue;
    // Where each slot reads its value at a tick: the last output of the LFO or envelope all its lanes
    // take, the value read for the run, or (lanes that take different sources) its own mix of both.
    const tLaneFloat* slotAt[kSlots];
    tLaneFloat mixed[kSlots];
    unsigned mixedSlots = 0;
    for (int n = 0; n < kSlots; ++n) {
        const int from = m_nSlotFrom[n];
        if (from == kMixedSlot)
            mixedSlots |= 1u << n;
        slotAt[n] = from >= 0 ? &m_fSource[from] : (from == kMixedSlot ? &mixed[n] : &slotValue[n]);
    }
    tagVoiceOutput outputs[kDspLanes];
    for (int l = 0; l < kDspLanes; ++l)
        if (voices[l] != nullptr)
            outputs[l] = voices[l]->ReadOutputStage();
    const tLaneFloat outputLeft = DspLaneVector<tLaneFloat>([&](int l) { return outputs[l].m_fLeft; });
    const tLaneFloat outputRight = DspLaneVector<tLaneFloat>([&](int l) { return outputs[l].m_fRight; });

    // The lanes' runs: all of it, unless a lane frees itself or its high-pass gain rounds to 0.
    unsigned running = present;
    unsigned ticked = 0;
    // Lanes stop before or after their update j, which begins their chunk j + lead.
    const auto stop = [&](unsigned bits, int j, bool freed) {
        for (int l = 0; l < kDspLanes; ++l) {
            if (((bits >> l) & 1u) == 0)
                continue;
            const int k = j + plans[l].m_nLead;
            tagVoiceLane& held = *lanes[l];
            held.m_nChunks = k;
            held.m_nFrames = plans[l].Start(k);
            if (freed) {
                voices[l]->Free();
                counters[l] = plans[l].CounterBefore(k);
            } else {
                held.m_bRestAlone = true;
                held.m_nRestChunk = plans[l].Run(k);
                counters[l] = plans[l].CounterAfter(k);
            }
        }
        running &= ~bits;
    };

    // What chunk k renders with, as RecordChunk has it: for every lane from the values now.
    const auto record = [&](int k) {
        m_Oscillator[0].WriteControl(group.m_ControlA[k]);
        m_Oscillator[1].WriteControl(group.m_ControlB[k]);
        group.m_fHighPassA[k] = m_Oscillator[0].m_fCoefficient;
        group.m_fHighPassB[k] = m_Oscillator[1].m_fCoefficient;
        tagLaneFilterValues<tLaneFloat>{
            m_Ladder.m_fTuning,      m_Ladder.m_fResonanceTerm, m_Filter.m_fLowerEdge, m_Filter.m_fUpperEdge,
            m_Filter.m_fCoefficient, m_Filter.m_fFeedbackGain,  m_Filter.m_Loops}
            .Write(m_Key, group.m_fFilter[k]);
        group.m_fGainLeft[k] = outputLeft * m_Attenuator.m_fLeftGain;
        group.m_fGainRight[k] = outputRight * m_Attenuator.m_fRightGain;
    };
    // The lanes of mask take chunk k's record from chunk k + 1's.
    const auto recordBefore = [&](tDspIntLanes mask, int k) {
        DspTakeLanes(mask, group.m_ControlA[k + 1], group.m_ControlA[k]);
        DspTakeLanes(mask, group.m_ControlB[k + 1], group.m_ControlB[k]);
        DspTakeLanes(mask, group.m_fHighPassA[k + 1], group.m_fHighPassA[k]);
        DspTakeLanes(mask, group.m_fHighPassB[k + 1], group.m_fHighPassB[k]);
        for (int f = 0; f < 3; ++f)
            DspTakeLanes(mask, group.m_fFilter[k + 1][f], group.m_fFilter[k][f]);
        DspTakeLanes(mask, group.m_fGainLeft[k + 1], group.m_fGainLeft[k]);
        DspTakeLanes(mask, group.m_fGainRight[k + 1], group.m_fGainRight[k]);
    };

    // Update j of every lane side by side: it begins chunk j of a lane that starts on an update, chunk
    // j + 1 of one that starts between two (whose chunk 0 renders with the values the run starts with).
    const unsigned leading = static_cast<unsigned>(DspLaneBits(leadCount != 0)) & present;
    const tDspIntLanes onUpdate = DspLaneMask(present & ~leading);
    const tDspIntLanes updateCount = chunkCount - leadCount;
    int updates = 0;
    for (int l = 0; l < kDspLanes; ++l)
        updates = std::max(updates, updateCount[l]);
    if (leading != 0)
        record(0);
    for (int j = 0; j < updates; ++j) {
        unsigned ticks = static_cast<unsigned>(DspLaneBits(updateCount > j)) & running;
        if (ticks != 0) {
            // A voice whose gain follows an envelope that has ended frees itself instead of updating.
            tDspIntLanes ended{};
            for (int n = 0; n < kVoiceEnvelopeCount; ++n)
                ended |= (m_nGainSource == kModulationEnvelope1 + n) &
                         (m_Envelope[n].m_nState == static_cast<std::int32_t>(kEnvelopeOff));
            const unsigned freed = static_cast<unsigned>(DspLaneBits(ended)) & ticks;
            if (freed != 0) {
                stop(freed, j, true);
                ticks &= ~freed;
            }
        }
        if (ticks != 0) {
            const tDspIntLanes tick = DspLaneMask(ticks);
            ticked |= ticks;
            for (int n = 0; n < kVoiceLfoCount; ++n)
                m_fSource[n] = tick ? m_Lfo[n].Step(tick) : m_fSource[n];
            for (int n = 0; n < kVoiceEnvelopeCount; ++n)
                m_fSource[kVoiceLfoCount + n] =
                    tick ? m_Envelope[n].Step(tick) : m_fSource[kVoiceLfoCount + n];

            for (unsigned m = mixedSlots; m != 0; m &= m - 1) {
                const int n = std::countr_zero(m);
                mixed[n] = slotValue[n];
                for (int s = kModulationLfo1; s <= kModulationEnvelope3; ++s)
                    mixed[n] = m_nSlotSource[n] == s ? m_fSource[s - kModulationLfo1] : mixed[n];
            }
            const auto S = [&](int n) { return *slotAt[n]; };
            const tLaneFloat* depth = m_fDepth;

            // Oscillators: pitch from three slots plus the derived tuning; distortion pushed up or down by
            // two.
            const tLaneFloat pitchA =
                (S(0) * depth[0] + S(1) * depth[1] + S(2) * depth[2]) * kPitchModulationScale +
                m_fPitchOffset[0] + m_fPitchBase[0];
            const tLaneFloat distortionA = Modulate(m_fDistortion[0], S(3) * depth[3] + S(4) * depth[4]);
            const tLaneFloat pitchB =
                (S(5) * depth[5] + S(6) * depth[6] + S(7) * depth[7]) * kPitchModulationScale +
                m_fPitchOffset[1] + m_fPitchBase[1];
            const tLaneFloat distortionB = Modulate(m_fDistortion[1], S(8) * depth[8] + S(9) * depth[9]);
            const tLaneFloat cutoff =
                Modulate(m_fCutoffBase, S(10) * depth[10] + S(11) * depth[11] + S(12) * depth[12]);

            tLaneFloat gain = S(kGainSlot) * depth[kGainSlot];
            tLaneFloat scaled = gain;
            for (int i = 0; i < 2; ++i) {
                const tLaneFloat a = depth[kGainSlot + 1 + i];
                const tLaneFloat x = S(kGainSlot + 1 + i);
                scaled =
                    a > 0.0f ? scaled * ((1.0f - a) + a * x) : (a < 0.0f ? scaled * (1.0f + a * x) : scaled);
            }
            gain = gain <= 0.0f ? tLaneFloat{} : scaled;
            gain = m_fGainScale * gain;

            m_Oscillator[0].Update(tick, modes[0], pitchA, distortionA);
            m_Oscillator[1].Update(tick, modes[1], pitchB, distortionB);
            const tLaneFloat clamped = DspClamp(cutoff, 0.0f, 1.0f);
            if (ladder)
                m_Ladder.SetCutoff(tick, clamped);
            else
                m_Filter.SetCutoff(tick, clamped);
            m_Attenuator.Set(
                tick, DspClamp(gain, 0.0f, 2.0f),
                DspClamp((2.0f * S(kPanSlot) - 1.0f) * depth[kPanSlot] + m_fPanOffset, -1.0f, 1.0f));

            if (m_Key.Form() == kLaneResonant) {
                // A gain that rounds to 0 at this cutoff: the high-pass takes its plain chain from here on,
                // in the rest of the run the voice renders alone.
                const unsigned plain =
                    static_cast<unsigned>(DspLaneBits(m_Filter.m_fFeedbackGain == 0.0f)) & ticks;
                if (plain != 0) {
                    stop(plain, j, false);
                }
            }
        }

        if (leading == 0) {
            record(j);
        } else {
            record(j + 1);
            if (leading != present)
                recordBefore(onUpdate, j);
        }
    }

    // What the voices keep of the run; the rest stays here. The constants of a lane hold while it is bound.
    for (int l = 0; l < kDspLanes; ++l) {
        CSynthVoice* x = voices[l];
        if (x == nullptr)
            continue;
        if ((ticked >> l) & 1u)
            x->m_fSources[kModulationPolyAftertouch] =
                g_MidiChannelState[x->m_ControlCache.m_nChannel].m_fKeyPressure[x->GetNote()];
        x->m_nControlCounter = counters[l];
        if ((m_nFresh >> l) & 1u) {
            x->RecordConstants(*lanes[l]);
            for (int f = 0; f < kConstValues; ++f)
                m_fConstant[f][l] = lanes[l]->m_Constants.m_fValue[f];
            m_nHardSync[l] = lanes[l]->m_bHardSync ? -1 : 0;
        }
    }
    m_nFresh &= ~present;
    group.m_pConstant = m_fConstant;
    group.m_nHardSync = m_nHardSync;
}
