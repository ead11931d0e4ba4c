#pragma once
// The control state of up to eight steady voices of one lane key, held as vectors through the runs of a
// block (steady: CSynthVoice::IsSteady). Within a run a voice's control updates depend on that voice alone,
// so the k-th updates of eight voices run as one (steady_control.cpp).
//
// While a voice is bound to a lane here, this holds its LFOs, envelopes, oscillator controls, cutoff
// coefficients and attenuator, and the states of its audio path, and its own blocks keep stale values:
// whoever touches the voice unbinds it first (the engine does so at note-ons and note-offs, before the
// voice renders on alone, and for every voice at the end of a block).

#include "dsp/dsp_control_lanes.h"
#include "dsp/dsp_update_lanes.h"
#include "engine/voice_lane.h"
#include "engine/voice_lane_group.h"

class CSynthVoice;

class CSteadyControl {
public:
    static constexpr int kSlots = 17;
    static constexpr int kTickingSources = 6; // LFO 1-3, envelope 1-3

    const tagLaneKey& GetKey() const { return m_Key; }
    void SetKey(const tagLaneKey& key) { m_Key = key; }
    unsigned GetBound() const { return m_nBound; }
    bool IsFull() const { return m_nBound == (1u << kDspLanes) - 1; }
    // The lowest free lane; kDspLanes when full.
    int FreeLane() const;

    // Lane l takes the voice's control state and the states of its audio path; the voice's blocks hold
    // stale values until Unbind gives them back.
    void Bind(int lane, const CSynthVoice& voice);
    void Unbind(int lane, CSynthVoice& voice);

    // One run of the lanes of the voices given (null: a lane that is not in this run; every voice is
    // bound to its lane here): their control updates side by side. The chunks' controls go into the
    // group's vectors, the rest into each lane as CSynthVoice::HoldRun leaves it.
    void HoldRun(CSynthVoice* const voices[kDspLanes], tagVoiceLane* const lanes[kDspLanes], int frames,
                 tagLaneGroup& group);

    // The bound voices' audio states, which the lanes' passes work on in place.
    tagLaneAudio& Audio() { return m_Audio; }

    static constexpr int kConstantSlot = -1;
    static constexpr int kMixedSlot = -2;

private:
    // Where each slot reads its source (m_nSlotFrom), for the lanes bound now.
    void FindSlotSources();

    tagLaneKey m_Key;
    unsigned m_nBound = 0;
    // Lanes bound since their last run: their lanes' constants are recorded there.
    unsigned m_nFresh = 0;

    tagLfoLanes m_Lfo[3];
    tagEnvelopeLanes m_Envelope[3];
    tagPdUpdateLanes m_Oscillator[2];
    tagBandFilterLanes m_Filter;
    tagLadderLanes m_Ladder;
    tagStereoLevelLanes m_Attenuator;
    // The last outputs of the LFOs and envelopes: the sources 1..6.
    tDspFloatLanes m_fSource[kTickingSources]{};

    // What the voices' control caches hold, one vector per value.
    tDspIntLanes m_nSlotSource[kSlots]{};
    tDspFloatLanes m_fDepth[kSlots]{};
    tDspFloatLanes m_fPitchOffset[2]{};
    tDspFloatLanes m_fPitchBase[2]{};
    tDspFloatLanes m_fDistortion[2]{};
    tDspFloatLanes m_fCutoffBase{};
    tDspFloatLanes m_fGainScale{};
    tDspFloatLanes m_fPanOffset{};
    // The source of the gain slot, whose envelope's end frees the voice.
    tDspIntLanes m_nGainSource{};
    // The slots' sources that stay put while the voice is bound (none, velocity), and which slots' sources
    // may move between runs (channel sources, polyphonic pressure): those are read at every run. A slot
    // whose bound lanes all take the same LFO or envelope reads it straight (its index, else one of
    // kConstantSlot, kMixedSlot).
    tDspFloatLanes m_fSlotValue[kSlots]{};
    unsigned m_nLiveSlots = 0;
    int m_nSlotFrom[kSlots] = {};
    // Lanes were bound since m_nSlotFrom was found.
    bool m_bSlotsMoved = false;
    tagLaneAudio m_Audio;
    // The lanes' constants (voice_lane.h), recorded at their first run.
    tDspFloatLanes m_fConstant[kConstValues]{};
    tDspIntLanes m_nHardSync{};
};
