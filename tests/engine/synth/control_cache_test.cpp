// A sounding voice keeps what it took from its timbre until the timbre is edited: every kind of edit
// must reach it within one control period, leaving it set exactly as a note started after the edit.

#include "tests/engine/synth/engine_fixture.h"

#include "dsp/dsp_filter.h"
#include "dsp/dsp_lfo.h"
#include "dsp/dsp_oscillator.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kNote = 60;
constexpr int kLeadFrames = 1000; // a few control periods into the note, between two updates
constexpr int kControlPeriod = 16;

using tagVoiceSettings = std::vector<std::pair<std::string, float>>;

// Everything the control update writes into the blocks the path uses (the others keep what they had),
// but the running state of the LFOs and envelopes (phases, stages), which depends on when the note began.
tagVoiceSettings ReadSettings(const CSynthVoice& v) {
    tagVoiceSettings s;
    auto add = [&s](std::string name, float value) { s.emplace_back(std::move(name), value); };
    const tagVoicePath& path = v.GetPath();
    add("switches", static_cast<float>(path.m_nSwitches));
    add("filter type", static_cast<float>(path.m_nFilterType));
    for (int i = 0; i < kMixLevels; ++i)
        add("mixer " + std::to_string(i), path.m_fMixer[i]);
    for (int n = 0; n < 2; ++n) {
        const std::string o = n == 0 ? "oscillator A " : "oscillator B ";
        const CDspPdOscillator& osc = n == 0 ? v.GetOscillatorA() : v.GetOscillatorB();
        add(o + "mode", static_cast<float>(osc.GetMode()));
        add(o + "pitch", osc.GetPitch());
        add(o + "increment", osc.GetIncrement());
        add(o + "distortion", osc.GetDistortion());
        add(o + "breakpoint", osc.GetBreakpoint());
        if (path.m_nSwitches & (n == 0 ? kSwitchWaveshaperA : kSwitchWaveshaperB)) {
            const std::string w = n == 0 ? "waveshaper A " : "waveshaper B ";
            const CDspAmp& shaper = v.GetWaveshaper(n);
            add(w + "input gain", shaper.GetInputGain());
            add(w + "limit", shaper.GetLimit());
            add(w + "centre", shaper.GetCentre());
            add(w + "thresholds", shaper.GetPositiveThreshold() - shaper.GetNegativeThreshold());
        }
        if (path.m_fMixer[kMixRing] > 0.0f)
            add(n == 0 ? "ring A" : "ring B", v.GetRingInput(n).GetAmount());
    }
    if (path.m_fMixer[kMixNoise] > 0.0f) {
        add("noise colour", v.GetNoise().GetColor());
        add("noise cutoff", v.GetNoise().GetCutoff());
    }
    if (path.m_nFilterType == kFilterMoogLowpass) {
        add("ladder cutoff", v.GetLadder().GetCutoff());
        add("ladder resonance", v.GetLadder().GetResonance());
        add("ladder tuning", v.GetLadder().GetTuning());
    } else {
        add("filter cutoff", v.GetFilter().GetCutoff());
        add("filter resonance", v.GetFilter().GetResonance());
        add("filter feedback gain", v.GetFilter().GetFeedbackGain());
        add("filter band", v.GetFilter().GetUpperEdge() - v.GetFilter().GetLowerEdge());
    }
    add("overdrive", v.GetOverdrive().GetAmount());
    add("level", v.GetAttenuator().GetLevel());
    add("pan", v.GetAttenuator().GetPan());
    add("left gain", v.GetAttenuator().GetLeftGain());
    add("right gain", v.GetAttenuator().GetRightGain());
    for (int n = 0; n < kVoiceLfoCount; ++n) {
        const std::string l = "LFO " + std::to_string(n + 1) + " ";
        add(l + "shape", static_cast<float>(v.GetLfo(n).GetShape()));
        add(l + "rate", v.GetLfo(n).GetRateParameter());
        add(l + "increment", v.GetLfo(n).GetIncrement());
        add(l + "symmetry", v.GetLfo(n).GetSymmetry());
    }
    for (int n = 0; n < kVoiceEnvelopeCount; ++n) {
        const std::string e = "envelope " + std::to_string(n + 1) + " ";
        const CDspEnvelope& envelope = v.GetEnvelope(n);
        add(e + "sustain mode", envelope.IsSustainMode() ? 1.0f : 0.0f);
        add(e + "sustain", envelope.GetSustain());
        for (const std::int32_t stage : {kEnvelopeDelay, kEnvelopeAttack, kEnvelopeDecay, kEnvelopeRelease})
            add(e + "rate " + std::to_string(stage), envelope.GetStageRate(stage));
    }
    return s;
}

// Another sound that leaves the timing of envelope 3 (the gain) and LFO 3 (the pan) alone, so that a
// voice playing it is set the same whenever the note began.
void MakeOtherTimbre(CTimbre& t) {
    t.SetParameter(0, -0.05f);
    t.SetParameter(5, 0.3f);
    t.SetParameter(35, 0.5f);
    t.SetParameter(38, 0.4f);
    t.SetParameter(26, 0.4f);
    t.SetParameter(87, 0.5f);
    t.SetParameter(73, 0.7f);
    t.SetFlags(kSwitchWaveshaperB | kSwitchEnvelope1Adr, true);
    t.SetFilterType(kFilterBandpass);
    t.SetShapeB(kPdPulse);
    t.SetLfo1Shape(kLfoSquare);
}

class ControlCacheTest : public EngineTest {
protected:
    using Edit = std::function<void(CTimbre&)>;
    struct tagCase {
        const char* what;
        Edit edit;
    };

    // Each edit, made while the note sounds on the base timbre, is heard one control period later,
    // and the voice is then set as if the note had started after the edit.
    void ExpectEachEditReachesTheVoice(const Edit& base, const std::vector<tagCase>& cases) {
        const Edit none = [](CTimbre&) {};
        const tagVoiceSettings unedited = EditWhileSounding(base, none);
        for (const tagCase& c : cases) {
            SCOPED_TRACE(c.what);
            const tagVoiceSettings edited = EditWhileSounding(base, c.edit);
            EXPECT_NE(edited, unedited) << "the edit does not reach the voice";
            EXPECT_EQ(edited, EditBeforeNote(base, c.edit));
        }
    }

private:
    // Bend and modulation wheel off their rest, so that depths and sources on them are heard.
    void StartNote() {
        Engine().DispatchMidi(ShortMessage(0xE0, 0, 0, 96));
        Engine().DispatchMidi(ShortMessage(0xB0, 0, 1, 80));
        Engine().DispatchMidi(NoteOnMessage(0, kNote));
    }
    tagVoiceSettings Settings() {
        EXPECT_TRUE(Engine().GetVoice(0).IsActive());
        return ReadSettings(Engine().GetVoice(0));
    }

    // The note sounds with the base timbre, the edit lands between two updates, one control period runs.
    tagVoiceSettings EditWhileSounding(const Edit& base, const Edit& edit) {
        TearDown();
        SetUp();
        base(Timbre(0));
        StartNote();
        Render(kLeadFrames);
        edit(Timbre(0));
        Render(kControlPeriod);
        return Settings();
    }
    // The same span of time with the edit made before the note.
    tagVoiceSettings EditBeforeNote(const Edit& base, const Edit& edit) {
        TearDown();
        SetUp();
        base(Timbre(0));
        edit(Timbre(0));
        StartNote();
        Render(kLeadFrames + kControlPeriod);
        return Settings();
    }
};

TEST_F(ControlCacheTest, AnEditOfOneFieldReachesASoundingVoiceWithinOneControlPeriod) {
    ExpectEachEditReachesTheVoice(
        [](CTimbre&) {},
        {
            {"tuning", [](CTimbre& t) { t.SetParameter(0, 0.07f); }},
            {"cutoff", [](CTimbre& t) { t.SetParameter(35, 0.4f); }},
            {"emphasis", [](CTimbre& t) { t.SetParameter(38, 0.6f); }},
            {"distortion", [](CTimbre& t) { t.SetParameter(13, 0.5f); }},
            {"level and its keytrack",
             [](CTimbre& t) {
                 t.SetParameter(42, 0.3f);
                 t.SetParameter(43, 0.5f);
             }},
            {"LFO rate and symmetry",
             [](CTimbre& t) {
                 t.SetParameter(73, 0.8f);
                 t.SetParameter(76, 0.2f);
             }},
            {"envelope stages and stretch",
             [](CTimbre& t) {
                 t.SetParameter(49, 0.3f);
                 t.SetParameter(51, 0.4f);
                 t.SetParameter(55, -0.5f);
             }},
            {"waveshaper switch and its limit",
             [](CTimbre& t) {
                 t.SetFlags(kSwitchWaveshaperA, true);
                 t.SetParameter(17, 0.5f);
             }},
            {"ring and noise",
             [](CTimbre& t) {
                 t.SetParameter(89, 0.3f);
                 t.SetParameter(70, 0.4f);
                 t.SetParameter(90, 0.2f);
                 t.SetParameter(72, 0.5f);
             }},
            {"overdrive", [](CTimbre& t) { t.SetParameter(37, 0.5f); }},
            {"pitch depth", [](CTimbre& t) { t.SetParameter(2, 0.5f); }},
            {"pan depth", [](CTimbre& t) { t.SetParameter(48, 0.7f); }},
            {"modulation source", [](CTimbre& t) { t.SetModulationSource(0, kModulationController0 + 1); }},
            {"keytrack switch", [](CTimbre& t) { t.SetFlags(kSwitchKeytrackA, false); }},
            {"low-frequency switch", [](CTimbre& t) { t.SetFlags(kSwitchLowFrequencyB, true); }},
            {"ADR switch", [](CTimbre& t) { t.SetFlags(kSwitchEnvelope2Adr, true); }},
            {"filter type", [](CTimbre& t) { t.SetFilterType(kFilterMoogLowpass); }},
            {"oscillator shape", [](CTimbre& t) { t.SetShapeA(kPdSquare); }},
            {"LFO shape", [](CTimbre& t) { t.SetLfo2Shape(kLfoRandom); }},
        });
}

TEST_F(ControlCacheTest, AWholeTimbreEditReachesASoundingVoiceWithinOneControlPeriod) {
    // The other sound lives in timbre 1, which no voice plays; its edits alone change nothing.
    const Edit fromOther = [this](CTimbre&) { MakeOtherTimbre(Timbre(1)); };
    ExpectEachEditReachesTheVoice(fromOther,
                                  {
                                      {"assign", [this](CTimbre& t) { t.Assign(Timbre(1)); }},
                                      {"copy", [this](CTimbre& t) { t.Copy(Timbre(1)); }},
                                      {"assign stored", [this](CTimbre& t) { t.AssignStored(Timbre(1)); }},
                                  });
    ExpectEachEditReachesTheVoice(MakeOtherTimbre, {{"reset", [](CTimbre& t) { t.Reset(false); }}});
}

TEST_F(ControlCacheTest, AVoiceFollowsItsPartToAnotherChannel) {
    ASSERT_NE(Timbre(0).GetParameter(2), 0.0f); // the pitch wheel moves oscillator A
    Engine().DispatchMidi(ShortMessage(0xE0, 1, 0, 120));
    Engine().DispatchMidi(NoteOnMessage(0, kNote));
    Render(kLeadFrames);
    const float before = Engine().GetVoice(0).GetOscillatorA().GetPitch();
    Part(0).SetChannel(1);
    Render(kControlPeriod);
    const tagVoiceSettings moved = ReadSettings(Engine().GetVoice(0));
    EXPECT_GT(Engine().GetVoice(0).GetOscillatorA().GetPitch(), before);

    // The same bend on the note's own channel from the start.
    TearDown();
    SetUp();
    Engine().DispatchMidi(ShortMessage(0xE0, 0, 0, 120));
    Engine().DispatchMidi(NoteOnMessage(0, kNote));
    Render(kLeadFrames + kControlPeriod);
    EXPECT_EQ(moved, ReadSettings(Engine().GetVoice(0)));
}

} // namespace
