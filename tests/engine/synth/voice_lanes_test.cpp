// Voices rendered side by side against the same voices rendered one at a time: for every feature of the
// audio path, in blocks of every size and with note-ons together or at different control phases, the
// two give the same bits, through edits of the timbre, note-offs, voices freeing themselves and steals.

#include "tests/engine/support/worst_case_timbre.h"
#include "tests/engine/synth/engine_fixture.h"
#include "tests/engine/synth/scripted_clock.h"

#include "dsp/midi_channel_state.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>

namespace {

struct tagLaneFeature {
    const char* name;
    std::function<void(CTimbre&)> setup;
};

void Filter(CTimbre& t, int type, float emphasis) {
    t.SetFilterType(type);
    t.SetParameter(35, 0.55f); // cutoff
    t.SetParameter(36, 0.3f);  // its keytrack
    t.SetParameter(38, emphasis);
    t.SetParameter(39, 0.4f); // envelope 2 on the cutoff
}

const tagLaneFeature kFeatures[] = {
    {"default", [](CTimbre&) {}},
    {"lowpass 24 emphasis", [](CTimbre& t) { Filter(t, kFilterLowpass24, 0.6f); }},
    {"lowpass 18 emphasis", [](CTimbre& t) { Filter(t, kFilterLowpass18, 0.5f); }},
    {"lowpass 12", [](CTimbre& t) { Filter(t, kFilterLowpass12, 0.0f); }},
    {"highpass 24", [](CTimbre& t) { Filter(t, kFilterHighpass24, 0.0f); }},
    {"highpass 24 emphasis", [](CTimbre& t) { Filter(t, kFilterHighpass24, 0.5f); }},
    {"highpass 12 emphasis", [](CTimbre& t) { Filter(t, kFilterHighpass12, 0.8f); }},
    {"bandpass", [](CTimbre& t) { Filter(t, kFilterBandpass, 0.5f); }},
    {"bandstop", [](CTimbre& t) { Filter(t, kFilterBandstop, 0.0f); }},
    {"bypass emphasis", [](CTimbre& t) { Filter(t, kFilterBypass, 0.4f); }},
    {"ladder emphasis", [](CTimbre& t) { Filter(t, kFilterMoogLowpass, 0.7f); }},
    {"waveshapers",
     [](CTimbre& t) {
         t.SetFlags(kSwitchWaveshaperA | kSwitchWaveshaperB, true);
         t.SetParameter(16, 0.9f); // input gain A
         t.SetParameter(17, 0.5f); // limit A
         t.SetParameter(18, 0.2f); // centre A
         t.SetParameter(20, 0.4f);
         t.SetParameter(21, -0.3f);
         t.SetParameter(26, 0.6f); // shaper B
         t.SetParameter(29, 0.5f);
     }},
    {"ring",
     [](CTimbre& t) {
         t.SetParameter(89, 0.5f); // ring level
         t.SetParameter(70, 0.3f); // ring input clips
         t.SetParameter(71, 0.0f);
     }},
    {"pink noise",
     [](CTimbre& t) {
         t.SetParameter(72, -0.6f);
         t.SetParameter(90, 0.3f);
     }},
    {"blue noise",
     [](CTimbre& t) {
         t.SetParameter(72, 0.5f);
         t.SetParameter(90, 0.3f);
     }},
    {"white noise", [](CTimbre& t) { t.SetParameter(90, 0.2f); }},
    {"hard sync, distortion swept",
     [](CTimbre& t) {
         t.SetFlags(kSwitchHardSyncB, true);
         t.SetShapeA(kPdSquare);
         t.SetShapeB(kPdHalfSine);
         t.SetParameter(5, 0.3f);  // distortion A
         t.SetParameter(7, 0.8f);  // swept by LFO 2
         t.SetParameter(77, 0.9f); // LFO 2 fast
         t.SetParameter(13, 0.6f); // distortion B
         t.SetParameter(15, -0.5f);
     }},
    {"overdrive, pan and pitch moving",
     [](CTimbre& t) {
         t.SetParameter(37, 0.5f); // overdrive
         t.SetParameter(3, 0.05f); // LFO 1 on pitch A
         t.SetParameter(48, 0.8f); // LFO 3 on the pan
         t.SetLfo1Shape(kLfoSquare);
         t.SetLfo3Shape(kLfoRandom);
     }},
    {"worst case", [](CTimbre& t) { MakeWorstCaseTimbre(t); }},
};

const int kBlocks[] = {1, 7, 64, 100, 2205};

struct tagOnsets {
    const char* name;
    int frames[6];
};
const tagOnsets kOnsets[] = {{"together", {0, 0, 0, 0, 0, 0}}, {"spread", {0, 3, 10, 17, 29, 50}}};

constexpr int kFrames = 3000;

class VoiceLanesTest : public EngineTest {
protected:
    void TearDown() override {
        SetSequencerClock(nullptr);
        m_pClock.reset();
        EngineTest::TearDown();
    }

    // A chord at the onsets, an edit of the cutoff and one that switches a waveshaper in, note-offs into
    // short releases whose end frees the voices, and a second chord that steals voices.
    // A fresh engine and timbre, with or without lanes; the data model (slow to build) stays.
    void StartEngine(bool lanes, int polyphony) {
        SetSequencerClock(nullptr);
        m_pClock.reset();
        m_pEngine.reset();
        ResetMidiChannelStates();
        Timbre(0).Reset(false);
        m_pEngine = std::make_unique<CSynthEngine>(m_pModel->EngineModel());
        m_pEngine->StartOffline(44100.0f);
        Engine().SetVoiceLanes(lanes);
        CSynthEngine::SetPolyphony(polyphony);
        m_pClock = std::make_unique<CScriptedClock>(Engine());
        SetSequencerClock(m_pClock.get());
    }

    tagStereoBuffer Play(const tagLaneFeature& feature, const tagOnsets& onsets, int block, bool lanes) {
        StartEngine(lanes, 8);
        CTimbre& t = Timbre(0);
        feature.setup(t);
        for (int e = 0; e < 3; ++e)
            t.SetParameter(52 + 7 * e, 0.05f); // short releases
        for (int i = 0; i < 6; ++i)
            m_pClock->At(static_cast<DWORD>(onsets.frames[i]), NoteOnMessage(0, 45 + 4 * i, 70 + 9 * i));
        m_pClock->At(900, [&t] { t.SetParameter(35, 0.7f); });
        m_pClock->At(1313, [&t] { t.SetFlags(kSwitchWaveshaperA, !t.IsSwitchOn(kSwitchWaveshaperA)); });
        for (int i = 0; i < 6; i += 2)
            m_pClock->At(static_cast<DWORD>(1500 + 11 * i), NoteOffMessage(0, 45 + 4 * i));
        for (int i = 0; i < 4; ++i)
            m_pClock->At(static_cast<DWORD>(2100 + 5 * i), NoteOnMessage(0, 60 + 3 * i));
        return Render(kFrames, block);
    }

    // Every voice busy: 28 notes at control phases all over the rate, so that four groups bind, each in
    // the order of its voices' phases, with both delays' sends and the part meters taking the voices' sums.
    tagStereoBuffer PlayAllVoices(int block, bool lanes) {
        StartEngine(lanes, kMaxPolyphony);
        Engine().SetPartMetering(true);
        Filter(Timbre(0), kFilterLowpass24, 0.3f);
        Performance().SetEffectFlags(kEffectDelayAOn | kEffectDelayBOn | kEffectParallel, true);
        Performance().SetEffectA(0.6f);
        Performance().SetEffectB(0.5f);
        Part(0).SetEffectA(0.8f);
        Part(0).SetEffectB(0.4f);
        Performance().SetDelayTimeA(0.03f);
        Performance().SetDelayTimeB(0.05f);
        for (int i = 0; i < 28; ++i)
            m_pClock->At(static_cast<DWORD>(i * 37 % 200 + i / 7), NoteOnMessage(0, 36 + 2 * i, 60 + i));
        for (int i = 0; i < 28; i += 3)
            m_pClock->At(static_cast<DWORD>(1200 + 13 * i), NoteOffMessage(0, 36 + 2 * i));
        return Render(kFrames, block);
    }

    std::unique_ptr<CScriptedClock> m_pClock;
};

int FirstDifference(const std::vector<float>& a, const std::vector<float>& b) {
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::memcmp(&a[i], &b[i], sizeof(float)) != 0)
            return static_cast<int>(i);
    return -1;
}

TEST_F(VoiceLanesTest, EveryFeatureGivesTheBitsOfEachVoiceRenderedAlone) {
    for (const tagLaneFeature& feature : kFeatures) {
        for (const tagOnsets& onsets : kOnsets) {
            for (const int block : kBlocks) {
                SCOPED_TRACE(testing::Message()
                             << feature.name << ", " << onsets.name << ", blocks of " << block);
                const tagStereoBuffer alone = Play(feature, onsets, block, false);
                const tagStereoBuffer side = Play(feature, onsets, block, true);
                ASSERT_GT(Rms(alone.left, 0, kFrames), 1e-4);
                EXPECT_EQ(FirstDifference(alone.left, side.left), -1);
                EXPECT_EQ(FirstDifference(alone.right, side.right), -1);
            }
        }
    }
}

TEST_F(VoiceLanesTest, AllVoicesInGroupsAtSpreadPhasesGiveTheBitsOfEachVoiceRenderedAlone) {
    for (const int block : kBlocks) {
        SCOPED_TRACE(testing::Message() << "blocks of " << block);
        const tagStereoBuffer alone = PlayAllVoices(block, false);
        const tagStereoBuffer side = PlayAllVoices(block, true);
        ASSERT_GT(Rms(alone.left, 0, kFrames), 1e-4);
        EXPECT_EQ(FirstDifference(alone.left, side.left), -1);
        EXPECT_EQ(FirstDifference(alone.right, side.right), -1);
    }
}

} // namespace
