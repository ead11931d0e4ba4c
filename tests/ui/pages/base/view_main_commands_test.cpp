// The command panel's steps and selections, and the commands every page has.
#include "tests/ui/pages/base/page_fixture.h"

#include "platform/ui/dialog_codes.h"
#include "platform/ui/testing/simulation.h"
#include "resources/dialogs/main/selection_dialogs.h"
#include "tests/ui/dialogs/dialog_driver.h"
#include "ui/app/window_messages.h"
#include "ui/pages/base/page_dialogs.h"
#include "ui/pages/base/page_ids.h"

#include <gtest/gtest.h>

namespace {

// The dialogs the page opened and what they answered.
std::vector<EPageDialog> s_opened;
// Cancel is the default, so a test that opens a dialog changes nothing in the project unless it
// asks for OK.
INT_PTR s_nAnswer = IDCANCEL;
// What an answered selection dialog selects.
void (*s_pfnOnOk)(CProject&) = nullptr;

// Takes the place of the dialogs. The runner is a plain function pointer, so its answer and its
// log live in variables of the file. The selection is made before IDOK is returned, as the page
// reads the project once it has the answer.
INT_PTR AnswerDialog(EPageDialog dialog, CProject& project, CWnd* /*pParent*/) {
    s_opened.push_back(dialog);
    if (s_nAnswer == IDOK && s_pfnOnOk != nullptr)
        s_pfnOnOk(project);
    return s_nAnswer;
}

class CommandPanelTest : public PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        // These variables outlive a single test, so what the previous one left is reset before the
        // page exists.
        s_opened.clear();
        s_nAnswer = IDCANCEL;
        s_pfnOnOk = nullptr;
        SetPageDialogRunner(&AnswerDialog);
        m_pPage = CreatePage();
        ASSERT_NE(m_pPage, nullptr);
    }
    // Sent, not posted, so the page has finished its work on return. The result is 1 when the page
    // took the click as the command panel's and 0 when it did not.
    LRESULT Click(int nSub) {
        return m_pPage->SendMessage(UWM_BUTTON_CLICK, MakePair(kIdCommandPanel, nSub), 0);
    }
    // The displays count from 1 and the model's indices from 0, so index 17 reads as 18.
    int Number(ECommandGroup group) { return m_pPage->GetCommandPanel().GetNumber(group).GetValue(); }
    CPerformance& Performance() { return *Project().GetPerformanceBank().GetCurrentPerformance(); }
    CPart& Part() { return *Performance().GetCurrentPart(); }
    CWaveBank& Waves() { return Project().GetWaveBank(); }
};

TEST_F(CommandPanelTest, TimbreStepSelectsTheTimbresWaveA) {
    // Prepared before the click, so that the step has a wave A to carry over that differs from the
    // one shown.
    CTimbre* pNext = Project().GetTimbreBank().GetTimbre(Part().GetTimbreIndex() + 1);
    pNext->SetWaveA(17);
    EXPECT_EQ(Click(kSubTimbreNext), 1);
    EXPECT_EQ(Number(kGroupTimbre), Part().GetTimbreIndex() + 1);
    EXPECT_EQ(Part().GetTimbre(), pNext);
    EXPECT_EQ(Waves().GetCurrentIndex(), 17);
    EXPECT_EQ(Number(kGroupWave), 18) << "the wave number follows";
    EXPECT_EQ(DisplayRow(0).TrimRight(), "Current Timbre         2");
}

TEST_F(CommandPanelTest, PerformanceAndPartStepsRefreshDownTheChain) {
    // Index 1 is the second performance and timbre 5 reads as 6. Stepping the performance must
    // therefore bring up the timbre of that performance's current part.
    Project().GetPerformanceBank().GetPerformance(1)->GetCurrentPart()->SelectTimbre(5);
    EXPECT_EQ(Click(kSubPerformanceNext), 1);
    EXPECT_EQ(Number(kGroupPerformance), 2);
    EXPECT_EQ(Number(kGroupTimbre), 6);
    EXPECT_EQ(Click(kSubPartNext), 1);
    EXPECT_EQ(Number(kGroupPart), Performance().GetCurrentPartIndex() + 1);
    EXPECT_EQ(Number(kGroupPart), 2);
}

TEST_F(CommandPanelTest, StepAtTheEndOfItsRangeOnlyShowsItsLine) {
    Performance().SelectPart(kPartCount - 1);
    // Brings the displays in line with the last part first, so the wave display is known to read
    // nWave + 1 before the wave is moved behind the page's back.
    m_pPage->UpdateAll();
    const int nWave = Waves().GetCurrentIndex();
    Waves().SelectWave(nWave + 3); // not the timbre's wave A, so a refresh would show it
    EXPECT_EQ(Click(kSubPartNext), 1);
    EXPECT_EQ(Performance().GetCurrentPartIndex(), kPartCount - 1);
    EXPECT_EQ(Waves().GetCurrentIndex(), nWave + 3) << "nothing followed the timbre";
    EXPECT_EQ(Number(kGroupWave), nWave + 1) << "nothing was refreshed";
    EXPECT_EQ(DisplayRow(0).TrimRight(), "Current Part          16");

    // The lower end behaves the same way: the first performance stays selected and its line is
    // still shown.
    EXPECT_EQ(Click(kSubPerformancePrevious), 1);
    EXPECT_EQ(Project().GetPerformanceBank().GetCurrentIndex(), 0);
    EXPECT_EQ(DisplayRow(0).TrimRight(), "Current Performance    1");
}

TEST_F(CommandPanelTest, SelectDialogsRefreshOnlyOnOk) {
    // The selection runs only when the answer is IDOK. The first click is cancelled and leaves
    // performance 1; the second selects index 4, which reads as 5.
    s_pfnOnOk = [](CProject& project) { project.GetPerformanceBank().SelectPerformance(4); };
    EXPECT_EQ(Click(kSubPerformanceSelect), 1);
    EXPECT_EQ(Number(kGroupPerformance), 1) << "cancelled";
    s_nAnswer = IDOK;
    EXPECT_EQ(Click(kSubPerformanceSelect), 1);
    EXPECT_EQ(Number(kGroupPerformance), 5);
    // The cancelled click is in the list too, which shows that the dialog did open and that its
    // answer alone held back the refresh.
    const std::vector<EPageDialog> opened = {EPageDialog::SelectPerformance, EPageDialog::SelectPerformance};
    EXPECT_EQ(s_opened, opened);
    EXPECT_EQ(DisplayRow(0).TrimRight(), "Current Performance    5");
}

TEST_F(CommandPanelTest, ButtonsOfOtherPanelsAreLeftToThePage) {
    // The click carries another control's id, so the base page returns 0.
    EXPECT_EQ(m_pPage->SendMessage(UWM_BUTTON_CLICK, MakePair(kIdFilter, 4163), 1), 0);
    EXPECT_EQ(Click(kSubTimbreNumber), 1) << "a number display does nothing but is the panel's";
}

TEST_F(CommandPanelTest, ClickingTheNextButtonStepsTheWave) {
    const int nWave = Waves().GetCurrentIndex();
    // The wave group's next button at (289, 12) of the panel, 25 x 11.
    SimulateMouse(&m_pPage->GetCommandPanel(), WM_LBUTTONDOWN, CPoint(300, 17));
    // Released at the point where it was pressed. (300, 17) is 11 pixels right of and 5 below the
    // button's corner, well inside its 25 x 11.
    SimulateMouse(&m_pPage->GetCommandPanel(), WM_LBUTTONUP, CPoint(300, 17));
    Pump();
    EXPECT_EQ(Waves().GetCurrentIndex(), nWave + 1);
    // One for the step and one because the display counts from 1.
    EXPECT_EQ(Number(kGroupWave), nWave + 2);
}

TEST_F(CommandPanelTest, CommonCommandsOpenTheirDialogsAndRefresh) {
    struct tagCase {
        UINT nCommand;
        EPageDialog dialog;
        const char* first;
    };
    // The runner still answers cancel, so the expected line has to appear whatever the answer was.
    // A null line means the display is not checked for that command.
    const tagCase cases[] = {
        {40100, EPageDialog::EditPerformance, "Current Performance    1"},
        {40101, EPageDialog::EditDrumkit, nullptr},
        {40102, EPageDialog::RenamePerformance, "Current Performance    1"},
        {40103, EPageDialog::RenamePart, "Current Part           1"},
        {40104, EPageDialog::RenameTimbre, "Current Timbre         1"},
        {40105, EPageDialog::RenameWave, "Current Wave           1"},
        {40108, EPageDialog::WaveCopy, "Current Wave           1"},
    };
    for (const tagCase& c : cases) {
        SCOPED_TRACE(c.nCommand);
        // Emptied for each case, so the comparison also proves that one command opens exactly one
        // dialog.
        s_opened.clear();
        EXPECT_TRUE(m_pPage->OnCmdMsg(c.nCommand, CN_COMMAND, nullptr, nullptr));
        EXPECT_EQ(s_opened, std::vector<EPageDialog>{c.dialog});
        if (c.first != nullptr) {
            EXPECT_EQ(DisplayRow(0).TrimRight(), CString(c.first));
        }
    }
}

TEST_F(CommandPanelTest, WaveCopyRefreshesTheWaveOnlyAfterACopy) {
    s_pfnOnOk = [](CProject& project) { project.GetWaveBank().SelectWave(9); };
    s_nAnswer = IDOK;
    m_pPage->OnCmdMsg(40108, CN_COMMAND, nullptr, nullptr);
    // Index 9, selected while the dialog was answered, reads as 10 once the page has refreshed.
    EXPECT_EQ(Number(kGroupWave), 10);
}

} // namespace

namespace {

// The command panel's select button opens the workstation's own selection dialog.
TEST_F(PageTest, TimbreSelectButtonOpensTheTimbreSelection) {
    // Runs on the plain fixture, where no dialog runner is set, so the click goes through to the
    // real dialog.
    m_pPage = CreatePage();
    CTimbre* pChosen = Project().GetTimbreBank().GetTimbre(7);
    pChosen->SetWaveA(30);
    // Registered before the click, because the message sent below does not return until the dialog
    // has been closed.
    WhenDialogOpens(IDD_TIMBRE_SELECTION, [](CDialog& dialog) {
        ChooseEntry(dialog, IDC_TIMBRE_LIST, 7);
        ClickButton(dialog, IDOK);
    });
    m_pPage->SendMessage(UWM_BUTTON_CLICK, MakePair(kIdCommandPanel, kSubTimbreSelect), 0);
    EXPECT_EQ(Project().GetPerformanceBank().GetCurrentPerformance()->GetCurrentPart()->GetTimbre(), pChosen);
    // Timbre 7 reads as 8 and its wave A, 30, as 31.
    EXPECT_EQ(m_pPage->GetCommandPanel().GetNumber(kGroupTimbre).GetValue(), 8);
    EXPECT_EQ(m_pPage->GetCommandPanel().GetNumber(kGroupWave).GetValue(), 31) << "the wave followed";
}

} // namespace
