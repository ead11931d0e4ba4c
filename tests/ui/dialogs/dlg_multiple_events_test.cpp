// The multiple events dialog: the controls each kind and generator use, the positions that push each
// other, Insert into the current track (with what is still being typed), and Cancel that keeps the
// settings of the last use.
#include "ui/dialogs/dlg_multiple_events.h"

#include "engine/sequencer/sequencer_player.h"
#include "model/project.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/testing/list_probe.h"
#include "platform/ui/testing/simulation.h"
#include "resources/dialogs/main/multiple_events_ids.h"
#include "tests/support/dialog_dump.h"
#include "tests/support/surface_dump.h"
#include "tests/support/ui_test_fixture.h"
#include "tests/ui/dialogs/dialog_driver.h"

#include <functional>
#include <string>
#include <vector>

namespace {

constexpr std::int32_t kBar = 768; // 4/4 at 768 ticks per whole note
// Entries of the generator list, which the settings store as the same numbers in nMode.
constexpr int kFixed = 0;
constexpr int kFade = 1;
constexpr int kRandom = 2;
// Entries of the kind list, stored in nStatus; entry 2, which the tests write as a number, is the
// controller.
constexpr int kNote = 0;
constexpr int kProgram = 3;
// Entry of the list that selects the data byte to vary: 0 is data 1 and 1 is data 2.
constexpr int kVaryData1 = 0;

// The dialog reads its starting values from the global g_MultipleEvents and writes them back on
// OK, so the fixture resets that global as well as giving every test a project of its own.
class MultipleEventsDialogTest : public CUiTest {
protected:
    void SetUp() override {
        CUiTest::SetUp();
        // The settings outlive a dialog and a test, so without this a test would start from what
        // the one before it had accepted.
        g_MultipleEvents = tagMultipleEventsSettings();
        InitMultipleEventsEnd(kBar); // the first use of the program run is behind us
        // Set after the call above, so that this is the end the tests start from: 4 * 768 = 3072
        // ticks.
        g_MultipleEvents.nEnd = 4 * kBar;
        m_document.m_nModified = 0;
    }
    // Each run has a new dialog, so whatever one run passes on to the next has gone through
    // g_MultipleEvents or the project.
    INT_PTR Run(std::function<void(CDlgMultipleEvents&)> steps) {
        CDlgMultipleEvents dialog(m_project, m_pTop.get());
        return RunModal(dialog, std::move(steps));
    }
    // Looks the track up on each call instead of keeping a pointer, so it follows the current
    // pattern and track.
    CTrack& Track() { return *m_project.GetPatternBank().GetCurrentPattern()->GetCurrentTrack(); }

    CProject m_project;
    CDocumentProbe m_document;
};

TEST_F(MultipleEventsDialogTest, TheFirstUseFadesControllerSevenOverFourWholeNotes) {
    // The fields pad their texts with a blank on each side, which the expected strings include.
    // Positions count from 1, so the end after four bars reads as the start of bar 5.
    EXPECT_EQ(Run([](CDlgMultipleEvents& d) {
                  EXPECT_EQ(SelectionOf(d, IDC_EVENTS_STATUS), 2);
                  EXPECT_EQ(std::string(TextOf(d, IDC_EVENTS_CHANNEL)), " 1 ");
                  EXPECT_EQ(std::string(TextOf(d, IDC_EVENTS_DATA1)), " 7 ");
                  EXPECT_EQ(std::string(TextOf(d, IDC_EVENTS_DATA2)), " 0 ");
                  EXPECT_EQ(SelectionOf(d, IDC_EVENTS_MODE), kFade);
                  EXPECT_EQ(SelectionOf(d, IDC_EVENTS_VARIABLE), 1);
                  // Only data 2 varies here, so the target of data 1 is disabled and repeats the
                  // start value 7.
                  EXPECT_FALSE(IsItemEnabled(d, IDC_EVENTS_TARGET_DATA1));
                  EXPECT_EQ(std::string(TextOf(d, IDC_EVENTS_TARGET_DATA1)), " 7 ");
                  EXPECT_EQ(std::string(TextOf(d, IDC_EVENTS_TARGET_DATA2)), " 127 ");
                  EXPECT_EQ(std::string(TextOf(d, IDC_EVENTS_END)), " 0005 01 01 001 ");
                  EXPECT_EQ(SelectionOf(d, IDC_EVENTS_PLACEMENT), 0);
                  EXPECT_FALSE(IsItemEnabled(d, IDC_EVENTS_QUANTIZE));
                  EXPECT_FALSE(IsItemEnabled(d, IDC_EVENTS_NOTE_LENGTH));
                  EXPECT_TRUE(IsItemEnabled(d, IDOK));
                  ClickButton(d, IDOK);
              }),
              IDOK);
    // The fade from 0 to 127 takes 128 values, one event for each: 3072 / 128 = 24 ticks apart,
    // the last one at 127 * 24 = 3048. This is an ASSERT because the lines below read event 127.
    ASSERT_EQ(Track().GetEventCount(), 128);
    // The low four bits of the status byte hold the channel from 0, so the shown channel 1 gives
    // 0xB0.
    EXPECT_EQ(Track().GetEvent(127)->GetMessage(), MakeShortMessage(0xB0, 7, 127));
    EXPECT_EQ(Track().GetEvent(127)->GetTime(), 127 * 24);
    EXPECT_GT(m_document.m_nModified, 0);
}

// What each kind and generator offers, field by field.
TEST_F(MultipleEventsDialogTest, TheControlsInUseFollowTheKindAndTheGenerator) {
    // The flags stand in the order in which the checks below read the controls, and the cases fill
    // them by position.
    struct tagState {
        bool bVariable, bData2, bTarget1, bTarget2, bPlacement, bQuantize, bNoteLength;
    };
    // The targets start from data 1 = 7 and depend on the kind: for notes, 7 is shown as G-2 and
    // the second target starts at 1, the lowest velocity. An empty text means that the generator
    // or the kind has no such target.
    const struct {
        const char* pszName;
        int nStatus;
        int nMode;
        int nVariable;
        tagState state;
        const char* pszTarget1;
        const char* pszTarget2;
    } cases[] = {
        {"controller fade of data 2",
         2,
         kFade,
         1,
         {true, true, false, true, true, false, false},
         " 7 ",
         " 127 "},
        {"controller fade of data 1",
         2,
         kFade,
         0,
         {true, true, true, false, true, false, false},
         " 7 ",
         " 0 "},
        {"fixed controller values", 2, kFixed, 1, {false, true, false, false, false, true, false}, "", ""},
        {"random notes", kNote, kRandom, 0, {true, true, true, false, false, true, true}, " G-2 ", " 1 "},
        {"program fade", kProgram, kFade, 1, {false, false, true, false, true, false, false}, " 7 ", ""},
        {"fixed programs", kProgram, kFixed, 1, {false, false, false, false, false, true, false}, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(Run([&](CDlgMultipleEvents& d) {
                      // The kind and the generator are chosen first, because together they decide
                      // whether the list of the data byte to vary is in use at all.
                      ChooseEntry(d, IDC_EVENTS_STATUS, c.nStatus);
                      ChooseEntry(d, IDC_EVENTS_MODE, c.nMode);
                      // A disabled list is left alone, so nVariable has no effect in the rows for
                      // fixed values and for programs.
                      if (IsItemEnabled(d, IDC_EVENTS_VARIABLE))
                          ChooseEntry(d, IDC_EVENTS_VARIABLE, c.nVariable);
                      EXPECT_EQ(IsItemEnabled(d, IDC_EVENTS_VARIABLE), c.state.bVariable);
                      EXPECT_EQ(IsItemEnabled(d, IDC_EVENTS_DATA2), c.state.bData2);
                      EXPECT_EQ(IsItemEnabled(d, IDC_EVENTS_TARGET_DATA1), c.state.bTarget1);
                      EXPECT_EQ(IsItemEnabled(d, IDC_EVENTS_TARGET_DATA2), c.state.bTarget2);
                      EXPECT_EQ(IsItemEnabled(d, IDC_EVENTS_PLACEMENT), c.state.bPlacement);
                      EXPECT_EQ(IsItemEnabled(d, IDC_EVENTS_QUANTIZE), c.state.bQuantize);
                      EXPECT_EQ(IsItemEnabled(d, IDC_EVENTS_NOTE_LENGTH), c.state.bNoteLength);
                      EXPECT_EQ(std::string(TextOf(d, IDC_EVENTS_TARGET_DATA1)), c.pszTarget1);
                      EXPECT_EQ(std::string(TextOf(d, IDC_EVENTS_TARGET_DATA2)), c.pszTarget2);
                      if (c.nMode != kFade) {
                          EXPECT_EQ(SelectionOf(d, IDC_EVENTS_PLACEMENT), 1); // quantized positions
                      }
                      // A program change has one data byte, so there is nothing to choose: the
                      // list shows data 1 for a fade, even though that row names entry 1, and no
                      // selection (CB_ERR) for fixed values.
                      if (!HasSecondDataByte(d.GetSettings())) {
                          EXPECT_EQ(SelectionOf(d, IDC_EVENTS_VARIABLE),
                                    c.nMode == kFixed ? CB_ERR : kVaryData1);
                      }
                      // Cancel leaves the global settings as they were, so every case starts from
                      // the same state.
                      ClickButton(d, IDCANCEL);
                  }),
                  IDCANCEL);
    }
}

TEST_F(MultipleEventsDialogTest, ANoteVelocityStartsAtOne) {
    EXPECT_EQ(Run([](CDlgMultipleEvents& d) {
                  // Data 2 was 0 for the controller. As a velocity it is raised to 1, since a MIDI
                  // note-on with velocity 0 counts as a note-off.
                  ChooseEntry(d, IDC_EVENTS_STATUS, kNote);
                  EXPECT_EQ(std::string(TextOf(d, IDC_EVENTS_DATA2)), " 1 ");
                  ChooseEntry(d, IDC_EVENTS_MODE, kFixed);
                  // The limit is applied when Tab commits the field, so the typed 0 reads 1
                  // afterwards.
                  TypeAndTab(d, IDC_EVENTS_DATA2, "0");
                  EXPECT_EQ(std::string(TextOf(d, IDC_EVENTS_DATA2)), " 1 ");
                  ClickButton(d, IDOK);
              }),
              IDOK);
    // Without this the loop below would pass on an empty track.
    ASSERT_GT(Track().GetEventCount(), 0);
    for (int i = 0; i < Track().GetEventCount(); ++i)
        EXPECT_EQ(Track().GetEvent(i)->GetData2(), 1);
}

TEST_F(MultipleEventsDialogTest, APositionTypedPastTheOtherMovesItAlongAndEqualPositionsInsertNothing) {
    EXPECT_EQ(Run([](CDlgMultipleEvents& d) {
                  // Part 0 is the bar. Bar 9 lies behind the end at bar 5, so the end moves along
                  // to bar 9, and with an empty stretch OK is disabled.
                  TypePartAndTab(d, IDC_EVENTS_START, 0, "9");
                  EXPECT_EQ(std::string(TextOf(d, IDC_EVENTS_END)), " 0009 01 01 001 ");
                  EXPECT_FALSE(IsItemEnabled(d, IDOK));
                  // The same the other way round: an end at bar 3 lies before the start at bar 9
                  // and pulls the start back to bar 3.
                  TypePartAndTab(d, IDC_EVENTS_END, 0, "3");
                  EXPECT_EQ(std::string(TextOf(d, IDC_EVENTS_START)), " 0003 01 01 001 ");
                  TypePartAndTab(d, IDC_EVENTS_END, 0, "4");
                  EXPECT_TRUE(IsItemEnabled(d, IDOK));
                  ClickButton(d, IDOK);
              }),
              IDOK);
    // Shown bars count from 1, so bar 3 is tick 2 * 768 = 1536 and bar 4 is tick 3 * 768 = 2304.
    EXPECT_EQ(g_MultipleEvents.nStart, 2 * kBar);
    EXPECT_EQ(g_MultipleEvents.nEnd, 3 * kBar);
}

// The end typed last but not yet committed sets the stretch that is replaced.
TEST_F(MultipleEventsDialogTest, InsertTakesAValueStillBeingTypedBeforeItDeletes) {
    // Events at 0, 384, 768, 1152 and 1537. The last lies one tick behind the end that is typed
    // later, 1536, and so has to survive.
    for (std::int32_t t : {0, kBar / 2, kBar, kBar + kBar / 2, 2 * kBar + 1})
        Track().AppendEvent(MakeShortMessage(0xB0, 10, 1), t, 0);
    // The stored end is one bar, half of what is typed below. If the old end decided what is
    // deleted, the old events at 768 and 1152 would stay beside the new ones.
    g_MultipleEvents.nEnd = kBar;
    g_MultipleEvents.bReplace = true;
    g_MultipleEvents.nMode = kFixed;
    g_MultipleEvents.nQuantize = 9; // half notes
    EXPECT_EQ(Run([](CDlgMultipleEvents& d) {
                  EXPECT_TRUE(IsItemChecked(d, IDC_EVENTS_REPLACE));
                  d.GotoDlgItem(IDC_EVENTS_END);
                  SimulateKeyStroke(CWnd::GetFocus(), VK_RIGHT);
                  SimulateKeyStroke(CWnd::GetFocus(), VK_LEFT);
                  SimulateKeyStroke(CWnd::GetFocus(), '3', "3"); // bar 3: two bars
                  // Enter is pressed with the focus still in the field, so the dialog has to take
                  // the 3 before it works out the stretch.
                  SimulateKeyStroke(CWnd::GetFocus(), VK_RETURN);
              }),
              IDOK);
    std::vector<std::int32_t> times;
    for (int i = 0; i < Track().GetEventCount(); ++i)
        times.push_back(Track().GetEvent(i)->GetTime());
    // Four half notes of the fixed values, and the event after the stretch.
    EXPECT_EQ(times, (std::vector<std::int32_t>{0, 384, 768, 1152, 2 * kBar + 1}));
}

TEST_F(MultipleEventsDialogTest, CancelKeepsTheSettingsOfTheLastUse) {
    EXPECT_EQ(Run([](CDlgMultipleEvents& d) {
                  // Touches a list entry, a committed number and a check box, so that each way of
                  // changing a setting is seen to stay in the dialog until OK.
                  ChooseEntry(d, IDC_EVENTS_MODE, kRandom);
                  ChooseEntry(d, IDC_EVENTS_STATUS, kProgram);
                  TypeAndTab(d, IDC_EVENTS_CHANNEL, "9");
                  ClickButton(d, IDC_EVENTS_REPLACE);
                  ClickButton(d, IDCANCEL);
              }),
              IDCANCEL);
    EXPECT_EQ(g_MultipleEvents.nMode, kFade);
    EXPECT_EQ(g_MultipleEvents.nStatus, 2);
    EXPECT_EQ(g_MultipleEvents.nChannel, 1);
    EXPECT_FALSE(g_MultipleEvents.bReplace);
    EXPECT_EQ(Track().GetEventCount(), 0);
    EXPECT_EQ(m_document.m_nModified, 0);
    // A second dialog shows that the next use also starts from the kept settings, and not just
    // that the global is unchanged.
    EXPECT_EQ(Run([](CDlgMultipleEvents& d) {
                  EXPECT_EQ(SelectionOf(d, IDC_EVENTS_MODE), kFade);
                  EXPECT_EQ(SelectionOf(d, IDC_EVENTS_STATUS), 2);
                  ClickButton(d, IDCANCEL);
              }),
              IDCANCEL);
}

TEST_F(MultipleEventsDialogTest, TheSequencerHearsTheNewEvents) {
    CSong& song = m_project.GetSong();
    song.AddReference(0, 0, 0, 4 * kBar);
    CSequencerPlayer player(song, m_project.GetPatternBank());
    // Scheduled while the track is still empty, which is why the list holds nothing at first.
    player.ScheduleSong();
    EXPECT_EQ(player.GetPlaybackList().GetCount(), 0);
    EXPECT_EQ(Run([](CDlgMultipleEvents& d) { ClickButton(d, IDOK); }), IDOK);
    // The song is not scheduled again here: the player built before the dialog has to take up the
    // 128 inserted events by itself.
    EXPECT_EQ(player.GetPlaybackList().GetCount(), 128);
}

TEST_F(MultipleEventsDialogTest, PicturesOfTheDialogAndItsLongestDroppedList) {
    // Set before the dialog is built, because with the placement the fixture starts from the
    // raster list is disabled.
    g_MultipleEvents.nPlacement = 1; // quantized positions: the raster list is in use
    EXPECT_EQ(Run([](CDlgMultipleEvents& d) {
                  EXPECT_TRUE(DumpDialog(d, "multiple_events"));
                  d.GotoDlgItem(IDC_EVENTS_QUANTIZE);
                  CWnd* pList = d.GetDlgItem(IDC_EVENTS_QUANTIZE);
                  SimulateKeyStroke(pList, VK_F4);
                  CBitmap dropped;
                  // The copy has to be made while the list is dropped. A failed ASSERT leaves only
                  // the lambda, which may use it because it returns nothing.
                  ASSERT_TRUE(CopyDroppedList(pList, dropped));
                  DumpBitmap(dropped, "multiple_events_quantize"); // every raster at once, without scrolling
                  // Closes the list before the click, so that Cancel is pressed with the dialog
                  // back in its usual state.
                  DismissDroppedList(pList);
                  ClickButton(d, IDCANCEL);
              }),
              IDCANCEL);
}

} // namespace
