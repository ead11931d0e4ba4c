// The two display lines of the mixer page's controls: made from the model, 24 characters wide with the
// numbers right-aligned.

#include "model/drumkit.h"
#include "model/model_context.h"
#include "model/performance.h"
#include "model/timbre_bank.h"
#include "tests/ui/pages/mixer/mixer_model_fixture.h"
#include "ui/pages/mixer/mixer_display.h"
#include "ui/pages/mixer/mixer_ids.h"

#include <string>

namespace {

// Stands in for the archive's lookup: wave 77 has a description holding "&", "%s" and "%",
// characters that a format call or a menu-style label would alter, and other numbers get an empty
// string.
CString DescribeWave(std::uint64_t nWave) {
    return nWave == 77 ? CString("Kick & Snare %s 100%") : CString();
}

// Names the performance and the part at index 4 before each test, because the first display line
// is built from those names: "Strings" ends the titles of the effect, drumkit and master panels,
// and "Cello" that of the fifth part.
class MixerDisplayTest : public MixerModelTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(Performance().SetName("Strings"));
        ASSERT_TRUE(Performance().GetPart(4)->SetName("Cello"));
    }
    void TearDown() override {
        // The description source is set through a free function and outlives the fixture, so it is
        // taken back here; otherwise a later test would still get the descriptions of this one.
        SetWaveDescriptionSource(nullptr);
        MixerModelTest::TearDown();
    }
    std::pair<std::string, std::string> Lines(int nPanel, int nSub) {
        // Both lines start with a marker text, so a call that reports success but leaves a line
        // unwritten fails the comparison instead of passing as blank. A refused call gives the
        // pair "refused" and "", which the table below can expect like other lines.
        tagMixerDisplayLines lines{"untouched", "untouched"};
        if (!MixerDisplayLines(Mixer(), &Timbres(), nPanel, nSub, lines))
            return {"refused", ""};
        return {lines.m_strLine1.GetString(), lines.m_strLine2.GetString()};
    }
};

TEST_F(MixerDisplayTest, EveryControlHasItsLines) {
    using P = std::pair<std::string, std::string>;
    // The model holds seconds and fractions where the display shows units: 0.3 becomes "300 ms"
    // and -0.25 becomes "-25.0 %".
    ASSERT_TRUE(Performance().SetDelayTimeB(0.3f));
    ASSERT_TRUE(Performance().SetDelayFeedbackB(-0.25f));
    // Just delay B is switched on, so the two Operation rows differ and would expose a mix-up of
    // the delays.
    ASSERT_TRUE(Performance().SetEffectFlags(kEffectDelayBOn, true));
    ASSERT_TRUE(Performance().SetPan(-0.5f));
    ASSERT_TRUE(Performance().GetPart(4)->SetPan(0.25f));
    ASSERT_TRUE(Performance().GetPart(4)->SetSolo(true));
    // Indexes count from 0 and the display from 1, so timbre 2 appears as "Timbre 3". Its name is
    // set in the bank and reaches the part's line through the part's selection.
    ASSERT_TRUE(Performance().GetPart(4)->SelectTimbre(2));
    ASSERT_TRUE(Timbres().GetTimbre(2)->SetName("Warm Pad"));
    struct CCase {
        int nPanel;
        int nSub;
        P expected;
    };
    // Values not set above are the defaults of a fresh model, such as the level 0.750, the master
    // channel 16 and the mute that is on for the part at index 9. Meters have a title but an empty
    // second line, the timbre panel is accepted with both lines empty, and an unknown panel or the
    // id after the last channel is refused.
    const CCase cases[] = {
        {kIdDelayA, kSubDelayOn, {"Stereo/Cross Delay A", "Operation            Off"}},
        {kIdDelayB, kSubDelayOn, {"Stereo/Cross Delay B", "Operation             On"}},
        {kIdDelayB, kSubDelayCross, {"Stereo/Cross Delay B", "Cross Delay          Off"}},
        {kIdDelayB, kSubDelayTime, {"Stereo/Cross Delay B", "Delay Time        300 ms"}},
        {kIdDelayB, kSubDelayFeedback, {"Stereo/Cross Delay B", "Feedback         -25.0 %"}},
        {kIdDelayA, kSubDelayDamp, {"Stereo/Cross Delay A", "Damp               0.0 %"}},
        {kIdDelayA, kSubDelayEmphasis, {"Stereo/Cross Delay A", "Emphasis           0.000"}},
        {kIdRouting, kSubRoutingSerial, {"Effects - Strings", "Routing           Serial"}},
        {kIdRouting, kSubRoutingParallel, {"Effects - Strings", "Routing         Parallel"}},
        {kIdDrumkitPanel, kSubDrumkitLevel, {"Drumkit - Strings", "Level              0.750"}},
        {kIdDrumkitPanel, kSubDrumkitMeter, {"Drumkit - Strings", ""}},
        {kIdMaster, kSubMasterOutput, {"Master - Strings", "Output Level       1.000"}},
        {kIdMaster, kSubMasterChannel, {"Master - Strings", "MIDI-Channel          16"}},
        {kIdMaster, kSubMasterEffectA, {"Master - Strings", "Effect A           0.000"}},
        {kIdMaster, kSubMasterEffectB, {"Master - Strings", "Effect B           0.000"}},
        {kIdMaster, kSubMasterPan, {"Master - Strings", "Panning    Left   -0.500"}},
        {kIdMaster, kSubMasterLevel, {"Master - Strings", "Level              0.750"}},
        {kIdMaster, kSubMasterMeterRight, {"Master - Strings", ""}},
        {kIdFirstChannel + 4, kSubChannelMute, {"Part 5 - Cello", "Mute                 Off"}},
        {kIdFirstChannel + 4, kSubChannelSolo, {"Part 5 - Cello", "Solo                  On"}},
        {kIdFirstChannel + 4, kSubChannelInput, {"Part 5 - Cello", "Input Level        0.500"}},
        {kIdFirstChannel + 4, kSubChannelMidi, {"Part 5 - Cello", "MIDI-Channel           5"}},
        {kIdFirstChannel + 4, kSubChannelPan, {"Part 5 - Cello", "Panning    Right   0.250"}},
        {kIdFirstChannel + 4, kSubChannelLevel, {"Part 5 - Cello", "Level              0.750"}},
        {kIdFirstChannel + 4, kSubChannelTimbre, {"Part 5 - Cello", "Timbre 3: Warm Pad"}},
        {kIdFirstChannel, kSubChannelPan, {"Part 1 - Part 1", "Panning    Center  0.000"}},
        {kIdFirstChannel + 9, kSubChannelMute, {"Part 10 - Part 10", "Mute                  On"}},
        {kIdTimbrePanel, 0, {"", ""}},
        {4001, 4053, {"refused", ""}},
        {kIdLastChannel + 1, kSubChannelLevel, {"refused", ""}},
    };
    for (const CCase& c : cases) {
        EXPECT_EQ(Lines(c.nPanel, c.nSub), c.expected) << c.nPanel << "/" << c.nSub;
        if (c.expected.first != "refused") {
            // An upper bound and not an equality, because meter lines are empty and the timbre
            // line is not padded: "Timbre 3: Warm Pad" has 18 characters.
            EXPECT_LE(c.expected.second.size(), 24u) << c.nSub;
        }
    }
}

TEST_F(MixerDisplayTest, DelayTimeZeroShowsOffAndTheMasterChannelNoneShowsZero) {
    ASSERT_TRUE(Performance().SetDelayTimeA(0.0f));
    EXPECT_EQ(Lines(kIdDelayA, kSubDelayTime).second, "Delay Time           Off");
    // The shown channel is the stored one plus one, so the -1 that stands for no channel comes out
    // as 0.
    ASSERT_TRUE(Performance().SetChannel(-1));
    EXPECT_EQ(Lines(kIdMaster, kSubMasterChannel).second, "MIDI-Channel           0");
}

TEST_F(MixerDisplayTest, TheDrumPanelNamesTheCurrentDrumAndItsWave) {
    SetWaveDescriptionSource(DescribeWave);
    // The drum is not passed to the display function; it is taken from the kit's selection, so
    // index 2 has to be selected to get the title "Drum 3".
    ASSERT_TRUE(Drumkit().SelectDrum(2));
    ASSERT_EQ(Drumkit().GetDrumWave(2), 0u);
    ASSERT_TRUE(Drumkit().SetDrumNote(2, 60));
    // As a float, 0.57 lies slightly below its decimal value; cutting off its exact product with
    // 100 would show 56, so the 57 expected below guards the rounding.
    ASSERT_TRUE(Drumkit().SetDrumVelocityRange(2, 0.57f));
    Drumkit().SetDrumPan(2, 0.0f);
    EXPECT_EQ(Lines(kIdDrumPanel, kSubDrumNote),
              (std::pair<std::string, std::string>{"Drum 3: <none>", "Note                  C3"}));
    EXPECT_EQ(Lines(kIdDrumPanel, kSubDrumVelocityRange).second, "Velocity Range      57 %");
    EXPECT_EQ(Lines(kIdDrumPanel, kSubDrumPan).second, "Panning    Center  0.000");
    EXPECT_EQ(Lines(kIdDrumPanel, kSubDrumWaveName).second, "Select Wave");
    // These four controls share one line, which gives the selected drum's number counted from 1.
    for (int nSub : {kSubDrumPrevious, kSubDrumNext, kSubDrumDialog, kSubDrumNumber})
        EXPECT_EQ(Lines(kIdDrumPanel, nSub).second, "Drumdefinition         3") << nSub;
    // The archive's description is text, never a format: its '%' and '&' show as they are.
    ASSERT_TRUE(Drumkit().SetDrumWave(2, 77));
    EXPECT_EQ(Lines(kIdDrumPanel, kSubDrumLevel).first, "Drum 3: Kick & Snare %s 100%");
    // A wave the archive does not know has an empty description.
    ASSERT_TRUE(Drumkit().SetDrumWave(2, 78));
    EXPECT_EQ(Lines(kIdDrumPanel, kSubDrumLevel).first, "Drum 3: ");
}

// Checks the line builders without a model, at both ends of the panning range. The minus sign
// takes a column of its own: "Left", three blanks and "-1.000" fill the same 13 places as "Right",
// three blanks and "1.000".
TEST(MixerDisplayLines, PanningAndSwitchLinesAreTwentyFourWide) {
    EXPECT_EQ(std::string(PanningLine(-1.0f)), "Panning    Left   -1.000");
    EXPECT_EQ(std::string(PanningLine(1.0f)), "Panning    Right   1.000");
    EXPECT_EQ(std::string(SwitchLine("Cross Delay", true)), "Cross Delay           On");
}

} // namespace
