// The slider editor's configuration: lanes edited one at a time on a copy that only OK writes back,
// the enabled switch with its greyed fields, the fixed value of a note lane, and the drumkit button.
#include "ui/dialogs/dlg_slider.h"

#include "engine/engine_feedback.h"
#include "model/project.h"
#include "model/update_hints.h"
#include "resources/dialogs/main/drumkit_dialog.h"
#include "resources/dialogs/main/slider_config_ids.h"
#include "tests/support/dialog_dump.h"
#include "tests/support/logging_wnd.h"
#include "tests/support/ui_test_fixture.h"
#include "tests/ui/dialogs/dialog_driver.h"
#include "ui/app/window_messages.h"

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>

namespace {

// These are places in the status list, not MIDI status bytes. Place 3 is stored as 0xC0, as
// FieldsInUseFollowTheKindAndTheModes shows.
constexpr int kStatusNote = 0;
constexpr int kStatusProgram = 3;

// Holds a project whose first lane is enabled and filled in. Run() opens the dialog on it, and the
// probe collects the modification count and the update hints that OK causes.
class SliderDialogTest : public CUiTest {
protected:
    void SetUp() override {
        CUiTest::SetUp();
        CSliderTrack& first = *m_project.GetSliderTracks().GetSliderTrack(0);
        first.SetEnabled(true);
        first.SetName("Volume");
        first.SetShortcut("Vol");
        first.SetData1(7);
        // Cleared last, so that filling in the lane does not count as a change made by the dialog.
        m_document.m_nModified = 0;
    }
    // Without a lane the dialog opens on the current one, which is lane 0 in these tests. The
    // steps have to close the dialog, and the ID they close it with is returned.
    INT_PTR Run(std::function<void(CDlgSlider&)> steps, int nLane = -1) {
        CDlgSlider dialog(m_project, nullptr, nLane, m_pTop.get());
        return RunModal(dialog, std::move(steps));
    }
    // Takes an index from 0, while the dialog's track field counts from 1: Lane(4) is track 5.
    CSliderTrack& Lane(int n) { return *m_project.GetSliderTracks().GetSliderTrack(n); }

    CProject m_project;
    CDocumentProbe m_document;
};

// Every lane's stored state, to compare before and after.
std::string Describe(CSliderTracks& tracks) {
    std::ostringstream text;
    // The current lane is part of the text, so a dialog that only moved the selection would be
    // noticed too.
    text << tracks.GetCurrentIndex();
    for (int i = 0; i < kSliderTrackCount; ++i) {
        const CSliderTrack& lane = *tracks.GetSliderTrack(i);
        // The flag word covers the switches of a lane, and the bar keeps neighbouring lanes apart
        // in the text.
        text << '|' << lane.GetFlagWord() << ' ' << lane.GetName().GetString() << ' '
             << lane.GetShortcut().GetString() << ' ' << lane.GetStatus() << ' ' << lane.GetChannel() << ' '
             << lane.GetData1() << ' ' << lane.GetFixedValue() << ' ' << lane.GetCaptureWindow();
    }
    return text.str();
}

TEST_F(SliderDialogTest, OkWithoutEditsChangesNothingAndCancelForgetsEveryLane) {
    const std::string before = Describe(m_project.GetSliderTracks());
    EXPECT_EQ(Run([](CDlgSlider& d) { ClickButton(d, IDOK); }), IDOK);
    EXPECT_EQ(m_document.m_nModified, 0);

    // Edits two lanes and switches both before cancelling, so the test also covers a lane that is
    // no longer shown.
    EXPECT_EQ(Run([](CDlgSlider& d) {
                  TypeAndTab(d, IDC_SLIDER_CHANNEL, "3");
                  TypeAndTab(d, IDC_SLIDER_NAME, "Level");
                  ClickButton(d, IDC_SLIDER_ENABLED); // lane 1 off
                  TypeAndTab(d, IDC_SLIDER_TRACK, "9");
                  ClickButton(d, IDC_SLIDER_ENABLED); // lane 9 on
                  ChooseEntry(d, IDC_SLIDER_STATUS, kStatusProgram);
                  ClickButton(d, IDCANCEL);
              }),
              IDCANCEL);
    EXPECT_EQ(Describe(m_project.GetSliderTracks()), before);
    EXPECT_EQ(m_document.m_nModified, 0);
    // No hint may go out either, as views would otherwise refresh for a change that never took
    // place.
    EXPECT_TRUE(m_document.m_hints.empty());
}

TEST_F(SliderDialogTest, AnotherTrackShowsAtOnceAndEditsOfEveryLaneAreWrittenOnOk) {
    EXPECT_EQ(Run([](CDlgSlider& d) {
                  EXPECT_EQ(std::string(TextOf(d, IDC_SLIDER_NAME)), "Volume");
                  EXPECT_EQ(std::string(TextOf(d, IDC_SLIDER_SHORTCUT)), "Vol");
                  EXPECT_EQ(std::string(TextOf(d, IDC_SLIDER_DATA1)), " 7 ");
                  EXPECT_EQ(std::string(TextOf(d, IDC_SLIDER_CHANNEL)), ""); // any channel
                  // Channels are shown from 1 and stored from 0, so this 3 is expected as 2 in the
                  // model.
                  TypeAndTab(d, IDC_SLIDER_CHANNEL, "3");
                  TypeAndTab(d, IDC_SLIDER_DATA1, "10");
                  // Leaving the track field shows the other lane. The edits made to lane 1 just
                  // before must survive the change and are checked after OK.
                  TypeAndTab(d, IDC_SLIDER_TRACK, "5");
                  EXPECT_EQ(std::string(TextOf(d, IDC_SLIDER_NAME)), ""); // lane 5 is off
                  EXPECT_FALSE(IsItemChecked(d, IDC_SLIDER_ENABLED));
                  // Lane 5 has to be switched on first, because the fields of a disabled lane are
                  // greyed.
                  ClickButton(d, IDC_SLIDER_ENABLED);
                  TypeAndTab(d, IDC_SLIDER_NAME, "Pan");
                  TypeAndTab(d, IDC_SLIDER_SHORTCUT, "P");
                  ChooseEntry(d, IDC_SLIDER_STATUS, 2); // controller
                  TypeAndTab(d, IDC_SLIDER_DATA1, "10");
                  ClickButton(d, IDOK);
              }),
              IDOK);
    EXPECT_EQ(Lane(0).GetChannel(), 2);
    EXPECT_EQ(Lane(0).GetData1(), 10);
    EXPECT_TRUE(Lane(4).IsEnabled());
    EXPECT_EQ(std::string(Lane(4).GetName()), "Pan");
    EXPECT_EQ(std::string(Lane(4).GetShortcut()), "P");
    EXPECT_EQ(Lane(4).GetData1(), 10);
    // OK also makes the lane shown last the current one: track 5 is index 4.
    EXPECT_EQ(m_project.GetSliderTracks().GetCurrentIndex(), 4);
    EXPECT_GT(m_document.m_nModified, 0);
    // One hint, for the lane that was switched on. Lane 1 was edited too, but its enabled state
    // stayed the same.
    EXPECT_EQ(std::count(m_document.m_hints.begin(), m_document.m_hints.end(), kHintSliderTrackEnabled), 1);
}

TEST_F(SliderDialogTest, ADisabledLaneGreysAllButTheTrackAndKeepsWhatItHad) {
    EXPECT_EQ(Run([](CDlgSlider& d) {
                  // The lane starts enabled, so the first click switches it off.
                  ClickButton(d, IDC_SLIDER_ENABLED);
                  for (int nID : {IDC_SLIDER_SHORTCUT, IDC_SLIDER_NAME, IDC_SLIDER_STATUS, IDC_SLIDER_CHANNEL,
                                  IDC_SLIDER_DATA1, IDC_SLIDER_FIXED_MODE, IDC_SLIDER_FIXED_VALUE,
                                  IDC_SLIDER_EXCLUSIVE, IDC_SLIDER_CAPTURE})
                      EXPECT_FALSE(IsItemEnabled(d, nID)) << nID;
                  // These two must stay usable, or there would be no way to another lane and none
                  // to switch this one on again.
                  EXPECT_TRUE(IsItemEnabled(d, IDC_SLIDER_TRACK));
                  EXPECT_TRUE(IsItemEnabled(d, IDC_SLIDER_ENABLED));
                  // The fields are emptied for display alone; the lane's values stay in the
                  // working copy.
                  EXPECT_EQ(std::string(TextOf(d, IDC_SLIDER_NAME)), "");
                  EXPECT_EQ(std::string(TextOf(d, IDC_SLIDER_DATA1)), "");
                  // CB_ERR means the status list has no entry selected, the list's way of being
                  // empty.
                  EXPECT_EQ(SelectionOf(d, IDC_SLIDER_STATUS), CB_ERR);
                  // Switching the lane on brings the kept values back, including the controller
                  // status at place 2.
                  ClickButton(d, IDC_SLIDER_ENABLED);
                  EXPECT_EQ(std::string(TextOf(d, IDC_SLIDER_NAME)), "Volume");
                  EXPECT_EQ(std::string(TextOf(d, IDC_SLIDER_SHORTCUT)), "Vol");
                  EXPECT_EQ(SelectionOf(d, IDC_SLIDER_STATUS), 2);
                  ClickButton(d, IDC_SLIDER_ENABLED);
                  ClickButton(d, IDOK);
              }),
              IDOK);
    EXPECT_FALSE(Lane(0).IsEnabled());
    // The name field was blank when OK was clicked, yet the stored name remains. Blank fields of a
    // disabled lane must not be written back.
    EXPECT_EQ(std::string(Lane(0).GetName()), "Volume");
    // The switch was clicked three times, but only the difference between the old state and the
    // final one is announced, and only once.
    EXPECT_EQ(std::count(m_document.m_hints.begin(), m_document.m_hints.end(), kHintSliderTrackEnabled), 1);
}

TEST_F(SliderDialogTest, FieldsInUseFollowTheKindAndTheModes) {
    // Zero is a valid start for a controller lane but not for a note, so it forces the correction
    // checked below.
    Lane(0).SetFixedValue(0);
    EXPECT_EQ(Run([](CDlgSlider& d) {
                  // With fixed mode and exclusive mode both off, the fields that belong to them
                  // are greyed.
                  EXPECT_FALSE(IsItemEnabled(d, IDC_SLIDER_FIXED_VALUE));
                  EXPECT_FALSE(IsItemEnabled(d, IDC_SLIDER_CAPTURE));
                  ChooseEntry(d, IDC_SLIDER_STATUS, kStatusNote);
                  TypeAndTab(d, IDC_SLIDER_DATA1, "60");
                  // For a note lane the same number is shown as a note name: 60 reads as C3.
                  EXPECT_EQ(std::string(TextOf(d, IDC_SLIDER_DATA1)), " C3 ");
                  ClickButton(d, IDC_SLIDER_FIXED_MODE);
                  EXPECT_EQ(std::string(TextOf(d, IDC_SLIDER_FIXED_VALUE)), " 1 "); // a note needs a velocity
                  ClickButton(d, IDC_SLIDER_EXCLUSIVE);
                  EXPECT_TRUE(IsItemEnabled(d, IDC_SLIDER_CAPTURE));
                  TypeAndTab(d, IDC_SLIDER_CAPTURE, "500"); // one beat at most
                  EXPECT_EQ(std::string(TextOf(d, IDC_SLIDER_CAPTURE)), " 192 ");
                  ChooseEntry(d, IDC_SLIDER_STATUS, kStatusProgram);
                  // A program change has no use for this field. It is greyed but not cleared, so
                  // the note number 60 is still there after OK.
                  EXPECT_FALSE(IsItemEnabled(d, IDC_SLIDER_DATA1));
                  ClickButton(d, IDOK);
              }),
              IDOK);
    EXPECT_EQ(Lane(0).GetStatus(), 0xC0);
    EXPECT_EQ(Lane(0).GetData1(), 60);
    // The value raised from 0 to 1 for the note stays, although the lane ends up as a program
    // change.
    EXPECT_EQ(Lane(0).GetFixedValue(), 1);
    EXPECT_TRUE(Lane(0).IsFixedValueMode());
    EXPECT_TRUE(Lane(0).IsExclusiveMode());
    EXPECT_EQ(Lane(0).GetCaptureWindow(), 192);
}

TEST_F(SliderDialogTest, TheLaneGivenIsShownFirst) {
    Lane(20).SetName("Twenty-one");
    Lane(20).SetEnabled(true);
    EXPECT_EQ(Run(
                  [](CDlgSlider& d) {
                      // Index 20 is shown as track 21.
                      EXPECT_EQ(std::string(TextOf(d, IDC_SLIDER_TRACK)), " 21 ");
                      EXPECT_EQ(std::string(TextOf(d, IDC_SLIDER_NAME)), "Twenty-one");
                      ClickButton(d, IDCANCEL);
                  },
                  20),
              IDCANCEL);
    // Opening the dialog on another lane does not make it current; that would take an OK.
    EXPECT_EQ(m_project.GetSliderTracks().GetCurrentIndex(), 0);
}

TEST_F(SliderDialogTest, TheDrumkitButtonRunsTheDrumkitDialogAndTellsThePage) {
    // Declared before the window that writes into it, so it is still there when the window is
    // destroyed at the end of the test.
    std::vector<CLoggedMessage> log;
    CLoggingWnd page(log, "page");
    // Limits the log to this one message, so that its size can be compared with an exact number.
    page.m_filter = {UWM_DRUMKIT_CHANGED};
    ASSERT_TRUE(page.Create(nullptr, "page", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), m_pTop.get(), 1));
    // Registers the page as the receiver of feedback. This happens after the window exists,
    // because it needs the window's handle.
    SetFeedbackView(page.m_hWnd);
    // The drumkit dialog writes on its own OK, whatever the slider editor does afterwards; a cancelled
    // one changes nothing. The page hears of it either way.
    const struct {
        // The order matters. The first case stores channel 16 as 15, and the second one cancels
        // channel 3 and expects that same 15 to be still there.
        const char* pszChannel;
        int nButton;
        int nChannelAfter;
    } cases[] = {{"16", IDOK, 15}, {"3", IDCANCEL, 15}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszChannel);
        log.clear();
        EXPECT_EQ(Run([&c](CDlgSlider& d) {
                      WhenDialogOpens(IDD_DRUMKIT, [&c](CDialog& drumkit) {
                          TypeInto(drumkit, IDC_DRUMKIT_CHANNEL, c.pszChannel);
                          ClickButton(drumkit, c.nButton);
                      });
                      ClickButton(d, IDC_SLIDER_DRUMKIT);
                      // The slider editor itself is cancelled in both cases, so a changed channel
                      // can only come from the drumkit dialog's own OK.
                      ClickButton(d, IDCANCEL);
                  }),
                  IDCANCEL);
        // Handles what is still waiting in the message queue before the log is counted.
        Pump();
        EXPECT_EQ(m_project.GetDrumkit().GetChannel(), c.nChannelAfter);
        EXPECT_EQ(log.size(), 1u);
    }
    // The receiver outlasts this test while the page does not, so it is unset before the window
    // goes away.
    SetFeedbackView(kNoWindow);
}

TEST_F(SliderDialogTest, Picture) {
    // Set in the model before the dialog is made, so the picture shows a lane with exclusive mode
    // on.
    Lane(0).SetExclusiveMode(true);
    CDlgSlider dialog(m_project, nullptr, -1, m_pTop.get());
    EXPECT_TRUE(DumpDialog(dialog, "slider_config", m_pTop.get()));
}

} // namespace
