// The Options dialog: every setting and project value through its control, the greyed feedback
// details, the keyboard and wheels of the page put to rest when their feedback goes off, the song
// length in bars at the new resolution, and OK without edits that leaves the project unmodified.
#include "ui/dialogs/dlg_options.h"

#include "engine/engine_feedback.h"
#include "engine/sequencer/sequencer_player.h"
#include "model/project.h"
#include "platform/settings/app_profile.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/testing/simulation.h"
#include "resources/dialogs/main/options_ids.h"
#include "tests/devices/test_files.h"
#include "tests/support/dialog_dump.h"
#include "tests/support/ui_test_fixture.h"
#include "tests/ui/dialogs/dialog_driver.h"
#include "ui/settings/app_settings.h"
#include "ui/settings/step_note_duration.h"

#include <fstream>
#include <functional>
#include <string>

namespace {

// Counts the calls that put the keyboard and the wheels to rest. It is a plain value, so a test
// can set both counters back by assigning a new probe.
class CDisplayProbe : public IFeedbackDisplay {
public:
    void ClearKeyboardNotes() override { ++m_nKeyboardCleared; }
    void ResetWheels() override { ++m_nWheelsReset; }
    int m_nKeyboardCleared = 0;
    int m_nWheelsReset = 0;
};

class OptionsDialogTest : public CUiTest {
protected:
    // The members are built before this body runs, so the scratch folder exists when the profile
    // is opened in it. Settings written by a test stay in that folder.
    OptionsDialogTest() { OpenAppProfile("Veltrani", "Veltrani QV-7", m_folder.File("").c_str()); }
    // The body of a destructor runs before the members are destroyed, so the profile is closed
    // while its folder is still there.
    ~OptionsDialogTest() override { CloseAppProfile(); }
    void SetUp() override {
        CUiTest::SetUp();
        // The flags, the capture window and the note duration are globals shared by all tests of
        // the process, so each test starts them from known values.
        g_dwFlags.store(kDefaultFlags);
        g_nStepCaptureWindow = kDefaultStepCaptureWindow;
        g_nStepNoteDuration = 0;
        // Channels are stored from zero, with -1 for none: 15 here is shown as 16 in the dialog.
        m_project.SetGlobalChannel(15);
        // Cleared last, so that setting the channel above cannot count as a change made by the
        // dialog.
        m_document.m_nModified = 0;
    }
    void TearDown() override {
        // The answerer is global and may hold references to the locals of a finished test, so it
        // is removed before another file dialog could call it.
        SetFileDialogAnswerer(nullptr);
        g_dwFlags.store(kDefaultFlags);
        CUiTest::TearDown();
    }
    // Each call builds a new dialog, so a second run within one test shows the project and
    // settings as the first run left them.
    INT_PTR Run(std::function<void(CDlgOptions&)> steps) {
        CDlgOptions dialog(m_project, CString("/music/song.qv7"), &m_display, m_pTop.get());
        return RunModal(dialog, std::move(steps));
    }
    CSong& Song() { return m_project.GetSong(); }

    CScratchFolder m_folder;
    CProject m_project;
    CDocumentProbe m_document;
    CDisplayProbe m_display;
};

TEST_F(OptionsDialogTest, OkWithoutEditsLeavesTheProjectAsItWas) {
    // This gives 24676 ticks, which is 32 bars of 768 and a rest of 100. The field can only show
    // 32.
    Song().SetLength(32 * 768 + 100); // not a whole number of bars
    m_document.m_nModified = 0;
    EXPECT_EQ(Run([](CDlgOptions& d) {
                  EXPECT_EQ(CWnd::GetFocus(), d.GetDlgItem(IDOK));
                  // The expected number texts include a blank on either side, which is part of
                  // what TextOf returns for these fields.
                  EXPECT_EQ(std::string(TextOf(d, IDC_OPTIONS_SONG_LENGTH)), " 32 ");
                  EXPECT_EQ(std::string(TextOf(d, IDC_OPTIONS_GLOBAL_CHANNEL)), " 16 ");
                  EXPECT_EQ(std::string(TextOf(d, IDC_OPTIONS_CURRENT_PROJECT)), "/music/song.qv7");
                  EXPECT_EQ(std::string(TextOf(d, IDC_OPTIONS_BASE_NOTE)), " C1 ");
                  EXPECT_EQ(SelectionOf(d, IDC_OPTIONS_RESOLUTION), 2);
                  EXPECT_EQ(SelectionOf(d, IDC_OPTIONS_MODULATION_RATIO), 4);
                  ClickButton(d, IDOK);
              }),
              IDOK);
    // The 100 ticks must survive OK. Writing the shown 32 bars back would cut the length to 24576,
    // so an unedited field may not be stored.
    EXPECT_EQ(Song().GetLength(), 32 * 768 + 100);
    EXPECT_EQ(Song().GetResolution(), 768);
    EXPECT_EQ(m_project.GetGlobalChannel(), 15);
    EXPECT_EQ(m_document.m_nModified, 0);
    EXPECT_EQ(g_dwFlags.load(), DWORD{kDefaultFlags});
    // Neither counter can go below 0, so a sum of 0 proves that neither call was made.
    EXPECT_EQ(m_display.m_nKeyboardCleared + m_display.m_nWheelsReset, 0);
}

TEST_F(OptionsDialogTest, SettingsAndProjectValuesReachTheirTargetsOnOk) {
    EXPECT_EQ(Run([](CDlgOptions& d) {
                  // The Tab after the text moves the focus on, so the field is left in the way a
                  // user would leave it before the next control is used.
                  TypeAndTab(d, IDC_OPTIONS_DEFAULT_PROJECT, "/music/start.qv7");
                  TypeAndTab(d, IDC_OPTIONS_VOICES, "12");
                  ChooseEntry(d, IDC_OPTIONS_MODULATION_RATIO, 6);
                  TypeAndTab(d, IDC_OPTIONS_GLOBAL_CHANNEL, "3");
                  TypeAndTab(d, IDC_OPTIONS_VELOCITY, "100");
                  TypeAndTab(d, IDC_OPTIONS_CAPTURE_WINDOW, "250");
                  ChooseEntry(d, IDC_OPTIONS_NOTE_DURATION, 4);
                  ClickButton(d, IDC_OPTIONS_ALL_CHANNELS);
                  TypeAndTab(d, IDC_OPTIONS_SONG_LENGTH, "10");
                  ClickButton(d, IDOK);
              }),
              IDOK);
    EXPECT_EQ(std::string(CAppSettings::GetDefaultProjectPath()), "/music/start.qv7");
    EXPECT_EQ(CAppSettings::GetMaxVoiceCount(), 12);
    EXPECT_EQ(CAppSettings::GetModulationRatio(), 6);
    // The typed channel 3 is stored as 2, one less than shown.
    EXPECT_EQ(m_project.GetGlobalChannel(), 2);
    EXPECT_EQ(CAppSettings::GetGlobalMidiChannel(), 15); // not saved as the default
    EXPECT_EQ(CAppSettings::GetKeyboardVelocity(), 100);
    // The capture window and the note duration are each checked twice: in the global that takes
    // effect at once and in the stored setting.
    EXPECT_EQ(g_nStepCaptureWindow, 250);
    EXPECT_EQ(CAppSettings::GetStepCaptureWindow(), 250);
    EXPECT_EQ(g_nStepNoteDuration, 4);
    EXPECT_EQ(CAppSettings::GetStepNoteDuration(), 4);
    // The box adds its flag to the defaults, so the whole word is compared to show that no other
    // flag was lost.
    EXPECT_EQ(g_dwFlags.load(), DWORD{kDefaultFlags | kFlagAllChannels});
    EXPECT_EQ(CAppSettings::GetFlags(), DWORD{kDefaultFlags | kFlagAllChannels});
    EXPECT_EQ(Song().GetLength(), 10 * 768);
}

TEST_F(OptionsDialogTest, AnEmptyGlobalChannelIsNoneAndCanBeTheDefault) {
    EXPECT_EQ(Run([](CDlgOptions& d) {
                  TypeInto(d, IDC_OPTIONS_GLOBAL_CHANNEL, "");
                  // The key goes to whichever control has the focus, so this step relies on
                  // TypeInto leaving the focus in the channel field.
                  SimulateKeyStroke(CWnd::GetFocus(), VK_BACK);
                  PressTab(d);
                  // Read after the field was left, to show that an empty channel stays empty and
                  // is not replaced by a number.
                  EXPECT_EQ(std::string(TextOf(d, IDC_OPTIONS_GLOBAL_CHANNEL)), "");
                  ClickButton(d, IDC_OPTIONS_SAVE_DEFAULT);
                  ClickButton(d, IDOK);
              }),
              IDOK);
    EXPECT_EQ(m_project.GetGlobalChannel(), -1);
    // Here the setting follows the project, because the save button was clicked. In the test
    // before it was not, and the setting stayed at 15.
    EXPECT_EQ(CAppSettings::GetGlobalMidiChannel(), -1);
}

TEST_F(OptionsDialogTest, WithoutVisualFeedbackTheDetailsAreGreyedAndStoredAsTheyStand) {
    EXPECT_EQ(Run([](CDlgOptions& d) {
                  ClickButton(d, IDC_OPTIONS_VISUAL_FEEDBACK);
                  for (int nID : {IDC_OPTIONS_KEYBOARD, IDC_OPTIONS_WHEELS, IDC_OPTIONS_ALL_CHANNELS,
                                  IDC_OPTIONS_CURRENT_CHANNEL})
                      EXPECT_FALSE(IsItemEnabled(d, nID)) << nID;
                  ClickButton(d, IDOK);
              }),
              IDOK);
    // The keyboard and wheel flags stay set although their boxes were greyed: greying a box does
    // not clear it, so the choice is still there when visual feedback comes back.
    EXPECT_EQ(g_dwFlags.load(), DWORD{kFlagKeyboardFeedback | kFlagWheelFeedback});
    // Both are put to rest once although their own flags are still set; losing visual feedback
    // alone is enough.
    EXPECT_EQ(m_display.m_nKeyboardCleared, 1);
    EXPECT_EQ(m_display.m_nWheelsReset, 1);
}

TEST_F(OptionsDialogTest, EachFeedbackSwitchedOffPutsOnlyItsOwnControlsToRest) {
    const struct {
        int nBox;
        int nKeyboardCleared;
        int nWheelsReset;
    } cases[] = {
        {IDC_OPTIONS_KEYBOARD, 1, 0},
        {IDC_OPTIONS_WHEELS, 0, 1},
    };
    for (const auto& c : cases) {
        // The probe is assigned in place, so its address stays the one that Run passes to the
        // dialog, while the counts of the previous case are gone.
        m_display = CDisplayProbe();
        // The previous case stored its flag as off. Without this reset the second case would start
        // with the keyboard feedback already off and not test the wheels alone.
        g_dwFlags.store(kDefaultFlags);
        EXPECT_EQ(Run([&](CDlgOptions& d) {
                      ClickButton(d, c.nBox);
                      ClickButton(d, IDOK);
                  }),
                  IDOK);
        EXPECT_EQ(m_display.m_nKeyboardCleared, c.nKeyboardCleared) << c.nBox;
        EXPECT_EQ(m_display.m_nWheelsReset, c.nWheelsReset) << c.nBox;
    }
}

TEST_F(OptionsDialogTest, TheSongLengthInBarsIsKeptAtTheNewResolution) {
    Song().SetLength(32 * 768);
    EXPECT_EQ(Run([](CDlgOptions& d) {
                  ChooseEntry(d, IDC_OPTIONS_RESOLUTION, 0); // 96 ticks per whole note
                  ClickButton(d, IDOK);
              }),
              IDOK);
    EXPECT_EQ(Song().GetResolution(), 96);
    // The bars are kept and the ticks worked out anew: 24576 ticks at 768 are 32 bars, which make
    // 3072 ticks at 96.
    EXPECT_EQ(Song().GetLength(), 32 * 96);

    // A length of no whole number of bars is rounded down once the user changes it.
    Song().SetLength(5 * 96 + 50);
    EXPECT_EQ(Run([](CDlgOptions& d) {
                  // The song still has the resolution of 96 from the first run, so 530 ticks show
                  // as 5 bars with 50 ticks left over.
                  EXPECT_EQ(std::string(TextOf(d, IDC_OPTIONS_SONG_LENGTH)), " 5 ");
                  TypeAndTab(d, IDC_OPTIONS_SONG_LENGTH, "6");
                  ClickButton(d, IDOK);
              }),
              IDOK);
    // The edit replaces the whole length: 6 bars are 576 ticks, and the 50 extra ticks are gone.
    EXPECT_EQ(Song().GetLength(), 6 * 96);
}

TEST_F(OptionsDialogTest, TheBrowseButtonPutsTheChosenProjectIntoTheField) {
    const std::string chosen = m_folder.File("chosen.qv7");
    // The temporary stream is destroyed at the end of this statement, so the file is written and
    // closed before the dialog refers to it.
    std::ofstream(chosen) << "project";
    tagFileDialogRequest asked;
    // Answers in place of a file dialog: it keeps a copy of the request for the checks below,
    // hands back the path and returns true for a choice made.
    SetFileDialogAnswerer([&](const tagFileDialogRequest& request, CString& rPath, int&) {
        asked = request;
        rPath = chosen.c_str();
        return true;
    });
    EXPECT_EQ(Run([&](CDlgOptions& d) {
                  ClickButton(d, IDC_OPTIONS_BROWSE);
                  EXPECT_EQ(std::string(TextOf(d, IDC_OPTIONS_DEFAULT_PROJECT)), chosen);
                  // Cancel is used on purpose, so that the last check can show that browsing alone
                  // fills the field but stores no setting.
                  ClickButton(d, IDCANCEL);
              }),
              IDCANCEL);
    EXPECT_TRUE(asked.bOpen);
    EXPECT_EQ(std::string(asked.strTitle), "Choose Default Project");
    EXPECT_EQ(std::string(asked.strDefExt), "qv7");
    // This has to stop the test on failure, since the next check reads the first filter and would
    // index into an empty list.
    ASSERT_EQ(asked.filters.size(), 2u);
    EXPECT_EQ(std::string(asked.filters[0].strName), "Veltrani QV-7 Projectfiles (*.qv7)");
    EXPECT_TRUE(asked.dwFlags & OFN_FILEMUSTEXIST);
    EXPECT_NE(std::string(CAppSettings::GetDefaultProjectPath()), chosen);
}

TEST_F(OptionsDialogTest, CancelChangesNothing) {
    // The edits cover a stored setting, a project value, the flags and the song, so each kind of
    // target is shown to wait for OK.
    EXPECT_EQ(Run([](CDlgOptions& d) {
                  TypeAndTab(d, IDC_OPTIONS_VOICES, "3");
                  TypeAndTab(d, IDC_OPTIONS_GLOBAL_CHANNEL, "2");
                  ClickButton(d, IDC_OPTIONS_VISUAL_FEEDBACK);
                  ChooseEntry(d, IDC_OPTIONS_RESOLUTION, 3);
                  ClickButton(d, IDCANCEL);
              }),
              IDCANCEL);
    EXPECT_EQ(CAppSettings::GetMaxVoiceCount(), 32);
    EXPECT_EQ(m_project.GetGlobalChannel(), 15);
    EXPECT_EQ(g_dwFlags.load(), DWORD{kDefaultFlags});
    EXPECT_EQ(Song().GetResolution(), 768);
    EXPECT_EQ(m_document.m_nModified, 0);
}

TEST_F(OptionsDialogTest, Picture) {
    CDlgOptions dialog(m_project, CString("/music/song.qv7"), nullptr, m_pTop.get());
    EXPECT_TRUE(DumpDialog(dialog, "options", m_pTop.get()));
}

} // namespace
