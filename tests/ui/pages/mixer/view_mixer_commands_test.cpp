// The mixer page's edit commands: copy, cut and paste of the current performance, the paste command's
// update, and resetting all parameters after the question.

#include "framework/app/clipboard_transfer.h"
#include "model/performance.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/cmd_ui.h"
#include "platform/ui/dialog_codes.h"
#include "platform/ui/message_box.h"
#include "platform/ui/testing/frame_probe.h"
#include "tests/ui/pages/mixer/mixer_page_fixture.h"
#include "ui/pages/mixer/mixer_ids.h"

#include <string>

namespace {

// Sends these command ids to a live mixer page and reads the outcome back from the performance,
// the controls and the paste command's enabled state. Values set before CreateMixer are what the
// page starts with; after a command, Settle lets the refresh reach the controls before they are
// read. A scripted answerer takes the user's place at the reset question.
enum : UINT { kReset = 57633, kCopy = 57634, kCut = 57635, kPaste = 57637 };

// Whether the page enables a command, as a menu's update would ask.
class CEnableProbe : public CCmdUI {
public:
    // Records the handler's decision instead of changing a menu item, so no menu is needed.
    void Enable(BOOL bOn) override {
        m_bEnabled = bOn != FALSE;
        m_bEnableChanged = TRUE;
    }
    // Starts as false, so a command that no handler answers reads as disabled.
    bool m_bEnabled = false;
};

class ViewMixerCommandsTest : public MixerPageTest {
protected:
    void TearDown() override {
        // The answerer set by the reset test refers to local variables of that test, so it must
        // not stay installed after it.
        SetMessageBoxAnswerer({});
        MixerPageTest::TearDown();
    }
    // Asks along the route a menu update takes, through OnCmdMsg with CN_UPDATE_COMMAND_UI, so the
    // page's own update handler gives the answer.
    bool PasteEnabled() {
        CEnableProbe probe;
        probe.m_nID = kPaste;
        Mixer().OnCmdMsg(kPaste, CN_UPDATE_COMMAND_UI, &probe, nullptr);
        return probe.m_bEnabled;
    }
    int ValueOf(int nPanel, int nSub) { return Control<CVirtualValue>(nPanel, nSub).GetValue(); }
};

TEST_F(ViewMixerCommandsTest, CopyThenPasteRestoresEveryPartAndRefreshesTheControls) {
    ASSERT_TRUE(Performance().SetName("Live Set"));
    ASSERT_TRUE(Performance().SetDelayTimeB(0.6f));
    for (int i = 0; i < kPartCount; ++i)
        ASSERT_TRUE(Performance().GetPart(i)->SetPan(0.0625f * static_cast<float>(i)) || i == 0);
    ASSERT_NE(CreateMixer(), nullptr);
    EXPECT_FALSE(PasteEnabled());
    SendCommand(kCopy);
    EXPECT_TRUE(PasteEnabled());

    // Cut: copied, then the performance is reset and the controls follow.
    ASSERT_TRUE(Performance().SetName("Changed"));
    // The cut replaces the earlier copy on the clipboard. That is why the paste below brings back
    // "Changed" and not "Live Set".
    SendCommand(kCut);
    Settle();
    EXPECT_EQ(std::string(Performance().GetName()), "Initial Performance");
    // The control counts in milliseconds, so the initial delay time of 0.25 s shows as 250 and the
    // 0.6 s restored below as 600.
    EXPECT_EQ(ValueOf(kIdDelayB, kSubDelayTime), 250);
    EXPECT_EQ(ValueOf(kIdFirstChannel + 8, kSubChannelPan), 0);

    // Paste: the cut "Changed" performance comes back whole.
    SendCommand(kPaste);
    Settle();
    EXPECT_EQ(std::string(Performance().GetName()), "Changed");
    EXPECT_FLOAT_EQ(Performance().GetDelayB().m_fTime, 0.6f);
    EXPECT_EQ(ValueOf(kIdDelayB, kSubDelayTime), 600);
    for (int i = 0; i < kPartCount; ++i) {
        EXPECT_FLOAT_EQ(Performance().GetPart(i)->GetPan(), 0.0625f * static_cast<float>(i)) << i;
        // The control shows the pan in thousandths with the fraction cut off: 62.5 * i, written in
        // integers. Index 3 gives 187.5 and shows 186 + 1 = 187; index 15 gives 937.5 and shows
        // 937.
        EXPECT_EQ(ValueOf(kIdFirstChannel + i, kSubChannelPan), 62 * i + i / 2) << i;
    }
}

TEST_F(ViewMixerCommandsTest, ADamagedPayloadPastesNothing) {
    ASSERT_NE(CreateMixer(), nullptr);
    const UINT nFormat = RegisterClipboardFormat(BuildClipboardFormatName(RUNTIME_CLASS(CPerformance)));
    SetClipboardFromOutside(std::string(GetClipboardFormatMimeType(nFormat)), {0x30, 0x01, 0x00, 0x00, 0x7F});
    // The command is enabled by the format alone; the five bytes are not examined until the paste.
    EXPECT_TRUE(PasteEnabled());
    // Moves the level off its initial value, so a paste that reset the performance or applied part
    // of the payload would be noticed.
    ASSERT_TRUE(Performance().SetLevel(0.5f));
    SendCommand(kPaste);
    EXPECT_FLOAT_EQ(Performance().GetLevel(), 0.5f);
    EXPECT_EQ(std::string(Performance().GetName()), "Initial Performance");
}

TEST_F(ViewMixerCommandsTest, ResetAsksFirstAndResetsOnlyOnYes) {
    ASSERT_NE(CreateMixer(), nullptr);
    std::vector<tagMessageBoxRequest> asked;
    int nAnswer = IDNO;
    // The lambda captures by reference: it fills the local list, and the later change of nAnswer
    // takes effect without installing a new answerer.
    SetMessageBoxAnswerer([&](const tagMessageBoxRequest& request) {
        asked.push_back(request);
        return nAnswer;
    });
    ASSERT_TRUE(Performance().GetPart(3)->SetLevel(0.1f));
    SendCommand(kReset);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(std::string(asked[0].strText), "Would you like to reset all parameters?");
    EXPECT_EQ(asked[0].nType, static_cast<UINT>(MB_YESNO | MB_ICONINFORMATION));
    // After No the changed level is still there, though the question was asked.
    EXPECT_FLOAT_EQ(Performance().GetPart(3)->GetLevel(), 0.1f);
    nAnswer = IDYES;
    SendCommand(kReset);
    Settle();
    // The initial level of a part is 0.75, which its control shows in thousandths as 750.
    EXPECT_FLOAT_EQ(Performance().GetPart(3)->GetLevel(), 0.75f);
    EXPECT_EQ(ValueOf(kIdFirstChannel + 3, kSubChannelLevel), 750);
}

} // namespace
