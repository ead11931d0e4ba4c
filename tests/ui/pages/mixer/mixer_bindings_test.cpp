// The mixer page's controls as bindings to the model, both ways: a control's value reaches its setter
// with the control's scaling, and the model gives the control back the same value.

#include "model/drumkit.h"
#include "model/performance.h"
#include "tests/ui/pages/mixer/mixer_model_fixture.h"
#include "ui/pages/mixer/mixer_ids.h"

#include <functional>
#include <set>
#include <utility>

namespace {

// Checks the tables that tie the mixer's controls to the performance and the drumkit.
// ApplyMixerValue and ApplyMixerButton take a panel, a sub id and a value, find the row, write to
// the model and report whether the pair was handled, whether the model changed and what has to
// follow. The row's own read or checked function must then give the control's value back. No page
// is created here: the tests work on the model alone, and the drum rows act on whichever drum is
// current.
class MixerBindingsTest : public MixerModelTest {};

// The cases below read the model through the fixture from lambdas.
class MixerBindingsValues : public MixerModelTest {
public:
    using MixerModelTest::Drumkit;
    using MixerModelTest::Performance;
};

// Each case writes one control value, reads the model directly and then reads back through the
// binding. That way an error made the same way in both directions of a binding still shows up
// against the model's number.
TEST_F(MixerBindingsValues, EveryValueControlReachesItsSetterAndReadsBack) {
    using T = MixerBindingsValues;
    // The delay and drum lambdas return copies, which is enough because they run anew after each
    // write.
    auto delayA = [](T& t) { return t.Performance().GetDelayA(); };
    auto delayB = [](T& t) { return t.Performance().GetDelayB(); };
    // The explicit return type keeps this a reference to the part, where plain auto would copy it.
    auto part = [](T& t, int i) -> CPart& { return *t.Performance().GetPart(i); };
    auto drum = [](T& t) { return t.Drumkit().GetDrum(t.Drumkit().GetCurrentDrumIndex()); };
    // The drum cases write to the current drum and read it back by the current index, so the
    // selection must hold through the whole loop.
    ASSERT_TRUE(Drumkit().SelectDrum(4));
    // Levels, pans and delay values are thousandths: 300 becomes 0.3. The velocity range is in
    // hundredths, 57 becoming 0.57, the note is taken as it is, and channels lose one, so 7
    // becomes 6.
    const std::vector<std::tuple<int, int, int, std::function<double(T&)>, double>> cases = {
        {kIdDelayA, kSubDelayTime, 300, [=](T& t) { return delayA(t).m_fTime; }, 0.3},
        {kIdDelayA, kSubDelayFeedback, -450, [=](T& t) { return delayA(t).m_fFeedback; }, -0.45},
        {kIdDelayA, kSubDelayDamp, 200, [=](T& t) { return delayA(t).m_fDamp; }, 0.2},
        {kIdDelayA, kSubDelayEmphasis, 900, [=](T& t) { return delayA(t).m_fEmphasis; }, 0.9},
        {kIdDelayB, kSubDelayTime, 1000, [=](T& t) { return delayB(t).m_fTime; }, 1.0},
        {kIdDelayB, kSubDelayFeedback, 999, [=](T& t) { return delayB(t).m_fFeedback; }, 0.999},
        {kIdDelayB, kSubDelayDamp, 1, [=](T& t) { return delayB(t).m_fDamp; }, 0.001},
        {kIdDelayB, kSubDelayEmphasis, 350, [=](T& t) { return delayB(t).m_fEmphasis; }, 0.35},
        {kIdDrumkitPanel, kSubDrumkitLevel, 620, [](T& t) { return t.Performance().GetDrumkitLevel(); },
         0.62},
        {kIdMaster, kSubMasterOutput, 410, [](T& t) { return t.Performance().GetOutputLevel(); }, 0.41},
        {kIdMaster, kSubMasterChannel, 7, [](T& t) { return t.Performance().GetChannel(); }, 6},
        {kIdMaster, kSubMasterEffectA, 130, [](T& t) { return t.Performance().GetEffectA(); }, 0.13},
        {kIdMaster, kSubMasterEffectB, 870, [](T& t) { return t.Performance().GetEffectB(); }, 0.87},
        {kIdMaster, kSubMasterPan, -1000, [](T& t) { return t.Performance().GetPan(); }, -1.0},
        {kIdMaster, kSubMasterLevel, 333, [](T& t) { return t.Performance().GetLevel(); }, 0.333},
        {kIdDrumPanel, kSubDrumLevel, 480, [=](T& t) { return drum(t).m_fLevel; }, 0.48},
        {kIdDrumPanel, kSubDrumPan, 250, [=](T& t) { return drum(t).m_fPan; }, 0.25},
        {kIdDrumPanel, kSubDrumNote, 38, [=](T& t) { return drum(t).m_nNote; }, 38},
        {kIdDrumPanel, kSubDrumVelocityRange, 57, [=](T& t) { return drum(t).m_fVelocityRange; }, 0.57},
        {kIdFirstChannel + 3, kSubChannelInput, 720, [=](T& t) { return part(t, 3).GetInputLevel(); }, 0.72},
        {kIdFirstChannel + 15, kSubChannelMidi, 5, [=](T& t) { return part(t, 15).GetChannel(); }, 4},
        {kIdFirstChannel, kSubChannelMidi, 16, [=](T& t) { return part(t, 0).GetChannel(); }, 15},
        {kIdFirstChannel + 7, kSubChannelEffectA, 50, [=](T& t) { return part(t, 7).GetEffectA(); }, 0.05},
        {kIdFirstChannel + 8, kSubChannelEffectB, 999, [=](T& t) { return part(t, 8).GetEffectB(); }, 0.999},
        {kIdFirstChannel + 9, kSubChannelPan, 1000, [=](T& t) { return part(t, 9).GetPan(); }, 1.0},
        {kIdFirstChannel + 10, kSubChannelLevel, 123, [=](T& t) { return part(t, 10).GetLevel(); }, 0.123},
    };
    std::set<std::pair<int, int>> covered;
    for (const auto& [nPanel, nSub, nValue, read, fExpected] : cases) {
        SCOPED_TRACE(testing::Message() << nPanel << "/" << nSub << " = " << nValue);
        const tagMixerOutcome outcome = ApplyMixerValue(Mixer(), nPanel, nSub, nValue);
        EXPECT_TRUE(outcome.m_bHandled);
        // This holds only if the case's value differs from what the model starts with, so a new
        // case must not use a default.
        EXPECT_TRUE(outcome.m_bChanged);
        EXPECT_NEAR(read(*this), fExpected, 1e-6);
        const tagValueBinding* pRow = FindValueBinding(nPanel, nSub);
        ASSERT_NE(pRow, nullptr);
        // PartOfPanel gives the part's index for a channel panel and -1 for others, and the read
        // function needs it to find the right part.
        EXPECT_EQ(pRow->m_pfnRead(Mixer(), PartOfPanel(nPanel)), nValue);
        // The same value again changes nothing, and the model says so.
        EXPECT_FALSE(ApplyMixerValue(Mixer(), nPanel, nSub, nValue).m_bChanged);
        // The row's own ids are stored, not the case's: all channel panels share one set of rows,
        // so a case on channel 3 covers that control for every channel.
        covered.insert({pRow->m_nPanel, pRow->m_nSub});
    }
    // Only the drum number box is left to its own test.
    for (const tagValueBinding& row : MixerValueBindings()) {
        if (row.m_nSub != kSubDrumNumber) {
            EXPECT_TRUE(covered.count({row.m_nPanel, row.m_nSub})) << row.m_nPanel << "/" << row.m_nSub;
        }
    }
    // Another channel panel's controls were left alone.
    EXPECT_FLOAT_EQ(Performance().GetPart(4)->GetInputLevel(), 0.5f);
}

TEST_F(MixerBindingsTest, ValueBoxesJumpAndKnobsGlideOnARefresh) {
    for (const tagValueBinding& row : MixerValueBindings()) {
        // These four are number boxes, where passing through the values in between would make no
        // sense. Every other row must glide, so a new box has to be added to this list.
        const bool bBox = row.m_nSub == kSubMasterChannel || row.m_nSub == kSubChannelMidi ||
                          row.m_nSub == kSubDrumVelocityRange || row.m_nSub == kSubDrumNumber;
        EXPECT_EQ(row.m_refresh, bBox ? EControlRefresh::Set : EControlRefresh::Glide) << row.m_nSub;
        // The group follows from the panel: drum panel rows belong to the drumkit, all others to
        // the performance.
        EXPECT_EQ(row.m_group,
                  row.m_nPanel == kIdDrumPanel ? EBindingGroup::Drum : EBindingGroup::Performance);
    }
}

TEST_F(MixerBindingsTest, ModelValuesReadBackAsTheControlsWroteThem) {
    // Every knob and slider value survives the trip to the model and back: no knob creeps after a refresh.
    const tagValueBinding* pPan = FindValueBinding(kIdMaster, kSubMasterPan);
    const tagValueBinding* pFeedback = FindValueBinding(kIdDelayA, kSubDelayFeedback);
    // The model keeps a fraction, and many thousandths have no exact binary form. Reading must
    // therefore round: cutting off could turn a stored 0.29 into 289. The full scale of 1000 is
    // covered by the cases of the first test.
    for (int v = -999; v <= 999; ++v) {
        pPan->m_pfnApply(Mixer(), -1, v);
        ASSERT_EQ(pPan->m_pfnRead(Mixer(), -1), v);
        pFeedback->m_pfnApply(Mixer(), -1, v);
        ASSERT_EQ(pFeedback->m_pfnRead(Mixer(), -1), v);
    }
    const tagValueBinding* pRange = FindValueBinding(kIdDrumPanel, kSubDrumVelocityRange);
    // The velocity range has its own scale of 0 to 100, so all 101 positions are tried.
    for (int v = 0; v <= 100; ++v) {
        pRange->m_pfnApply(Mixer(), -1, v);
        ASSERT_EQ(pRange->m_pfnRead(Mixer(), -1), v);
    }
}

TEST_F(MixerBindingsTest, MasterChannelZeroMeansNoChannel) {
    // The box's 0 becomes -1 by the same subtraction that turns 7 into 6, and reading adds the one
    // back.
    const tagMixerOutcome outcome = ApplyMixerValue(Mixer(), kIdMaster, kSubMasterChannel, 0);
    EXPECT_TRUE(outcome.m_bChanged);
    EXPECT_EQ(Performance().GetChannel(), -1);
    EXPECT_EQ(FindValueBinding(kIdMaster, kSubMasterChannel)->m_pfnRead(Mixer(), -1), 0);
    // A part's box starts at 1: 0 is refused and the part keeps its channel.
    EXPECT_FALSE(ApplyMixerValue(Mixer(), kIdFirstChannel + 2, kSubChannelMidi, 0).m_bChanged);
    EXPECT_EQ(Performance().GetPart(2)->GetChannel(), 2);
}

TEST_F(MixerBindingsTest, DrumNumbersBeyondTheDrumsSelectNothing) {
    // Index 6 is number 7 in the box, so the reads below expect 7 while the model says 6.
    ASSERT_TRUE(Drumkit().SelectDrum(6));
    const tagValueBinding* pRow = FindValueBinding(kIdDrumPanel, kSubDrumNumber);
    for (int v = 21; v <= 32; ++v) {
        // Such a number is handled but changes nothing, so a caller must not take m_bHandled as a
        // sign of a new selection.
        const tagMixerOutcome outcome = ApplyMixerValue(Mixer(), kIdDrumPanel, kSubDrumNumber, v);
        EXPECT_TRUE(outcome.m_bHandled) << v;
        EXPECT_FALSE(outcome.m_bChanged) << v;
        // The drum panel is refreshed in any case, which puts the box back on the current drum.
        EXPECT_EQ(outcome.m_followUp, EMixerFollowUp::DrumkitChanged) << v;
        EXPECT_EQ(Drumkit().GetCurrentDrumIndex(), 6) << v;
        EXPECT_EQ(pRow->m_pfnRead(Mixer(), -1), 7) << v;
    }
    // Number 20 is the highest that is accepted and selects index 19.
    EXPECT_TRUE(ApplyMixerValue(Mixer(), kIdDrumPanel, kSubDrumNumber, 20).m_bChanged);
    EXPECT_EQ(Drumkit().GetCurrentDrumIndex(), 19);
    // The drum controls edit the drum now current.
    ApplyMixerValue(Mixer(), kIdDrumPanel, kSubDrumNote, 42);
    EXPECT_EQ(Drumkit().GetDrumNote(19), 42);
    // The earlier drum is checked too, which shows that the edit followed the selection and did
    // not stay on drum 6.
    EXPECT_NE(Drumkit().GetDrumNote(6), 42);
}

TEST_F(MixerBindingsTest, SwitchesSetTheirBitsAndShowThemChecked) {
    struct CCase {
        int nPanel;
        int nSub;
        std::int32_t nBit;
        bool bOnWhenChecked;
    };
    // The last two rows share one bit with opposite meaning: a checked serial button means that
    // the parallel bit is off.
    const CCase cases[] = {
        {kIdDelayA, kSubDelayOn, kEffectDelayAOn, true},
        {kIdDelayA, kSubDelayCross, kEffectDelayACross, true},
        {kIdDelayB, kSubDelayOn, kEffectDelayBOn, true},
        {kIdDelayB, kSubDelayCross, kEffectDelayBCross, true},
        {kIdRouting, kSubRoutingParallel, kEffectParallel, true},
        {kIdRouting, kSubRoutingSerial, kEffectParallel, false},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.nSub);
        const tagButtonBinding* pRow = FindButtonBinding(c.nPanel, c.nSub);
        ASSERT_NE(pRow, nullptr);
        // On, off and on again shows both directions whatever the starting state was.
        for (int nState : {1, 0, 1}) {
            EXPECT_TRUE(ApplyMixerButton(Mixer(), c.nPanel, c.nSub, nState).m_bHandled);
            // For the serial button state 1 gives true == false, so the bit must be off, and state
            // 0 gives false == false, so it must be on.
            EXPECT_EQ(Performance().IsEffectOn(c.nBit), (nState == 1) == c.bOnWhenChecked);
            EXPECT_EQ(pRow->m_pfnChecked(Mixer(), -1), nState == 1);
        }
    }
    // Serial and parallel are one bit: one of the two is checked.
    const tagButtonBinding* pSerial = FindButtonBinding(kIdRouting, kSubRoutingSerial);
    const tagButtonBinding* pParallel = FindButtonBinding(kIdRouting, kSubRoutingParallel);
    // The serial button was pressed last in the loop, but the two must differ after any press
    // because both read the same bit.
    EXPECT_NE(pSerial->m_pfnChecked(Mixer(), -1), pParallel->m_pfnChecked(Mixer(), -1));
}

TEST_F(MixerBindingsTest, MuteSoloAndTheDrumButtons) {
    EXPECT_TRUE(ApplyMixerButton(Mixer(), kIdFirstChannel + 4, kSubChannelSolo, 1).m_bChanged);
    EXPECT_TRUE(Performance().GetPart(4)->IsSoloed());
    // The row is shared by all channels, so the part's index has to be passed to the checked
    // function by hand.
    EXPECT_TRUE(FindButtonBinding(kIdFirstChannel + 4, kSubChannelSolo)->m_pfnChecked(Mixer(), 4));
    EXPECT_TRUE(ApplyMixerButton(Mixer(), kIdFirstChannel + 3, kSubChannelMute, 1).m_bChanged);
    EXPECT_TRUE(Performance().GetPart(3)->IsMuted());
    // Part 10 starts muted.
    EXPECT_TRUE(FindButtonBinding(kIdFirstChannel + 9, kSubChannelMute)->m_pfnChecked(Mixer(), 9));

    ASSERT_EQ(Drumkit().GetCurrentDrumIndex(), 0);
    // The follow-up is given even though nothing changed, so callers refresh the drum panel by
    // m_followUp and not by m_bChanged.
    tagMixerOutcome outcome = ApplyMixerButton(Mixer(), kIdDrumPanel, kSubDrumPrevious, 0);
    EXPECT_FALSE(outcome.m_bChanged); // at the first drum already
    EXPECT_EQ(outcome.m_followUp, EMixerFollowUp::DrumkitChanged);
    EXPECT_TRUE(ApplyMixerButton(Mixer(), kIdDrumPanel, kSubDrumNext, 0).m_bChanged);
    EXPECT_EQ(Drumkit().GetCurrentDrumIndex(), 1);
    // The dialog button only asks the caller to open the dialog, by means of the follow-up.
    EXPECT_EQ(ApplyMixerButton(Mixer(), kIdDrumPanel, kSubDrumDialog, 0).m_followUp,
              EMixerFollowUp::DrumDialog);
    // A button that acts once has no state to show, so its checked function is null and must be
    // tested before it is called.
    EXPECT_EQ(FindButtonBinding(kIdDrumPanel, kSubDrumNext)->m_pfnChecked, nullptr);
}

TEST_F(MixerBindingsTest, PairsOfOtherPanelsAndOfMetersAreNotBound) {
    // The pairs fail for different reasons: meters only show, a known sub id sits on the wrong
    // panel, or the panel lies one past the last channel.
    const std::pair<int, int> pairs[] = {
        {kIdFirstChannel, kSubChannelMeter},
        {kIdDrumkitPanel, kSubDrumkitMeter},
        {kIdMaster, kSubMasterMeterLeft},
        {kIdTimbrePanel, kSubChannelTimbre},
        {4001, 4053},
        {kIdLastChannel + 1, kSubChannelLevel},
        {kIdDelayA, kSubChannelLevel},
    };
    for (const auto& [nPanel, nSub] : pairs) {
        // Both functions must refuse each pair, since a caller can tell a foreign pair only by
        // m_bHandled being false.
        EXPECT_FALSE(ApplyMixerValue(Mixer(), nPanel, nSub, 1).m_bHandled) << nPanel << "/" << nSub;
        EXPECT_FALSE(ApplyMixerButton(Mixer(), nPanel, nSub, 1).m_bHandled) << nPanel << "/" << nSub;
    }
    EXPECT_EQ(PartOfPanel(kIdLastChannel), 15);
    EXPECT_EQ(PartOfPanel(kIdMaster), -1);
    // This is the way back from PartOfPanel: a channel row plus part 5 gives the sixth channel
    // panel, while the master panel ignores the part.
    EXPECT_EQ(PanelOfBinding(kIdFirstChannel, 5), kIdFirstChannel + 5);
    EXPECT_EQ(PanelOfBinding(kIdMaster, 5), kIdMaster);
}

} // namespace
