// The control updates of up to eight steady voices side by side, one vector lane each. Within a run a
// voice's updates depend on nothing but that voice, so the k-th updates of eight voices run as one. Every
// step is UpdateControl's for every lane, in the same order; branches become selects, and a block is only
// recomputed where its input moved, as the voice alone does. Lanes that do not update at a chunk, or that
// stopped, keep their values.

#include "engine/synth_voice.h"

#include "dsp/dsp_control_lanes.h"
#include "dsp/dsp_hot_loop.h"
#include "dsp/dsp_tables.h"
#include "dsp/engine_globals.h"
#include "dsp/midi_channel_state.h"
#include "engine/voice_lane_group.h"
#include "model/timbre.h"

#include <algorithm>
#include <bit>

namespace {

// The pitch scale, key pivot and band width of synth_voice.cpp's update.
constexpr float kPitchModulationScale = 0.1f;
// Slots 13 to 15 make the gain: 13 gives the raw gain and the two after it scale it. Slots 0 to 2
// and 5 to 7 feed the two pitches, 3 to 4 and 8 to 9 the two distortions, and 10 to 12 the cutoff.
constexpr int kGainSlot = 13;
constexpr int kPanSlot = 16;

// A positive m moves base towards 1 by that share of the distance left, a negative one scales it
// towards 0. A base of 0.6 becomes 0.8 at m = 0.5 and 0.3 at m = -0.5. Beyond -1..1 the result
// leaves 0..1 (m = 2 gives 1.4), so the callers clamp it afterwards.
tLaneFloat Modulate(tLaneFloat base, tLaneFloat m) {
    return m > 0.0f ? base + (1.0f - base) * m : (m < 0.0f ? base * (1.0f + m) : base);
}

// Lane l of a vector for every lane of bits.
template <class V, class Store> void ForLanes(unsigned bits, const V& v, Store&& store) {
    // The filter on bits keeps store from being called for an absent or stopped lane, where the
    // pointer it would write through may be null.
    DspStoreLanes(v, [&](int l, auto value) {
        if (((bits >> l) & 1u) != 0)
            store(l, value);
    });
}

// The working copy of one oscillator's control values across the lanes. It is loaded before the
// chunk loop, changed only in lanes that tick, and written back at the end.
struct tagOscillatorLanes {
    tLaneFloat m_fPitch;
    tLaneFloat m_fIncrement;
    tLaneFloat m_fInverse;
    tLaneFloat m_fCoefficient;
    tLaneFloat m_fAmount;
    tagPdBreakpoints<tLaneFloat> m_Breakpoints;
};

// Where each lane's chunks start within the run and which of them begin with an update, as NextChunk
// cuts them; and the control counter before and after each.
struct tagLaneSchedule {
    int m_nChunks = 0;
    // The first m_nChunks entries of these arrays are filled; the rest stay uninitialised, so each
    // read must be bounded by m_nChunks.
    int m_nStart[kLaneChunks];
    int m_nRun[kLaneChunks];
    bool m_bTick[kLaneChunks];
    std::int32_t m_nCounterBefore[kLaneChunks];
    std::int32_t m_nCounterAfter[kLaneChunks];
};

// Cuts the run at each control tick, at its end and after at most kVoiceChunk frames. If the mask
// is 63 and kVoiceChunk at least 64, counter 40 and 100 frames give chunks of 24, 64 and 12, the
// last two starting with a tick. The mask must be a power of two less one, and frames must be few
// enough for the chunks to fit in kLaneChunks, as nothing here checks it.
void Plan(std::int32_t counter, int frames, tagLaneSchedule& plan) {
    const std::int32_t mask = g_nControlRateMask;
    plan.m_nChunks = 0;
    for (int done = 0; done < frames;) {
        const std::int32_t phase = counter & mask;
        int run = phase == 0 ? mask + 1 : mask + 1 - phase;
        run = std::min({run, frames - done, kVoiceChunk});
        const int k = plan.m_nChunks++;
        plan.m_nStart[k] = done;
        plan.m_nRun[k] = run;
        plan.m_bTick[k] = phase == 0;
        plan.m_nCounterBefore[k] = counter;
        // A tick restarts the counter from the chunk's own length instead of adding to it, so it
        // stays small. When kVoiceChunk cuts a period short, the next chunk has a non-zero phase
        // and starts without a tick.
        counter = phase == 0 ? run : counter + run;
        plan.m_nCounterAfter[k] = counter;
        done += run;
    }
}

} // namespace

// Tells whether the cached control values still describe this voice: the cache is valid, the
// timbre has not been edited since, the part's channel is the same, and both oscillators already
// stand in the shape the cache holds. HoldSteadyRuns relies on all of these, since it takes its
// bases, depths and slot sources from the cache without refreshing them.
bool CSynthVoice::IsSteady() const {
    const tagVoiceControlCache& c = m_ControlCache;
    if (!c.m_bValid || c.m_nEditCount != m_pTimbre->GetEditCount() || c.m_nChannel != PartChannel())
        return false;
    // After any update the modes are the selectors' (a selector outside 0..4 leaves the mode).
    for (const auto& [shape, oscillator] : {std::pair{c.m_nShape[0], &m_OscillatorA}, std::pair{c.m_nShape[1], &m_OscillatorB}})
        if (shape >= kPdSawtooth && shape <= kPdPulse && shape != oscillator->GetMode())
            return false;
    return true;
}

// Works in three passes: gather each voice's state into vectors, walk the chunks updating the
// ticking lanes and recording what each chunk renders with, then scatter the state back. Where
// voices[l] is set, lanes[l] must be set too, and all present lanes must share one key, because
// only the first one's key is read.
DSP_HOT_LOOP
void CSynthVoice::HoldSteadyRuns(CSynthVoice* const voices[kDspLanes], tagVoiceLane* const lanes[kDspLanes],
                                 int frames, tagLaneGroup& group) {
    const CSynthVoice* first = nullptr;
    unsigned present = 0;
    for (int l = 0; l < kDspLanes; ++l) {
        if (voices[l] == nullptr)
            continue;
        present |= 1u << l;
        if (first == nullptr)
            first = voices[l];
    }
    // This return must come before the key is read: with no bit set in present, countr_zero gives
    // the width of the type, far past the lane array.
    if (first == nullptr)
        return;
    // An absent lane runs on its neighbour's values; nothing of it is kept.
    const auto voice = [&](int l) -> const CSynthVoice& { return voices[l] != nullptr ? *voices[l] : *first; };
    // Filter type, oscillator modes and form are taken from the lowest present lane for the whole
    // group. That is why they can be plain branches below and not selects.
    const tagLaneKey key = lanes[std::countr_zero(present)]->m_Key;
    const std::int32_t filterType = key.FilterType();
    const bool ladder = filterType == kFilterMoogLowpass;

    tagLaneSchedule plans[kDspLanes];
    int chunks = 0;
    for (int l = 0; l < kDspLanes; ++l) {
        // An absent lane gets the first voice's schedule, which cannot raise the chunk count. Its
        // bit is missing from present, so it never ticks.
        Plan(voice(l).m_nControlCounter, frames, plans[l]);
        chunks = std::max(chunks, plans[l].m_nChunks);
    }

    // The voices' control state, one vector per value.
    tagLfoLanes lfo[kVoiceLfoCount];
    for (int n = 0; n < kVoiceLfoCount; ++n) {
        tagLfoState states[kDspLanes];
        for (int l = 0; l < kDspLanes; ++l)
            states[l] = voice(l).m_Lfo[n].GetStepState();
        lfo[n].Load([&](int l) -> const tagLfoState& { return states[l]; });
    }
    tagEnvelopeLanes envelope[kVoiceEnvelopeCount];
    for (int n = 0; n < kVoiceEnvelopeCount; ++n) {
        tagEnvelopeState states[kDspLanes];
        for (int l = 0; l < kDspLanes; ++l)
            states[l] = voice(l).m_Envelope[n].GetStepState();
        envelope[n].Load([&](int l) -> const tagEnvelopeState& { return states[l]; });
    }
    const auto cache = [&](int l) -> const tagVoiceControlCache& { return voice(l).m_ControlCache; };
    const auto gather = [&](auto field) { return DspGatherLanes(voice, field); };

    // The slots: sources that stay put through the run are read once (polyphonic pressure as the update
    // reads it); lanes whose slot takes an LFO or an envelope take it at each update.
    tLaneFloat slotValue[kVoiceSlotCount];
    tDspIntLanes slotSource[kVoiceSlotCount];
    unsigned slotUses[kVoiceSlotCount];
    tLaneFloat depth[kVoiceSlotCount];
    for (int n = 0; n < kVoiceSlotCount; ++n) {
        slotSource[n] = DspLaneVector<tDspIntLanes>([&](int l) { return static_cast<std::int32_t>(cache(l).m_nSlotSource[n]); });
        // For a slot fed by an LFO or an envelope, the value read here is only a filler and is
        // replaced at each tick. For the other sources it holds for the whole run.
        slotValue[n] = DspLaneVector<tLaneFloat>([&](int l) {
            const CSynthVoice& v = voice(l);
            const int code = cache(l).m_nSlotSource[n];
            if (code == kModulationPolyAftertouch)
                return g_MidiChannelState[cache(l).m_nChannel].m_fKeyPressure[v.GetNote()];
            return *cache(l).m_pSlotSource[n];
        });
        // One bit per source code that at least one lane uses for this slot, so the tick loop only
        // tests sources that occur. If two lanes use the first LFO and one the last envelope, two
        // bits are set and two selects are made.
        slotUses[n] = 0;
        for (int s = kModulationLfo1; s <= kModulationEnvelope3; ++s)
            if (DspAnyLane(slotSource[n] == s))
                slotUses[n] |= 1u << s;
        depth[n] = DspLaneVector<tLaneFloat>([&](int l) { return cache(l).m_fDepth[n]; });
    }
    const tLaneFloat pitchOffset[2] = {gather([](const CSynthVoice& v) { return v.m_ControlCache.m_fPitchOffset[0]; }),
                                       gather([](const CSynthVoice& v) { return v.m_ControlCache.m_fPitchOffset[1]; })};
    const tLaneFloat pitchBase[2] = {gather([](const CSynthVoice& v) { return v.m_ControlCache.m_fPitchBase[0]; }),
                                     gather([](const CSynthVoice& v) { return v.m_ControlCache.m_fPitchBase[1]; })};
    const tLaneFloat distortion[2] = {gather([](const CSynthVoice& v) { return v.m_ControlCache.m_fDistortion[0]; }),
                                      gather([](const CSynthVoice& v) { return v.m_ControlCache.m_fDistortion[1]; })};
    const tLaneFloat cutoffBase = gather([](const CSynthVoice& v) { return v.m_ControlCache.m_fCutoffBase; });
    const tLaneFloat gainScale = gather([](const CSynthVoice& v) { return v.m_ControlCache.m_fGainScale; });
    const tLaneFloat panOffset = gather([](const CSynthVoice& v) { return v.m_ControlCache.m_fPanOffset; });
    // The envelope whose end frees a lane, as ControlTick reads it.
    const tDspIntLanes gainSource = gather([](const CSynthVoice& v) {
        return static_cast<std::int32_t>(v.m_pTimbre->GetModulationSource(kGainSlot));
    });

    tagOscillatorLanes oscillator[2];
    for (int o = 0; o < 2; ++o) {
        tagPdControlState states[kDspLanes];
        for (int l = 0; l < kDspLanes; ++l)
            states[l] = (o == 0 ? voice(l).m_OscillatorA : voice(l).m_OscillatorB).GetControlState();
        const auto state = [&](int l) -> const tagPdControlState& { return states[l]; };
        tagOscillatorLanes& v = oscillator[o];
        v.m_fPitch = DspGatherLanes(state, [](const tagPdControlState& s) { return s.m_fPitch; });
        v.m_fIncrement = DspGatherLanes(state, [](const tagPdControlState& s) { return s.m_fIncrement; });
        v.m_fInverse = DspGatherLanes(state, [](const tagPdControlState& s) { return s.m_fInverseIncrement; });
        v.m_fCoefficient = DspGatherLanes(state, [](const tagPdControlState& s) { return s.m_fCoefficient; });
        v.m_fAmount = DspGatherLanes(state, [](const tagPdControlState& s) { return s.m_fAmount; });
        v.m_Breakpoints.b = DspGatherLanes(state, [](const tagPdControlState& s) { return s.m_Breakpoints.b; });
        v.m_Breakpoints.p1 = DspGatherLanes(state, [](const tagPdControlState& s) { return s.m_Breakpoints.p1; });
        v.m_Breakpoints.p2 = DspGatherLanes(state, [](const tagPdControlState& s) { return s.m_Breakpoints.p2; });
        v.m_Breakpoints.s1 = DspGatherLanes(state, [](const tagPdControlState& s) { return s.m_Breakpoints.s1; });
        v.m_Breakpoints.s2 = DspGatherLanes(state, [](const tagPdControlState& s) { return s.m_Breakpoints.s2; });
    }
    // The modes come from the key and not from the oscillators' state, so the breakpoint
    // derivation can take one scalar mode for all lanes.
    const std::int32_t modes[2] = {key.ModeA(), key.ModeB()};

    CDspBandFilter::tagCutoffState filterStates[kDspLanes];
    for (int l = 0; l < kDspLanes; ++l)
        filterStates[l] = voice(l).m_Filter.GetCutoffState();
    const auto filterState = [&](int l) -> const CDspBandFilter::tagCutoffState& { return filterStates[l]; };
    tLaneFloat cutoff = DspGatherLanes(filterState, [](const CDspBandFilter::tagCutoffState& s) { return s.m_fCutoff; });
    tLaneFloat coefficient =
        DspGatherLanes(filterState, [](const CDspBandFilter::tagCutoffState& s) { return s.m_fCoefficient; });
    tLaneFloat lowerEdge = DspGatherLanes(filterState, [](const CDspBandFilter::tagCutoffState& s) { return s.m_fLowerEdge; });
    tLaneFloat upperEdge = DspGatherLanes(filterState, [](const CDspBandFilter::tagCutoffState& s) { return s.m_fUpperEdge; });
    tLaneFloat feedbackGain =
        DspGatherLanes(filterState, [](const CDspBandFilter::tagCutoffState& s) { return s.m_fFeedbackGain; });
    tagDspHighpassLoops<tLaneFloat> loops;
    loops.m_fSolve24 = DspGatherLanes(filterState, [](const CDspBandFilter::tagCutoffState& s) { return s.m_Loops.m_fSolve24; });
    loops.m_fState24 = DspGatherLanes(filterState, [](const CDspBandFilter::tagCutoffState& s) { return s.m_Loops.m_fState24; });
    loops.m_fSolve12 = DspGatherLanes(filterState, [](const CDspBandFilter::tagCutoffState& s) { return s.m_Loops.m_fSolve12; });
    loops.m_fState12 = DspGatherLanes(filterState, [](const CDspBandFilter::tagCutoffState& s) { return s.m_Loops.m_fState12; });
    const tLaneFloat resonance = gather([](const CSynthVoice& v) { return v.m_Filter.GetResonance(); });
    const tLaneFloat halfWidth = gather([](const CSynthVoice& v) { return v.m_Filter.GetBandWidth() * 0.5f; });
    // Both the ladder's and the band filter's values are gathered, whichever is in use. Only the
    // one the key selects is updated and written back.
    tLaneFloat ladderCutoff = gather([](const CSynthVoice& v) { return v.m_Ladder.GetCutoff(); });
    tLaneFloat tuning = gather([](const CSynthVoice& v) { return v.m_Ladder.GetTuning(); });
    const tLaneFloat resonanceTerm = gather([](const CSynthVoice& v) { return v.m_Ladder.GetResonanceTerm(); });

    tLaneFloat level = gather([](const CSynthVoice& v) { return v.m_Attenuator.GetLevel(); });
    tLaneFloat pan = gather([](const CSynthVoice& v) { return v.m_Attenuator.GetPan(); });
    tLaneFloat leftGain = gather([](const CSynthVoice& v) { return v.m_Attenuator.GetLeftGain(); });
    tLaneFloat rightGain = gather([](const CSynthVoice& v) { return v.m_Attenuator.GetRightGain(); });
    // The output stage is read once and held through the run; each chunk multiplies it by that
    // chunk's pan gains.
    tagVoiceOutput outputs[kDspLanes];
    for (int l = 0; l < kDspLanes; ++l)
        outputs[l] = voice(l).ReadOutputStage();
    const tLaneFloat outputLeft = DspLaneVector<tLaneFloat>([&](int l) { return outputs[l].m_fLeft; });
    const tLaneFloat outputRight = DspLaneVector<tLaneFloat>([&](int l) { return outputs[l].m_fRight; });

    // The lanes' runs: all of it, unless a lane frees itself or its high-pass gain rounds to 0.
    for (int l = 0; l < kDspLanes; ++l) {
        if (lanes[l] == nullptr)
            continue;
        // These are the values for a lane that runs to the end. A lane that stops early shortens
        // m_nChunks and m_nFrames later, and the starts copied beyond that count then no longer
        // matter.
        tagVoiceLane& lane = *lanes[l];
        lane.m_nChunks = plans[l].m_nChunks;
        lane.m_nFrames = frames;
        lane.m_bRestAlone = false;
        lane.m_nRestChunk = 0;
        std::copy(plans[l].m_nStart, plans[l].m_nStart + plans[l].m_nChunks, lane.m_nStart);
    }
    // LFOs come first, then envelopes, in the order of the source codes, so a code minus
    // kModulationLfo1 is the index. Loading the voices' last values gives lanes that do not tick
    // something to keep.
    tLaneFloat sources[kVoiceLfoCount + kVoiceEnvelopeCount];
    for (int n = 0; n < kVoiceLfoCount; ++n)
        sources[n] = gather([n](const CSynthVoice& v) { return v.m_fSources[kModulationLfo1 + n]; });
    for (int n = 0; n < kVoiceEnvelopeCount; ++n)
        sources[kVoiceLfoCount + n] = gather([n](const CSynthVoice& v) { return v.m_fSources[kModulationEnvelope1 + n]; });
    // running loses a lane's bit when it stops early, while ticked gathers the lanes that made at
    // least one update. The write-back needs the second, because a lane can update and then stop.
    unsigned running = present;
    unsigned ticked = 0;
    std::int32_t counters[kDspLanes];
    // The counter as it stands after the whole run, or unchanged when there are no frames. An
    // early stop overwrites it with the value at that chunk.
    for (int l = 0; l < kDspLanes; ++l)
        counters[l] = plans[l].m_nChunks > 0 ? plans[l].m_nCounterAfter[plans[l].m_nChunks - 1] : voice(l).m_nControlCounter;

    for (int k = 0; k < chunks; ++k) {
        // has marks the lanes that render chunk k, ticks those of them that update first. Lanes
        // may have different phases and chunk counts, so both are worked out anew for each chunk.
        unsigned has = 0;
        unsigned ticks = 0;
        for (int l = 0; l < kDspLanes; ++l) {
            if (((running >> l) & 1u) == 0 || k >= plans[l].m_nChunks)
                continue;
            has |= 1u << l;
            if (plans[l].m_bTick[k])
                ticks |= 1u << l;
        }
        if (ticks != 0) {
            // A voice whose gain follows an envelope that has ended frees itself instead of updating.
            tDspIntLanes ended{};
            // The envelopes are looked at before they are stepped, so one that ends during this
            // tick frees its voice at the next tick, not now. Lanes whose gain source is no
            // envelope match no n and stay at 0.
            for (int n = 0; n < kVoiceEnvelopeCount; ++n)
                ended |= (gainSource == kModulationEnvelope1 + n) & (envelope[n].m_nState == static_cast<std::int32_t>(kEnvelopeOff));
            const unsigned freed = static_cast<unsigned>(DspLaneBits(ended)) & ticks;
            for (int l = 0; l < kDspLanes; ++l) {
                if (((freed >> l) & 1u) == 0)
                    continue;
                voices[l]->Free();
                // The lane ends just before chunk k, and its counter goes back to the value before
                // that chunk because the update was not made. If chunk 2 starts at frame 88, the
                // lane keeps 2 chunks and 88 frames.
                lanes[l]->m_nChunks = k;
                lanes[l]->m_nFrames = plans[l].m_nStart[k];
                counters[l] = plans[l].m_nCounterBefore[k];
            }
            running &= ~freed;
            ticks &= ~freed;
            has &= ~freed;
        }
        // Tested again because freeing may have removed the last ticking lane.
        if (ticks != 0) {
            const tDspIntLanes tick = DspLaneMask(ticks);
            ticked |= ticks;
            // The sources must be stepped before the slots are filled, so the pitch, cutoff and
            // gain below use this tick's values. The mask goes into Step as well as into the
            // select, so neither the state nor the output moves in the other lanes.
            for (int n = 0; n < kVoiceLfoCount; ++n)
                sources[n] = tick ? lfo[n].Step(tick) : sources[n];
            for (int n = 0; n < kVoiceEnvelopeCount; ++n)
                sources[kVoiceLfoCount + n] = tick ? envelope[n].Step(tick) : sources[kVoiceLfoCount + n];

            tLaneFloat slot[kVoiceSlotCount];
            for (int n = 0; n < kVoiceSlotCount; ++n) {
                slot[n] = slotValue[n];
                for (int s = kModulationLfo1; s <= kModulationEnvelope3; ++s)
                    if ((slotUses[n] >> s) & 1u)
                        slot[n] = slotSource[n] == s ? sources[s - kModulationLfo1] : slot[n];
            }
            const auto S = [&](int n) { return slot[n]; };

            // Oscillators: pitch from three slots plus the derived tuning; distortion pushed up or down by two.
            const tLaneFloat pitch[2] = {
                (S(0) * depth[0] + S(1) * depth[1] + S(2) * depth[2]) * kPitchModulationScale + pitchOffset[0] +
                    pitchBase[0],
                (S(5) * depth[5] + S(6) * depth[6] + S(7) * depth[7]) * kPitchModulationScale + pitchOffset[1] +
                    pitchBase[1]};
            const tLaneFloat amount[2] = {Modulate(distortion[0], S(3) * depth[3] + S(4) * depth[4]),
                                          Modulate(distortion[1], S(8) * depth[8] + S(9) * depth[9])};
            const tLaneFloat cutoffTarget =
                Modulate(cutoffBase, S(10) * depth[10] + S(11) * depth[11] + S(12) * depth[12]);

            tLaneFloat gain = S(kGainSlot) * depth[kGainSlot];
            tLaneFloat scaled = gain;
            for (int i = 0; i < 2; ++i) {
                const tLaneFloat a = depth[kGainSlot + 1 + i];
                const tLaneFloat x = S(kGainSlot + 1 + i);
                // A positive amount blends from full gain to the source: 0.5 with a source of 0.4
                // gives a factor of 0.7. A negative one ducks by it: -0.5 with 0.4 gives 0.8. An
                // amount of 0 leaves the gain as it is.
                scaled = a > 0.0f ? scaled * ((1.0f - a) + a * x) : (a < 0.0f ? scaled * (1.0f + a * x) : scaled);
            }
            // The sign is tested on the raw gain, not the scaled one. With a raw gain of -0.5 and
            // a factor of -1 the product would be 0.5 and the voice would sound; this way it is
            // silent.
            gain = gain <= 0.0f ? tLaneFloat{} : scaled;
            gain = gainScale * gain;

            for (int o = 0; o < 2; ++o) {
                // CDspPdOscillator::UpdateControl with the mode standing: the pitch, the amount, then b.
                tagOscillatorLanes& v = oscillator[o];
                const tLaneFloat p = DspClamp(pitch[o], -1.0f, 1.0f);
                // The pitch is clamped before the comparison, so a target that stays beyond the
                // range counts as standing still and costs no table lookups.
                const tDspIntLanes moved = tick & (p != v.m_fPitch);
                if (DspAnyLane(moved)) {
                    v.m_fPitch = moved ? p : v.m_fPitch;
                    // The index is built from the pitch after the select, so it is the new pitch
                    // in moved lanes and the old one elsewhere. The lookups run for all lanes, and
                    // the selects drop those that did not move.
                    const tDspIntLanes index = DspPitchIndex(v.m_fPitch);
                    v.m_fIncrement = moved ? DspLookup(g_PitchIncrementTable, index) : v.m_fIncrement;
                    v.m_fInverse = moved ? DspLookup(g_PitchInverseTable, index) : v.m_fInverse;
                    v.m_fCoefficient = moved ? DspLookup(g_PitchCoefficientTable, index) : v.m_fCoefficient;
                }
                const tLaneFloat d = DspClamp(amount[o], 0.0f, 1.0f);
                v.m_fAmount = (tick & (d != v.m_fAmount)) ? d : v.m_fAmount;
                // Never above 1 - 2 x increment; the breakpoints follow only a b of other bits.
                const tLaneFloat b = (1.0f - 2.0f * v.m_fIncrement) * v.m_fAmount;
                // Comparing bits and not values tells 0.0 from -0.0, and a NaN equals itself if
                // its bits are the same.
                const tDspIntLanes other =
                    tick & (std::bit_cast<tDspIntLanes>(b) != std::bit_cast<tDspIntLanes>(v.m_Breakpoints.b));
                if (DspAnyLane(other)) {
                    // The derivation works on whole vectors, so it runs on a copy, and only the
                    // lanes in other take its results.
                    tagPdBreakpoints<tLaneFloat> derived = v.m_Breakpoints;
                    derived.b = b;
                    DspDeriveBreakpoints(modes[o], derived);
                    v.m_Breakpoints.b = other ? derived.b : v.m_Breakpoints.b;
                    v.m_Breakpoints.p1 = other ? derived.p1 : v.m_Breakpoints.p1;
                    v.m_Breakpoints.p2 = other ? derived.p2 : v.m_Breakpoints.p2;
                    v.m_Breakpoints.s1 = other ? derived.s1 : v.m_Breakpoints.s1;
                    v.m_Breakpoints.s2 = other ? derived.s2 : v.m_Breakpoints.s2;
                }
            }

            const tLaneFloat clamped = DspClamp(cutoffTarget, 0.0f, 1.0f);
            if (ladder) {
                const tDspIntLanes moved = tick & (clamped != ladderCutoff);
                if (DspAnyLane(moved)) {
                    ladderCutoff = moved ? clamped : ladderCutoff;
                    // The ladder's tuning depends on the cutoff alone here; the resonance term is
                    // constant through the run and joins it when the chunk is recorded.
                    tuning = moved ? DspLookup(g_LadderTable, DspTableIndex(ladderCutoff)) * 0.25f : tuning;
                }
            } else {
                // CDspFilter::SetCutoff: the band filter's coefficients, then its gain and the loops.
                const tDspIntLanes moved = tick & (clamped != cutoff);
                if (DspAnyLane(moved)) {
                    cutoff = moved ? clamped : cutoff;
                    // The order matters: the coefficient and feedback gain use the cutoff just
                    // selected, and the loops below use both of those. Resonance and band width do
                    // not change within the run, so a moved cutoff is the only reason to
                    // recompute.
                    coefficient = moved ? DspLookup(g_CutoffTable, DspTableIndex(cutoff)) : coefficient;
                    lowerEdge = moved ? DspLookup(g_CutoffTable, DspTableIndex(cutoff - halfWidth)) : lowerEdge;
                    upperEdge = moved ? DspLookup(g_CutoffTable, DspTableIndex(cutoff + halfWidth)) : upperEdge;
                    feedbackGain = moved ? DspFeedbackGain(cutoff, resonance) : feedbackGain;
                    const tagDspHighpassLoops<tLaneFloat> next = DspHighpassLoops(coefficient, feedbackGain);
                    loops.m_fSolve24 = moved ? next.m_fSolve24 : loops.m_fSolve24;
                    loops.m_fState24 = moved ? next.m_fState24 : loops.m_fState24;
                    loops.m_fSolve12 = moved ? next.m_fSolve12 : loops.m_fSolve12;
                    loops.m_fState12 = moved ? next.m_fState12 : loops.m_fState12;
                }
            }

            // The attenuator: level and pan where they moved; the gains follow from both.
            const tLaneFloat nextLevel = DspClamp(gain, 0.0f, 2.0f);
            level = (tick & (nextLevel != level)) ? nextLevel : level;
            // Maps a source of 0..1 to -1..1 before the depth: 0.75 becomes 0.5, and a depth of
            // 0.5 makes it 0.25 on top of the offset. A source of 0.5 leaves the pan at its
            // offset.
            const tLaneFloat nextPan = DspClamp((2.0f * S(kPanSlot) - 1.0f) * depth[kPanSlot] + panOffset, -1.0f, 1.0f);
            pan = (tick & (nextPan != pan)) ? nextPan : pan;
            // Only the side away from the pan is lowered: level 0.8 and pan 0.25 give 0.6 left and
            // 0.8 right. There is no tick mask, as a lane that does not tick has its old level and
            // pan; this relies on the attenuator deriving its gains by the same rule.
            leftGain = pan > 0.0f ? (1.0f - pan) * level : level;
            rightGain = pan < 0.0f ? (1.0f + pan) * level : level;

            if (key.Form() == kLaneResonant) {
                // A gain that rounds to 0 at this cutoff: the high-pass takes its plain chain from here on,
                // as the rest of the run the voice renders alone.
                const unsigned plain = static_cast<unsigned>(DspLaneBits(feedbackGain == 0.0f)) & ticks;
                for (int l = 0; l < kDspLanes; ++l) {
                    if (((plain >> l) & 1u) == 0)
                        continue;
                    // Unlike a freed lane, this one has made its update, so its counter is the one
                    // after chunk k although the chunk is not rendered here. m_nRestChunk passes
                    // on its length: a chunk of 12 frames starting at 88 gives m_nFrames 88 and
                    // m_nRestChunk 12.
                    lanes[l]->m_nChunks = k;
                    lanes[l]->m_nFrames = plans[l].m_nStart[k];
                    lanes[l]->m_bRestAlone = true;
                    lanes[l]->m_nRestChunk = plans[l].m_nRun[k];
                    counters[l] = plans[l].m_nCounterAfter[k];
                }
                running &= ~plain;
                has &= ~plain;
            }
        }

        // What chunk k renders with, as RecordChunk has it.
        const tagOscillatorLanes& a = oscillator[0];
        const tagOscillatorLanes& b = oscillator[1];
        // Recorded for each chunk, ticking or not, so that every entry is complete by itself.
        // Lanes that have stopped or are absent get values here too; only a lane's first m_nChunks
        // entries count for it.
        group.m_ControlA[k] = {a.m_fIncrement, a.m_Breakpoints};
        group.m_ControlB[k] = {b.m_fIncrement, b.m_Breakpoints};
        group.m_fHighPassA[k] = a.m_fCoefficient;
        group.m_fHighPassB[k] = b.m_fCoefficient;
        tLaneFloat* filter = group.m_fFilter[k];
        // The meaning of the filter entries depends on type and form, so whatever renders the
        // group must read them by the same key. Only the ladder and the resonant high-pass fill
        // the third one.
        switch (filterType) {
        case kFilterMoogLowpass: {
            const tagDspLadderFactors<tLaneFloat> factors = DspLadderFactors(tuning, resonanceTerm);
            filter[0] = factors.p;
            filter[1] = factors.q;
            filter[2] = factors.r;
            break;
        }
        case kFilterBandpass:
        case kFilterBandstop:
            filter[0] = lowerEdge;
            filter[1] = upperEdge;
            break;
        case kFilterHighpass24:
        case kFilterHighpass12:
            filter[0] = coefficient;
            // The resonant form takes the solve and state factors of the 12 or 24 loops; otherwise
            // the feedback gain itself is passed.
            if (key.Form() == kLaneResonant) {
                const bool two = filterType == kFilterHighpass12;
                filter[1] = two ? loops.m_fSolve12 : loops.m_fSolve24;
                filter[2] = two ? loops.m_fState12 : loops.m_fState24;
            } else {
                filter[1] = feedbackGain;
            }
            break;
        default:
            filter[0] = coefficient;
            filter[1] = feedbackGain;
            break;
        }
        const tLaneFloat chunkLeft = outputLeft * leftGain;
        const tLaneFloat chunkRight = outputRight * rightGain;
        // The gains go to each lane's own chunk record and not to the group, so they are limited
        // to has: a lane that stopped at k gets no entry for it.
        ForLanes(has, chunkLeft, [&](int l, float v) { lanes[l]->m_Chunks[k].m_fValue[kChunkGainLeft] = v; });
        ForLanes(has, chunkRight, [&](int l, float v) { lanes[l]->m_Chunks[k].m_fValue[kChunkGainRight] = v; });
    }

    // Everything back into the voices, and what the lanes keep for the run.
    for (int n = 0; n < kVoiceLfoCount; ++n) {
        tagLfoState states[kDspLanes];
        // The write-back uses present and not running, so lanes that stopped early also get their
        // state back, as it stood after their last update.
        lfo[n].Store(present, [&](int l) -> tagLfoState& { return states[l]; });
        for (int l = 0; l < kDspLanes; ++l)
            if (voices[l] != nullptr)
                voices[l]->m_Lfo[n].SetSteppedState(states[l]);
    }
    for (int n = 0; n < kVoiceEnvelopeCount; ++n) {
        tagEnvelopeState states[kDspLanes];
        envelope[n].Store(present, [&](int l) -> tagEnvelopeState& { return states[l]; });
        for (int l = 0; l < kDspLanes; ++l)
            if (voices[l] != nullptr)
                voices[l]->m_Envelope[n].SetSteppedState(states[l]);
    }
    // A voice without a tick keeps its own stored sources untouched.
    for (int n = 0; n < kVoiceLfoCount + kVoiceEnvelopeCount; ++n)
        ForLanes(ticked, sources[n], [&](int l, float v) { voices[l]->m_fSources[kModulationLfo1 + n] = v; });
    for (int l = 0; l < kDspLanes; ++l) {
        CSynthVoice* v = voices[l];
        if (v == nullptr)
            continue;
        // The key pressure belongs to the sources an update refreshes, so it too is stored only
        // for voices that ticked.
        if ((ticked >> l) & 1u)
            v->m_fSources[kModulationPolyAftertouch] =
                g_MidiChannelState[v->m_ControlCache.m_nChannel].m_fKeyPressure[v->GetNote()];
        for (int o = 0; o < 2; ++o) {
            const tagOscillatorLanes& x = oscillator[o];
            tagPdControlState state;
            state.m_fPitch = x.m_fPitch[l];
            state.m_fIncrement = x.m_fIncrement[l];
            state.m_fInverseIncrement = x.m_fInverse[l];
            state.m_fCoefficient = x.m_fCoefficient[l];
            state.m_fAmount = x.m_fAmount[l];
            state.m_Breakpoints = {x.m_Breakpoints.b[l], x.m_Breakpoints.p1[l], x.m_Breakpoints.p2[l],
                                   x.m_Breakpoints.s1[l], x.m_Breakpoints.s2[l]};
            (o == 0 ? v->m_OscillatorA : v->m_OscillatorB).SetControlState(state);
        }
        // Only the filter that was updated is written, so the idle one keeps its own state.
        if (ladder) {
            v->m_Ladder.SetCutoffState(ladderCutoff[l], tuning[l]);
        } else {
            v->m_Filter.SetCutoffState({cutoff[l],
                                        coefficient[l],
                                        lowerEdge[l],
                                        upperEdge[l],
                                        feedbackGain[l],
                                        {loops.m_fSolve24[l], loops.m_fState24[l], loops.m_fSolve12[l], loops.m_fState12[l]}});
        }
        v->m_Attenuator.SetState(level[l], pan[l], leftGain[l], rightGain[l]);
        // The end of the run, or the chunk where the lane stopped, so the voice's next control
        // tick falls where it would have fallen alone.
        v->m_nControlCounter = counters[l];
        // These two calls come after all the setters, so whatever they read from the voice is its
        // state at the end of the updates and not at the start of the run.
        v->RecordConstants(*lanes[l]);
        lanes[l]->m_State = v->GetLaneState();
    }
}
