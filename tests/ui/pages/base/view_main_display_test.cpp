// The display lines of the shared controls and the display's memory of the pair it showed last.
#include "tests/ui/pages/base/page_fixture.h"

#include "ui/app/window_messages.h"
#include "ui/pages/base/page_ids.h"

#include <gtest/gtest.h>

namespace {

// Drives UpdateDisplay with pairs of a panel id and a sub id and reads the two display rows back
// as text. The pair (-1, -1) asks for the last pair again, so what a call shows can depend on the
// calls before it. The tests first name or switch the model's current objects, then ask for a line
// and compare it. The last test reaches the same lines through the hover and change messages
// instead of a direct call.
class PageDisplayTest : public PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        m_pPage = CreatePage();
        // A fatal failure in SetUp keeps the test body from running, so the tests use m_pPage
        // without checking it again.
        ASSERT_NE(m_pPage, nullptr);
    }
    CPerformance& Performance() { return *Project().GetPerformanceBank().GetCurrentPerformance(); }
    CPart& Part() { return *Performance().GetCurrentPart(); }
};

TEST_F(PageDisplayTest, InitialUpdateEndsWithTheGreeting) {
    EXPECT_EQ(DisplayRow(0), "Veltrani QV-7   Ver. 1.2");
    EXPECT_EQ(DisplayRow(1), "   Music Workstation    ");
    // The greeting covers the part's line but does not replace the remembered pair, so a repeat
    // brings the part back.
    EXPECT_TRUE(m_pPage->UpdateDisplay(-1, -1)) << "the refresh showed the part's pair";
    EXPECT_EQ(DisplayRow(0), "Current Part           1");
}

TEST_F(PageDisplayTest, RepeatBeforeAnyPairChangesNothing) {
    // Constructed directly and not through CreatePage, so no refresh has left a pair to repeat.
    CTestPage fresh;
    EXPECT_FALSE(fresh.UpdateDisplay(-1, -1));
    EXPECT_FALSE(fresh.UpdateDisplay(kIdCommandPanel, -1));
    EXPECT_EQ(fresh.GetDisplay().GetCell(0, 0), -1) << "nothing was written";
}

TEST_F(PageDisplayTest, LinesOfTheSharedControls) {
    Performance().SetName("Warm Pads");
    Part().SetName("Bass");
    struct tagCase {
        const char* name;
        bool bMute;
        bool bSolo;
        int nPanel;
        int nSub;
        const char* first;
        const char* second;
    };
    // A null second line is not compared, while an empty one demands a blank row. With both flags
    // set, mute wins over solo in the text.
    const tagCase cases[] = {
        {"performance", false, false, kIdCommandPanel, kSubPerformanceNext, "Current Performance    1",
         "Warm Pads"},
        {"part", false, false, kIdCommandPanel, kSubPartNumber, "Current Part           1", "Bass"},
        {"muted part", true, false, kIdCommandPanel, kSubPartPrevious, "Current Part (Muted)   1", "Bass"},
        {"muted and solo part", true, true, kIdCommandPanel, kSubPartNext, "Current Part (Muted)   1",
         "Bass"},
        {"solo part", false, true, kIdCommandPanel, kSubPartSelect, "Current Part  (Solo)   1", "Bass"},
        {"timbre", false, false, kIdCommandPanel, kSubTimbreNumber, "Current Timbre         1", nullptr},
        {"wave", false, false, kIdCommandPanel, kSubWaveNext, "Current Wave           1", nullptr},
        {"another sub of the command panel", false, false, kIdCommandPanel, kSubLampPlay, "", ""},
        {"pitch wheel", false, false, kIdWheelsPanel, kSubPitchWheel, "Pitch Wheel",
         "Value              0.000"},
        {"drum pads", false, false, kIdDrumPads, kIdDrumPads, "Drumpads", ""},
    };
    for (const tagCase& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one part, so both flags are written each time and none leaks into the
        // next case.
        Part().SetMute(c.bMute);
        Part().SetSolo(c.bSolo);
        EXPECT_TRUE(m_pPage->UpdateDisplay(c.nPanel, c.nSub));
        EXPECT_EQ(DisplayRow(0).TrimRight(), CString(c.first));
        if (c.second != nullptr) {
            EXPECT_EQ(DisplayRow(1).TrimRight(), CString(c.second));
        }
    }
}

TEST_F(PageDisplayTest, TimbreAndWaveLinesNameTheirObjects) {
    Part().GetTimbre()->SetName("Sub Bass");
    Project().GetWaveBank().GetCurrentWave()->SetName("Saw Stack");
    m_pPage->UpdateDisplay(kIdCommandPanel, kSubTimbreSelect);
    EXPECT_EQ(DisplayRow(1).TrimRight(), "Sub Bass");
    m_pPage->UpdateDisplay(kIdCommandPanel, kSubWavePrevious);
    EXPECT_EQ(DisplayRow(1).TrimRight(), "Saw Stack");
}

TEST_F(PageDisplayTest, AnUnknownPanelLeavesTheDisplayButBecomesTheLastPair) {
    m_pPage->UpdateDisplay(kIdDrumPads, kIdDrumPads);
    // A pair without a line returns false and leaves the rows alone, yet it is remembered. If the
    // drum pads were still the last pair, the repeat below would return true.
    EXPECT_FALSE(m_pPage->UpdateDisplay(kIdFilter, 4164));
    EXPECT_EQ(DisplayRow(0).TrimRight(), "Drumpads");
    EXPECT_FALSE(m_pPage->UpdateDisplay(-1, -1)) << "the filter pair is the last one now";

    m_pPage->UpdateDisplay(kIdWheelsPanel, kSubModulationWheel);
    // The repeat reads the wheel at the moment of the call: 1000 appears as 1.000, and 5 letters,
    // 14 spaces and 5 digits and point fill the 24 columns.
    m_pPage->GetWheelsPanel().GetModulationWheel().SetValue(1000);
    EXPECT_TRUE(m_pPage->UpdateDisplay(-1, -1));
    EXPECT_EQ(DisplayRow(1), "Value              1.000") << "right-aligned in 24 characters";
}

TEST_F(PageDisplayTest, HoverAndChangeBeginShowTheirControl) {
    // The pair travels in the first message parameter. Both messages answer 0 and end in the same
    // lines as UpdateDisplay.
    EXPECT_EQ(m_pPage->SendMessage(UWM_CONTROL_HOVER, MakePair(kIdWheelsPanel, kSubPitchWheel), 0), 0);
    EXPECT_EQ(DisplayRow(0).TrimRight(), "Pitch Wheel");
    EXPECT_EQ(m_pPage->SendMessage(UWM_CHANGE_BEGIN, MakePair(kIdCommandPanel, kSubWaveNumber), 0), 0);
    EXPECT_EQ(DisplayRow(0).TrimRight(), "Current Wave           1");
}

} // namespace
